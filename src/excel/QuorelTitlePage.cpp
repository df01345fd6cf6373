/*
 * Lays out a document's title page on a block of sheet rows: headings, up to three pairs of
 * approval blocks, names, year, row heights, margin fields and frame lines. Texts reach their
 * cells through a helper that merges and aligns the cells, and what those cells then show steers
 * the later steps. The approval designation decides whether approvals are formed, a line feed
 * decides whether a pair gains a row, and a block that shows nothing loses some of its lines. So
 * the cells must be filled before they are tested.
 */
#include "attributes/clsAttDoc.h"
#include "excel/A4FrameCells.h"
#include "excel/FrameText.h"
#include "excel/clsQuorel.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// The cells of an approval block and the number of its attributes
// (Stamp<n>Ref, Post<n>Ref, Postf<n>Ref, Postd<n>Ref).
struct ApprovalBlock {
    int n;
    const char* stamp;
    const char* post;
    const char* posts;
    const char* postf;
    const char* postd;
};

// Two blocks side by side, right then left, and the cells of their row
// that become two rows high when either shows a line feed.
struct ApprovalPair {
    ApprovalBlock right;
    ApprovalBlock left;
    const char* rightTwoRows;
    const char* leftTwoRows;
};

// The attribute numbers do not follow the places on the page: the right-hand blocks are 0, 2 and 3
// from the top down, the left-hand ones 1, 4 and 5.
constexpr ApprovalPair kApprovals[] = {
    {{0, "Q7:Z7", "Q8:Z8", "Q9:R9", "S9:Z9", "Q10:Z10"},
     {1, "D7:O7", "D8:O8", "D9:H9", "I9:P9", "D10:P10"},
     "Q8:Z9",
     "D8:O9"},
    {{2, "Q19:Z19", "Q20:Z20", "Q21:R21", "S21:Z21", "Q22:Z22"},
     {4, "D19:O19", "D20:O20", "D21:H21", "I21:P21", "D22:P22"},
     "Q20:Z21",
     "D20:O21"},
    // This pair's test looks at its heading row.
    {{3, "Q25:Z25", "Q26:Z26", "Q27:R27", "S27:Z27", "Q28:Z28"},
     {5, "D25:O25", "D26:O26", "D27:H27", "I27:P27", "D28:P28"},
     "Q25:Z26",
     "D25:O26"},
};

// The attribute in capitals: a held reference as a reference, a plain text
// as a string literal.
FrameText Upper(const FrameText& oAttr)
{
    return {QStringLiteral("=UPPER(") + oAttr.Operand() + u')', true};
}

// A merged title-page cell with its alignment (0 keeps the vertical one)
// and its text in the top-left cell.
Range Field(Range oCells, int nHorizontal, const FrameText& oText, int nVertical)
{
    oCells.SetHorizontalAlignment(nHorizontal);
    // A merged area keeps its value in the top-left cell alone, which is why the text is written
    // there and ShowsSomething and HasLineFeed read it back from there.
    oCells.Merge();
    oText.ToCell(oCells.Cells(1, 1));
    if (nVertical != 0)
        oCells.SetVerticalAlignment(nVertical);
    return oCells;
}

// Judges the value and not what was written, so a formula whose result is an empty text counts as
// showing nothing.
bool ShowsSomething(const Range& oCells)
{
    return !oCells.Cells(1, 1).Value2().ToString().isEmpty();
}

bool HasLineFeed(const Range& oCells)
{
    return oCells.Cells(1, 1).Value().ToString().contains(u'\n');
}

} // namespace

