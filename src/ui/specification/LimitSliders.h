#pragma once
#include <QLatin1StringView>
#include <QString>

class QLabel;
class QPlainTextEdit;
class QWidget;

// The two column-limit sliders of the specification window: thin bars over
// the name box (slider 0) and the note box (slider 1), and a marker with
// the variant letter ("А" or "Б") under slider 1. A slider's place is its
// offset from the left edge of its box, in twips, kept in the settings.
// Slider, boxes and marker share one parent.
namespace CommunQuorelKelumTovrin {

inline constexpr QLatin1StringView sLimitForNaimSpec{"LimitForNaimSpec"};
inline constexpr QLatin1StringView sLimitForPrimSpecA{"LimitForPrimSpecA"};
inline constexpr QLatin1StringView sLimitForPrimSpecB{"LimitForPrimSpecB"};

// Puts the slider at the offset stored under sKey (half the box's width
// when none is stored, or it is no number) over the box, as high as the
// box; writes the variant letter into variantBox when one is given.
void LimitSliderPlace(QWidget* slider, const QWidget* box, const QString& sKey, QLabel* variantBox);

// Centres the marker under the slider, 30 twips above its bottom.
void SliderCenterOver(const QWidget* slider, QWidget* marker);

// After a change of variant: breaks the note again by the variant's masks,
// places slider 1 at the variant's offset and centres the marker under it.
void PrimLimitSlidersShow(QWidget* slider, QPlainTextEdit* noteBox, QWidget* marker, QLabel* variantBox);

// Stores where slider nIndex stands over its box: slider 0 under
// "LimitForNaimSpec", slider 1 under the key of the current variant.
void LimitSliderSave(int nIndex, const QWidget* slider, const QWidget* nameBox, const QWidget* noteBox);

// Moves slider nIndex by nDistance twips inside its box; the marker follows
// slider 1.
void LimitSliderMouseMove(int nIndex, QWidget* slider, QWidget* marker, const QWidget* nameBox, const QWidget* noteBox,
                          int nDistance);

// Moves the slider by nDistance twips, keeping it inside the box.
void LimitSliderDrag(QWidget* slider, const QWidget* box, int nDistance);

} // namespace CommunQuorelKelumTovrin
