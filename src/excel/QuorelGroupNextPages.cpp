// The pages of a group specification after the first: heads, group
// switches, small title blocks and lines, and page 1's reference to the
// further groups of executions.
#include "excel/clsQuorel.h"

#include "app/VbText.h"
#include "excel/A4FrameCells.h"
#include "excel/FrameText.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// Page p (p >= 2) is sheet rows 26p - 24 to 26p + 1; a page block begins
// with the last row of the page before.
constexpr int kGroupBlockRows = 27;
// Rows below a page looked at for content of a following page.
constexpr int kGroupLookAhead = 39;
// "Исполнения " and three more: where the lines after the first begin.
constexpr int kRefIndent = 14;

// A group marker row in the designation column: the group's index.
bool IsGroupMarker(const QString& sText)
{
    return !sText.isEmpty() && Text::LikeAny(sText, {u"#", u"##"});
}

} // namespace

// Folds neighbouring numbers into ranges and keeps their order: 01, 02, 03, 05, 06 gives "01...03,
// 05, 06". Texts other than two digits are dropped first, so blank cells between the numbers do
// not break a run.
QString clsQuorel::ExecutionsListText(const QStringList& numbers)
{
    QList<int> list;
    for (const QString& s : numbers)
        if (Text::Like(s, QStringLiteral("##")))
            list.append(s.toInt());
    QStringList parts;
    for (qsizetype i = 0; i < list.size();) {
        qsizetype j = i;
        // A step down continues a run as well as a step up: 03, 02, 01 gives "03...01".
        while (j + 1 < list.size() && qAbs(list[j + 1] - list[j]) == 1)
            ++j;
        auto text = [&](qsizetype k) { return QStringLiteral("%1").arg(list[k], 2, 10, QChar(u'0')); };
        if (j - i >= 2) {
            parts << text(i) + QStringLiteral("...") + text(j);
        } else {
            for (qsizetype k = i; k <= j; ++k)
                parts << text(k);
        }
        i = j + 1;
    }
    return parts.join(QStringLiteral(", "));
}

