#pragma once
#include <QByteArray>
#include <QString>

namespace cadhost {

class ModelDoc;

// An ISO 10303-21 file of a part or an assembly (schema AUTOMOTIVE_DESIGN):
// the file name in its header, a PRODUCT with its definition for the model
// and for each distinct model of its components, and an assembly usage for
// every component. No shape: the model holds none.
QByteArray StepOf(const ModelDoc& model, const QString& fileName);

} // namespace cadhost
