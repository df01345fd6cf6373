#pragma once
#include <QString>
#include <QStringList>

#include <functional>

// The miscellaneous-tools window's rules without the window: the tab shown
// at load, the rename button's caption, the captions of the renaming order
// and letters, the sheet-name list as shown, the roughness value lists.
namespace MiscRules {

// The tabs of the window, as the tab strip counts them.
enum MiscTab { kTabDraw = 1, kTabAsse = 2, kTabCont = 3, kTabSketch = 4 };

// The tab the load shows for the stored "TabLast": the drawing tab for "1"
// unless isDraw() says the active document is none, the assembly tab for
// "2" unless isAsse() says so (each asked only then; the containers tab
// instead), the containers tab for "3", the drawing tab for anything else.
int TabAtLoad(const QString& sTabLast, const std::function<bool()>& isDraw, const std::function<bool()>& isAsse);

// "Переименовать", CR LF and the chosen kinds joined by ", " (views,
// datum tags, surfaces, dimensions); "" with none chosen.
QString RenameButtonCaption(bool bViews, bool bDatumTags, bool bSurfaces, bool bDims);

// The order in which views take their letters, by "ViewRenameOrder".
QString RenOrderCaption(const QString& sViewRenameOrder);

// The first 14 letters of the letter text (27 characters) and "...".
QString StdLabelsCaption(const QString& sLetters);

// The sheet-name list as shown: every "@" mark dropped, and whether any
// sheet was marked as named otherwise than its standard name.
struct SheetNamesShown {
    QString sText;
    bool bOffStandard = false;
};
SheetNamesShown SheetNamesText(const QString& sList);

// The recommended values of a roughness parameter (compared trimmed and
// case-sensitively); none for a parameter outside "Ra", "Rz", "Rmmax".
QStringList SFValueList(const QString& sParam);

} // namespace MiscRules
