#pragma once
#include <QString>

#include <optional>

#include "app/options/OptionsTitleRules.h"

// The rules of the settings pages of the models and the drawings that need
// no window: the model parameter names and the sample of view letters.
namespace OptionsModels {

// A model parameter name typed for row nRow, trimmed into sName: a blank
// name is accepted; a name the parameter-name check refuses, or one that
// another row has already (letter case counts), is reported and refused.
bool ParamNameAccepted(const OptionsTitle::AttrCatalogWork& work, int nRow, const QString& sTyped, QString& sName);

// The view letters of the language list's index (0 Cyrillic, 1 Latin);
// none for any other index.
std::optional<QString> SampleLetters(int nIndex);

} // namespace OptionsModels