void clsQuorel::TitlePageAdd(Range oPageRows, clsAttDoc& oAD, qint32 nPageRows, qint32 nLinesExtWeight,
                             bool bAccoFields, bool bMarginFields, const QString& sFontName)
{
    const A4FrameCells page{oPageRows, sFontName};
    auto attr = [&](const QString& sRefMember) { return FrameText::Of(oAD, sRefMember); };
    oPageRows.Font().SetSize(page.Size(14, 12, 16));
    // Comes after the size of the whole page, which would otherwise overwrite that of the first
    // row.
    page.R("A1").EntireRow().Font().SetSize(page.Size(11, 10, 13));

    Field(page.R("D2:Y3"), xlCenter, {oAD.TitDepa(), false}, xlCenter).SetWrapText(true);
    // The range is kept because its value decides below whether the approval blocks are made.
    Range approval = Field(page.R("D4:P5"), xlLeft, attr(QStringLiteral("ObozLURef")), xlCenter);
    approval.SetWrapText(true);
    Field(page.R("D6:P6"), xlLeft, {oAD.TitCode(), false}, xlCenter);
    Field(page.R("Q6:Y6"), xlLeft, {oAD.TitMark(), false}, xlCenter);

    // An approval sheet carries the approvals instead; an empty register
    // cell (0) is no designation.
    const QString sApproval = approval.Value().ToString();
    // Both "" and "0" let the approvals be formed; any other value turns off all three pairs.
    const bool bApprovals = sApproval.isEmpty() || sApproval == u"0";
    auto approvalPair = [&](const ApprovalPair& p) {
        if (!bApprovals)
            return;
        for (const ApprovalBlock& b : {p.right, p.left}) {
            // The stem and the block's number make the attribute's name: "Post" in block 4 reads
            // "Post4Ref".
            auto text = [&](const char* stem) { return attr(QStringLiteral("%1%2Ref").arg(stem).arg(b.n)); };
            TitlePageOfficialAdd(page.R(b.stamp), text("Stamp"), page.R(b.post), text("Post"), page.R(b.posts),
                                 page.R(b.postf), text("Postf"), page.R(b.postd), text("Postd"));
        }
        const Range right = page.R(p.rightTwoRows);
        const Range left = page.R(p.leftTwoRows);
        // An inserted row runs through both blocks, so a line feed on either side makes both sides
        // two rows high.
        if (!HasLineFeed(right) && !HasLineFeed(left))
            return;
        // The new row goes in ahead of the range's second row, and what stood there moves down. In
        // the first pair the second row of Q8:Z9 is row 9, which holds the oPosts and oPostf
        // cells.
        right.Rows(2).EntireRow().Insert();
        TitlePagePostRangeMerge(right, sFontName);
        TitlePagePostRangeMerge(left, sFontName);
    };

    approvalPair(kApprovals[0]);
    Field(page.R("D13:Y14"), xlCenter, Upper(attr(QStringLiteral("aNaimRef"))), xlBottom).SetWrapText(true);
    Field(page.R("D15:Y15"), xlCenter, {oAD.aTdoc(), false}, xlBottom);
    Field(page.R("D16:Y16"), xlCenter, Upper(attr(QStringLiteral("aObozRef"))), 0);
    approvalPair(kApprovals[1]);
    approvalPair(kApprovals[2]);
    Field(page.R("D31:Y31"), xlCenter, attr(QStringLiteral("TitYearRef")), xlCenter);
    // The rows of a following page, so the frame is as tall.
    for (int row = 2; row <= 31; ++row)
        oPageRows.Rows(row).SetRowHeight(row == 2 ? 43 : 26);

    if (bMarginFields) {
        Range block = oPageRows;
        PageA4Next(block, 1, oAD, sFontName, true, QString());
    }
    if (bAccoFields)
        page.MarginFieldLines(nPageRows, nLinesExtWeight);
    PageA4BottomLine(oPageRows.Rows(nPageRows));
    // The page's first and last rows stay outside the frame: with nPageRows at 32 it is C2:Z31.
    const Range frame = oPageRows.RangeAt(QStringLiteral("C2:Z%1").arg(nPageRows - 1));
    for (int edge : {xlEdgeTop, xlEdgeBottom, xlEdgeRight, xlEdgeLeft})
        A4FrameCells::Lines(frame, edge, nLinesExtWeight);
}

void clsQuorel::TitlePageOfficialAdd(Range oStamp, const FrameText& oStampText, Range oPost, const FrameText& oPostText,
                                     Range oPosts, Range oPostf, const FrameText& oPostfText, Range oPostd,
                                     const FrameText& oPostdText)
{
    // All five are made, whatever the first ones showed.
    const bool bStamp = TitlePageStamp(oStamp, oStampText);
    const bool bPost = TitlePagePost(oPost, oPostText);
    const bool bPosts = TitlePagePosts(oPosts);
    const bool bPostf = TitlePagePostf(oPostf, oPostfText);
    const bool bPostd = TitlePagePostd(oPostd, oPostdText);
    // bPosts is always false, so the block counts as empty when the other four show nothing. Its
    // cells stay merged even then; only lines are taken away.
    if (bStamp || bPost || bPosts || bPostf || bPostd)
        return;
    oPosts.Borders().SetLineStyle(xlLineStyleNone);
    oPostd.Borders().SetLineStyle(xlLineStyleNone);
}

bool clsQuorel::TitlePageStamp(Range oStampRange, const FrameText& oStamp)
{
    // The bare text is tested, since Upper wraps even an empty one into a formula that is no
    // longer empty. Without a text the cells are left unmerged and unaligned.
    if (oStamp.sText.isEmpty())
        return false;
    return ShowsSomething(Field(oStampRange, xlLeft, Upper(oStamp), xlBottom));
}

bool clsQuorel::TitlePagePost(Range oPostRange, const FrameText& oPost)
{
    // Set before the text is written: in a cell formatted as text, a formula would stay as its own
    // characters instead of being calculated.
    oPostRange.SetNumberFormat(QStringLiteral("General"));
    return ShowsSomething(Field(oPostRange, xlLeft, oPost, xlCenter));
}

bool clsQuorel::TitlePagePosts(Range oPostsRange)
{
    oPostsRange.SetHorizontalAlignment(xlLeft);
    oPostsRange.Merge();
    oPostsRange.SetVerticalAlignment(xlBottom);
    // This cell is given no text, so it never keeps a block from counting as empty.
    return false;
}

bool clsQuorel::TitlePagePostf(Range oPostfRange, const FrameText& oPostf)
{
    Range cells = Field(oPostfRange, xlLeft, oPostf, xlBottom);
    cells.SetWrapText(true);
    return ShowsSomething(cells);
}

bool clsQuorel::TitlePagePostd(Range oPostdRange, const FrameText& oPostd)
{
    return ShowsSomething(Field(oPostdRange, xlLeft, oPostd, xlBottom));
}

void clsQuorel::TitlePagePostRangeMerge(Range oPostRange, const QString& sFontName)
{
    // Lines are the line feeds plus one: two feeds make three lines and bring the other font size,
    // while one feed leaves the size alone. A side merged only because of its neighbour counts as
    // one line.
    const qsizetype nLines = oPostRange.Cells(1, 1).Value().ToString().count(u'\n') + 1;
    oPostRange.Merge();
    oPostRange.SetWrapText(true);
    if (nLines >= 3)
        oPostRange.Font().SetSize(FontSizeByFontName(sFontName, 13, 13, 13, 12));
}
