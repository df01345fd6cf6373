#pragma once
#include <QColor>

#include "ui/widgets/VbColor.h"

// The text colour and alignments the specification grids' cells show.
inline const QColor kWindowText = Colors::Color(Colors::vbWindowText);
constexpr Qt::Alignment kCenterBottom = Qt::AlignHCenter | Qt::AlignBottom;
constexpr Qt::Alignment kLeftBottom = Qt::AlignLeft | Qt::AlignBottom;
