/*
 * Builds the choices of the floating list and turns a chosen entry into field texts. On the way
 * in, a source list is filtered and given an empty first entry when short; on the way out, each
 * kind of entry has its own function that cuts the text at blanks. An unset optional in a result
 * tells the caller that the entry carries no second value, which differs from an empty one.
 */
#include "attributes/TitleFloatListRules.h"

#include <QRegularExpression>

#include "app/Oboz.h"
#include "app/VbText.h"

namespace FloatList {

namespace {

constexpr qsizetype kNoEmptyEntryFrom = 20;
const QString kThreeBlanks = QStringLiteral("   ");

bool IsCapitalCyrillic(QChar c)
{
    // "Ё" lies outside the range А to Я in Unicode and needs its own test.
    return (c >= u'А' && c <= u'Я') || c == u'Ё';
}

} // namespace

QStringList Entries(const QStringList& arrSource, const QStringList& arrWorkers, bool bWorkersList)
{
    const bool bFilter = bWorkersList && !arrSource.isEmpty() && !arrSource.first().isEmpty() && !arrWorkers.isEmpty()
                         && !arrWorkers.first().isEmpty();
    QStringList entries;
    // The size is that of the source before filtering, so a long list cut down to a few workers
    // still gets no empty entry.
    if (arrSource.size() < kNoEmptyEntryFrom)
        entries.append(QString());
    for (const QString& s : arrSource) {
        if (s.isEmpty())
            continue;
        if (bFilter && !arrWorkers.contains(s, Qt::CaseInsensitive))
            continue;
        entries.append(s);
    }
    return entries;
}

QStringList PervSource(const QString& sOboz, const QString& sWhereUsed, const std::function<QStringList()>& assemblies)
{
    if (sOboz.isEmpty())
        return {};
    QStringList arr;
    if (!sWhereUsed.isEmpty())
        arr.append(sWhereUsed);
    // The search starts at index 1, so a leading blank does not count, and something must follow
    // the blank for it to introduce a code.
    const qsizetype nBlank = sOboz.indexOf(u' ', 1);
    if (nBlank > 0 && nBlank < sOboz.size() - 1) {
        QString sIsp, sNaim;
        const QString sBase = Commun::ObozIspSplit(sOboz, sIsp, sNaim);
        // Keeps the base from being offered twice when the using assembly is that same
        // designation.
        if (arr.isEmpty() || arr.first() != sBase)
            arr.append(sBase);
    } else if (arr.isEmpty() && assemblies) {
        arr = assemblies();
    }
    return arr;
}

Perv PervApplied(const QString& sText)
{
    const qsizetype nBlank = sText.indexOf(u' ');
    if (nBlank < 0)
        return {sText, std::nullopt};
    const bool bProgram = sText.endsWith(QStringLiteral(" ПО")) || sText.endsWith(QStringLiteral(" СПО"))
                          || sText.endsWith(QStringLiteral(" ВПО"));
    // "А.1 СБ" gives the text "А.1" and the tip "А.1 СБ"; "А.1 ПО" stays whole in both.
    return {bProgram ? sText : Text::Trim(sText.left(nBlank)), sText};
}

Ndoc NdocApplied(const QString& sText)
{
    const qsizetype n = sText.indexOf(kThreeBlanks);
    if (n < 0)
        return {sText, std::nullopt};
    // The second part still begins with the three blanks and the trim drops them: "А.5   2" gives
    // "А.5" and "2".
    return {Text::Trim(sText.left(n)), Text::Trim(sText.mid(n))};
}

QString InpoApplied(const QString& sText)
{
    const QString s = Text::LTrim(sText);
    if (s.isEmpty())
        return {};
    qsizetype n = 0;
    while (n < s.size() && s[n] >= u'0' && s[n] <= u'9')
        ++n;
    QString sNumber = s.left(n);
    // Worked on as text, so a long number cannot overflow. The last digit is kept: "007-1" gives
    // "7" and "000" gives "0".
    while (sNumber.size() > 1 && sNumber.startsWith(u'0'))
        sNumber.remove(0, 1);
    return sNumber.isEmpty() ? QStringLiteral("0") : sNumber;
}

QString LiteApplied(const QString& sText)
{
    // Each letter is accepted in Latin and Cyrillic form, as the two look alike.
    static const QRegularExpression kSm(QStringLiteral("[CcСс][МмMm]\\."));
    if (!sText.contains(kSm))
        return sText;
    return QStringLiteral("См.\r\n") + Text::Trim(sText.mid(3));
}

ObozNaim ObozApplied(const QString& sText)
{
    // These endings are tested before the blank is looked for, or " ВН" would be cut off and taken
    // for a name.
    if (sText.size() > 3 && (sText.endsWith(QStringLiteral(" ВН")) || sText.endsWith(QStringLiteral("-УД"))))
        return {sText, std::nullopt};
    const qsizetype nBlank = sText.indexOf(u' ');
    if (nBlank < 1)
        return {sText, std::nullopt};
    QString sOboz = Text::Trim(sText.left(nBlank));
    QString sRest = Text::Trim(sText.mid(nBlank));
    const qsizetype nWordEnd = sRest.indexOf(u' ');
    // A blank at index 1 or later in the trimmed rest guarantees that both characters exist. "А.1
    // СБ Вал" gives "А.1 СБ" and "Вал", while "А.1 Вал" keeps its name because the second letter
    // is small.
    if (nWordEnd > 0 && IsCapitalCyrillic(sRest[0]) && IsCapitalCyrillic(sRest[1])) {
        sOboz += u' ' + sRest.left(nWordEnd);
        sRest = Text::Trim(sRest.mid(nWordEnd));
    }
    return {sOboz, sRest};
}

} // namespace FloatList
