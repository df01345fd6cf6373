#pragma once
#include <QString>

#include "app/Table2D.h"

// Rules on a record's texts that the record normalisation and the record
// editor share.
namespace Spec {

// The section code of the record whose specification line is sNaim: by
// the designation at its head (cfgObozRecognition) or the "СБ "/"ДЕ " marks,
// then by the materials list ("6"), the standard-product rule ("4") and the
// purchased-items list ("5"); "9" when nothing fits. arrMate and arrPrch are
// tables (field, row) whose field 2 holds the item as written in a line; a
// list never loaded holds no rows and matches nothing.
QString SectByNaim(const QString& sNaim, const Table2D& arrMate, const Table2D& arrPrch);

// True when the text holds nothing but blanks and CR LF pairs.
bool IsBlankText(const QString& text);

} // namespace Spec
