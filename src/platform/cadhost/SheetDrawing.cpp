#include "platform/cadhost/SheetDrawing.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>

#include "platform/cadhost/CadError.h"
#include "platform/cadhost/Sheet.h"

namespace cadhost {
namespace {

// A view shows no geometry here: its outline is this size at 1:1.
constexpr double kViewWidth = 70;
constexpr double kViewHeight = 50;
constexpr double kViewNameHeight = 2.5;
// Distance between the baselines of a note's lines, in text heights.
constexpr double kLineSpacing = 1.6;
// ESKD frame: 20 mm margin at the left, 5 mm elsewhere; title block 185 mm wide.
constexpr double kMarginLeft = 20;
constexpr double kMargin = 5;
constexpr double kBlockWidth = 185;

// 1 or 2: the title block of a first or of a following sheet; 0 for a
// template that is no ESKD format.
int TitleBlockForm(const QString& templateName)
{
    static const QRegularExpression eskd(QStringLiteral("ESKD_A[0-4](?:x[2-9])?[hv]([12])"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = eskd.match(templateName);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

// Lines of a title block whose lower-left corner is at (x0, y0): the
// outline, the signature columns and the fields of the designation, name,
// literas, mass, scale, sheets and organisation.
void AddTitleBlock(QList<QLineF>& lines, int form, double x0, double y0)
{
    const auto line = [&](double x1, double y1, double x2, double y2) {
        lines.append(QLineF(x0 + x1, y0 + y1, x0 + x2, y0 + y2));
    };
    const double height = form == 1 ? 55 : 15;
    lines.append(RectangleLines(QRectF(x0, y0, kBlockWidth, height)));
    for (const double x : {7.0, 17.0, 40.0, 55.0, 65.0})
        line(x, 0, x, height);
    for (double y = 5; y < height && y <= 50; y += 5)
        line(0, y, 65, y);
    if (form == 2) {
        line(175, 0, 175, 15);
        line(175, 8, 185, 8);
        return;
    }
    line(65, 40, 185, 40);
    line(65, 15, 185, 15);
    line(135, 0, 135, 40);
    line(135, 35, 185, 35);
    line(135, 20, 185, 20);
    for (const double x : {140.0, 145.0})
        line(x, 20, x, 35);
    for (const double x : {150.0, 167.0})
        line(x, 20, x, 40);
    line(155, 15, 155, 20);
}

// The start of line `index` of a text whose first line starts at `start`.
QPointF LineStart(const QPointF& start, double height, double angle, int index)
{
    const double down = index * kLineSpacing * height;
    return {start.x() + down * std::sin(angle), start.y() - down * std::cos(angle)};
}

void AddNotes(QList<DrawnText>& texts, const Collection<Note>& notes)
{
    for (const Note* note : notes) {
        if (!note->NoteAnnotation().Shown())
            continue;
        const double height = note->Height() * 1000;
        const QPointF start(note->X() * 1000, note->Y() * 1000);
        const QStringList lines = note->GetText().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        for (int i = 0; i < lines.size(); ++i)
            if (!lines.at(i).isEmpty())
                texts.append({LineStart(start, height, note->Angle(), i), height, note->Angle(), lines.at(i)});
    }
}

} // namespace

QList<QLineF> RectangleLines(const QRectF& rect)
{
    return {QLineF(rect.left(), rect.top(), rect.right(), rect.top()),
            QLineF(rect.right(), rect.top(), rect.right(), rect.bottom()),
            QLineF(rect.right(), rect.bottom(), rect.left(), rect.bottom()),
            QLineF(rect.left(), rect.bottom(), rect.left(), rect.top())};
}

SheetDrawing DrawSheet(const Sheet& sheet)
{
    // Reading the model for a picture of it is not an operation of the program's.
    const SuspendFailures suspended;
    SheetDrawing drawing;
    double width = 0, height = 0;
    sheet.GetSize(width, height);
    drawing.size = QSizeF(width * 1000, height * 1000);

    if (!sheet.Format().IsEmpty()) {
        for (const QLineF& line : sheet.Format().AllLines())
            drawing.lines.append(QLineF(line.p1() * 1000, line.p2() * 1000));
    } else if (const int form = TitleBlockForm(sheet.GetTemplateName())) {
        // A format whose template holds no lines: the ESKD frame its name tells.
        const QRectF frame(kMarginLeft, kMargin, drawing.size.width() - kMarginLeft - kMargin,
                           drawing.size.height() - 2 * kMargin);
        drawing.lines.append(RectangleLines(frame));
        AddTitleBlock(drawing.lines, form, frame.right() - kBlockWidth, frame.top());
    }
    AddNotes(drawing.texts, sheet.FormatNotes());
    for (const View* view : sheet.Views()) {
        if (!view->Shown())
            continue;
        if (view->GetType() != ViewSheet) {
            const double scale = view->ScaleNumerator() / view->ScaleDenominator();
            const double w = kViewWidth * scale;
            const double h = kViewHeight * scale;
            const QRectF outline(view->X() * 1000 - w / 2, view->Y() * 1000 - h / 2, w, h);
            drawing.lines.append(RectangleLines(outline));
            const int mode = view->GetDisplayMode();
            if (mode == 3 || mode == 7)
                drawing.shaded.append(outline);
            drawing.texts.append({QPointF(outline.left(), outline.bottom() + kViewNameHeight / 2), kViewNameHeight, 0,
                                  view->Name()});
        }
        AddNotes(drawing.texts, view->Notes());
    }
    return drawing;
}

} // namespace cadhost
