#pragma once
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "TestSupport.h"
#include "platform/workbook/Workbook.h"

// Saves each workbook under its path and has a spreadsheet program, run
// headless in a profile of its own, print them all to PDF in one run;
// skips where none is installed. The PDFs' paths go to pdfs in the
// workbooks' order, left empty after a skip or a failure.
inline void PrintAllToPdf(const std::vector<std::pair<wb::Workbook*, QString>>& books, QStringList* pdfs)
{
    pdfs->clear();
    const QString office = QStandardPaths::findExecutable("soffice");
    if (office.isEmpty()) {
        GTEST_SKIP() << "no spreadsheet program (soffice) on this machine";
    }
    ASSERT_FALSE(books.empty());
    const QString folder = QFileInfo(books.front().second).dir().filePath("pdf");
    QStringList args{
        "--headless",   "--norestore", "-env:UserInstallation=" + QUrl::fromLocalFile(folder + "/profile").toString(),
        "--convert-to", "pdf",         "--outdir",
        folder};
    for (const auto& [book, path] : books) {
        book->SaveAs(path);
        args << path;
    }
    QProcess p;
    p.start(office, args);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished(5000);
        FAIL() << "conversion failed: " << p.readAllStandardError().toStdString();
    }
    QStringList files;
    for (const auto& [book, path] : books) {
        const QString file = QDir(folder).filePath(QFileInfo(path).completeBaseName() + ".pdf");
        ASSERT_TRUE(ReadFileBytes(file).startsWith("%PDF")) << file.toStdString();
        files << file;
    }
    *pdfs = files;
}

inline void PrintToPdf(wb::Workbook& book, const QString& path, QString* pdf = nullptr)
{
    QStringList pdfs;
    PrintAllToPdf({{&book, path}}, &pdfs);
    if (pdf && !pdfs.isEmpty())
        *pdf = pdfs.front();
}

// The PDF has nPages pages, each an A4 sheet, portrait or landscape.
inline void ExpectA4Pages(const QString& pdf, int nPages, bool bLandscape)
{
    const QString text = QString::fromLatin1(ReadFileBytes(pdf));
    EXPECT_EQ(text.count(QRegularExpression("/Type\\s*/Page[^s]")), nPages);
    const double width = bLandscape ? 841.9 : 595.3;
    const double height = bLandscape ? 595.3 : 841.9;
    const QRegularExpression box("/MediaBox\\s*\\[\\s*0\\s+0\\s+([\\d.]+)\\s+([\\d.]+)");
    for (auto it = box.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        EXPECT_NEAR(m.captured(1).toDouble(), width, 0.5);
        EXPECT_NEAR(m.captured(2).toDouble(), height, 0.5);
    }
}

// What a printed page shows, measured in millimetres from its top left
// corner: its size, its straight lines, its words and the ink of their
// letters.
struct PdfPage {
    struct Line {
        QPointF a, b;
        double width = 0;
        bool Horizontal() const { return qAbs(a.y() - b.y()) < 0.05; }
        bool Vertical() const { return qAbs(a.x() - b.x()) < 0.05; }
        double Length() const { return QLineF(a, b).length(); }
    };
    struct Word {
        QString text;
        QRectF box;
    };
    // A letter as inked, and whether its text runs down or up the page.
    struct Glyph {
        QRectF ink;
        bool bTurned = false;
        bool bUp = false; // turned, read from the bottom of the page up
        // Its size across its line of text: height upright, width turned.
        double Height() const { return bTurned ? ink.width() : ink.height(); }
    };
    QSizeF size;
    QList<Line> lines;
    QList<Word> words;
    QList<Glyph> glyphs;

