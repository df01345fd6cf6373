/*
 * Judges values of the title block against reference values handed in by the caller, and works out
 * the next value of two fields that step through a cycle. The functions keep no state between
 * calls, so they can be called in any order. The change-record verdict builds on two helpers, one
 * giving the action expected for a change number and one cutting a letter prefix off a notice
 * designation.
 */
#include "attributes/TitleFieldCheckRules.h"

#include "app/DateTexts.h"
#include "app/Oboz.h"
#include "app/VbText.h"
#include "attributes/TitleFieldRules.h"

namespace TitleFields {

namespace {

const QString kNew = QStringLiteral("—");

// The notice designation without its organisation prefix ("АБВГ.").
QString WithoutNoticePrefix(const QString& sNdoc)
{
    // Four letters and the point make five characters: "АБВГ.12" becomes "12".
    return Text::Like(sNdoc, QStringLiteral("[А-Я][А-Я][А-Я][А-Я].*")) ? sNdoc.mid(5) : sNdoc;
}

} // namespace

DateKind DateKindOf(const QString& sText, const QString& sToday)
{
    const QString t = Text::Trim(sText);
    if (!Commun::IsDateText(t))
        return DateKind::NotDate;
    return t == sToday ? DateKind::Today : DateKind::OtherDate;
}

std::optional<int> RenewBoxNext(const QString& sStored)
{
    if (sStored == QLatin1String("0"))
        return 1;
    if (sStored == QLatin1String("1"))
        return 2;
    if (sStored == QLatin1String("2"))
        return 0;
    return std::nullopt;
}

bool WorkerDismissed(bool bWorkersList, const QString& sName, const QStringList& arrWorkers)
{
    // value(0) yields an empty string for an empty list, so no list and a list with an empty first
    // entry are both taken as no ground for a dismissal.
    if (!bWorkersList || Text::Trim(sName).isEmpty() || arrWorkers.value(0).isEmpty())
        return false;
    return !ItemIsExist(arrWorkers, sName);
}

bool PervConfirmed(const QString& sPerv, const QString& sOboz, const QString& sWhereUsed, const QString& sRecordPerv)
{
    if (sPerv.isEmpty() || Text::Trim(sOboz).isEmpty())
        return false;
    QString sBase, sIsp, sCode;
    Commun::ObozSplit(sOboz, sBase, sIsp, sCode);
    static const QStringList kSoftware = {QStringLiteral("ПО"), QStringLiteral("СПО"), QStringLiteral("ВПО")};
    // A software code does not settle the matter here; such a designation still has to pass the
    // comparison with the using assembly below.
    if (sPerv == sBase && !sCode.isEmpty() && !kSoftware.contains(sCode))
        return true;
    const QString sReference = sWhereUsed.isEmpty() ? sRecordPerv : sWhereUsed;
    return sReference.startsWith(sPerv, Qt::CaseInsensitive);
}

QString IzmlForIzme(const QString& sIzme, const QString& sIzmlValue)
{
    if (sIzme.isEmpty())
        return {};
    return sIzme == kNew ? QStringLiteral("Нов.") : sIzmlValue;
}

std::optional<IzmeVerdict> IzmeFieldsVerdict(const QString& sIzme, const QString& sIzml, const QString& sNdoc,
                                             const QString& sIzmlValue, const QString& sLastEco)
{
    if (sIzme.isEmpty() && sIzml.isEmpty() && sNdoc.isEmpty())
        return std::nullopt;
    QString sNdocExpected, sIzmeExpected;
    const QStringList parts = sLastEco.split(QStringLiteral("   "));
    // Unless the split gives exactly two parts, both expected values stay empty, and then a filled
    // number or notice is judged as not agreeing.
    if (!sLastEco.isEmpty() && parts.size() == 2) {
        sNdocExpected = parts[0];
        sIzmeExpected = parts[1];
    }
    QString sNdocCompared = sNdoc;
    // The field loses its prefix only when the expected notice has one. For "АБВГ.12   3" the
    // notice expected is "12", so both "АБВГ.12" and "12" in the field agree.
    if (WithoutNoticePrefix(sNdocExpected) != sNdocExpected) {
        sNdocExpected = WithoutNoticePrefix(sNdocExpected);
        sNdocCompared = WithoutNoticePrefix(sNdoc);
    }
    // The action is judged by the number in the field and the configured action, not by the last
    // notice.
    return IzmeVerdict{sIzme == sIzmeExpected, sIzml == IzmlForIzme(sIzme, sIzmlValue), sNdocCompared == sNdocExpected};
}

QString IzmlCycled(const QString& sIzml)
{
    static const QStringList kCycle = {QString(), QStringLiteral("Все"), QStringLiteral("Зам."), kNew};
    // A null and an empty QString compare equal, so both are found at index 0. From "—" at index 3
    // the remainder (3 + 1) % 4 leads back to 0.
    const qsizetype i = kCycle.indexOf(sIzml);
    return i < 0 ? sIzml : kCycle[(i + 1) % kCycle.size()];
}

} // namespace TitleFields
