#include "platform/cadhost/SheetDrawing.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/TextHelpers.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DrawingType.h"
#include "platform/cadhost/Sheet.h"

namespace cadhost {
namespace {

// Distance between the baselines of a note's lines, in text heights.
constexpr double kLineSpacing = 1.6;
// ESKD frame: 20 mm margin at the left, 5 mm elsewhere; title block 185 mm wide.
constexpr double kMarginLeft = 20;
constexpr double kMargin = 5;
constexpr double kBlockWidth = 185;
// Title block heights of a first and of a following sheet.
constexpr double kBlockHeight1 = 55;
constexpr double kBlockHeight2 = 15;
// The six signature rows of a first sheet's title block, 5 mm each.
constexpr double kSignatureRows = 30;
// How far a text keeps off the line it runs up to.
constexpr double kGap = 1;

// 1 or 2: the title block of a first or of a following sheet; 0 for a
// template that is no ESKD format.
int TitleBlockForm(const QString& templateName)
{
    static const QRegularExpression eskd(QStringLiteral("ESKD_A[0-4](?:x[2-9])?[hv]([12])"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = eskd.match(templateName);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Lines of a title block whose lower-left corner is at (x0, y0). Main
// lines: the outline, the columns of the signature and designation blocks,
// the lines above and below the captions of the changes and of the
// literas, mass and scale, and the lines between the fields; thin: the rows
// of changes and signatures, the litera cells and the sheet's cells. On a
// first sheet the change number's column (7 mm) runs through the change
// rows and their captions only: the signature rows below give their roles
// 17 mm.
void AddTitleBlock(QList<DrawnLine>& lines, int form, double x0, double y0)
{
    const auto line = [&](double x1, double y1, double x2, double y2, double width) {
        lines.append({QLineF(x0 + x1, y0 + y1, x0 + x2, y0 + y2), width});
    };
    const double height = form == 1 ? kBlockHeight1 : kBlockHeight2;
    for (const QLineF& edge : RectangleLines(QRectF(x0, y0, kBlockWidth, height)))
        lines.append({edge, kMainLine});
    line(7, form == 1 ? kSignatureRows : 0, 7, height, kMainLine);
    for (const double x : {17.0, 40.0, 55.0, 65.0})
        line(x, 0, x, height, kMainLine);
    // The captions' row of the changes: the lowest on a following sheet.
    const double captions = form == 1 ? kSignatureRows : 0;
    for (double y = 5; y < height && y <= 50; y += 5)
        line(0, y, 65, y, y == captions || y == captions + 5 ? kMainLine : kThinLine);
    if (form == 2) {
        line(175, 0, 175, 15, kMainLine);
        line(175, 8, 185, 8, kThinLine);
        return;
    }
    line(65, 40, 185, 40, kMainLine);
    line(65, 15, 185, 15, kMainLine);
    line(135, 0, 135, 40, kMainLine);
    line(135, 35, 185, 35, kMainLine);
    line(135, 20, 185, 20, kMainLine);
    for (const double x : {140.0, 145.0})
        line(x, 20, x, 35, kThinLine);
    for (const double x : {150.0, 167.0})
        line(x, 20, x, 40, kMainLine);
    line(155, 15, 155, 20, kThinLine);
}

// Where the texts of a sheet may run: inside its frame (the sheet itself
// when it has none); a note of its format that starts in its title block
// stays in the cell it starts in.
struct TextBounds {
    QRectF frame;
    QRectF titleBlock; // empty when there is none
};

// The start of line `index` of a text whose first line starts at `start`.
QPointF LineStart(const QPointF& start, double height, double angle, int index)
{
    const double down = index * kLineSpacing * height;
    return {start.x() + down * std::sin(angle), start.y() - down * std::cos(angle)};
}

// How far a baseline from start at this angle runs before it leaves the
// rectangle; 0 when it starts outside.
double RoomInside(const QRectF& rect, const QPointF& start, double angle)
{
    if (!rect.contains(start))
        return 0;
    constexpr double kEpsilon = 1e-9;
    const double dx = std::cos(angle), dy = std::sin(angle);
    double room = std::numeric_limits<double>::max();
    if (dx > kEpsilon)
        room = std::min(room, (rect.right() - start.x()) / dx);
    if (dx < -kEpsilon)
        room = std::min(room, (rect.left() - start.x()) / dx);
    if (dy > kEpsilon)
        room = std::min(room, (rect.bottom() - start.y()) / dy);
    if (dy < -kEpsilon)
        room = std::min(room, (rect.top() - start.y()) / dy);
    return room;
}

// The width of the title-block cell a line starts in: up to the nearest
// line of the block to its right that crosses it at half its height, less
// a gap that keeps the text off that line.
double CellRoom(const QList<DrawnLine>& lines, const QRectF& block, const QPointF& start, double height)
{
    const double y = start.y() + height / 2;
    double right = block.right();
    for (const DrawnLine& each : lines) {
        const QLineF& line = each.line;
        const double x = line.x1();
        if (std::abs(line.x2() - x) > 1e-6 || x <= start.x() + 1e-6 || x >= right || x < block.left())
            continue;
        if (std::min(line.y1(), line.y2()) <= y && y <= std::max(line.y1(), line.y2()))
            right = x;
    }
    return std::max(right - start.x() - kGap, kGap);
}

// The most characters of text, from its start, that fit the room; at least
// one character, never half of a pair of surrogates. Heads twice as long
// are tried until one does not fit, so that no more of a long text is
// measured than twice what a line holds.
qsizetype FittingHead(QStringView text, double height, double room)
{
    const auto fits = [&](qsizetype length) { return DrawnWidth(text.left(length).toString(), height) <= room; };
    qsizetype low = 1, high = 1;
    while (high < text.size()) {
        const qsizetype longer = std::min(2 * high, text.size());
        if (!fits(longer)) {
            high = longer - 1;
            break;
        }
        low = high = longer;
    }
    while (low < high) {
        const qsizetype middle = (low + high + 1) / 2;
        if (fits(middle))
            low = middle;
        else
            high = middle - 1;
    }
    if (low < text.size() && text.at(low - 1).isHighSurrogate())
        ++low;
    return low;
}

// A piece of a broken line and how far in from the line's start it stands.
struct Piece {
    QString text;
    double indent = 0;
};

// The line broken at blanks into pieces that fit the room; a word wider
// than the room alone is broken inside. The first piece keeps the line's
// leading blanks; the others stand under its text: past those blanks and a
// leading number or letter of a list ("1", "2.", "а)") with its blank. No
// character but the blanks at the breaks is left out.
QList<Piece> BrokenLines(const QString& text, double height, double room)
{
    if (room <= 0 || DrawnWidth(text, height) <= room)
        return {{text}};
    const QString lead = Commun::ListLead(text);
    double hanging = DrawnWidth(lead, height);
    // A hanging indent that leaves no room for a word is dropped.
    if (hanging > room / 2)
        hanging = 0;
    QList<Piece> pieces;
    QString line = lead;
    double indent = 0;
    const auto lineRoom = [&] { return room - indent; };
    // A piece ends a line; those after it hang.
    const auto closeWith = [&](const QString& piece) {
        pieces.append({piece, indent});
        indent = hanging;
    };
    for (const QString& word : text.mid(lead.size()).split(u' ')) {
        const bool first = line.isEmpty() || line == lead;
        const QString joined = first ? line + word : line + u' ' + word;
        if (DrawnWidth(joined, height) <= lineRoom()) {
            line = joined;
            continue;
        }
        if (!first) {
            closeWith(line);
            line.clear();
        }
        line += word;
        // Each piece of a word wider than the room is measured only as far
        // as it reaches.
        QStringView rest = line;
        for (qsizetype head = FittingHead(rest, height, lineRoom()); head < rest.size();
             head = FittingHead(rest, height, lineRoom())) {
            closeWith(rest.left(head).toString());
            rest = rest.mid(head);
        }
        line = rest.toString();
    }
    if (!line.isEmpty())
        pieces.append({line, indent});
    return pieces;
}

// The texts of the notes as drawn, handed over one at a time; formatNotes:
// the notes of the sheet's format, the only ones that may stand in the title
// block, whose cells are found among the lines.
void AddNotes(const std::function<void(const DrawnText&)>& text, const Collection<Note>& notes,
              const TextBounds& bounds, const QList<DrawnLine>& lines, bool formatNotes)
{
    for (const Note* note : notes) {
        if (!note->NoteAnnotation().Shown())
            continue;
        const double height = note->Height() * 1000;
        const double angle = note->Angle();
        const QPointF along(std::cos(angle), std::sin(angle));
        const QPointF start(note->X() * 1000, note->Y() * 1000);
        const bool inBlock = formatNotes && bounds.titleBlock.contains(start);
        int index = 0;
        for (const QString& line : note->GetText().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
            const QPointF at = LineStart(start, height, angle, index);
            if (inBlock) {
                if (!line.isEmpty())
                    text({at, height, angle, line, CellRoom(lines, bounds.titleBlock, at, height)});
                ++index;
                continue;
            }
            const double inside = RoomInside(bounds.frame, at, angle);
            const double room = inside > 0 ? std::max(inside - kGap, kGap) : 0;
            const QList<Piece> broken = line.isEmpty() ? QList<Piece>{{line}} : BrokenLines(line, height, room);
            for (const auto& [piece, indent] : broken) {
                if (!piece.isEmpty())
                    text({LineStart(start, height, angle, index) + indent * along, height, angle, piece,
                          room > 0 ? room - indent : 0});
                ++index;
            }
        }
    }
}

// The sheet's size in millimetres, where its texts may run, and the lines
// of its format.
struct SheetFrame {
    QSizeF size;
    TextBounds bounds;
    QList<DrawnLine> formatLines;
};

SheetFrame FrameOf(const Sheet& sheet)
{
    SheetFrame frame;
    double width = 0, height = 0;
    sheet.GetSize(width, height);
    frame.size = QSizeF(width * 1000, height * 1000);
    TextBounds& bounds = frame.bounds;
    bounds = {QRectF(QPointF(0, 0), frame.size), QRectF()};
    const int form = TitleBlockForm(sheet.GetTemplateName());
    if (form) {
        bounds.frame =
            QRectF(kMarginLeft, kMargin, frame.size.width() - kMarginLeft - kMargin, frame.size.height() - 2 * kMargin);
        bounds.titleBlock = QRectF(bounds.frame.right() - kBlockWidth, bounds.frame.top(), kBlockWidth,
                                   form == 1 ? kBlockHeight1 : kBlockHeight2);
    }
    if (!sheet.Format().IsEmpty()) {
        for (const auto& [line, width] : sheet.Format().AllLines())
            frame.formatLines.append(
                {QLineF(line.p1() * 1000, line.p2() * 1000), width > 0 ? width * 1000 : kThinLine});
    } else if (form) {
        // A format whose template holds no lines: the ESKD frame its name tells.
        for (const QLineF& edge : RectangleLines(bounds.frame))
            frame.formatLines.append({edge, kMainLine});
        AddTitleBlock(frame.formatLines, form, bounds.titleBlock.left(), bounds.titleBlock.top());
    }
    return frame;
}

} // namespace

QList<QLineF> SheetDrawing::Lines() const
{
    QList<QLineF> result;
    for (const DrawnLine& each : lines)
        result.append(each.line);
    return result;
}

QList<QLineF> RectangleLines(const QRectF& rect)
{
    return {QLineF(rect.left(), rect.top(), rect.right(), rect.top()),
            QLineF(rect.right(), rect.top(), rect.right(), rect.bottom()),
            QLineF(rect.right(), rect.bottom(), rect.left(), rect.bottom()),
            QLineF(rect.left(), rect.bottom(), rect.left(), rect.top())};
}

SheetDrawing DrawSheetLines(const Sheet& sheet)
{
    // Reading the model for a picture of it is not an operation of the program's.
    const SuspendFailures suspended;
    SheetFrame frame = FrameOf(sheet);
    SheetDrawing drawing{frame.size, std::move(frame.formatLines), {}, {}};
    for (const View* view : sheet.Views()) {
        if (!view->Shown() || view->GetType() == ViewSheet)
            continue;
        const QList<double> outline = view->GetOutline(); // metres: left, bottom, right, top
        const QRectF rect(QPointF(outline[0], outline[1]) * 1000, QPointF(outline[2], outline[3]) * 1000);
        for (const QLineF& edge : RectangleLines(rect))
            drawing.lines.append({edge});
        const int mode = view->GetDisplayMode();
        if (mode == 3 || mode == 7)
            drawing.shaded.append(rect);
    }
    return drawing;
}

void DrawSheetTexts(const Sheet& sheet, const std::function<void(const DrawnText&)>& text)
{
    const SuspendFailures suspended;
    const SheetFrame frame = FrameOf(sheet);
    AddNotes(text, sheet.FormatNotes(), frame.bounds, frame.formatLines, true);
    for (const View* view : sheet.Views())
        if (view->Shown())
            AddNotes(text, view->Notes(), frame.bounds, frame.formatLines, false);
}

SheetDrawing DrawSheet(const Sheet& sheet)
{
    SheetDrawing drawing = DrawSheetLines(sheet);
    DrawSheetTexts(sheet, [&](const DrawnText& text) { drawing.texts.append(text); });
    return drawing;
}

} // namespace cadhost