// Forms one page per pass and returns the last page's number, 1 when nothing follows the first
// page. Page 1 must be finished before: its rows 1 to 4, 21 and 27 are copied from here.
qint32 clsQuorel::FormingSPB_NextPages(const GroupForming& f)
{
    Worksheet& ws = CurSheetOrRaise();
    const FormingSettings& s = f.settings;
    ws.Activate();
    auto at = [&](const char* address) { return ws.RangeAt(QString::fromLatin1(address)); };
    auto attr = [&](const char* sRefMember) { return FrameText::Of(*f.oAD, QString::fromLatin1(sRefMember)); };

    qint32 p = 1;
    int rowLast = 27;
    ws.Cells(rowLast, 1).Select();
    int rowHead = 0; // the first head row of the page the latest group began on
    QString sRefText;
    qint32 fPage = 0;
    // Pages not yet formed have 17 rows, so the look-ahead spans two of them and five rows more;
    // an empty page is still formed when content follows within that reach.
    while (ws.RangeAt(QStringLiteral("%1:%2").arg(rowLast + 1).arg(rowLast + kGroupLookAhead)).Text() != QString()) {
        ++p;
        Range block = ws.RangeAt(QStringLiteral("%1:%2").arg(rowLast).arg(rowLast + kGroupBlockRows - 1));
        const A4FrameCells page{block, s.sFontName};

        // The insertion pushes the page's content down to block rows 6 to 22; the five rows
        // inserted later at 23 part it from the next page's. 4 + 17 + 5 gives the 26 rows of a
        // page.
        page.R("A2:A5").EntireRow().Insert();
        static constexpr double kHeadHeights[] = {15, 20, 20, 23};
        for (int r = 0; r < 4; ++r)
            block.Rows(2 + r).SetRowHeight(kHeadHeights[r]);
        at("A1:N2").Copy(page.R("A2:N3"));
        // Rows are copied over the page's width: what lies right of it
        // does not print.
        const Range head = page.R("A4:AE5");
        // Once a group has begun, the head comes from its first page, which carries its execution
        // numbers.
        if (rowHead == 0)
            at("A3:AE4").Copy(head);
        else
            ws.RangeAt(QStringLiteral("A%1:AE%2").arg(rowHead).arg(rowHead + 1)).Copy(head);

        if (IsGroupMarker(CellText(page.R("F6").Value(), false))) {
            // The page passed is one past the ending group's last. With groups beginning on pages
            // 3 and 5 and 6 pages in all, the calls get 5 and 4 here, 7 and 6 after the loop.
            if (!sRefText.isEmpty())
                FormingSPB_AddPageNumber(sRefText, p, fPage + 1);
            QStringList numbers;
            // O to AB hold at most ten numbers, because R, X, Z and AB were inserted by the page
            // grid. Writing all fourteen cells also replaces the numbers copied with the head.
            for (int c = 0; c < 14; ++c) {
                Range number = page.R("O5").Offset(0, c);
                number.SetValue(page.R("O6").Offset(0, c).Value());
                numbers << CellText(number.Value(), false);
            }
            // The marker may share its row with a heading, so only its own cells are emptied and
            // the row stays.
            page.R("F6").Clear();
            page.R("O6:AB6").Clear();
            rowHead = head.Row();
            const QString sList = ExecutionsListText(numbers);
            if (sRefText.isEmpty())
                sRefText = QStringLiteral("Исполнения ") + sList;
            else
                sRefText += u'\n' + QString(kRefIndent, u' ') + sList;
            fPage = p;
        }

        // The small title block.
        page.R("A23:A27").EntireRow().Insert();
        Range frame = page.R("A23:A27").EntireRow();
        frame.SetRowHeight(15);
        frame.Font().SetName(s.sFontName);
        frame.Font().SetSize(page.Size(11, 10, 13));
        frame.SetNumberFormat(QStringLiteral("General"));
        frame.SetHorizontalAlignment(xlCenter);
        frame.SetOrientation(0);
        // Rows 24 and 25 add up to one 15-point row for the change cells merged over them, while
        // column AE splits between them: 21 points for the caption, 24 for the number.
        block.Rows(24).SetRowHeight(6);
        block.Rows(25).SetRowHeight(9);
        page.Merged("A23:I26");
        at("J21:O21").Copy(page.R("J26:O26"));
        page.Merged("M23:N23");
        for (const char* cells : {"J24:J25", "K24:K25", "L24:L25", "M24:N25", "O24:O25"})
            page.Merged(cells);
        if (f.oAD) {
            const FrameText izml = attr("aIzmlRef");
            FrameText::ToRow({IzmlFormula(izml, attr("aIzmeRef")),
                              IzmlFormula(izml, izml),
                              IzmlFormula(izml, attr("aNdocRef")),
                              {},
                              {},
                              IzmlFormula(izml, attr("aIzmdRef"))},
                             page.R("J24:O24"));
        }
        page.R("L24").SetShrinkToFit(true);
        page.DateCells(page.R("O24:O25"));
        Range oboz = page.Merged("P23:AD26");
        oboz.Font().SetSize(page.Size(20, 18, 22));
        oboz.SetVerticalAlignment(xlCenter);
        if (f.oAD)
            attr("aObozRef").ToCell(oboz);
        Range sheet = page.Merged("AE23:AE24");
        A4FrameCells::Caption(u"Лист").ToCell(sheet);
        sheet.SetVerticalAlignment(xlCenter);
        PageNumberCell(page.R("AE25:AE26"), s.sFontName, FrameText{}, QStringLiteral("AB23"), p, Range());

        at("A27:AE27").Copy(page.R("A27:AE27"));
        for (int r = 6; r <= 22; ++r) {
            for (const char* cells :
                 {"A1:B1", "C1:D1", "F1:H1", "I1:N1", "Q1:R1", "W1:X1", "Y1:Z1", "AA1:AB1", "AC1:AE1"})
                block.Rows(r).RangeAt(QString::fromLatin1(cells)).Merge();
            GroupTableNarrowColumns(block.Rows(r));
        }

        A4FrameCells::Lines(page.R("A6:AE22"), f.nLinesExtWeight);
        A4FrameCells::Lines(page.R("J22:AE26"), f.nLinesExtWeight);
        A4FrameCells::Lines(page.R("A22:I26"), f.nLinesExtWeight);
        // The inside lines come last, so that their weight stays where the ranges overlap.
        A4FrameCells::Lines(page.R("A6:AE22"), xlInsideHorizontal, f.nLinesIntWeight);
        A4FrameCells::Lines(page.R("J23:O24"), xlInsideHorizontal, f.nLinesIntWeight);

        // The next block starts on this page's last row: 27 becomes 53 after page 2.
        rowLast += kGroupPageRows;
        ws.Cells(rowLast, 1).Select();
        ScreenRefresh();
    }

    // The last group's end is known only after the loop. Without further groups page 1's block
    // stays as it was formed.
    if (!sRefText.isEmpty()) {
        FormingSPB_AddPageNumber(sRefText, p + 1, fPage + 1);
        Range reference = at("A13:I26");
        reference.Merge();
        reference.SetValue(sRefText);
        reference.SetVerticalAlignment(xlCenter);
    }
    return p;
}
