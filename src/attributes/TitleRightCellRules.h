#pragma once
#include <QString>

// The rules of the title block's right-hand cells that need no window: the
// mass and scale against the values measured in the document, and the
// number spinner's value as the text of the field it serves.
namespace TitleFields {

// The mass text as it is compared: doubled CR, LF and CR LF line breaks
// each collapsed to one.
QString MassCollapsed(const QString& sMass);
// A mass that differs from the measured one (unit "кг" ignored in either,
// letter case ignored, blanks trimmed): the red of a value set against the
// model. Line breaks count.
bool MassDiffers(const QString& sMass, const QString& sTrueMass);
// A scale that differs from the measured "a : b": blanks ignored, one
// trailing "*" of the field allowed, otherwise compared exactly.
bool ScaleDiffers(const QString& sScal, const QString& sTrueScal);

// The fields the number spinner serves.
enum class SpinnerField { ChangeNumber, SheetNumber };
// The field's text for the spinner's value: the change number "" for 0,
// "—" for 1 and v - 1 above; the sheet number v, at least 1.
QString SpinnerText(SpinnerField field, int nValue);
// The spinner's value for the field's text, the inverse: the change number
// 0 when empty, 1 for "—", n + 1 for n; the sheet number itself. Within
// the spinner's range 0 to 32767.
int SpinnerValue(SpinnerField field, const QString& sText);

} // namespace TitleFields
