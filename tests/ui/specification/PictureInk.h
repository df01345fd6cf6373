#pragma once
#include <QImage>
#include <QRect>

#include "ui/widgets/PictureBox.h"

// Rows of a picture box's grab that hold dark ink, gathered into bands of
// consecutive rows; and the box around all the ink.
struct Ink {
    QRect box;
    int bands = 0;
    QSize size;
};

inline Ink InkOf(PictureBox* pic)
{
    const QImage image = pic->grab().toImage();
    Ink ink;
    ink.size = image.size();
    bool bInBand = false;
    for (int y = 0; y < image.height(); ++y) {
        bool bRow = false;
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < 160) {
                ink.box |= QRect(x, y, 1, 1);
                bRow = true;
            }
        if (bRow && !bInBand)
            ++ink.bands;
        bInBand = bRow;
    }
    return ink;
}
