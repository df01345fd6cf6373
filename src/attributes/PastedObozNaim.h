#pragma once
#include <QString>

#include <optional>

namespace TitleFields {

// A designation and a name pasted beside the designation field: from the
// file name, the drawing's properties or the clipboard.
struct PastedObozNaim {
    QString sOboz;
    // Empty when the text names no product; the name field is then kept.
    QString sNaim;
};

// The text trimmed and taken apart: the designation before a change number
// in brackets and the name after it; else the designation before the first
// blank, with the next word kept as its document code when the rest does
// not begin as a name does (a capital and a small Cyrillic letter); else
// all of it. A name's closing part in square brackets is cut off. Nothing
// for an empty text or "(пусто)".
std::optional<PastedObozNaim> SplitPastedObozNaim(const QString& sText);

} // namespace TitleFields
