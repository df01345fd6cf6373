#pragma once
#include <QString>

namespace Spec {

// The section a designation puts its component in: "2" an assembly unit,
// "3" a detail, "9" not recognised. With cfgObozRecognition an execution
// suffix is dropped first.
QString SectByOboz(const QString& sOboz);

} // namespace Spec
