#pragma once
#include <QString>

class QWidget;
class clsAttDoc;

// The title-block window filled from a record and read back into one. The
// window's controls are found by name; its change handlers run on each
// assignment, so the order of the assignments is kept.
namespace Commun {

// The window from the record; blank designation and name proposed from the
// file name, blank attributes from the values last written to a drawing.
// sPanel goes into the status bar's second panel (the sheet format name).
void AttribsToForm(QWidget* form, clsAttDoc& oAD, const QString& sPanel);
// The record from the window; with bFromSpec the material stays as it is.
void AttribsFromForm(QWidget* form, clsAttDoc& oAD, bool bFromSpec);
// "Ввод": window to record, record to the database row, to the drawing's
// properties when a drawing is active, then the modified colours unless the
// specification window is open.
void AttribsFromFormToDocument(QWidget* form, clsAttDoc& oAD);
// The mass or scale text of a box for the record: a red (typed) text with a
// blank at each end; an empty box takes the document's value without "кг".
QString MassScalFromForm(QWidget* box, const QString& sTrue);

} // namespace Commun
