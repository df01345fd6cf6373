#pragma once
#include <QString>
#include <QStringList>

#include <array>

// The sheet sizes of the ESKD frames and the names of their sheet formats:
// "ESKD_" + size + "h" or "v" (landscape, portrait) + "1" or "2" (title
// block of a first or of a following sheet), as "ESKD_A4x3h1".
namespace CommonMCAD {

// The format table, filled once by FormatsTableInit: size names and their
// sides in millimetres, the short side first. The look-up by size takes the
// first matching row, so the order matters.
inline std::array<QString, 24> arrFormatSizeNames;
inline std::array<std::array<double, 2>, 24> arrFormatSides{};

void FormatsTableInit();

// The size name of a sheet whose sides (in either order) lie less than 2 mm
// from a row's; empty for a zero side or no match.
QString FormatBySize(double d1, double d2);

// The name matches one of the two patterns of format names, "ESKD_A[0-4]"
// with "v"/"h" and "1"/"2", a multiple between ("x2" to "x9"); the letters
// after "A" in either case. It may still name no GOST size ("ESKD_A1x5v1").
bool IsEskdFormatName(const QString& sName);

// The size part ("A3", "A4x3") and the orientation letter of a format name;
// both stay as they were for a text that is no format name.
void FormatNameSplit(const QString& sFormatName, QString& sSize, QString& sOrientation);

// Height and width of a format name's sheet, in millimetres times dFactor;
// 0 and 0 for a text that is no format name.
void SizeByFormat(const QString& sFormatName, double& dHeight, double& dWidth, double dFactor);

// All format names by size, 97 slots: 0 empty, then "h1", "v1", "h2", "v2" of
// every size from "ESKD_A0h1" to "ESKD_A4x9v2"; A4 is portrait only, so 67
// and 68 stay empty.
QStringList ESKDFormatNames();

} // namespace CommonMCAD
