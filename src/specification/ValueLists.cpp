/*
 * Ties the kinds of database lists to their captions, pictures and tables, and tests or tidies
 * what the user types into them. The functions keep no state: a kind goes in and a small struct
 * comes out, and an unlisted kind gives a struct of empty texts. KindOfCaption reads LookOf
 * backwards, so the two agree on the captions.
 */
#include "specification/ValueLists.h"

#include <algorithm>

#include "app/CrLf.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "specification/SpecSections.h"

namespace ValueLists {

Look LookOf(Kind k)
{
    switch (k) {
    case Sbor: return {QStringLiteral("Сборочные единицы"), QStringLiteral("headsbor"), QStringLiteral("sbor")};
    case Deta: return {QStringLiteral("Детали"), QStringLiteral("headdeta"), QStringLiteral("deta")};
    case Stan: return {QStringLiteral("Стандартные изделия"), QStringLiteral("headstan"), QStringLiteral("stan")};
    case Prch: return {QStringLiteral("Прочие изделия"), QStringLiteral("headprch"), QStringLiteral("prch")};
    case Mate: return {QStringLiteral("Материалы"), QStringLiteral("headmate"), QStringLiteral("mate")};
    default: return {};
    }
}

Kind KindOfCaption(const QString& sCaption)
{
    // A new kind must be added here as well as in LookOf, or its caption gives None. The
    // comparison is exact.
    for (const Kind k : {Sbor, Deta, Stan, Prch, Mate})
        if (sCaption == LookOf(k).sCaption)
            return k;
    return None;
}

bool IsItemList(Kind k)
{
    return k == Stan || k == Prch || k == Mate;
}

Storage StorageOf(Kind k)
{
    // Kinds share tables, so the table name alone does not tell the kind.
    switch (k) {
    case Sbor:
    case Deta: return {QStringLiteral("DOCUS"), QString(), QStringLiteral("DOCU_ID")};
    case Stan:
    case Prch: return {QStringLiteral("PRCHS"), QStringLiteral("PRCH"), QStringLiteral("PRCH_ID")};
    case Mate: return {QStringLiteral("MATES"), QStringLiteral("MATE"), QStringLiteral("MATE_ID")};
    default: return {};
    }
}

DocumentItem DocumentItemOf(const QString& sOboz, const QString& sNaim, const QString& sSect, const QString& sIcon)
{
    return {sOboz + u' ' + sNaim, Spec::SectByOboz(sOboz) == sSect ? sIcon : QStringLiteral("othe")};
}

QString TidyRecordText(const QString& sText)
{
    QString s = sText;
    return Commun::LineBreaksTidy(Commun::OneSpace(s), kCrLf);
}

QString OneLine(const QString& sText)
{
    return QString(sText).replace(kCrLf, QStringLiteral(" "));
}

bool NamesGost(const QString& sText)
{
    // The four letters must stand together, but other text may come before the digit: «ГОСТ Р 5»
    // matches, «ГОСТ» alone does not.
    return Text::Like(sText, QStringLiteral("*[ГG][ОO][СS][ТT]*#*"));
}

bool IsBlankAnswer(const QString& sAnswer)
{
    // Only the plain space is removed, so a tab or a line break counts as an answer.
    return QString(sAnswer).remove(u' ').isEmpty();
}

bool IsNewAnswer(const QString& sAnswer, const QString& sDefault)
{
    return !IsBlankAnswer(sAnswer) && sAnswer != sDefault;
}

int ClampedPosition(int nPosition, int nCount)
{
    // With five items, 9 gives 5 and -2 gives 1.
    return nCount < 1 ? 0 : std::min(std::max(nPosition, 1), nCount);
}

} // namespace ValueLists
