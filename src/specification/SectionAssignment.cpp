/*
 * Applies a section chosen for a name to the specification's records and checks the quantities
 * typed by the user. AssignSection compares records by KeyName, rewrites matching lines through
 * RecordLine and reports the changed indexes along with a name and a record index. PiecesAnswer
 * and MaterialAnswer return either a quantity or a message with the text to offer next.
 * OtherStepOf and RowToSelectAgain pick the follow-up from the key and the row numbers.
 */
#include "specification/SectionAssignment.h"

#include "app/Oboz.h"
#include "specification/SpecLine.h"
#include "specification/SpecMaterialQuantity.h"
#include "specification/SpecRecordProcessing.h"
#include "specification/TypedPieces.h"

namespace SectionAssignment {

namespace {

const QString kAssignSbor = QStringLiteral("СБ ");
const QString kAssignDeta = QStringLiteral("ДЕ ");

QuantityAnswer Refused(const QString& sMessage, const QString& sNextDefault)
{
    return {QString(), sMessage, sNextDefault};
}

} // namespace

QString KeyName(const QString& sText)
{
    QString sBraces;
    QString sPrim;
    QString sZagot;
    QString sColon;
    return Commun::SpecNameParse(sText, sBraces, sPrim, sZagot, sColon);
}

QString RecordLine(const QString& sLine, const QString& sSect)
{
    if (sSect == u"9")
        return Spec::IncludeExclude(sLine, false);
    if (sSect != u"2" && sSect != u"3" && sSect != u"4" && sSect != u"5" && sSect != u"6")
        return sLine;
    QString s = Spec::IncludeExclude(sLine, true);
    if (sSect == u"2") {
        if (s.startsWith(kAssignDeta))
            s.replace(kAssignDeta, kAssignSbor);
        // A mark anywhere in the line counts, so no second one is put in front.
        return s.contains(kAssignSbor) ? s : kAssignSbor + s;
    }
    if (sSect == u"3") {
        if (s.startsWith(kAssignSbor))
            s.replace(0, kAssignSbor.size(), kAssignDeta);
        return s.contains(kAssignDeta) ? s : kAssignDeta + s;
    }
    // Two separate tests in this order: a line that begins with СБ followed by ДЕ loses both
    // marks.
    if (s.startsWith(kAssignSbor))
        s.remove(0, kAssignSbor.size());
    if (s.startsWith(kAssignDeta))
        s.remove(0, kAssignDeta.size());
    return s;
}

QuantityAnswer PiecesAnswer(const QString& sAnswer)
{
    const QString sNumber = Spec::TypedPieces(sAnswer);
    if (sNumber.isEmpty())
        return Refused(QStringLiteral("Пожалйста, задайте колчество натуральным числом"), sAnswer);
    return {sNumber, QString(), QString()};
}

QuantityAnswer MaterialAnswer(const QString& sAnswer)
{
    QString sNumber;
    QString sQuantity;
    const QString sNoUnit = QStringLiteral("Пожалуйста, укажите единицу измерения материала");
    switch (Spec::TypedMaterialQuantity(sAnswer, sNumber, sQuantity)) {
    case Spec::TypedQuantity::NoNumber:
        return Refused(QStringLiteral("Пожалуйста, задайте количество вещественным числом"), sAnswer);
    // The number alone is offered again here, so that a unit can be added to it; the other two
    // refusals offer the whole answer.
    case Spec::TypedQuantity::NoUnit: return Refused(sNoUnit, sNumber);
    case Spec::TypedQuantity::NoMeasureUnit: return Refused(sNoUnit, sAnswer);
    case Spec::TypedQuantity::Done: break;
    }
    return {sQuantity, QString(), QString()};
}

Assignment AssignSection(OccuArray& arr, const QString& sKeyName, const QString& sSect, qsizetype iOccu,
                         bool bSubstitute, const QString& sFullFileName)
{
    Assignment result;
    result.iOccu = iOccu;
    for (qsizetype i = 1; i < arr.size(); ++i) {
        if (!arr[i])
            continue;
        clsOccu& occu = *arr[i];
        // The line's KeyName result is compared, so the caller must pass an sKeyName made the same
        // way.
        if (KeyName(occu.LineNew) == sKeyName) {
            occu.set_Sect(sSect);
            occu.LineNew = RecordLine(occu.LineNew, sSect);
            result.changed.append(i);
        } else if (bSubstitute && result.sNaimForSpec.isEmpty() && occu.SubstitutePath == sFullFileName) {
            // The first substitute that yields a name wins. One with an empty name does not stop
            // the search, though iOccu already points to it.
            result.sNaimForSpec = Spec::NaimFromLine(occu.LineNew);
            result.iOccu = i;
        }
    }
    // The fallback reads the line after the loop, so with the section's mark already rewritten if
    // that record matched. Index 0, an index past the end and a null record give no name.
    if (result.sNaimForSpec.isEmpty() && result.iOccu >= 1 && result.iOccu < arr.size() && arr[result.iOccu])
        result.sNaimForSpec = Spec::NaimFromLine(arr[result.iOccu]->LineNew);
    return result;
}

OtherStep OtherStepOf(const QString& sKey, bool bObozRecognition)
{
    if (!bObozRecognition && (sKey.contains(u"sbor") || sKey.contains(u"deta")))
        return OtherStep::RecordsOnly;
    if (sKey.contains(u"prch"))
        return OtherStep::Prch;
    if (sKey.contains(u"mate"))
        return OtherStep::Mate;
    return OtherStep::Nothing;
}

int RowToSelectAgain(const QString& sKey, int nRow, int nRows)
{
    if (!sKey.contains(u"othe") || nRows <= 1)
        return nRow;
    // Row 3 of 5 gives 4; the last row, 5 of 5, has none after it and also gives 4.
    return nRow < nRows ? nRow + 1 : nRow - 1;
}

} // namespace SectionAssignment
