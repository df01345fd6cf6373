/*
 * Works out what the record editor shows and offers for one component record, from strings and
 * flags alone. The icon key drives most of it: section words are looked for inside the key, so a
 * prefix such as "ln" or a suffix such as "_lock" does not disturb the match. EditorPartsOf splits
 * a line into parts that NaimBoxText joins again for display; both need the same key, because it
 * decides on which side of the name the designation stands. No state is kept between calls.
 */
#include "specification/OccuChoice.h"

#include "app/Oboz.h"
#include "app/VbText.h"
#include "app/clsFunc.h"
#include "database/clsHalvin.h"
#include "specification/SpecLine.h"

namespace OccuChoice {

namespace {

// Indexed by SectionButton, as are the captions below, so both lists must keep the order of the
// enum.
const char* const kSectionWords[] = {"sbor", "deta", "stan", "prch", "mate", "othe"};
const char* const kSectionCaptions[] = {"&Сборочные единицы", "&Детали",    "С&тандартные изделия",
                                        "&Прочие изделия",    "&Материалы", "&Другие"};

QString OfferCaption(SectionButton b, bool bOwn)
{
    const QString sCaption = QString::fromUtf8(kSectionCaptions[b]);
    if (bOwn)
        return sCaption.toUpper();
    // Two characters cover the menu mark "&" and one letter in either order, so "&Детали" and
    // "С&тандартные изделия" both keep their capital.
    const QString sLower = sCaption.toLower();
    return sLower.left(2).toUpper() + sLower.mid(2);
}

} // namespace

QString SectionWord(SectionButton b)
{
    return QLatin1String(kSectionWords[b]);
}

std::array<SectionState, SectionButtonCount> SectionOffer(const OfferInput& in)
{
    std::array<bool, SectionButtonCount> has{};
    for (int b = 0; b < SectionButtonCount; ++b)
        has[b] = in.sKey.contains(SectionWord(SectionButton(b)));
    const bool cfg = in.bObozRecognition;
    const bool bStd = in.bStandard;
    const bool ln = in.sKey.contains(QLatin1String("ln"));
    const bool bFree = !cfg && !bStd;

    std::array<bool, SectionButtonCount> enabled{};
    enabled[Sbor] = (has[Sbor] || (bFree && !ln)) && !in.bZagot;
    // Unless the key already holds "deta", a standard product gets this button only when its name
    // holds "=".
    enabled[Deta] =
        (has[Deta] || ((Text::Like(in.sNaim, QStringLiteral("*=*")) || !bStd) && !cfg && !ln)) && !in.bZagot;
    enabled[Stan] = has[Stan] || bStd;
    // The blank flag stands outside the substitute test, so a blank that is also a substitute
    // still gets this button.
    enabled[Prch] = ((has[Prch] || (has[Mate] && !bStd) || has[Othe] || bFree) && !in.bSubstitute) || in.bZagot;
    enabled[Mate] = (has[Mate] || has[Prch] || has[Othe] || bStd || ((has[Stan] || has[Sbor] || has[Deta]) && !cfg))
                    && !in.bSubstitute && !in.bZagot;
    enabled[Othe] = (has[Othe] || has[Prch] || has[Mate] || bFree) && !in.bZagot;

    std::array<SectionState, SectionButtonCount> offer;
    for (int b = 0; b < SectionButtonCount; ++b)
        offer[b] = {has[b], enabled[b], OfferCaption(SectionButton(b), has[b])};
    return offer;
}

EditorParts EditorPartsOf(const QString& sKey, const QString& sLine)
{
    EditorParts parts;
    QString sBraces;
    QString sZagot;
    QString sColon;
    const QString sName = Commun::SpecNameParse(sLine, sBraces, parts.sPrim, sZagot, sColon);
    if (sKey.contains(QLatin1String("sbor")) || sKey.contains(QLatin1String("deta"))) {
        // Positions count from 1, and 0 means not found: in "АБ.01 Вал" the blank is at 6, so five
        // characters go to sOboz and "Вал" to sNaim.
        const qsizetype nBlank = Text::InStr(sName, QStringLiteral(" "));
        if (nBlank > 0) {
            parts.sOboz = Text::Left(sName, nBlank - 1);
            parts.sNaim = Text::Trim(Text::Mid(sName, nBlank + 1));
        } else {
            parts.sNaim = sName;
        }
    } else {
        parts.sOboz = sBraces;
        parts.sNaim = sName;
    }
    return parts;
}

QString NaimBoxText(const QString& sKey, const EditorParts& parts,
                    const std::function<QString(const QString&)>& breakName)
{
    const QString sBroken = breakName(parts.sNaim);
    if (sKey.contains(QLatin1String("sbor")) || sKey.contains(QLatin1String("deta")))
        return parts.sOboz.isEmpty() ? sBroken : parts.sOboz + QStringLiteral("\r\n") + sBroken;
    return parts.sOboz.isEmpty() ? sBroken : sBroken + QStringLiteral("\r\n") + parts.sOboz;
}

QStringList StandardSuggestions(const QString& sNaim, const QString& sFilename, const Table2D& arrStan,
                                const QStringList& arrStd, const clsFunc& func)
{
    QString sName = sNaim;
    sName.replace(QStringLiteral("GOST"), QStringLiteral("ГОСТ"));
    QString sStanWithNumb;
    QString sNameBeforeStan;
    QString sStanNumb;
    func.StanForSort(sName, arrStd, sStanWithNumb, sNameBeforeStan, sStanNumb);

    QString sSize;
    // Exactly one "M" gives two parts; with none or several sSize stays empty and the standard
    // reference alone filters.
    const QStringList sizeParts = sFilename.split(u'M');
    if (sizeParts.size() == 2) {
        QString sUnit;
        QString sPrefix;
        QString sSuffix;
        const QString sNumber = func.ExtractRealNumber(sizeParts[1], sUnit, sPrefix, sSuffix);
        if (!sNumber.isEmpty())
            sSize = QStringLiteral("M") + sNumber;
    }

    QStringList suggestions;
    for (qsizetype r = 0; r < arrStan.RowCount(); ++r) {
        const QString& sText = arrStan(clsHalvin::ItemNaim, r);
        if (sText.contains(sStanWithNumb) && (sSize.isEmpty() || sText.contains(sSize)))
            suggestions.append(sText);
    }
    return suggestions;
}

qsizetype CountInToSpec(const OccuArray& arr, qsizetype i, const QString& sVar, const QString& sNaimForSpec,
                        qsizetype& naimForSpecCount)
{
    qsizetype nCount = 0;
    naimForSpecCount = 0;
    // Counts while it tests, so an index must be passed only once: one walk starts at i, the other
    // at i - 1. In a run of three with one line marked "—" the result is 2 and naimForSpecCount is
    // 3.
    const auto inRun = [&](qsizetype k) {
        const clsOccu& occu = *arr[k];
        QString sCode;
        QString sPrim;
        QString sZagot;
        if (occu.VarNumb != sVar || Spec::NaimFromLine(occu.LineNew, sCode, sPrim, sZagot) != sNaimForSpec)
            return false;
        ++naimForSpecCount;
        if (!occu.LineNew.startsWith(u'—'))
            ++nCount;
        return true;
    };
    for (qsizetype k = i; k < arr.size() && inRun(k);)
        ++k;
    for (qsizetype k = i - 1; k >= 1 && inRun(k);)
        --k;
    return nCount;
}

std::array<QString, 5> ControlsColorKeys(const QString& sSect)
{
    // For "lnsbor" w becomes "sbor", and the keys are "onesbor", "cursbor", "ispsbor", "sborup"
    // and "sbordown".
    QString w = sSect;
    w.remove(QStringLiteral("ln"));
    w.remove(QStringLiteral("vc"));
    return {QStringLiteral("one") + w, QStringLiteral("cur") + w, QStringLiteral("isp") + w, w + QStringLiteral("up"),
            w + QStringLiteral("down")};
}

} // namespace OccuChoice
