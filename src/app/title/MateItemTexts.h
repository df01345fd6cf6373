#pragma once
#include <QString>

#include <functional>

// Texts of the model-material list items: a material name and its density
// in one line, name first (the densities lined up in a column) or density
// first.
namespace Commun {

// The printed width of a text, in any unit.
using TextWidthOf = std::function<double(const QString&)>;

// The name padded with blanks until its width passes dTarget, three blanks,
// then the density with one blank in front (none more when it has one).
QString MateItemNameFirst(const QString& sName, const QString& sDens, const TextWidthOf& width, double dTarget);
// The density (its front blank kept), five blanks, the name.
QString MateItemDensityFirst(const QString& sDens, const QString& sName);
// Whether a list text is density first: its trimmed text matches
// "1#,## *" or "#,## *"; false for an empty text.
bool ItemTextDensityFirst(const QString& sText);
// The material name of a list text, its density into sDens: the trimmed
// text split at every three blanks; density first (bDensFirst: the order
// the list was made in) takes the first two pieces as density and name,
// name first the first piece as the name and the last (when there are
// more) as the density. "" for an empty text.
QString MateMCADFromItemText(const QString& sText, QString& sDens, bool bDensFirst);

} // namespace Commun
