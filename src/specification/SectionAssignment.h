#pragma once
#include <QList>
#include <QString>

#include "specification/OccuArray.h"

// A component moved into another section of the specification, or out of
// all of them, without the window: the record line a section gives, the
// quantity answers the move asks for, the records of the same name that move
// together and what "out of all sections" does for a record's kind.
namespace SectionAssignment {

// The name two records count as the same component by
// (Commun::SpecNameParse).
QString KeyName(const QString& sText);

// The record line in section sSect: "2" puts "СБ " for "ДЕ ", "3" the first
// "СБ " becomes "ДЕ ", each prefixing its own when the line has none; "4",
// "5" and "6" drop a leading "СБ " and then "ДЕ "; these first take off the
// exclusion marks. "9" puts one mark in front. Other sections: unchanged.
QString RecordLine(const QString& sLine, const QString& sSect);

// An answer to a quantity prompt: the quantity, or the message to show and
// the default to ask again with.
struct QuantityAnswer {
    QString sQuantity;
    QString sMessage;
    QString sNextDefault;
};

// A piece count: the count the answer gives (Spec::TypedPieces).
QuantityAnswer PiecesAnswer(const QString& sAnswer);
// A material quantity: its first number with a decimal comma, one blank and
// its unit in lower case, the unit one of measure.
QuantityAnswer MaterialAnswer(const QString& sAnswer);

// What the records of a move become.
struct Assignment {
    // The records that took the new section, in order.
    QList<qsizetype> changed;
    // The name the blank and variant counts follow.
    QString sNaimForSpec;
    // The record whose blank and variant follow: the one chosen, or the
    // component whose production variant the chosen one is.
    qsizetype iOccu = 0;
};

// Every record 1.. of arr whose key name is sKeyName takes section sSect
// and its line by RecordLine. For a chosen production variant (bSubstitute)
// the first other record linking sFullFileName as its variant becomes iOccu
// and gives the name; otherwise the name is that of record iOccu's line as
// it is afterwards.
Assignment AssignSection(OccuArray& arr, const QString& sKeyName, const QString& sSect, qsizetype iOccu,
                         bool bSubstitute, const QString& sFullFileName);

// What taking a record out of all sections does, by its icon key.
enum class OtherStep {
    Nothing,     // nothing changes
    RecordsOnly, // an assembly unit or detail without recognition
    Prch,        // the item leaves the other-items list too
    Mate,        // the material leaves the materials list too
};
OtherStep OtherStepOf(const QString& sKey, bool bObozRecognition);

// The row (1..nRows) whose record names the selection after the refill: for
// an excluded row (icon key with "othe") the next, the previous when it is
// the last, itself when alone; otherwise the row itself.
int RowToSelectAgain(const QString& sKey, int nRow, int nRows);

} // namespace SectionAssignment
