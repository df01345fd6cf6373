/*
 * Chooses a font size from the length of a text, counted in characters for a cell and in lines or
 * words for a name.
 */
#include "excel/clsQuorel.h"

qint32 clsQuorel::FontSizeByLength(wb::Range oCell, const QString& sFontName)
{
    const qint32 n = qint32(oCell.Value2().ToString().size());
    // Up to 10 characters the cell keeps the size it has.
    if (n == 11 || n == 12)
        oCell.Font().SetSize(FontSizeByFontName(sFontName, 10, 10, 10, 12));
    else if (n >= 13)
        oCell.Font().SetSize(FontSizeByFontName(sFontName, 8, 8, 8, 12));
    return n;
}

float clsQuorel::NameFontSizeByLines(const QString& sText, const QString& sFontName)
{
    // Lines when there are several, else words; two blanks make an empty
    // word that counts too.
    qsizetype nPieces = 0;
    // "A B  C" has three blanks, so four pieces: 16 points in Calibri, 15 in Arial.
    if (sText.contains(u'\n'))
        nPieces = sText.count(u'\n') + 1;
    else if (!sText.isEmpty())
        nPieces = sText.count(u' ') + 1;

    if (nPieces >= 1 && nPieces <= 2)
        return FontSizeByFontName(sFontName, 18, 16, 16, 12);
    if (nPieces >= 3 && nPieces <= 5)
        return FontSizeByFontName(sFontName, 16, 15, 16, 12);
    if (nPieces == 6)
        return FontSizeByFontName(sFontName, 14, 14, 16, 12);
    // Seven or more pieces come here, and so does an empty text with none.
    return FontSizeByFontName(sFontName, 12, 13, 16, 12);
}
