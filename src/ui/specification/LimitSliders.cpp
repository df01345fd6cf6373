/*
 * Places, drags and stores the two limit bars that stand over the name and note boxes. Positions
 * are read from the widgets in pixels, reckoned in twips and turned back to pixels on moving. The
 * bar itself holds the current limit: dragging only moves it, and the settings change when
 * LimitSliderSave is called. For the note box the variant setting picks both the stored offset and
 * the break mask, so a change of variant needs PrimLimitSlidersShow to bring text, bar and marker
 * into step.
 */
#include "ui/specification/LimitSliders.h"

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QWidget>

#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/SettingsStore.h"
#include "app/TextHelpers.h"
#include "app/Twips.h"
#include "database/clsHalvin.h"
#include "ui/widgets/FieldText.h"

namespace CommunQuorelKelumTovrin {

namespace {

bool VariantB()
{
    return cfgVariantSpec == u"1";
}

QString VariantLetter()
{
    return VariantB() ? QStringLiteral("Б") : QStringLiteral("А");
}

double LeftTw(const QWidget* w)
{
    return Twips::FromPixels(w->x());
}

double TopTw(const QWidget* w)
{
    return Twips::FromPixels(w->y());
}

double WidthTw(const QWidget* w)
{
    return Twips::FromPixels(w->width());
}

double HeightTw(const QWidget* w)
{
    return Twips::FromPixels(w->height());
}

void MoveTo(QWidget* w, double leftTw, double topTw)
{
    w->move(Twips::ToPixels(leftTw), Twips::ToPixels(topTw));
}

// The stored offset, read with a point or a comma; half the box's width
// when it is missing or no number.
double StoredOffset(const QString& sKey, const QWidget* box)
{
    double offset = 0;
    if (!Numbers::TextToNumber(Settings::GetSetting(sKey), &offset))
        offset = WidthTw(box) / 2;
    return offset;
}

void PlaceAt(QWidget* slider, const QWidget* box, double offsetTw)
{
    slider->resize(slider->width(), box->height());
    // The offset is not held to the box here; only dragging applies the limits.
    MoveTo(slider, LeftTw(box) + offsetTw, TopTw(box));
}

} // namespace

void LimitSliderPlace(QWidget* slider, const QWidget* box, const QString& sKey, QLabel* variantBox)
{
    PlaceAt(slider, box, StoredOffset(sKey, box));
    if (variantBox)
        variantBox->setText(VariantLetter());
}

void SliderCenterOver(const QWidget* slider, QWidget* marker)
{
    // The two halves line up the centres: a slider at 1000 that is 60 wide and a marker 200 wide
    // give 1000 + 30 - 100 = 930.
    MoveTo(marker, LeftTw(slider) + WidthTw(slider) / 2 - WidthTw(marker) / 2,
           TopTw(slider) + HeightTw(slider) - HeightTw(marker) - 30);
}

void PrimLimitSlidersShow(QWidget* slider, QPlainTextEdit* noteBox, QWidget* marker, QLabel* variantBox)
{
    const QString sMask = VariantB() ? QStringLiteral("SP_PRMB") : QStringLiteral("SP_PRMA");
    const QString sKey = VariantB() ? QString(sLimitForPrimSpecB) : QString(sLimitForPrimSpecA);
    // Earlier breaks are taken out first, so the new mask works on one line. Without oHalvin the
    // note stays on that line.
    const QString sOneLine = Commun::OneLineText(FieldText(noteBox));
    const QString sBroken = oHalvin ? oHalvin->StringWithBreak2(sOneLine, sMask) : sOneLine;
    PlaceAt(slider, noteBox, StoredOffset(sKey, noteBox));
    SetFieldText(noteBox, sBroken);
    variantBox->setText(VariantLetter());
    // Comes after PlaceAt, because the marker is set from the slider's new place and height.
    SliderCenterOver(slider, marker);
}

void LimitSliderSave(int nIndex, const QWidget* slider, const QWidget* nameBox, const QWidget* noteBox)
{
    const QWidget* box = nIndex == 0 ? nameBox : noteBox;
    const QString sKey = nIndex == 0 ? QString(sLimitForNaimSpec)
                                     : (VariantB() ? QString(sLimitForPrimSpecB) : QString(sLimitForPrimSpecA));
    // The reverse of PlaceAt: the box's left edge is taken off, so the limit survives a move of
    // the box.
    const float offset = float(LeftTw(slider) - LeftTw(box));
    Settings::SaveSetting(sKey, QString::number(offset, 'f', QLocale::FloatingPointShortest));
}

void LimitSliderMouseMove(int nIndex, QWidget* slider, QWidget* marker, const QWidget* nameBox, const QWidget* noteBox,
                          int nDistance)
{
    if (nIndex == 0) {
        LimitSliderDrag(slider, nameBox, nDistance);
        return;
    }
    LimitSliderDrag(slider, noteBox, nDistance);
    SliderCenterOver(slider, marker);
}

// For a box at 1000 that is 3000 wide and a slider of 60, the left edge stays between 1000 and
// 3940. The right limit is tested last and wins if the slider is wider than the box.
void LimitSliderDrag(QWidget* slider, const QWidget* box, int nDistance)
{
    double left = LeftTw(slider) + nDistance;
    if (left < LeftTw(box))
        left = LeftTw(box);
    if (left > LeftTw(box) + WidthTw(box) - WidthTw(slider))
        left = LeftTw(box) + WidthTw(box) - WidthTw(slider);
    MoveTo(slider, left, TopTw(slider));
}

} // namespace CommunQuorelKelumTovrin
