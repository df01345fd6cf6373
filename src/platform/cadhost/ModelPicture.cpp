/*
 * Draws documents as raster images and writes one of them as a JPEG. DocumentPicture paints the
 * current sheet of a drawing and hands any other document to ModelPicture, which places a block, a
 * title, the active configuration and a component list on white. The measures come from the
 * image's own size, so the layout scales with it. WriteModelPicture compresses in memory first and
 * then leaves the file to FileBytes.
 */
#include "platform/cadhost/ModelPicture.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QPolygonF>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/Configuration.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/DrawingPages.h"
#include "platform/cadhost/ExportedComponents.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/ModelDoc.h"
#include "platform/cadhost/SheetDrawing.h"

namespace cadhost {
namespace {

// Only the written JPEG has this fixed size; the picture functions take theirs from the caller.
const QSize kPictureSize(1024, 768);

// A block seen from the isometric direction, its faces shaded apart.
void PaintBlock(QPainter& painter, const QPointF& centre, double edge)
{
    // The cosine and sine of 30 degrees: an edge of 100 runs 86.6 across and 50 down.
    const double dx = edge * 0.866;
    const double dy = edge * 0.5;
    // The centre is the near corner, shared by the three faces. Image y grows downwards, so
    // subtracting the edge goes up.
    const QPointF top(centre.x(), centre.y() - edge);
    const QPointF left(centre.x() - dx, centre.y() - dy);
    const QPointF right(centre.x() + dx, centre.y() - dy);
    const QPointF bottom(centre.x(), centre.y() + edge);
    const QPointF lowLeft(left.x(), left.y() + edge);
    const QPointF lowRight(right.x(), right.y() + edge);
    painter.setPen(QPen(QColor(40, 40, 60), 2));
    painter.setBrush(QColor(170, 185, 210));
    painter.drawPolygon(QPolygonF({top, right, centre, left}));
    painter.setBrush(QColor(120, 140, 175));
    painter.drawPolygon(QPolygonF({left, centre, bottom, lowLeft}));
    painter.setBrush(QColor(90, 108, 140));
    painter.drawPolygon(QPolygonF({centre, right, lowRight, bottom}));
}

} // namespace

QImage ModelPicture(const ModelDoc& model, const QSize& size)
{
    const SuspendFailures suspended;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // One fortieth of the height is the step of the text layout: 19.2 pixels at a height of 768,
    // which gives a title of 30 pixels and lines of 19 after the cast cuts the fractions.
    const double unit = size.height() / 40.0;
    PaintBlock(painter, QPointF(size.width() * 0.7, size.height() * 0.55), size.height() * 0.25);

    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(static_cast<int>(unit * 1.6));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QRectF textArea(unit * 2, unit * 2, size.width() - unit * 4, size.height() - unit * 4);
    // Only the last extension is dropped, so "a.b.c" shows as "a.b". A document without a path has
    // just its title.
    const QString title =
        model.GetPathName().isEmpty() ? model.GetTitle() : QFileInfo(model.GetPathName()).completeBaseName();
    painter.drawText(textArea, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, title);

    font.setBold(false);
    font.setPixelSize(static_cast<int>(unit));
    painter.setFont(font);
    // From here y is the baseline of the next line, not its top, since the text is drawn at a
    // point.
    double y = unit * 6;
    if (const Configuration* configuration = model.Configurations().GetActiveConfiguration()) {
        painter.drawText(QPointF(unit * 2, y), QStringLiteral("Конфигурация: ") + configuration->Name());
        y += unit * 2;
    }
    if (const QList<ComponentPtr> components = ExportedComponents(model.TopLevelComponents()); !components.isEmpty()) {
        painter.drawText(QPointF(unit * 2, y), QStringLiteral("Компоненты:"));
        for (const ComponentPtr& component : components) {
            y += unit * 1.4;
            // Stops before a baseline would come within one unit of the lower edge. At 1024 by 768
            // with a configuration line, the rows start from 153.6 and step by 26.88, so 22 names
            // fit.
            if (y > size.height() - unit)
                break;
            painter.drawText(QPointF(unit * 3, y),
                             painter.fontMetrics().elidedText(component->Name(), Qt::ElideRight, size.width() / 2));
        }
    }
    return image;
}

QImage DocumentPicture(const ModelDoc& doc, const QSize& size)
{
    const auto* drawing = dynamic_cast<const DrawingDoc*>(&doc);
    if (!drawing)
        return ModelPicture(doc, size);
    const SuspendFailures suspended;
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    const Sheet* sheet = drawing->GetCurrentSheet();
    if (!sheet)
        return image;
    // The lines are made here only for the sheet's size; PaintSheet does the painting. An empty
    // size must leave before the divisions below.
    const QSizeF sheetSize = DrawSheetLines(*sheet).size;
    if (sheetSize.isEmpty())
        return image;
    // The smaller ratio keeps the whole sheet inside. A sheet of 420 by 297 mm at 1024 by 768 gets
    // 2.438, fills the width and leaves about 22 pixels above and below.
    const double pixelsPerMm = std::min(size.width() / sheetSize.width(), size.height() / sheetSize.height());
    QPainter painter(&image);
    painter.translate((size.width() - sheetSize.width() * pixelsPerMm) / 2,
                      (size.height() - sheetSize.height() * pixelsPerMm) / 2);
    PaintSheet(painter, *sheet, pixelsPerMm);
    return image;
}

bool WriteModelPicture(const ModelDoc& model, const QString& path, QString* error)
{
    // Compressing into a buffer means that a failure of the JPEG writer returns before the file at
    // the path is touched.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpg");
    if (!writer.write(ModelPicture(model, kPictureSize))) {
        SetError(error, QStringLiteral("не удалось сжать картинку в JPG"));
        return false;
    }
    return FileBytes::WriteAtomically(path, buffer.data(), error);
}

} // namespace cadhost
