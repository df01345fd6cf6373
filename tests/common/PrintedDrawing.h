#pragma once
#include <QLineF>
#include <QMap>
#include <QRectF>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

#include <gtest/gtest.h>

#include <string>

#include "TitleBlockLines.h"
#include "excel/PrintedPdf.h"
#include "platform/cadhost/Note.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/View.h"

// A drawing's PDF page measured against the sheet it prints, in
// millimetres: the page the sheet's size, the frame 20 mm from the left
// edge and 5 mm from the others, the frame a main line (0.5 mm and wider),
// the title block's main lines so and its thin ones thinner; on a first
// sheet (form 1) the change number's 7-mm line ends 25 mm below the
// block's top; no word has a line or the frame through it, none inside the
// frame starts on its left line.
inline void ExpectDrawingPage(const PdfPage& page, const QSizeF& sheet, bool firstSheet, const std::string& name)
{
    SCOPED_TRACE(name);
    EXPECT_NEAR(page.size.width(), sheet.width(), 0.1);
    EXPECT_NEAR(page.size.height(), sheet.height(), 0.1);
    const QRectF frame = page.Frame();
    EXPECT_NEAR(frame.left(), 20, 0.3);
    EXPECT_NEAR(frame.top(), 5, 0.3);
    EXPECT_NEAR(sheet.width() - frame.right(), 5, 0.3);
    EXPECT_NEAR(sheet.height() - frame.bottom(), 5, 0.3);

    const QList<PdfPage::Line> lines = page.Joined();
    // The widest line lying along the segment from a to b, of the lines as
    // drawn: joined pieces take the width of the first.
    const auto widthAlong = [&](QPointF a, QPointF b) {
        return WidestAlong(page.lines, QLineF(a, b),
                           [](const PdfPage::Line& l) { return std::pair<QLineF, double>(QLineF(l.a, l.b), l.width); });
    };
    EXPECT_GE(widthAlong(frame.topLeft(), frame.topRight()), 0.5) << "frame's top";
    EXPECT_GE(widthAlong(frame.bottomLeft(), frame.bottomRight()), 0.5) << "frame's bottom";
    EXPECT_GE(widthAlong(frame.topLeft(), frame.bottomLeft()), 0.5) << "frame's left";
    EXPECT_GE(widthAlong(frame.topRight(), frame.bottomRight()), 0.5) << "frame's right";
    // The title block's lines, from its lower-left corner with y up.
    const double blockLeft = frame.right() - 185, blockTop = frame.bottom() - (firstSheet ? 55 : 15);
    const auto onPage = [&](QPointF p) { return QPointF(blockLeft + p.x(), frame.bottom() - p.y()); };
    for (const auto& [line, main] : TitleBlockLines(firstSheet)) {
        const double width = widthAlong(onPage(line.p1()), onPage(line.p2()));
        const std::string where = "block's line " + std::to_string(line.x1()) + "," + std::to_string(line.y1()) + " - "
                                  + std::to_string(line.x2()) + "," + std::to_string(line.y2());
        EXPECT_GT(width, 0) << where;
        EXPECT_EQ(width >= 0.5, main) << where << ": " << width << " wide";
    }
    if (firstSheet) {
        const double x = blockLeft + 7;
        double lowest = 0;
        for (const PdfPage::Line& l : lines)
            if (l.Vertical() && qAbs(l.a.x() - x) < 0.1 && l.a.y() >= blockTop - 0.3 && l.a.y() < frame.bottom())
                lowest = qMax(lowest, l.b.y());
        EXPECT_NEAR(lowest, blockTop + 25, 0.3) << "the 7-mm line's end";
    }
    // A word inside the frame starts clear of its left line: a box starts
    // where its first letter does.
    for (const PdfPage::Word& word : page.words) {
        if (frame.contains(word.box.center())) {
            EXPECT_GE(word.box.left(), frame.left() + widthAlong(frame.topLeft(), frame.bottomLeft()) / 2)
                << "«" << word.text.toStdString() << "» on the frame's left line";
        }
    }

    // A line through a word: its band inside the letters. A word's box
    // holds its font's ascent and descent; its letters stand within about
    // a fifth of the box's thickness from each side.
    for (const PdfPage::Word& word : page.words) {
        const double inset = 0.19 * qMin(word.box.width(), word.box.height());
        const QRectF ink = word.box.adjusted(inset, inset, -inset, -inset);
        for (const PdfPage::Line& l : lines) {
            const double half = l.width / 2;
            const bool through = l.Horizontal() ? l.a.y() + half > ink.top() && l.a.y() - half < ink.bottom()
                                                      && l.a.x() < ink.right() && l.b.x() > ink.left()
                                                : l.a.x() + half > ink.left() && l.a.x() - half < ink.right()
                                                      && l.a.y() < ink.bottom() && l.b.y() > ink.top();
            EXPECT_FALSE(through) << "«" << word.text.toStdString() << "» at " << word.box.left() << ","
                                  << word.box.top() << " across the line " << l.a.x() << "," << l.a.y() << " - "
                                  << l.b.x() << "," << l.b.y();
        }
    }
}

