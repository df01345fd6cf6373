#include "platform/cadhost/DrawingPages.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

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
    // Exactly the sheet's size, never a standard one near it.
    const QPageSize pageSize(
        QSizeF(std::min(sizeMm.width(), sizeMm.height()), std::max(sizeMm.width(), sizeMm.height())),
        QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    bool landscape = sizeMm.width() > sizeMm.height();
    if (orientation == OrientationPortrait || orientation == OrientationLandscape)
        landscape = orientation == OrientationLandscape;
    return QPageLayout(pageSize, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(),
                       QPageLayout::Millimeter);
}

// A page for each sheet; with exactPages, each painted at the top of a
// page of the sheet's exact size, whose size in points goes there: the PDF
// engine gives a page whole points and places the painting from their top.
void PaintPages(QPagedPaintDevice& device, const QList<const Sheet*>& sheets, int orientation,
                QList<QSizeF>* exactPages)
{
    // Ending a painting writes its last page, which takes memory as painting
    // does: a painting that failed (most often for want of memory) is not
    // ended, and its painter is let go without its destructor, which would
    // end it while the failure unwinds and end the process on a second one.
    auto painter = std::make_unique<QPainter>();
    try {
        for (qsizetype i = 0; i < sheets.size(); ++i) {
            const QPageLayout layout = LayoutOf(DrawSheetLines(*sheets.at(i)).size, orientation);
            device.setPageLayout(layout);
            if (i == 0) {
                if (!painter->begin(&device))
                    return;
            } else {
                device.newPage();
            }
            painter->save();
            if (exactPages) {
                const QSizeF exact = layout.fullRect(QPageLayout::Millimeter).size() * 72 / 25.4;
                exactPages->append(exact);
                const double pointsHigher = layout.fullRectPoints().height() - exact.height();
                painter->translate(0, pointsHigher * device.logicalDpiY() / 72);
            }
            PaintSheet(*painter, *sheets.at(i), device.logicalDpiX() / 25.4);
            painter->restore();
        }
        painter->end();
    } catch (...) {
        if (painter->isActive())
            static_cast<void>(painter.release());
        throw;
    }
}

// The pages of a PDF the PDF writer made, in the order of their objects,
// given these sizes in points, the cross-reference table moved with the
// objects; a file of another shape or another page count is left as it was.
void SetPageSizes(QByteArray& pdf, const QList<QSizeF>& sizes)
{
    static const QRegularExpression tableHead(QStringLiteral("xref\\n0 (\\d+)\\n"));
    static const QRegularExpression pageObject(QStringLiteral("^\\d+ 0 obj\\n<<\\n/Type /Page\\n"));
    static const QRegularExpression mediaBox(QStringLiteral("/MediaBox \\[[^\\]]*\\]"));
    const qsizetype tableAt = pdf.lastIndexOf("\nxref\n") + 1;
    const QString tail = QString::fromLatin1(pdf.mid(tableAt));
    const QRegularExpressionMatch head = tableHead.match(tail);
    if (tableAt <= 0 || !head.hasMatch() || head.capturedStart() != 0)
        return;
    constexpr qsizetype kEntry = 20;
    const int count = head.captured(1).toInt();
    const qsizetype entriesAt = tableAt + head.capturedLength();
    QList<qsizetype> offsets;
    for (int k = 0; k < count; ++k)
        offsets.append(pdf.mid(entriesAt + k * kEntry, 10).toLongLong());
    // The media boxes of the page objects, in the order they stand.
    QList<std::pair<qsizetype, qsizetype>> boxes;
    for (int k = 1; k < count; ++k) {
        if (!pageObject.match(QString::fromLatin1(pdf.mid(offsets[k], 64))).hasMatch())
            continue;
        // A page object holds no stream.
        const QString object = QString::fromLatin1(pdf.mid(offsets[k], pdf.indexOf("endobj", offsets[k]) - offsets[k]));
        const QRegularExpressionMatch box = mediaBox.match(object);
        if (!box.hasMatch())
            return;
        boxes.append({offsets[k] + box.capturedStart(), box.capturedLength()});
    }
    if (boxes.size() != sizes.size())
        return;
    std::sort(boxes.begin(), boxes.end());
    QByteArray out;
    qsizetype from = 0;
    QList<std::pair<qsizetype, qsizetype>> shifts; // from which place, by how much
    for (qsizetype k = 0; k < boxes.size(); ++k) {
        const QByteArray box = "/MediaBox [0 0 " + QByteArray::number(sizes[k].width(), 'f', 4) + ' '
                               + QByteArray::number(sizes[k].height(), 'f', 4) + ']';
        out += pdf.mid(from, boxes[k].first - from) + box;
        from = boxes[k].first + boxes[k].second;
        shifts.append({from, out.size() - from});
    }
    const auto moved = [&](qsizetype offset) {
        qsizetype shift = 0;
        for (const auto& [at, by] : shifts)
            if (offset >= at)
                shift = by;
        return offset + shift;
    };
    out += pdf.mid(from, tableAt - from);
    const qsizetype newTableAt = out.size();
    out += pdf.mid(tableAt, entriesAt - tableAt);
    for (int k = 0; k < count; ++k) {
        const QByteArray entry = pdf.mid(entriesAt + k * kEntry, kEntry);
        out +=
            (k == 0 ? entry.left(10) : QByteArray::number(moved(offsets[k])).rightJustified(10, '0')) + entry.mid(10);
    }
    const qsizetype afterTable = entriesAt + count * kEntry;
    const qsizetype startAt = pdf.indexOf("startxref\n", afterTable);
    if (startAt < 0)
        return;
    out += pdf.mid(afterTable, startAt - afterTable) + "startxref\n" + QByteArray::number(newTableAt) + "\n%%EOF\n";
    pdf = out;
}

} // namespace

