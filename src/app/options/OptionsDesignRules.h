#pragma once
#include <QString>
#include <QStringList>

#include <array>

// The rules of the settings page of document design that need no window:
// the sheet preview's picture, the change-registration sheet group, the
// fonts offered and the export folder rows' texts.
namespace OptionsDesign {

// The preview picture's key: "Thin" when the horizontal lines' weight
// index is below the outer lines' ("Thick" otherwise, equal weights too),
// then "Acco" or "NoAcco" for the accounting fields and "Cust" or "NoCust"
// for the customer fields.
QString SheetPreviewKey(int nIntWeight, int nExtWeight, bool bAccountFields, bool bCustomFields);

// What the change-registration sheet box decides for its neighbours.
struct LRSheetGroup {
    bool bPicture = false;      // the sheet's picture shows
    bool bCountEnabled = false; // the sheet-count label and list
    bool bLinedEnabled = false; // the ruled-sheet box
    bool bLinedPending = false; // the pending "LinedLR"
};
// bAddLR the sheet box's tick, bLinedTicked the ruled-sheet box's tick (a
// disabled box keeps its tick but counts as off).
LRSheetGroup LRSheetGroupOf(bool bAddLR, bool bLinedTicked, bool bClientDalvo);

// Whether the family is installed (exact name) or, for "Arial" and
// "Calibri", a font of the same metrics that takes its place on this
// platform ("Liberation Sans" or "Arimo", "Carlito"): documents name the
// family and are laid out alike with either.
bool FontInstalled(const QString& sFamily, const QStringList& installedFamilies);
// Of "Arial", "Calibri" and "GOST type A" those installed, in sorted order.
QStringList OfferedFonts(const QStringList& installedFamilies);
// The point size the font label takes in that font: 12, 13 or 14 for the
// offered ones, 0 for any other.
int FontLabelSize(const QString& sFont);

// Export kinds by index: 0 PDF, 1 STEP, 2 DWG, 3 DXF, 4 JPG.
inline constexpr int kExportKinds = 5;
QString ExportKindName(int nKind);
// "Выберите папку для файлов " followed by the kind and "+ ...".
QString FolderPickerTitle(int nKind);

} // namespace OptionsDesign
