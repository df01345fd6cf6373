#pragma once
#include <QList>
#include <QString>

namespace cadhost {

class ModelDoc;

// Mass properties of a part or an assembly in one of its configurations
// (empty: the active one): {0, 0, 0, volume in m³, 0, mass in kg}; empty when
// there is no volume. A part's mass is its material's density times its
// volume; an assembly's volume and mass are the sums over its components
// that are not suppressed, each in its referenced configuration.
QList<double> MassProperties(const ModelDoc& doc, const QString& configuration);

} // namespace cadhost
