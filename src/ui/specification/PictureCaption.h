#pragma once
#include <QString>

class CLogFont;
class PictureBox;

// Prints the caption centred in W x H of the picture, turned to read from
// bottom to top when asked; sizes are measured with the picture's unturned
// font, which goes into turnedFont.
void PrintCaption(PictureBox* pic, CLogFont& turnedFont, const QString& sCaption, double W, double H, bool bTurned);
