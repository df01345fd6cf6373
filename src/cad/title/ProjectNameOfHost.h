#pragma once
#include <QString>

namespace Commun {

// The project name of the document the CAD layer (oTovrin) last took, as
// clsTovrin::ProjectName gives it; "" without a CAD layer.
QString ProjectNameOfHost();

} // namespace Commun
