/*
 * Paints the settings window's small pictures with QPainter and puts them into an ImageList under
 * string keys. The Fill functions are the way in: they call the drawing helpers and add the
 * finished pixmaps. SheetPicture and Icon16 prepare a pixmap and hand its painter to a callback
 * that does the drawing. Sheet previews are stored under OptionsDesign::SheetPreviewKey, which the
 * design page also uses to find them, so both sides agree. The two section tables give the
 * item-rows page its columns.
 */
#include "ui/settings/OptionsImages.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include <functional>

#include "app/Twips.h"
#include "app/options/OptionsDesignRules.h"
#include "ui/widgets/ImageList.h"

namespace {

// The previews fill their picture boxes: 1275 x 1515 twips.
const int kSheetPictureWidth = Twips::ToPixels(1275);
const int kSheetPictureHeight = Twips::ToPixels(1515);

QPixmap SheetPicture(const std::function<void(QPainter&, const QRectF&)>& paint)
{
    // The pixmap starts transparent, so the picture box's own colour shows around the paper. The
    // callback paints last, over paper that is already filled and outlined.
    QPixmap pixmap(kSheetPictureWidth, kSheetPictureHeight);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    const QRectF paper(4, 2, kSheetPictureWidth - 8, kSheetPictureHeight - 4);
    p.fillRect(paper, Qt::white);
    p.setPen(QPen(Qt::gray, 1));
    p.drawRect(paper);
    // The frame: 20 mm from the binding edge, 5 mm from the others.
    const QRectF frame(paper.left() + paper.width() * 0.1, paper.top() + 3, paper.width() * 0.86, paper.height() - 6);
    paint(p, frame);
    return pixmap;
}

// A ruled box: nRows rows parted by the rows' pen inside the outer pen's
// border.
void RuledBox(QPainter& p, const QRectF& box, int nRows, const QPen& rows, const QPen& outer)
{
    p.setPen(rows);
    // Starts at 1, as the top and bottom edges belong to the border: four rows need three lines.
    // The border comes last and covers the lines' ends, and its pen stays set in the painter for
    // the caller.
    for (int i = 1; i < nRows; ++i) {
        const double y = box.top() + box.height() * i / nRows;
        p.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
    }
    p.setPen(outer);
    p.drawRect(box);
}

void SheetPreview(QPainter& p, const QRectF& frame, bool bThin, bool bAcco, bool bCust)
{
    const QPen outer(Qt::black, 2.5);
    const QPen rows(Qt::black, bThin ? 1 : 2);
    // The title block at the bottom right with its horizontal lines.
    const QRectF block(frame.right() - frame.width() * 0.72, frame.bottom() - frame.height() * 0.2,
                       frame.width() * 0.72, frame.height() * 0.2);
    RuledBox(p, block, 4, rows, outer);
    // Drawn with the outer pen that RuledBox has left in the painter; a pen set in between would
    // change this upright.
    p.drawLine(QPointF(block.left() + block.width() * 0.4, block.top()),
               QPointF(block.left() + block.width() * 0.4, block.bottom()));
    if (bAcco) {
        // The accounting fields along the binding edge, bottom half.
        const QRectF strip(frame.left() - 7, frame.center().y(), 7, frame.height() / 2);
        // The strip is 7 pixels wide and lies outside the frame: with the frame at 11.7 it starts
        // at 4.7, still on the paper, which begins at 4.
        RuledBox(p, strip, 5, rows, outer);
    }
    if (bCust) {
        // The customer fields turned at the top left.
        const QRectF box(frame.left(), frame.top(), frame.width() * 0.45, 8);
        p.setPen(rows);
        p.drawLine(QPointF(box.left() + box.width() / 2, box.top()),
                   QPointF(box.left() + box.width() / 2, box.bottom()));
        p.setPen(outer);
        p.drawRect(box);
    }
    p.setPen(outer);
    p.drawRect(frame);
}

void ChangeSheet(QPainter& p, const QRectF& frame)
{
    // The table of the change-registration sheet: a head and ruled rows.
    p.setPen(QPen(Qt::black, 1));
    const double head = frame.top() + 12;
    p.drawLine(QPointF(frame.left(), head), QPointF(frame.right(), head));
    // In the 85 x 101 picture the frame runs from 5 to 96 down: the head line is at 17, the row
    // lines at 23, 29 and on to 77, and the foot line at 82 ends them.
    for (double y = head + 6; y < frame.bottom() - 14; y += 6)
        p.drawLine(QPointF(frame.left(), y), QPointF(frame.right(), y));
    for (int i = 1; i < 6; ++i) {
        const double x = frame.left() + frame.width() * i / 6;
        p.drawLine(QPointF(x, frame.top() + 4), QPointF(x, frame.bottom() - 14));
    }
    p.setPen(QPen(Qt::black, 2));
    p.drawRect(frame);
    p.drawLine(QPointF(frame.left(), frame.bottom() - 14), QPointF(frame.right(), frame.bottom() - 14));
}

QPixmap ItalicLetter()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    font.setItalic(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QStringLiteral("К"));
    return pixmap;
}

QPixmap Icon16(const std::function<void(QPainter&)>& paint)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    paint(p);
    return pixmap;
}

