#pragma once
#include <QString>
#include <QStringList>

#include <vector>

// The virtual-component frame's rules without the window: the quantity as
// shown and as stored, the component's name, a stored quantity read back
// into number and unit, and the marks of a pick-list search.
namespace VirtRules {

// The number a quantity text begins with, every comma read as a decimal
// point ("2,5" 2.5, "abc" 0).
double QtyNumber(const QString& sQty);

// The quantity as the frame shows it: a blank text counts as "1"; the
// colour is normal when the number is above 0, and in pieces the caption
// takes the number made whole, halves to even ("[2шт.]", "[0,5м]", "[?]").
struct QtyShown {
    bool bNormalColour = true;
    QString sCaption;
};
QtyShown ShownQty(const QString& sQty, const QString& sUnit, bool bPieces);

// The quantity an insertion stores: the number with a decimal point, a
// blank and the unit; in pieces the whole number alone ("2", "0.5 м").
QString StoredQtyText(const QString& sQty, const QString& sUnit, bool bPieces);

// The component's name: the record, a blank and the quantity caption when
// the quantity goes into the name; else the record when the name is the
// record; else the name field as it stands.
QString InsertName(const QString& sRecord, const QString& sQtyCaption, bool bQtyToName, bool bNameAsInBOM,
                   const QString& sNameField);

// A stored quantity text read back: the number it begins with (a comma
// ends it; a blank text is 1) in the regional form, and the entry of
// units equal to the trimmed text after it, else entry 0.
struct StoredQty {
    QString sNumber;
    int nUnit = 0;
};
StoredQty ReadStoredQty(const QString& sStored, const QStringList& units);

// The pick-list items a search marks bold: those whose text holds the
// search, letter case ignored, with *, ?, # and bracket lists as patterns;
// a search with an unclosed "[" is plain text. None for a blank search.
struct SearchMarks {
    std::vector<bool> bold;
    int nCount = 0;
    int nFirst = -1;
};
SearchMarks MarkMatches(const QStringList& texts, const QString& sSearch);

} // namespace VirtRules
