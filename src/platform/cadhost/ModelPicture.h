#pragma once
#include <QImage>
#include <QSize>
#include <QString>

namespace cadhost {

class ModelDoc;

// A picture of a part or an assembly: an isometric block with the model's
// title, its configuration shown and, for an assembly, its components.
QImage ModelPicture(const ModelDoc& model, const QSize& size);

// What a document's window shows at that size: a drawing's current sheet
// (fitted, white around it; blank without a sheet), else the model's picture.
QImage DocumentPicture(const ModelDoc& doc, const QSize& size);

// The picture as a JPEG file, written to a temporary file and renamed into
// place; false (with the reason) when it cannot be written.
bool WriteModelPicture(const ModelDoc& model, const QString& path, QString* error);

} // namespace cadhost
