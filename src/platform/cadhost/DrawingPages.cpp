#include "platform/cadhost/DrawingPages.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <cmath>
#include <numbers>

#include "platform/cadhost/DrawingType.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/SheetDrawing.h"

namespace cadhost {
namespace {

// Painting is done in the units of the drawing type.
constexpr double kUnits = kTypeUnits;
const QColor kShade(205, 205, 205);

QPageLayout LayoutOf(const QSizeF& sizeMm, int orientation)
{
    const QPageSize pageSize(QSizeF(std::min(sizeMm.width(), sizeMm.height()), std::max(sizeMm.width(), sizeMm.height())),
                             QPageSize::Millimeter);
    bool landscape = sizeMm.width() > sizeMm.height();
    if (orientation == OrientationPortrait || orientation == OrientationLandscape)
        landscape = orientation == OrientationLandscape;
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

} // namespace

void PaintSheet(QPainter& painter, const SheetDrawing& drawing, double pixelsPerMm)
{
    const double sheetHeight = drawing.size.height();
    const auto at = [&](const QPointF& mm) { return QPointF(mm.x() * kUnits, (sheetHeight - mm.y()) * kUnits); };
    const auto rect = [&](const QRectF& mm) { return QRectF(at(mm.bottomLeft()), at(mm.topRight())).normalized(); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(pixelsPerMm / kUnits, pixelsPerMm / kUnits);
    for (const QRectF& shaded : drawing.shaded)
        painter.fillRect(rect(shaded), kShade);
    for (const auto& [line, width] : drawing.lines) {
        // A line is never thinner than a pixel, so that small pictures show it.
        QPen pen(Qt::black, width * kUnits, Qt::SolidLine, Qt::SquareCap);
        if (width * pixelsPerMm < 1) {
            pen.setWidth(1);
            pen.setCosmetic(true);
        }
        painter.setPen(pen);
        painter.drawLine(at(line.p1()), at(line.p2()));
    }

    for (const DrawnText& text : drawing.texts) {
        painter.setFont(DrawingType(text.height));
        painter.save();
        painter.translate(at(text.start));
        painter.rotate(-text.angle * 180 / std::numbers::pi);
        // A line wider than its room is narrowed into it.
        const double width = painter.fontMetrics().horizontalAdvance(text.text);
        if (text.room > 0 && width > text.room * kUnits)
            painter.scale(text.room * kUnits / width, 1);
        painter.drawText(QPointF(0, 0), text.text);
        painter.restore();
    }
    painter.restore();
}

void PaintSheets(QPagedPaintDevice& device, const QList<const Sheet*>& sheets, int orientation)
{
    QPainter painter;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        const SheetDrawing drawing = DrawSheet(*sheets.at(i));
        device.setPageLayout(LayoutOf(drawing.size, orientation));
        if (i == 0) {
            if (!painter.begin(&device))
                return;
        } else {
            device.newPage();
        }
        PaintSheet(painter, drawing, device.logicalDpiX() / 25.4);
    }
    painter.end();
}

bool WriteSheetsPdf(const QList<const Sheet*>& sheets, const QString& title, const QString& path, int orientation,
                    QString* error)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tovrin"));
        PaintSheets(writer, sheets, orientation);
    }
    return FileBytes::WriteAtomically(path, buffer.data(), error);
}

} // namespace cadhost
