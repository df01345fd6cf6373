/*
 * Converts between a text with CR LF breaks and its one-line form with a list of break positions,
 * and carries a layout over to other texts through width patterns. Positions count both characters
 * of a break, so breaks have to be put back from left to right: a later position is right only
 * once the earlier breaks are in.
 */
#include "database/LineBreaks.h"

#include <QStringList>

#include "app/CrLf.h"
#include "app/VbText.h"

namespace LineBreaks {

namespace {

// Characters in no list stand for themselves: "0", "x", "i", "w" and "W" already are the sign of
// their class, while "1" keeps a class of its own. "Болт 8" gives "Xxxw 0".
QChar WidthClass(QChar c)
{
    static const QString kDigits = QStringLiteral("23456789");
    static const QString kLatinSmall = QStringLiteral("abcdefghknoprsuvyz");
    static const QString kLatinCapital = QStringLiteral("ABDEFGHKLNOPQRSTUVXYZ");
    static const QString kCyrSmall = QStringLiteral("абвгдеёзийклнопрсухцчьыъэюя");
    static const QString kCyrSmallWide = QStringLiteral("жмтфшщ");
    static const QString kCyrCapital = QStringLiteral("АБВГДЕЁЗИЙКЛНОПРСТУХЦЧЬЫЪЭЮЯ");
    static const QString kCyrCapitalWide = QStringLiteral("ЖМФШЩ");
    if (kDigits.contains(c))
        return u'0';
    if (kLatinSmall.contains(c) || kCyrSmall.contains(c))
        return u'x';
    if (c == u'j' || c == u'l' || c == u'\'')
        return u'i';
    if (c == u'm' || kCyrSmallWide.contains(c))
        return u'w';
    if (kLatinCapital.contains(c) || kCyrCapital.contains(c))
        return u'X';
    if (c == u'M' || kCyrCapitalWide.contains(c))
        return u'W';
    return c;
}

// Positions of CR LF, each search starting one after the last hit.
QString BreakPositions(const QString& sText)
{
    QStringList list;
    for (qsizetype p = Text::InStr(sText, kCrLf); p > 0; p = Text::InStr(sText, kCrLf, p + 1))
        list.append(QString::number(p));
    return list.join(u',');
}

// An empty piece, a word, 0 and a negative number all give false; the caller decides whether to
// skip the piece or stop.
bool PositionOf(const QString& sPiece, qsizetype& p)
{
    bool ok = false;
    p = sPiece.toLongLong(&ok);
    return ok && p > 0;
}

} // namespace

QString WidthPattern(const QString& sText)
{
    QString s = sText;
    for (QChar& c : s)
        c = WidthClass(c);
    return s;
}

void MaskOf(const QString& sText, QString& sKey, QString& sList)
{
    sKey = WidthPattern(sText);
    sList = BreakPositions(sKey);
    if (sList.isEmpty())
        return;
    // These two must run before the general replacement, which would leave a blank after the sign.
    // "ab-" CR LF "cd" gives the key "xx-xx" and the list "4".
    sKey.replace(QStringLiteral("/\r\n"), QStringLiteral("/"));
    sKey.replace(QStringLiteral("-\r\n"), QStringLiteral("-"));
    sKey.replace(kCrLf, QStringLiteral(" "));
}

QString ApplyMask(const QString& sText, const QString& sList)
{
    QString s = sText;
    for (const QString& sPiece : sList.split(u',', Qt::SkipEmptyParts)) {
        qsizetype n = 0;
        if (!PositionOf(sPiece, n))
            continue;
        // With position 3 "ab cd" loses its blank to the break; with position 4 "ab-cd" gets the
        // break after the hyphen and loses nothing.
        if (Text::Mid(s, n, 1) == QStringLiteral(" "))
            s = Text::Left(s, n - 1) + kCrLf + Text::Mid(s, n + 1);
        else if (Text::Like(Text::Left(s, n - 1), QStringLiteral("*[-/]")))
            s = Text::Left(s, n - 1) + kCrLf + Text::Mid(s, n);
    }
    return s;
}

void CrLfSplit(const QString& sText, QString& sSingle, QString& sList)
{
    sSingle.clear();
    sList.clear();
    if (sText.isEmpty())
        return;
    // Positions are taken while the breaks still have two characters: "ab", "cd" and "e" on three
    // lines give "3,7" and the single line "ab cd e".
    sList = BreakPositions(sText);
    sSingle = sText;
    sSingle.replace(kCrLf, QStringLiteral(" "));
}

QString CrLfRestore(const QString& sSingle, const QString& sList, bool* pOk)
{
    if (pOk)
        *pOk = true;
    if (sSingle.isEmpty() || sList.isEmpty())
        return sSingle;
    QString s = sSingle;
    // Empty pieces are kept here, so a list such as "3,,7" stops at the gap, whereas
    // CrLfRestoreTrimmed skips it.
    for (const QString& sPiece : sList.split(u',')) {
        qsizetype p = 0;
        if (!PositionOf(sPiece, p)) {
            if (pOk)
                *pOk = false;
            break;
        }
        // LTrim removes the blank that stood for the break. For "ab cd e" and "3,7", the first
        // step moves the blank before "e" to place 7, where the second step expects it.
        s = Text::Left(s, p - 1) + kCrLf + Text::LTrim(Text::Mid(s, p));
    }
    return s;
}

QString CrLfRestoreTrimmed(const QString& sSingle, const QString& sList, bool* pOk)
{
    if (pOk)
        *pOk = true;
    if (sList.isEmpty())
        return sSingle;
    QString s = sSingle;
    for (const QString& sPiece : sList.split(u',', Qt::SkipEmptyParts)) {
        qsizetype p = 0;
        if (!PositionOf(sPiece, p)) {
            if (pOk)
                *pOk = false;
            break;
        }
        // Past the end nothing stands after the break, so s is kept untrimmed and only gets the
        // break appended.
        if (p > s.size())
            s += kCrLf;
        else
            s = Text::Trim(Text::Left(s, p - 1)) + kCrLf + Text::Trim(Text::Mid(s, p));
    }
    return s;
}

} // namespace LineBreaks
