#pragma once
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// The frame window's choice of a sheet format, without the window: the
// format names it composes and recognises, the pictures' sizes and
// captions, the multiples each base size offers, the steps the mouse
// picker takes, and the window's size for a format. Picture sizes and
// window sizes are in points; a key is a size followed by its orientation
// ("A4v", "A3x5h").
namespace FrameChoice {

// Size ("A4", "A3x5"), orientation ("v" portrait, "h" landscape) and
// title-block kind ("1" first sheet, "2" the following ones).
struct Format {
    QString sSize;
    QString sOrient;
    QString sTitle;
    bool operator==(const Format&) const = default;
};

// "ESKD_" followed by size, orientation and kind.
QString FormatName(const Format& format);

// One of the 24 GOST sizes, as the window writes them ("A4x3", not "A4X3").
bool IsGostSize(const QString& sSize);
// "A0" to "A4", in the order of the size list.
const QStringList& BaseSizes();
// The multiples a base size offers, as texts ("3", "4" ...); none for
// another text.
QStringList Multiples(const QString& sBase);

// The text of a recognised name after "ESKD_" ("A3X4H2"): the last
// character is the kind, the one before it the orientation (lower case),
// the rest the size with a lower-case "x".
Format SplitName(const QString& sText);
// The state the window takes from the current sheet: its template name
// when it is recognised and names a GOST size (the name is then cut to
// its text after "ESKD_", as it is even when the size is no GOST size),
// else the size and orientation the sheet measures (kind "1" on the first
// sheet), else A3 landscape, kind "1".
Format FromSheet(QString& sSheetFormatName, const QString& sSheetSize, const QString& sOrientation,
                 int nActiveSheetNumber);

// The picture of a key: 0 × 0 for a key outside the 48.
double FrameWidth(const QString& sKey);
double FrameHeight(const QString& sKey);
// The picture's caption: "Портрет" or "Альбом", two blanks, the size.
QString Orientation(const QString& sSize, const QString& sOrient);

// Along the long side: the next multiple, or a base size's first multiple
// of the next smaller base; the last of each row stays, as do the base
// sizes while only base sizes are offered.
QString Grow(const QString& sSize, bool bOnlyBase);
// The next larger base size; A0 turns to the other orientation and becomes
// A0x2 (stays A0 with only base sizes); a multiple stays.
void Bigger(QString& sSize, QString& sOrient, bool bOnlyBase);
// The next smaller size; A4 stays.
QString Smaller(const QString& sSize);

// The window's regions round the chosen picture of left L, top T and
// height Hp; the picture's own edges belong to none.
enum class Region { None, Left, AboveLeft, Above };
Region RegionAt(double L, double T, double Hp, double x, double y);
// Left turns a portrait format landscape and grows a landscape one; above
// the reverse; above-left takes the next base size.
void ApplyRegion(Region region, Format& format, bool bOnlyBase);

// The window's outer size for a key; nothing for a key outside the 48.
std::optional<QSizeF> SizeStep(const QString& sKey, bool bOnlyBase);

} // namespace FrameChoice
