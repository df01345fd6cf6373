#pragma once
#include <QString>
#include <QtGlobal>

#include "specification/OccuArray.h"

// The commands of the component menu that change records, without the
// window: the item number taken from the previous record and the quantity
// asked of a virtual component or a leader note.
namespace ComponentMenu {

// Every record 1.. of arr, in every execution, whose name for the
// specification (Spec::NaimFromLine) is that of sLine gets PoziAsPrev "1"
// when bAsPrev, else "0".
void SetPoziAsPrev(OccuArray& arr, const QString& sLine, bool bAsPrev);

// What the quantity of a record is, by its icon key: a piece count for
// leader notes and virtual components of the sections of complexes,
// assembly units, details, standard and other items; a material quantity
// for those of materials; none for any other key.
enum class QuantityKind { Pieces, Material, None };
QuantityKind QuantityKindOf(const QString& sKey);

// The input box's prompt and default for a quantity of that kind: the
// pieces without their no-break spaces, or the quantity text.
struct QuantityQuestion {
    QString sPrompt;
    QString sDefault;
};
QuantityQuestion QuestionOf(QuantityKind kind, const QString& sPieces, const QString& sQuantity);

// The message shown for a record whose key gives no quantity kind.
QString NoSectionMessage();

// An answer read: the quantity, or the message, its box style and whether
// it goes through the common warning box.
struct QuantityReply {
    QString sQuantity;
    QString sMessage;
    int nStyle = 0;
    bool bWarnBox = false;
};
// The count of pieces the answer gives (Spec::TypedPieces).
QuantityReply PiecesReply(const QString& sAnswer);
// The first real number with a decimal comma, one blank and the unit after
// it in lower case, the unit one of measure.
QuantityReply MaterialReply(const QString& sAnswer);
// Whether the question comes again after the message was answered with
// nButton: always without a Cancel button, else on Retry.
bool AsksAgain(const QuantityReply& reply, int nButton);

// The material quantity of the chosen record given to every record 0.. of
// arr with its item number, in every execution; a record without an item
// number gives it only to the records of its component name.
void CopyMaterialQuantity(OccuArray& arr, const clsOccu& chosen, const QString& sQuantity);

} // namespace ComponentMenu
