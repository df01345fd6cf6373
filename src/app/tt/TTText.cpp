/*
 * Converts TT points to the numbered drawing text and back, and fits that text to the paper.
 * TTTextSplit runs the points through TTTextFromItems and TTRowsOnPaper, then cuts the printed
 * rows into columns. On the way back, TTRowsJoined undoes the paper's breaks and TTItemsFromText
 * drops indents and numbers. Both directions share the blank widths below and the row-end mark, so
 * a change to one side needs the same change to the other. TTDimMarksCheck separately compares
 * asterisked points with the dimensions found.
 */
#include "app/tt/TTText.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "app/Commun.h"
#include "app/CrLf.h"
#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"

namespace CommonMCAD {
namespace {

const QString kMarker = QStringLiteral(" ¶ ");
const QString kThree = QStringLiteral("   ");
const QString kFive = QStringLiteral("     ");
const QString kTen = QStringLiteral("          ");
// Ends a row of the text given to the paper: it prints as nothing and tells
// the row after it from one the paper's width broke off.
constexpr QChar kRowEnd = u'\u200B';

QString PointNumber(int n)
{
    return kThree + QString::number(n) + (cfgTTPointsWithPoints ? QStringLiteral(".") : QString()) + u' ';
}

// The point with its line breaks as rows, each continuation row indented.
QString PointRows(const QString& sPoint, const QString& s, const QString& sIndent)
{
    // The markers become separators first, so the second replacement indents those rows together
    // with any that already used the separator.
    return QString(sPoint).replace(kMarker, s).replace(s, s + sIndent);
}

// The position of the k-th separator (0-based); -1 when the text has fewer.
qsizetype NthSeparator(const QString& sText, const QString& s, int k)
{
    // Starting one separator before the text makes the first search begin at index 0. With k = 2
    // the result is the break after the second row.
    qsizetype at = -s.size();
    for (int i = 0; i < k; ++i) {
        at = sText.indexOf(s, at + s.size());
        if (at < 0)
            return -1;
    }
    return at;
}

// Cuts the text at its k-th separator: both sides trimmed at their ends.
void CutAt(const QString& sText, const QString& s, int k, QString& sLeft, QString& sRight)
{
    // TTTextSplit calls this only when rows remain on both sides of the cut, so the separator
    // exists.
    const qsizetype at = NthSeparator(sText, s, k);
    sLeft = Text::RTrim(sText.left(at));
    sRight = Text::RTrim(sText.mid(at + s.size()));
}

// The blanks the rows a row is broken into start with: as wide as its
// leading blanks and number, none where points start with an indented line.
QString GoesOnAt(const QString& sRow, const TTPaper& paper)
{
    const QString lead = Commun::ListLead(sRow);
    if (cfgTTIndentedLine || lead.isEmpty())
        return {};
    const double blank = paper.widthOf(QStringLiteral(" "));
    // The width is converted to a count of blanks because digits and blanks may differ in width: a
    // lead of 7.6 mm with blanks of 1.5 mm gives 5.07, so 5. If a blank measures nothing, the
    // character count stands in.
    const double blanks = blank > 0 ? paper.widthOf(lead) / blank : lead.size();
    return QString(std::max(1, static_cast<int>(std::lround(blanks))), u' ');
}

} // namespace

QString TTRowsOnPaper(const QString& sText, const TTPaper& paper)
{
    const QString s = LineSeparator();
    if (paper.dRoom <= 0 || !paper.widthOf || sText.isEmpty())
        return sText;
    QStringList rows;
    const QStringList given = sText.split(s);
    for (qsizetype i = 0; i < given.size(); ++i) {
        // By now the last row is the final piece of the previous given row, so pieces broken off
        // before it stay unmarked. The mark is added after measuring and takes no part in the
        // width test.
        if (i > 0)
            rows.last() += kRowEnd;
        const QString& row = given.at(i);
        if (paper.widthOf(row) <= paper.dRoom) {
            rows.append(row);
            continue;
        }
        const QString lead = Commun::ListLead(row);
        const QString goesOn = GoesOnAt(row, paper);
        QString line = lead;
        bool bPlaced = false;
        for (const QString& word : row.mid(lead.size()).split(u' ')) {
            // The first word that is not empty is placed without a width test; otherwise a word
            // wider than the room would leave a row holding only the lead.
            if (!bPlaced) {
                line += word;
                bPlaced = !word.isEmpty();
                continue;
            }
            const QString joined = line + u' ' + word;
            if (paper.widthOf(joined) <= paper.dRoom) {
                line = joined;
                continue;
            }
            rows.append(line);
            line = goesOn + word;
            // An empty word comes from a double blank. Leaving the flag false puts the next word
            // directly at the indent, where TTRowsJoined expects a character that is not blank.
            bPlaced = !word.isEmpty();
        }
        rows.append(line);
    }
    return rows.join(s);
}

QString TTRowsJoined(const QString& sText, const TTPaper& paper)
{
    const QString s = LineSeparator();
    if (paper.dRoom <= 0 || !paper.widthOf || sText.isEmpty())
        return QString(sText).remove(kRowEnd);
    QStringList rows;
    QString last;
    QString goesOn;
    // Texts written before rows were marked have no mark at all.
    bool bEnded = false;
    for (const QString& marked : sText.split(s)) {
        const QString row = QString(marked).remove(kRowEnd);
        // A candidate needs an unmarked row before it and text starting exactly at the indent;
        // deeper blanks mean a row of its own.
        const bool bUnder = !bEnded && !rows.isEmpty() && row.startsWith(goesOn) && row.size() > goesOn.size()
                            && row.at(goesOn.size()) != u' ';
        bEnded = marked.endsWith(kRowEnd);
        if (bUnder) {
            const QString rest = row.mid(goesOn.size());
            // The breaking rule in reverse: had the first word fitted, TTRowsOnPaper would have
            // left it on the row before, so a row whose first word fits is kept separate.
            if (paper.widthOf(last + u' ' + rest.section(u' ', 0, 0)) > paper.dRoom) {
                rows.last() += u' ' + rest;
                // The next test must measure the printed row, not the joined one, which is already
                // wider than the room. The indent stays that of the row that was broken.
                last = row;
                continue;
            }
        }
        rows.append(row);
        last = row;
        goesOn = GoesOnAt(row, paper);
    }
    return rows.join(s);
}

QString LineSeparator()
{
    return kCrLf;
}

QString TTTextFromItems(const QStringList& items)
{
    const QString s = LineSeparator();
    const QString sIndent = cfgTTIndentedLine ? QString() : kFive;
    QString text;
    if (items.size() <= 1) {
        // value(0) yields an empty text for an empty list, so no items and one empty item both
        // give no text.
        if (!items.value(0).isEmpty())
            text = kThree + PointRows(items.value(0), s, sIndent);
    } else {
        int n = 0;
        for (qsizetype j = 0; j < items.size(); ++j) {
            if (items.at(j).isEmpty())
                continue;
            const QString t = PointRows(items.at(j), s, sIndent);
            // n counts only points with text, so numbers stay consecutive when empty items lie
            // between them.
            ++n;
            if (n == 1) {
                // The first point's rows are indented twice.
                text = kThree + QString(t).replace(s, s + sIndent);
                continue;
            }
            // The first point gets its number only once a second one turns up; a lone point among
            // empty items therefore stays unnumbered.
            if (n == 2)
                text = PointNumber(1) + Text::Trim(text) + s;
            text += PointNumber(n) + t + (j != items.size() - 1 ? s : QString());
        }
        // A separator is left at the end when the items after the last point with text are empty.
        if (text.endsWith(s))
            text = Text::Trim(text.chopped(s.size()));
    }
    // This matches only where the letter directly follows a separator, which happens when sIndent
    // is empty; rows indented by five blanks are not set in again.
    for (char16_t letter = u'а'; letter <= u'я'; ++letter) {
        const QString subItem = QString(letter) + QStringLiteral(") ");
        text.replace(s + subItem, s + kFive + subItem);
    }
    return text;
}

int TTItemsCount(const QString& sText)
{
    const QString trimmed = Text::Trim(sText);
    return trimmed.isEmpty() ? 0 : static_cast<int>(trimmed.split(LineSeparator()).size());
}

QStringList TTItemsFromText(const QString& sText1, const QString& sText2, const QString& sText3,
                            const QString& sSeparator)
{
    const QString s = sSeparator.isEmpty() ? LineSeparator() : sSeparator;
    QString text;
    for (const QString& part : {sText1, sText2, sText3}) {
        if (part.isEmpty())
            continue;
        text += (text.isEmpty() ? QString() : s) + part;
    }
    // Ten blanks must go before five. In the other order a row indented by ten would keep five,
    // and the split at three blanks below would take it for a new point.
    text = Text::Trim(text.replace(s + kTen, s));
    text = Text::Trim(text.replace(s + kFive, s));
    if (text.isEmpty())
        return {QString()};
    QStringList points = text.split(s + kThree);
    // Only a text of two points or more is numbered: a single point keeps
    // its leading number ("12 болтов").
    const bool numbered = points.size() > 1;
    for (QString& point : points) {
        if (point.isEmpty())
            continue;
        // The position is 1-based, 0 without a blank. From 5 on, the first word has four or more
        // characters and is not taken for a number.
        const qsizetype blank = Text::InStr(point, QStringLiteral(" "));
        if (blank >= 5)
            continue;
        if (numbered && Text::Like(point, QStringLiteral("[1-9]*")))
            point = point.mid(blank);
        point = Text::Trim(point);
    }
    return points;
}

bool TTTextSplit(const QStringList& items, QString& sText1, QString& sText2, QString& sText3, int nRows1, int nRows2,
                 int& nRows3, const TTPaper& paper)
{
    const QString text = TTRowsOnPaper(TTTextFromItems(items), paper);
    if (text.isEmpty())
        return false;
    const QString s = LineSeparator();
    // The rows are counted after breaking to the paper, so nRows1 and nRows2 must be counts of
    // printed rows, not of points.
    nRows3 = TTItemsCount(text) - nRows1 - nRows2;
    if (nRows1 < 0 || nRows2 < 0 || nRows3 < 0)
        return true;
    // A column with a count of 0 is not written in these branches and keeps the text the caller
    // passed in.
    if (nRows1 == 0 && nRows2 == 0)
        sText3 = text;
    else if (nRows1 == 0 && nRows3 == 0)
        sText2 = text;
    else if (nRows2 == 0 && nRows3 == 0)
        sText1 = text;
    else if (nRows3 == 0)
        CutAt(text, s, nRows1, sText1, sText2);
    else if (nRows2 == 0)
        CutAt(text, s, nRows1, sText1, sText3);
    else if (nRows1 == 0)
        CutAt(text, s, nRows2, sText2, sText3);
    else {
        QString rest;
        // The second cut counts from the start of the rest, so it takes nRows2 alone, not nRows1 +
        // nRows2.
        CutAt(text, s, nRows1, sText1, rest);
        CutAt(rest, s, nRows2, sText2, sText3);
    }
    return true;
}

QString TTDimMarksCheck(const QStringList& items, int nDimsFound, int nMarked1, int nMarked2, int nMarked3,
                        int nMarked4)
{
    const std::array<int, 4> marked{nMarked1, nMarked2, nMarked3, nMarked4};
    std::array<QString, 4> points;
    for (qsizetype i = 0; i < items.size(); ++i) {
        for (int k = 0; k < 4; ++k) {
            // "[*]" matches a literal asterisk, where a bare one would match anything. Since the
            // word must follow directly or after one blank, "**Размер" fits two stars but not one.
            const QString stars = QStringLiteral("[*]").repeated(k + 1);
            if (points[k].isEmpty()
                && (Text::Like(items.at(i), stars + QStringLiteral("Размер*"))
                    || Text::Like(items.at(i), stars + QStringLiteral(" Размер*"))))
                points[k] = u'"' + QString::number(i + 1) + u' ' + items.at(i) + u'"';
        }
    }
    QString report;
    for (int k = 0; k < 4; ++k) {
        // Point and dimensions agree when both are there or both are missing; only a mismatch is
        // reported.
        if (points[k].isEmpty() == (marked[k] == 0))
            continue;
        if (!report.isEmpty())
            report += kCrLf;
        if (!points[k].isEmpty())
            report += kCrLf + QStringLiteral("Не найдены размеры для пункта ТТ ") + points[k];
        else
            report += kCrLf + QStringLiteral("Отсутствует пункт ТТ для размеров, помеченных ") + QString(k + 1, u'*');
    }
    if (report.isEmpty())
        return {};
    const QString message = QStringLiteral("ВНИМАНИЕ!") + kCrLf + kCrLf + QStringLiteral("Найдено размеров — ")
                            + QString::number(nDimsFound) + kCrLf + report;
    Commun::MsgWarn(message, vbOKOnly);
    return message;
}

} // namespace CommonMCAD