    // The outer frame: the box of the longest horizontal and vertical
    // lines (at least 90 % of the longest of their kind), collinear pieces
    // joined; line centres.
    QRectF Frame() const
    {
        const QList<Line> joined = Joined();
        double maxH = 0, maxV = 0;
        for (const Line& l : joined)
            (l.Horizontal() ? maxH : maxV) = qMax(l.Horizontal() ? maxH : maxV, l.Length());
        double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
        for (const Line& l : joined) {
            if (l.Horizontal() && l.Length() >= 0.9 * maxH) {
                top = qMin(top, l.a.y());
                bottom = qMax(bottom, l.a.y());
            } else if (l.Vertical() && l.Length() >= 0.9 * maxV) {
                left = qMin(left, l.a.x());
                right = qMax(right, l.a.x());
            }
        }
        return QRectF(QPointF(left, top), QPointF(right, bottom));
    }
    // Horizontal and vertical lines, collinear pieces of one width that
    // touch joined: a thin line meeting a thick one stays thin.
    QList<Line> Joined() const
    {
        QList<Line> out;
        for (const Line& piece : lines) {
            if (!piece.Horizontal() && !piece.Vertical())
                continue;
            Line l = piece;
            if (l.Horizontal() ? l.a.x() > l.b.x() : l.a.y() > l.b.y())
                std::swap(l.a, l.b);
            out.append(l);
        }
        const auto key = [](const Line& l) {
            return l.Horizontal() ? std::pair(l.a.y(), l.a.x()) : std::pair(1e6 + l.a.x(), l.a.y());
        };
        std::sort(out.begin(), out.end(), [&](const Line& x, const Line& y) { return key(x) < key(y); });
        QList<Line> joined;
        for (const Line& l : out) {
            if (!joined.isEmpty()) {
                Line& last = joined.last();
                const bool same =
                    l.Horizontal() == last.Horizontal() && qAbs(l.width - last.width) < 0.05
                    && (l.Horizontal() ? qAbs(l.a.y() - last.a.y()) < 0.05 && l.a.x() <= last.b.x() + 0.2
                                       : qAbs(l.a.x() - last.a.x()) < 0.05 && l.a.y() <= last.b.y() + 0.2);
                if (same) {
                    if (l.Horizontal())
                        last.b.setX(qMax(last.b.x(), l.b.x()));
                    else
                        last.b.setY(qMax(last.b.y(), l.b.y()));
                    continue;
                }
            }
            joined.append(l);
        }
        return joined;
    }

    // A word's glyphs in reading order, one for each of its letters; empty
    // where the glyphs inside its box are not one a letter.
    QList<Glyph> LettersOf(const Word& w) const
    {
        QList<Glyph> letters;
        for (const Glyph& g : glyphs)
            if (w.box.adjusted(-0.2, -0.2, 0.2, 0.2).contains(g.ink.center()))
                letters.append(g);
        std::sort(letters.begin(), letters.end(), [](const Glyph& x, const Glyph& y) {
            if (!x.bTurned)
                return x.ink.center().x() < y.ink.center().x();
            return x.bUp ? x.ink.center().y() > y.ink.center().y() : x.ink.center().y() < y.ink.center().y();
        });
        return letters.size() == w.text.size() ? letters : QList<Glyph>();
    }

    // The height of a word's capitals, as the size of a drawing font is
    // measured: the ink of its capitals and digits that stand on the line
    // and reach the capitals' top, nothing above or below them; an index
    // among them (a capital or digit set lower or higher, as the «1» of
    // the litera «О1») no higher than it prints. A word of small letters
    // only is measured by its small letters of the same kind, in the
    // capitals' proportion to them in the word's font (the small letters of
    // a sans-serif font 0.77 of its capitals). 0 where the word has
    // neither, or its glyphs are not one a letter.
    double CapitalHeight(const Word& w) const
    {
        static const QString kCapitals =
            QStringLiteral("АБВГЕЖЗИКЛМНОПРСТУФХЧШЫЬЪЭЮЯABCDEFGHIKLMNOPRSTUVWXYZ0123456789");
        static const QString kSmall = QStringLiteral("авгежзиклмнопстхчшыьъэюяacemnorsuvwxz");
        constexpr double kSmallToCapitals = 1 / 0.77;
        // Farther from the line than a round letter's overshoot.
        constexpr double kOffTheLine = 0.15;
        // The line a letter stands on: a turned text's at its side.
        const auto line = [](const Glyph& g) {
            return !g.bTurned ? g.ink.bottom() : g.bUp ? g.ink.right() : g.ink.left();
        };
        const QList<Glyph> letters = LettersOf(w);
        QList<Glyph> capitals;
        double small = 0;
        for (qsizetype k = 0; k < letters.size(); ++k) {
            if (kCapitals.contains(w.text[k]))
                capitals.append(letters[k]);
            else if (kSmall.contains(w.text[k]))
                small = qMax(small, letters[k].Height());
        }
        if (capitals.isEmpty())
            return small * kSmallToCapitals;
        const Glyph tallest = *std::ranges::max_element(capitals, {}, &Glyph::Height);
        double height = tallest.Height();
        for (const Glyph& g : capitals)
            if (qAbs(line(g) - line(tallest)) > kOffTheLine)
                height = qMin(height, g.Height());
        return height;
    }
};