void PaintSheet(QPainter& painter, const Sheet& sheet, double pixelsPerMm)
{
    const SheetDrawing drawing = DrawSheetLines(sheet);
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

    // Each change of the transformation writes a graphics state into a PDF
    // page (a sixth of a page of short notes, when each text was placed by
    // one): it changes only for a text turned or narrowed. The texts of a
    // height share one font, which is slow to make.
    const QTransform onSheet = painter.transform();
    double fontHeight = -1;
    DrawSheetTexts(sheet, [&](const DrawnText& text) {
        if (text.height != fontHeight) {
            painter.setFont(DrawingType(text.height));
            fontHeight = text.height;
        }
        const QPointF start = at(text.start);
        QTransform placed = QTransform::fromTranslate(start.x(), start.y());
        placed.rotate(-text.angle * 180 / std::numbers::pi);
        // A line wider than its room is narrowed into it.
        const double width = painter.fontMetrics().horizontalAdvance(text.text);
        if (text.room > 0 && width > text.room * kUnits)
            placed.scale(text.room * kUnits / width, 1);
        if (placed.type() <= QTransform::TxTranslate) {
            if (painter.transform() != onSheet)
                painter.setTransform(onSheet);
            painter.drawText(start, text.text);
        } else {
            painter.setTransform(placed * onSheet);
            painter.drawText(QPointF(0, 0), text.text);
        }
    });
    painter.restore();
}

void PaintSheets(QPagedPaintDevice& device, const QList<const Sheet*>& sheets, int orientation)
{
    PaintPages(device, sheets, orientation, nullptr);
}

bool WriteSheetsPdf(const QList<const Sheet*>& sheets, const QString& title, const QString& path, int orientation,
                    QString* error)
{
    if (sheets.isEmpty()) {
        SetError(error, QStringLiteral("Нет листов для печати"));
        return false;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QList<QSizeF> sizes;
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tovrin"));
        PaintPages(writer, sheets, orientation, &sizes);
    }
    // Should the writer's file take another shape, its pages keep their
    // whole points: a fraction of a point off is better than no file.
    QByteArray pdf = buffer.data();
    SetPageSizes(pdf, sizes);
    return FileBytes::WriteAtomically(path, pdf, error);
}

} // namespace cadhost
