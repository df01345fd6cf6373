#pragma once
#include <QString>

namespace CommonMCAD {

// The mass text of title blocks and specifications: the mass in kilograms
// shown in grams, kilograms, tonnes or kilotonnes by its magnitude, with a
// decimal comma and the unit after a blank ("0,50 кг", "12 г", "1,2 т").
// bKgOnly keeps kilograms throughout; bNoKg removes the unit "кг" (any
// letter case) and trims. "" for 0; UnknownMass() for a mass that cannot
// be (negative, not a number) or cannot be shown (10 000 000 kg or more).
QString MassText(double dMass, bool bKgOnly, bool bNoKg);

// The text of a mass that is not known: "?".
QString UnknownMass();

// The value by a pattern of zeros ("0.00", "00"): as many decimals as zeros
// after the point, the whole part padded to the zeros before it, with a
// decimal comma.
QString NumberByPattern(double dValue, const QString& sPattern);

} // namespace CommonMCAD