namespace PdfDetail {

constexpr double kMmPerPt = 25.4 / 72;

inline QString Run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(120000))
        p.kill();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// An affine transform as SVG writes it: matrix(a,b,c,d,e,f).
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
    QPointF Map(QPointF p) const { return {a * p.x() + c * p.y() + e, b * p.x() + d * p.y() + f}; }
    Affine Then(const Affine& o) const // this first, then o
    {
        return {o.a * a + o.c * b, o.b * a + o.d * b,       o.a * c + o.c * d,
                o.b * c + o.d * d, o.a * e + o.c * f + o.e, o.b * e + o.d * f + o.f};
    }
    static Affine Parse(const QString& s)
    {
        static const QRegularExpression matrix(R"(matrix\(([^)]*)\))");
        const auto m = matrix.match(s);
        if (!m.hasMatch())
            return {};
        const QStringList n = m.captured(1).split(QRegularExpression("[ ,]+"), Qt::SkipEmptyParts);
        if (n.size() != 6)
            return {};
        return {n[0].toDouble(), n[1].toDouble(), n[2].toDouble(), n[3].toDouble(), n[4].toDouble(), n[5].toDouble()};
    }
};

// The straight strokes of an SVG path ("M x y L x y ... Z"); curves are
// not lines of a frame and are left out.
inline void StrokesOf(const QString& d, const Affine& t, double width, QList<PdfPage::Line>& lines)
{
    const QStringList tokens = d.split(QRegularExpression(R"(\s+|,)"), Qt::SkipEmptyParts);
    QPointF current, start;
    for (qsizetype i = 0; i < tokens.size();) {
        const QString& op = tokens[i];
        if ((op == u"M" || op == u"L") && i + 2 < tokens.size()) {
            const QPointF p(tokens[i + 1].toDouble(), tokens[i + 2].toDouble());
            if (op == u"L")
                lines.append({t.Map(current) * kMmPerPt, t.Map(p) * kMmPerPt, width});
            else
                start = p;
            current = p;
            i += 3;
        } else if (op == u"Z") {
            if (current != start)
                lines.append({t.Map(current) * kMmPerPt, t.Map(start) * kMmPerPt, width});
            current = start;
            ++i;
        } else if (op == u"C") {
            if (i + 6 < tokens.size())
                current = QPointF(tokens[i + 5].toDouble(), tokens[i + 6].toDouble());
            i += 7;
        } else {
            ++i;
        }
    }
}

// The box of the points of a glyph outline's path, its curves' control
// points among them (a font's outlines have points at their extremes).
inline QRectF OutlineBox(const QString& d)
{
    static const QRegularExpression number(R"(-?\d+(?:\.\d+)?(?:e-?\d+)?)");
    QList<double> n;
    for (auto it = number.globalMatch(d); it.hasNext();)
        n << it.next().captured().toDouble();
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (qsizetype i = 0; i + 1 < n.size(); i += 2) {
        left = qMin(left, n[i]);
        right = qMax(right, n[i]);
        top = qMin(top, n[i + 1]);
        bottom = qMax(bottom, n[i + 1]);
    }
    return left <= right ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
}

