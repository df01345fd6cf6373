#include "platform/cadhost/DrawingPages.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "platform/cadhost/DrawingType.h"
#include "platform/cadhost/FileBytes.h"
#include "platform/cadhost/PdfPages.h"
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

// Characters painted on a page of the PDF writer before a sheet's texts go
// on on a further page: the writer holds a page's content uncompressed
// until the page ends, some 25 bytes a character.
constexpr qsizetype kPartCharacters = 1'000'000;

// The sheet as PaintSheet paints it; `full`, when given, is called after a
// text that made the characters painted since the last call (or the start)
// reach kPartCharacters.
void PaintSheetParts(QPainter& painter, const Sheet& sheet, double pixelsPerMm, const std::function<void()>& full)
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
    qsizetype characters = 0;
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
        characters += text.text.size();
        if (full && characters >= kPartCharacters) {
            full();
            characters = 0;
        }
    });
    painter.restore();
}

// A page for each sheet; with `painted` (a PDF writer's pages), each
// painted at the top of a page of the sheet's exact size, which goes there
// with the number of pages it took (its texts go on over further pages when
// `split`): the PDF engine gives a page whole points and places the
// painting from their top.
void PaintPages(QPagedPaintDevice& device, const QList<const Sheet*>& sheets, int orientation,
                QList<PaintedPage>* painted, bool split)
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
            std::function<void()> full;
            if (painted) {
                const QSizeF exact = layout.fullRect(QPageLayout::Millimeter).size() * 72 / 25.4;
                painted->append({exact, 1});
                const double pointsHigher = layout.fullRectPoints().height() - exact.height();
                painter->translate(0, pointsHigher * device.logicalDpiY() / 72);
                if (split)
                    full = [&] {
                        device.newPage();
                        ++painted->last().parts;
                    };
            }
            PaintSheetParts(*painter, *sheets.at(i), device.logicalDpiX() / 25.4, full);
            painter->restore();
        }
        painter->end();
    } catch (...) {
        if (painter->isActive())
            static_cast<void>(painter.release());
        throw;
    }
}

// The sheets as the PDF writer writes them, their pages as painted.
QByteArray WrittenPdf(const QList<const Sheet*>& sheets, const QString& title, int orientation,
                      QList<PaintedPage>& painted, bool split)
{
    painted.clear();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Tovrin"));
        PaintPages(writer, sheets, orientation, &painted, split);
    }
    return buffer.data();
}

} // namespace

void PaintSheet(QPainter& painter, const Sheet& sheet, double pixelsPerMm)
{
    PaintSheetParts(painter, sheet, pixelsPerMm, {});
}

void PaintSheets(QPagedPaintDevice& device, const QList<const Sheet*>& sheets, int orientation)
{
    PaintPages(device, sheets, orientation, nullptr, false);
}

bool WriteSheetsPdf(const QList<const Sheet*>& sheets, const QString& title, const QString& path, int orientation,
                    QString* error)
{
    if (sheets.isEmpty()) {
        SetError(error, QStringLiteral("Нет листов для печати"));
        return false;
    }
    QList<PaintedPage> painted;
    QByteArray pdf = WrittenPdf(sheets, title, orientation, painted, true);
    // Should the writer's file take another shape, a sheet painted over
    // several pages is painted again on one, and the pages keep their whole
    // points: a fraction of a point off is better than no file.
    if (!JoinPaintedPages(pdf, painted)
        && std::any_of(painted.cbegin(), painted.cend(), [](const PaintedPage& page) { return page.parts > 1; }))
        pdf = WrittenPdf(sheets, title, orientation, painted, false);
    return FileBytes::WriteAtomically(path, pdf, error);
}

} // namespace cadhost
