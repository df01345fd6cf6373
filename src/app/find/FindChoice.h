#pragma once
#include <QList>
#include <QPoint>
#include <QSize>
#include <QString>

#include <optional>

#include "app/find/FindKinds.h"

// The choices of the find window without the window: the sheets a typed
// list names, the caption of a kind with its counts, when the start buttons
// may run, and where a resized window goes to keep its centre.
namespace FindChoice {

// The sheet choices in the order of the window's options.
enum SheetOption { kAllSheets = 0, kActiveSheet = 1, kListedSheets = 2 };

// A flag per sheet 0 to nShCount (0 never set) for a list such as
// "1, 3, 5-12, 15"; a range counts up or down between its first and last
// part. Any piece that is not a sheet of the drawing makes the whole list
// invalid: bValid false and every flag false.
struct SheetFlags {
    bool bValid = false;
    QList<bool> flags;
};
SheetFlags SheetList(const QString& sText, int nShCount);

// The counts of a drawing: element s holds the kinds' counts on sheet s,
// element 0 their totals (for properties and blocks, element 1 what the
// search can change).
using Counts = QList<FindKindNumbers>;

// The kind's Tag, two blanks, the count in the chosen scope, "/" and the
// drawing's total; nothing when a column it needs is not counted.
std::optional<QString> KindCaption(const QString& sTag, int nKind, const Counts& counts, int nOption, int nActShNumb,
                                   const QList<bool>& sheetFlags);

// A text is filled when something is left after its blanks are removed.
bool IsFilled(const QString& sText);

struct StartButtons {
    bool bFind = false;
    bool bReplace = false;
};
StartButtons StartButtonsEnabled(const QString& sFind, const QString& sReplace, bool bKindChosen);

// The new top-left corner of a window of oldSize at oldTopLeft resized to
// newSize about the same centre.
QPoint CentredTopLeft(const QPoint& oldTopLeft, const QSize& oldSize, const QSize& newSize);

} // namespace FindChoice