// The stroked paths and the glyphs of each page of the SVG that the PDF
// renderer writes (pages in order); the outlines of its glyphs are defined
// once and placed by use, white letters print nothing.
inline QList<PdfPage> SvgPages(const QString& svg)
{
    QList<PdfPage> pages;
    QXmlStreamReader xml(svg);
    QList<Affine> stack{Affine{}};
    QList<bool> white{false};
    int defs = 0;
    QHash<QString, QRectF> outlines;
    QString sSymbol;
    struct Placed {
        qsizetype page;
        Affine t;
        QPointF at;
        QString symbol;
    };
    QList<Placed> placed;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto attrs = xml.attributes();
            const Affine t = Affine::Parse(attrs.value("transform").toString()).Then(stack.last());
            stack.append(t);
            static const QRegularExpression fill(R"(fill:\s*([^;]+))");
            const auto f = fill.match(attrs.value("style").toString());
            white.append(f.hasMatch() ? f.captured(1).trimmed() == u"rgb(100%,100%,100%)" : white.last());
            const QStringView name = xml.name();
            if (name == u"defs" || name == u"symbol" || name == u"clipPath" || name == u"mask")
                ++defs;
            if (name == u"symbol")
                sSymbol = attrs.value("id").toString();
            if (name == u"path" && !sSymbol.isEmpty()) {
                const QRectF box = OutlineBox(attrs.value("d").toString());
                if (box.isValid())
                    outlines[sSymbol] = outlines.contains(sSymbol) ? outlines[sSymbol].united(box) : box;
            }
            // One page, or a page set of them.
            if (name == u"pageSet")
                pages.clear();
            if (name == u"page" || name == u"svg")
                pages.append(PdfPage());
            if (name == u"use" && defs == 0 && !pages.isEmpty() && !white.last())
                placed.append({pages.size() - 1, t, QPointF(attrs.value("x").toDouble(), attrs.value("y").toDouble()),
                               attrs.value("xlink:href").toString().mid(1)});
            if (name == u"path" && defs == 0 && !pages.isEmpty()) {
                QString style = attrs.value("style").toString();
                QString stroke = attrs.value("stroke").toString();
                QString width = attrs.value("stroke-width").toString();
                static const QRegularExpression strokeStyle(R"(stroke:\s*([^;]+))"),
                    widthStyle(R"(stroke-width:\s*([\d.]+))");
                if (const auto m = strokeStyle.match(style); m.hasMatch())
                    stroke = m.captured(1).trimmed();
                if (const auto m = widthStyle.match(style); m.hasMatch())
                    width = m.captured(1);
                if (!stroke.isEmpty() && stroke != u"none") {
                    const double scale = std::sqrt(qAbs(t.a * t.d - t.b * t.c));
                    StrokesOf(attrs.value("d").toString(), t, width.toDouble() * scale * kMmPerPt, pages.last().lines);
                }
            }
        } else if (xml.isEndElement()) {
            const QStringView name = xml.name();
            if (name == u"defs" || name == u"symbol" || name == u"clipPath" || name == u"mask")
                --defs;
            if (name == u"symbol")
                sSymbol.clear();
            stack.removeLast();
            white.removeLast();
        }
    }
    // The outlines come drawn as placed, one set for each font and turn:
    // upright letters stand right of and above their origin, a text
    // turned down the page right of and below it, one turned up left of it.
    QHash<QString, QPointF> centres;
    QHash<QString, int> counts;
    for (auto it = outlines.cbegin(); it != outlines.cend(); ++it) {
        const QString set = it.key().section(u'-', 0, 0);
        centres[set] += it.value().center();
        ++counts[set];
    }
    for (const Placed& p : placed) {
        const auto outline = outlines.constFind(p.symbol);
        if (outline == outlines.cend())
            continue;
        const QString set = p.symbol.section(u'-', 0, 0);
        const QPointF centre = centres[set] / counts[set];
        const QRectF box = outline->translated(p.at);
        const QRectF ink =
            QRectF(p.t.Map(box.topLeft()) * kMmPerPt, p.t.Map(box.bottomRight()) * kMmPerPt).normalized();
        pages[p.page].glyphs.append({ink, centre.x() < 0 || centre.y() > 0, centre.x() < 0});
    }
    return pages;
}

} // namespace PdfDetail

// Whether poppler's renderer and text extractor are there to measure PDFs.
inline bool CanMeasurePdf()
{
    return !QStandardPaths::findExecutable("pdftocairo").isEmpty()
           && !QStandardPaths::findExecutable("pdftotext").isEmpty();
}

// The pages of a PDF as a PDF renderer and text extractor of poppler read
// them: the lines from its SVG rendering, the words with their boxes.
inline QList<PdfPage> ReadPdfPages(const QString& pdf)
{
    using namespace PdfDetail;
    QList<PdfPage> pages;
    const QString sBoxes = Run("pdftotext", {"-bbox", pdf, "-"});
    QXmlStreamReader xml(sBoxes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        const auto attrs = xml.attributes();
        if (xml.name() == u"page") {
            pages.append(PdfPage());
            pages.last().size = QSizeF(attrs.value("width").toDouble(), attrs.value("height").toDouble()) * kMmPerPt;
        } else if (xml.name() == u"word" && !pages.isEmpty()) {
            const QRectF box(QPointF(attrs.value("xMin").toDouble(), attrs.value("yMin").toDouble()) * kMmPerPt,
                             QPointF(attrs.value("xMax").toDouble(), attrs.value("yMax").toDouble()) * kMmPerPt);
            pages.last().words.append({xml.readElementText(), box});
        }
    }
    // One rendering for each run of pages of one size: the SVG of several
    // pages takes the first one's size and leaves out the letters of a
    // larger page beyond it.
    for (qsizetype first = 0; first < pages.size();) {
        qsizetype last = first;
        while (last + 1 < pages.size() && pages[last + 1].size == pages[first].size)
            ++last;
        const QString svgPath = QStringLiteral("%1.%2.svg").arg(pdf).arg(first + 1);
        // Unscaled: the renderer would otherwise fit a page of a fraction of
        // a point into one of whole points.
        Run("pdftocairo", {"-svg", "-noshrink", "-nocenter", "-f", QString::number(first + 1), "-l",
                           QString::number(last + 1), pdf, svgPath});
        QFile svg(svgPath);
        if (svg.open(QIODevice::ReadOnly)) {
            const QList<PdfPage> drawn = SvgPages(QString::fromUtf8(svg.readAll()));
            for (qsizetype k = 0; k < qMin(drawn.size(), last - first + 1); ++k) {
                pages[first + k].lines = drawn[k].lines;
                pages[first + k].glyphs = drawn[k].glyphs;
            }
        }
        first = last + 1;
    }
    return pages;
}
