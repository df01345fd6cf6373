#pragma once
#include <QString>

// How much a workbook file may make the reader hold, so that a small
// hostile file cannot take unbounded time or memory. Real workbooks stay
// far below every limit.
namespace wb::xlsx::limits {

// The file itself, read whole: no workbook the program writes is larger
// (its archives have no 64-bit extension).
constexpr qint64 kFileBytes = (qint64(1) << 32) - 1;
// Bytes one part may inflate to; all parts read from one archive together
// at most kInflation times the archive's own size, or kInflatedFloor when
// that is more.
constexpr qint64 kPartBytes = qint64(128) << 20;
constexpr qint64 kInflation = 100;
constexpr qint64 kInflatedFloor = qint64(32) << 20;
// Cells, shared strings, merged areas and links a workbook may hold, each.
constexpr qint64 kItems = 5'000'000;
// Cell formats, and the fonts, fills and borders they use, each; pictures.
constexpr qint64 kFormats = 65'536;

// The reason a file holding too many of something is refused.
inline QString TooMany(const QString& part, const QString& what, qint64 limit)
{
    return QStringLiteral("в части «%1» больше %2 %3: файл поврежден или составлен так, чтобы исчерпать память")
        .arg(part)
        .arg(limit)
        .arg(what);
}

} // namespace wb::xlsx::limits
