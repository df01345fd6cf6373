#pragma once
#include <QtGlobal>

// The fields of the TT points tables the database fills and the TT code
// read: named here, below both, so neither reads them by number.
namespace HalvinTT {

// Fields of a points table: clsHalvin::TTPointsFromDB gives all four,
// TTStorageFromDB and TTFavoritesFromDB the first three, and
// TTPointsGroupChange reads the first three.
enum PointField : qsizetype {
    PointId = 0, // TT_ID
    PointText,   // the point's text, lines joined with CR LF
    PointGroup,  // group number
    PointDescr,  // explanation
    PointFieldCount
};
// Fields of clsHalvin::TTStorageNameFromDB; the third stays empty.
enum StorageNameField : qsizetype { StorageKey = 0, StorageName, StorageNameFieldCount = 3 };
// Fields of the tables of clsHalvin::TTFromDOCUS.
enum DrawingTTField : qsizetype { DrawingTTKey = 0, DrawingTTText, DrawingTTFieldCount };
// Fields of clsHalvin::ExtractDrawWords: a word and its abbreviation.
enum DrawWordField : qsizetype { DrawWordFull = 0, DrawWordAbbr, DrawWordFieldCount };

} // namespace HalvinTT
