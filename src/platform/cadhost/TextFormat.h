#pragma once
#include <QString>

namespace cadhost {

// How a text is written: lengths in metres, the escapement (turn) in
// radians, factors 1 for 100 %.
struct TextFormat {
    QString typeFaceName = QStringLiteral("GOST type A");
    double charHeight = 0.0035;
    double lineSpacing = 0.001;
    bool bold = false;
    bool italic = false;
    bool strikeout = false;
    bool underline = false;
    double widthFactor = 1;
    double charSpacingFactor = 1;
    double escapement = 0;
    bool backWards = false; // mirrored
    bool upsideDown = false;
    bool vertical = false;
    friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

} // namespace cadhost
