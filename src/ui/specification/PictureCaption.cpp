/*
 * Sets the pen position from the measured text size, then prints the caption upright or turned by
 * 90 degrees.
 */
#include "ui/specification/PictureCaption.h"

#include "app/widgets/CLogFont.h"
#include "ui/widgets/PictureBox.h"

void PrintCaption(PictureBox* pic, CLogFont& turnedFont, const QString& sCaption, double W, double H, bool bTurned)
{
    const StdFont font = StdFont::FromQFont(pic->font());
    turnedFont.SetLogFont(&font);
    const double textWidth = pic->TextWidth(sCaption);
    const double textHeight = pic->TextHeight(sCaption);
    if (bTurned) {
        turnedFont.SetRotation(90);
        pic->SetCurrentX((W - textHeight) * 0.5);
        // Turned text runs upward from here: H = 100 and textWidth = 40 start it at 70 and end it
        // at 30.
        pic->SetCurrentY((H + textWidth) * 0.5);
    } else {
        turnedFont.SetRotation(0);
        pic->SetCurrentX((W - textWidth) * 0.5);
        pic->SetCurrentY((H - textHeight) * 0.5);
    }
    pic->Print(sCaption, &turnedFont);
}
