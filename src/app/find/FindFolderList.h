#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "app/ListRow.h"

// The find window's list of a folder's drawings without the window: the
// designation classes and their filters, the last-changes filter, the name
// mask, the drawings the clipboard names and the texts of the counters.
namespace FindFolder {

// The class filter boxes; a box unticked removes its class from the list.
struct ClassBoxes {
    bool bAsse = true;
    bool bWire = true;
    bool bParts = true;
    bool bPcb = true;
    bool bOther = true;
};

// Whether a drawing of that file name stays under the boxes. A cable
// drawing is an assembly too and a board may be an assembly or a part: an
// unticked assembly box spares the cables, an unticked part box the boards.
bool KeptByClass(const QString& sName, const ClassBoxes& boxes);

// Of neighbouring names that differ only in their "(n)", the one with the
// highest n: the positions kept, in order.
QList<qsizetype> LastChangesKept(const QStringList& names);

// What the listing keeps of the rows: the last-changes filter when
// bLastIzme, then the class filters.
void FilterRows(QList<ListRow>& rows, bool bLastIzme, const ClassBoxes& boxes);

// The pattern the upper-cased file names must match for the mask box's
// text: "*" for none; nothing for a text that is no valid pattern (a "["
// left open), which lists no file.
std::optional<QString> NameMask(const QString& sMaskText);

// The words of the clipboard's text, split at every blank; none for an
// empty text.
QStringList ClipboardWords(const QString& sClipboard);
// A name the clipboard names begins with one of the words, letter case
// ignored (an empty word begins every name).
bool NamedOnClipboard(const QString& sName, const QStringList& words);

// The all-items box for n of t items ticked: its caption and its state
// (0 unticked, 1 ticked, 2 grey).
QString CheckAllCaption(int nChecked, int nTotal);
int CheckAllValue(int nChecked, int nTotal);
// A counter of the bottom row: what is done, "/", the ticked drawings.
QString CounterText(int nDone, int nChecked);

} // namespace FindFolder
