#pragma once
#include <QString>

// The attribute catalogue: one row per title-block attribute that travels to
// and from a CAD drawing. Addressed as arrAttrCatalog[field][row]; the row
// numbers are fixed and used by other modules (8 IZME, 25 OBOZ, 26 NAIM,
// 27 TDOC, 29 LITE, 38 FRMT ...).
//
// The table is header-only storage so that the settings loader, which fills
// its property-name columns, needs nothing else of this library.

inline constexpr int nAttrCatalogFields = 10;
inline constexpr int nAttrCatalogRows = 44;

enum AttrCatalogField : int {
    acfModelProperty = 0,    // model property also written; empty: none
    acfToDrawing = 1,        // "1": written to the drawing, "0": not
    acfLastWritten = 2,      // value at the last write into the drawing
    acfCode = 3,             // attribute code
    acfDrawingProperty = 4,  // drawing property name in use
    acfUserDrawingProperty = 5,
    acfShortCaption = 6,     // also the default drawing property name
    acfLongCaption = 7,
    // 8 and 9 are spare
};

// Rows that the CAD layer addresses by number.
enum AttrCatalogRow : int { acrIZME = 8, acrOBOZ = 25, acrNAIM = 26, acrLITE = 29 };

inline QString arrAttrCatalog[nAttrCatalogFields][nAttrCatalogRows];

namespace Commun {

// Writes the codes and both captions of every row; the other fields stay.
void AttrCatalogInit();

} // namespace Commun
