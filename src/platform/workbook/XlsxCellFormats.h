#pragma once
#include "platform/workbook/Styles.h"
#include "platform/workbook/XlsxStyles.h"

// Cell formats of the model as the styles part writes them, and back.
// Theme colours are numbered from 1 in the model and from 0 in the file;
// palette index 1 is the file's indexed colour 8.
namespace wb::xlsx {

XColor ToFileColor(const Color& c);
Color FromFileColor(const XColor& c);
XFont ToFileFont(const Font& f);
Font FromFileFont(const XFont& f);
XStyle ToFileStyle(const CellFormat& f);
CellFormat FromFileStyle(const XStyle& s);

// Column widths in characters of the default font against the file's
// widths, which include the cell padding.
double FileColumnWidth(double characters);
double ModelColumnWidth(double fileWidth);

} // namespace wb::xlsx
