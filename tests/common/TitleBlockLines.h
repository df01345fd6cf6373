#pragma once
#include <QLineF>
#include <QList>
#include <QtMath>

#include <utility>

// The title block's lines the program draws as main lines (0.5 mm and
// wider) and as thin ones, in millimetres from the block's lower-left
// corner, y up: form 1 (55 mm high) on a first sheet, form 2a (15 mm) on
// the others. Main:
// the outline, the columns of the signature and designation blocks, the
// lines above and below the changes' captions and the lines between the
// fields; thin: the rows of changes and signatures, the litera cells and
// the sheet's cells.
struct TitleBlockLine {
    QLineF line;
    bool main = false;
};

inline QList<TitleBlockLine> TitleBlockLines(bool firstSheet)
{
    const double h = firstSheet ? 55 : 15;
    QList<TitleBlockLine> lines{{{0, 0, 185, 0}, true},   {{0, h, 185, h}, true}, {{0, 0, 0, h}, true},
                                {{185, 0, 185, h}, true}, {{17, 0, 17, h}, true}, {{40, 0, 40, h}, true},
                                {{55, 0, 55, h}, true},   {{65, 0, 65, h}, true}};
    if (!firstSheet) {
        lines += {{{7, 0, 7, 15}, true},
                  {{175, 0, 175, 15}, true},
                  {{0, 5, 65, 5}, true},
                  {{0, 10, 65, 10}, false},
                  {{175, 8, 185, 8}, false}};
        return lines;
    }
    lines += {{{7, 30, 7, 55}, true},     {{135, 0, 135, 40}, true},   {{150, 20, 150, 40}, true},
              {{167, 20, 167, 40}, true}, {{0, 30, 65, 30}, true},     {{0, 35, 65, 35}, true},
              {{65, 40, 185, 40}, true},  {{65, 15, 185, 15}, true},   {{135, 35, 185, 35}, true},
              {{135, 20, 185, 20}, true}, {{140, 20, 140, 35}, false}, {{145, 20, 145, 35}, false},
              {{155, 15, 155, 20}, false}};
    for (const double y : {5.0, 10.0, 15.0, 20.0, 25.0, 40.0, 45.0, 50.0})
        lines.append({{0, y, 65, y}, false});
    return lines;
}

// The width of the widest of the lines that lies along the whole segment
// (0 for none), within 0.1 mm across and 0.3 mm at its ends; lineOf gives
// a line's segment and width.
template <class Lines, class LineOf>
double WidestAlong(const Lines& lines, const QLineF& segment, LineOf lineOf)
{
    const QLineF s(QPointF(qMin(segment.x1(), segment.x2()), qMin(segment.y1(), segment.y2())),
                   QPointF(qMax(segment.x1(), segment.x2()), qMax(segment.y1(), segment.y2())));
    const bool horizontal = qAbs(s.dy()) < 0.05;
    double widest = 0;
    for (const auto& each : lines) {
        const auto [l, width] = lineOf(each);
        const double lx1 = qMin(l.x1(), l.x2()), lx2 = qMax(l.x1(), l.x2());
        const double ly1 = qMin(l.y1(), l.y2()), ly2 = qMax(l.y1(), l.y2());
        const bool along =
            horizontal ? qAbs(l.dy()) < 0.05 && qAbs(ly1 - s.y1()) < 0.1 && lx1 <= s.x1() + 0.3 && lx2 >= s.x2() - 0.3
                       : qAbs(l.dx()) < 0.05 && qAbs(lx1 - s.x1()) < 0.1 && ly1 <= s.y1() + 0.3 && ly2 >= s.y2() - 0.3;
        if (along)
            widest = qMax(widest, width);
    }
    return widest;
}