// No name of the sheet's views prints on its page: the names are the
// drawing's own, its views show their labels in notes.
inline void ExpectNoViewNames(const PdfPage& page, const cadhost::Sheet& sheet)
{
    QStringList words;
    for (const PdfPage::Word& word : page.words)
        words.append(word.text);
    const QString printed = words.join(u' ');
    for (const cadhost::View* view : sheet.Views()) {
        if (view->GetType() != cadhost::ViewSheet) {
            EXPECT_FALSE(printed.contains(view->Name())) << "«" << view->Name().toStdString() << "» printed";
        }
    }
}

// The technical requirements of a first sheet (its note TT1) as printed
// above the title block: every point's number stands where the others do,
// past the note's leading blanks, and a line that goes on with a point
// stands under its text, not under its number. Returns the number of lines
// printed there.
inline int ExpectTTIndent(const PdfPage& page, const cadhost::Sheet& sheet)
{
    const cadhost::Note* tt = sheet.SheetView()->Notes().Find(QStringLiteral("TT1"));
    if (!tt)
        return 0;
    const double left = tt->X() * 1000, top = page.size.height() - tt->Y() * 1000;
    // The words right of the note's start, below its first line and above
    // the title block, by their lines, top down.
    const double blockTop = page.size.height() - 5 - 55;
    QMap<int, QList<PdfPage::Word>> lines;
    for (const PdfPage::Word& word : page.words)
        if (word.box.left() > left - 0.5 && word.box.bottom() > top - tt->Height() * 1000
            && word.box.bottom() < blockTop)
            lines[qRound(word.box.bottom() * 10)].append(word);
    static const QRegularExpression number(QStringLiteral("^\\d+\\.?$"));
    double numberAt = -1, textAt = -1;
    int printed = 0;
    for (QList<PdfPage::Word>& line : lines) {
        std::sort(line.begin(), line.end(),
                  [](const PdfPage::Word& a, const PdfPage::Word& b) { return a.box.left() < b.box.left(); });
        // Only the lines of the note: they start near it.
        if (line.first().box.left() > left + 15)
            continue;
        ++printed;
        if (number.match(line.first().text).hasMatch() && line.size() > 1) {
            SCOPED_TRACE("point " + line.first().text.toStdString());
            EXPECT_GT(line.first().box.left(), left + 2) << "the point's leading blanks";
            if (numberAt >= 0) {
                EXPECT_NEAR(line.first().box.left(), numberAt, 0.1) << "a point's indent";
            }
            numberAt = line.first().box.left();
            textAt = line.at(1).box.left();
        } else if (textAt >= 0) {
            EXPECT_NEAR(line.first().box.left(), textAt, 0.3)
                << "«" << line.first().text.toStdString() << "» goes on under the point's text";
        }
    }
    return printed;
}
