#pragma once
#include <QString>

#include "ui/widgets/VbColor.h"

class QCheckBox;
class QWidget;
class clsAttDoc;

// The colours of the title-block window's fields: a field that differs
// from what the document held, a blank material, the "Ввод" buttons while
// a field differs, a text that differs from the project's or the inventory
// book's. A field's back colour is its state: the scans read it back.
namespace TitleColors {

inline constexpr qint64 kModified = 0xC0C0FF;
inline constexpr qint64 kWhite = 0xFFFFFF;
inline constexpr qint64 kZagot = Colors::RGB(153, 205, 255);
inline constexpr qint64 kInputModified = 0x80FF80;
inline constexpr qint64 kBlue = 0xFF0000;
inline constexpr qint64 kRed = 0xFF;
inline constexpr qint64 kBlack = 0;
inline constexpr qint64 kLabelGrey = Colors::RGB(128, 128, 128);
inline constexpr qint64 kMagenta = Colors::RGB(255, 0, 255);

} // namespace TitleColors

namespace Commun {

// A field against its first value, on every change: pink when its single-
// line text differs (case-sensitive), light blue for a first value naming
// a blank ("Загот"), else white; white whatever the text with bNoCompare.
// The label takes the same colour. A ticked or grey renewal box toggles
// the date box when the field holds text and empties it otherwise. The
// "Ввод" buttons of the field's window turn green while any "txt*"
// control of it is pink. The colour given is returned.
qint64 FieldBackColor(QWidget* box, const QString& sFirst, bool bNoCompare, QCheckBox* chk = nullptr,
                      QWidget* dateBox = nullptr, QWidget* label = nullptr);
// Every field of the window after entry, by the record's modified flags;
// then the window's MoreBackColor, called by name.
void ModifiedColorsToForm(QWidget* form, clsAttDoc& oAD);
qint64 ZagotBackColor();
// Blue bold text when sText (the box's trimmed text when empty) differs
// from sReference, black normal when equal or either is empty.
void TextChangedMark(QWidget* box, const QString& sReference, const QString& sText = {});
// The inventory number against the book's number of the designation: blue
// bold with a blue button when both are known and differ; else the window
// text colour, normal, and the button face.
void InvBookMark(QWidget* obozBox, QWidget* invBox, QWidget* button);

// The renewal box's value: 0 unticked, 1 ticked, 2 grey.
int CheckValue(const QCheckBox* chk);
// The date box toggled (Commun::DateToggled); its new text.
QString DateToggle(QWidget* dateBox);
// The date a renewal box leaves (Commun::DateByCheckBoxText), written into
// the date box; a record date emptied recolours the box against the first
// value of the attribute it shows. Returned for the record.
QString DateByCheckBox(QWidget* nameBox, QWidget* dateBox, QCheckBox* chk, const QString& sDate);

} // namespace Commun
