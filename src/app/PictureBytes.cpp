/*
 * Judges a picture by its bytes alone: the detected format must be in a fixed list and the image
 * must then decode, which is not tried for other formats.
 */
#include "app/PictureBytes.h"

#include <QBuffer>
#include <QImageReader>
#include <QList>

namespace PictureBytes {

bool IsPicture(QByteArray data)
{
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    static const QList<QByteArray> kKinds = {"png", "jpeg", "gif", "bmp"};
    return kKinds.contains(reader.format()) && !reader.read().isNull();
}

} // namespace PictureBytes
