/*
 * Tidies blanks and line breaks in texts and builds a few small strings. OneSpace does the main
 * work and SingleLine and OneLineText lead to it; it changes its argument in place and also
 * returns it, whereas the other tidying functions work on a copy.
 */
#include "app/TextHelpers.h"

#include <QRegularExpression>

#include "app/CrLf.h"
#include "app/VbText.h"

namespace Commun {

namespace {

const QString kTwoBlanks = QStringLiteral("  ");

// Whether OneSpace would leave the text as it is: no blank at either end,
// none beside another blank or a line break.
bool SpacedOnce(QStringView s)
{
    for (qsizetype k = 0; k < s.size(); ++k) {
        if (s.at(k) != u' ')
            continue;
        // This also keeps the reads at k + 1 and k - 1 below inside the text.
        if (k == 0 || k == s.size() - 1)
            return false;
        const QChar after = s.at(k + 1);
        // A blank before this one needs no test: the loop would have stopped there already.
        if (after == u' ' || after == u'\r' || s.at(k - 1) == u'\n')
            return false;
    }
    return true;
}

} // namespace

QString SpacesCollapse(const QString& sText)
{
    QString s = sText;
    // One pass only halves a run (four blanks become two), so it repeats until no pair is left.
    while (s.contains(kTwoBlanks))
        s.replace(kTwoBlanks, QStringLiteral(" "));
    return s;
}

QString OneSpace(QString& sText)
{
    // Most texts have nothing to tidy and are left as they are, uncopied.
    if (SpacedOnce(sText))
        return sText;
    sText = SpacesCollapse(sText);
    // Runs are collapsed first, so at most one blank stands on each side of a break and a single
    // replacement removes it.
    sText.replace(kCrLf + u' ', kCrLf);
    sText.replace(u' ' + kCrLf, kCrLf);
    sText = Text::Trim(sText);
    return sText;
}

QString SingleLine(const QString& sText)
{
    QString s = sText;
    s.replace(kCrLf, QStringLiteral(" "));
    return OneSpace(s);
}

QString OneLineText(const QString& sText)
{
    return SingleLine(sText);
}

QString LineBreaksTidy(const QString& sText, const QString& sReplace)
{
    QString s = sText;
    // Only one of the two forms is replaced: where some break follows a blank, blanks after breaks
    // stay.
    if (s.contains(u' ' + kCrLf))
        s.replace(u' ' + kCrLf, sReplace);
    else if (s.contains(kCrLf + u' '))
        s.replace(kCrLf + u' ', sReplace);
    const QString twoBreaks = kCrLf + kCrLf;
    while (s.contains(twoBreaks))
        s.replace(twoBreaks, kCrLf);
    // Runs of breaks are single by now, so removing two characters clears each end.
    if (s.startsWith(kCrLf))
        s.remove(0, 2);
    if (s.endsWith(kCrLf))
        s.chop(2);
    return s;
}

QString ListLead(const QString& sLine)
{
    // Every part is optional, so the pattern matches any line, perhaps with an empty text. "  12.
    // Болт" gives "  12. " and "а) Болт" gives "а) "; two blanks after the number leave only the
    // leading blanks. The Unicode option lets \w take Cyrillic letters.
    static const QRegularExpression lead(QStringLiteral("^ *(?:(?:\\d+\\.?|\\w\\)) (?=\\S))?"),
                                         QRegularExpression::UseUnicodePropertiesOption);
    return lead.match(sLine).captured();
}

QString WithoutKg(const QString& sText)
{
    QString s = sText;
    s.remove(QStringLiteral("кг"), Qt::CaseInsensitive);
    return s;
}

QString SheetFileContext(const QString& sShee, const QString& sFile)
{
    return QStringLiteral("(лист: ") + sShee + QStringLiteral(" файл: ") + sFile + u')';
}

void StrConcat10(QString& sOut, const QString& t1, const QString& t2, const QString& t3, const QString& t4,
                 const QString& t5, const QString& t6, const QString& t7, const QString& t8, const QString& t9,
                 const QString& t10)
{
    constexpr qsizetype kLength = 512;
    // The result is always 512 characters, padded with blanks. It is overwritten before the pieces
    // are read, so sOut must not be one of them.
    sOut = QString(kLength, u' ');
    qsizetype pos = 0;
    for (const QString* t : {&t1, &t2, &t3, &t4, &t5, &t6, &t7, &t8, &t9, &t10}) {
        // The first empty piece ends the joining, even if later ones hold text.
        if (t->isEmpty() || pos >= kLength)
            break;
        // A piece that would pass the end is cut: at position 500 only 12 characters fit.
        const qsizetype n = std::min(t->size(), kLength - pos);
        sOut.replace(pos, n, t->left(n));
        pos += n;
    }
}

} // namespace Commun
