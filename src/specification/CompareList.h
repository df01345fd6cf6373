#pragma once
#include <QList>
#include <QString>

#include "app/ListRow.h"
#include "app/Table2D.h"

// The comparison list without the window: the two sides' rows met under
// their item numbers, marked where they differ, and what a row offers to
// copy and to write. Rows are ListRow: key the item and "_", text the item,
// sub-items in the order of CompareColumns after the first.
namespace Compare {

// Sub-item indexes of a row (ListRow::subItems).
enum SubItem { SubObnaEx, SubKoliEx, SubObnaSw, SubKoliSw, SubSort, SubCount };

struct Column {
    const char* key;
    const char* caption;
    double width; // twips
    const char* icon;
};
// The list's columns in order: "pozi", "obnaex", "koliex", "obnasw",
// "kolisw", "sort".
extern const Column kColumns[SubCount + 1];

// The marker that ends a cell whose sides differ, and a text without it.
inline const QString kDiffMarker = QStringLiteral(" \u2022");
QString Unmarked(QString sText);

// A text with every blank removed; a quantity so and with "." as ",".
QString BlanksOut(QString sText);
QString KoliForm(const QString& sKoli);

// The sort key of an item: a number written with at least five digits.
QString SortKey(const QString& sPozi);

// Rows of both sides in the order of their sort keys: the spreadsheet's rows
// first (an item met again keeps its first row; the items met again with
// another text are reported in one message), then the CAD side's rows into
// them (a later one overwrites).
// Rows of either table with an empty item are skipped.
QList<ListRow> MeetSides(const Table2D& arrSpecEx, const Table2D& arrBomSW);

// Marks the rows in place: cells of differing texts or quantities end with
// kDiffMarker, a differing row turns red. The number of differing rows.
int DiffMark(QList<ListRow>& rows);

// What the pop-up menu of a row offers: the three copy items and whether
// the quantity can be written. bShow false: no menu.
struct PopUp {
    bool bShow = false;
    bool bCountEnabled = false;
    bool visible[3] = {false, false, false};
    QString captions[3];
};
PopUp PopUpPrepare(const ListRow& row);

// The text the copy item nIndex (0 spreadsheet, 1 CAD, 2 both with a tab)
// puts on the clipboard.
QString CopyText(const ListRow& row, int nIndex);

// The 0-based row of the next red row from nStart (0-based, -1 for no
// selection) in the step's direction; -1 when there is none.
int DiffGoTo(const QList<bool>& red, int nStart, int nStep);

} // namespace Compare