// A drawing sheet with its title block.
void DrawingSheetIcon(QPainter& p)
{
    p.fillRect(QRect(2, 1, 12, 14), Qt::white);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    // drawRect with a one-pixel pen covers one pixel more than the size it is given, so 11 x 13
    // outlines the 12 x 14 area filled above.
    p.drawRect(QRect(2, 1, 11, 13));
    p.drawRect(QRect(4, 3, 7, 9));
    p.fillRect(QRect(7, 10, 5, 3), QColor(0, 0, 128));
}

// A part: a box seen from a corner.
void PartIcon(QPainter& p)
{
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPointF top[] = {{8, 1.5}, {14.5, 4.5}, {8, 7.5}, {1.5, 4.5}};
    const QPointF left[] = {{1.5, 4.5}, {8, 7.5}, {8, 14.5}, {1.5, 11.5}};
    const QPointF right[] = {{8, 7.5}, {14.5, 4.5}, {14.5, 11.5}, {8, 14.5}};
    p.setPen(QPen(QColor(96, 64, 0), 1));
    p.setBrush(QColor(255, 220, 120));
    p.drawPolygon(top, 4);
    p.setBrush(QColor(230, 180, 60));
    p.drawPolygon(left, 4);
    p.setBrush(QColor(200, 150, 40));
    p.drawPolygon(right, 4);
}

// A section: a sheet with ruled lines and its short name.
QPixmap SectionPicture(const QString& sShort, const QColor& tint)
{
    QPixmap pixmap(24, 22);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.fillRect(QRect(1, 1, 22, 20), tint);
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawRect(QRect(1, 1, 21, 19));
    QFont font = p.font();
    font.setPixelSize(9);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QRect(1, 1, 22, 20), Qt::AlignCenter, sShort);
    return pixmap;
}

// Rows in order: alphabetical letters, or bars rising with the parameter.
QPixmap SortPicture(bool bByParameter)
{
    QPixmap pixmap(32, 24);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(Qt::black, 1));
    if (bByParameter) {
        // The bars stand on y = 20 and grow by 4: the first spans 16 to 20, the fourth 4 to 20.
        for (int i = 0; i < 4; ++i)
            p.fillRect(QRect(4 + 6 * i, 20 - 4 * (i + 1), 4, 4 * (i + 1)), QColor(0, 0, 128));
    } else {
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        p.drawText(QRect(0, 0, 32, 12), Qt::AlignCenter, QStringLiteral("А Б"));
        p.drawText(QRect(0, 11, 32, 12), Qt::AlignCenter, QStringLiteral("В Г"));
    }
    return pixmap;
}

struct SectionShort {
    const char* key;
    const char* sShort;
};

// Has to cover the keys of both section tables below, as SectionBox looks its picture up by key.
// "wire" is used by the item columns alone, "doc" and "kit" by the empty-row columns alone.
const SectionShort kSectionShorts[] = {
    {"doc", "Д"},   {"compl", "К"}, {"asm", "СЕ"}, {"part", "Дт"}, {"stan", "СИ"},
    {"prch", "ПИ"}, {"mate", "М"},  {"kit", "Кт"}, {"wire", "Э"},
};

} // namespace

namespace OptionsImages {

// The order is the column order on the page: the index here is the column's index in
// CreateItemRows. The header's extern declarations make these const tables visible to other files.
const Section kItemSections[7] = {
    {"compl", "Комплексы"},
    {"asm", "Сборочные единицы"},
    {"part", "Детали"},
    {"stan", "Стандартные изделия"},
    {"prch", "Прочие изделия"},
    {"mate", "Материалы"},
    {"wire", "Устанавливают при электромонтаже"},
};
const Section kEmptyRowSections[8] = {
    {"doc", "Документация"},         {"compl", "Комплексы"},     {"asm", "Сборочные единицы"}, {"part", "Детали"},
    {"stan", "Стандартные изделия"}, {"prch", "Прочие изделия"}, {"mate", "Материалы"},        {"kit", "Комплекты"},
};

void FillSpec(ImageList& images)
{
    for (const SectionShort& section : kSectionShorts)
        images.Add(QLatin1String(section.key),
                   SectionPicture(QString::fromUtf8(section.sShort), QColor(255, 255, 225)));
    images.Add(QStringLiteral("sortAlpha"), SortPicture(false));
    images.Add(QStringLiteral("sortParam"), SortPicture(true));
}

void FillDesign(ImageList& images)
{
    images.Add(QStringLiteral("LR"), SheetPicture(ChangeSheet));
    // Two choices for each of three settings give eight pictures. The lambda may capture by
    // reference, since SheetPicture calls it before returning.
    for (const bool bThin : {false, true})
        for (const bool bAcco : {false, true})
            for (const bool bCust : {false, true}) {
                // Weights 0 under 1 are thin horizontal lines, 1 and 1 thick.
                images.Add(OptionsDesign::SheetPreviewKey(bThin ? 0 : 1, 1, bAcco, bCust),
                           SheetPicture(
                               [&](QPainter& p, const QRectF& frame) { SheetPreview(p, frame, bThin, bAcco, bCust); }));
            }
    images.Add(QStringLiteral("italic"), ItalicLetter());
}

void FillIcons16(ImageList& images)
{
    images.Add(QStringLiteral("draw_sw"), Icon16(DrawingSheetIcon));
    images.Add(QStringLiteral("part_pe"), Icon16(PartIcon));
    images.Add(QStringLiteral("empty"), Icon16([](QPainter&) {}));
}

} // namespace OptionsImages
