// The editing heads of the lists: specifications and electronic documents,
// purchased items, permits, elements and connections.
#include "excel/HeadLayout.h"
#include "excel/clsQuorel.h"

using namespace wb;

namespace {

using enum HeadOp;
using W = HeadWhen;
using Pt = FontSizes;

// VSA and VELD differ only by the first letter of the designation caption,
// Cyrillic or Latin O (the kind recogniser tells them apart by it), and VELD
// keeps column A.
HeadLayout LayoutVsaVeld(bool bVSA)
{
    const char16_t* sOboz = bVSA ? u"Обозначение" : u"\u004Fбозначение";
    QList<HeadStep> steps;
    // Has to stand before the Head step on A1:A2, or it would erase the caption that step writes.
    if (bVSA)
        steps.append({Clear, "A:A"});
    // The order within a column matters. The column step sets all its cells, then the Head step
    // sets the head apart again: B:B goes left, B1:B2 back to the centre. D and E share the merged
    // caption D1:E1 and keep their own in row 2, while the other captions span both rows, 24 + 50
    // = 74 points, which gives the rotated ones their length. The Link step follows the head of G
    // because the link copies the font of its left neighbour, G1.
    steps += {
        {Width, "A:A", 3},
        {NumberFormat, "A:A", u"General"},
        {Size, "A:A", Pt{12, 12, 14, 12}},
        {Italic, "A:A"},
        {Centre, "A:A"},
        {Rotate, "A1:A2"},
        {Head, "A1:A2", {u"№ строки", Pt{11, 12, 13, 12}}},
        {Width, "B:B", 38.4},
        {Size, "B:B", Pt{14, 12, 16, 12}},
        {Horizontal, "B:B", xlLeft, W::NewSheet},
        {Head, "B1:B2", {sOboz, Pt{14, 12, 16, 12}}},
        {Width, "C:C", 68.26},
        {Size, "C:C", Pt{14, 12, 16, 12}},
        {Horizontal, "C:C", xlLeft, W::NewSheet},
        {Head, "C1:C2", {u"Наименование", Pt{14, 12, 16, 12}}},
        {Width, "D:D", 35.79},
        {Size, "D:D", Pt{14, 12, 16, 12}},
        {Horizontal, "D:D", xlLeft},
        {Head, "D2", sOboz},
        {Width, "E:E", 4.5},
        {Horizontal, "E:E", xlLeft},
        {Head, "E2", {u"Кол.", Pt{12, 11, 14, 12}}},
        {Head, "D1:E1", {u"Куда входит", Pt{14, 12, 16, 12}}},
        {Width, "F:F", 6},
        {Horizontal, "F:F", xlLeft},
        {Rotate, "F1:F2"},
        {Head, "F1:F2", {u"Общее\nкол.", Pt{13, 12, 15, 12}}},
        {Width, "G:G", 42.2},
        {Size, "G:G", Pt{14, 12, 16, 12}},
        {Horizontal, "G:G", xlLeft, W::NewSheet},
        {Head, "G1:G2", u"Примечание"},
        {Height, "1:1", 24},
        {Height, "2:2", 50},
        {Link, "H1:H2", u"список"},
    };
    // With false here a failure is shown through QuorelMsg, not MsgWarn.
    return {QStringLiteral("ColumnsWidthAndHead_VSA_VELD"), false, steps};
}

// Begins with steps on A:XFD, the full width of a sheet, which the column steps then narrow down,
// so they must stay first. On an edited sheet B, D and E keep their horizontal alignment, while C,
// F, G:J and K are set left again. Captions only writes values, one to a cell, so G2:J2 get their
// size and centring from separate steps, after the step that sets G:J left.
const HeadLayout& LayoutVPA()
{
    // Built on the first call and kept until the program ends, so the reference returned stays
    // valid.
    static const HeadLayout layout{
        QStringLiteral("ColumnsWidthAndHead_VPA"),
        false,
        {
            {Size, "A:XFD", Pt{12, 12, 16, 12}},
            {Vertical, "A:XFD", xlBottom},
            {Horizontal, "A:XFD", xlLeft, W::NewSheet},
            {Clear, "A:A"},
            {Width, "A:A", 3},
            {NumberFormat, "A:A", u"General"},
            {Wrap, "A:A", false},
            {Shrink, "A:A", true},
            {Italic, "A:A"},
            {Size, "A:A", Pt{12, 12, 14, 12}},
            {Rotate, "A1:A2"},
            {Head, "A1:A2", {u"№ строки", Pt{11, 12, 13, 12}}},
            {Width, "B:B", 38},
            {Horizontal, "B:B", xlLeft, W::NewSheet},
            {Head, "B1:B2", {u"Наименование", Pt{14, 12, 16, 12}}},
            {Width, "C:C", 19.5},
            {Horizontal, "C:C", xlLeft},
            {Head, "C1:C2", {u"Код продукции", Pt{14, 12, 16, 12}}},
            {Width, "D:D", 32.25},
            {Horizontal, "D:D", xlLeft, W::NewSheet},
            {Head, "D1:D2", {u"Обозначение\nдокумента\nна поставку", Pt{14, 12, 16, 12}}},
            {Width, "E:E", 26.7},
            {Horizontal, "E:E", xlLeft, W::NewSheet},
            {Head, "E1:E2", {u"Поставщик", Pt{14, 12, 16, 12}}},
            {Width, "F:F", 35.5},
            {Horizontal, "F:F", xlLeft},
            {Head, "F1:F2", {u"Куда входит\n(обозначение)", Pt{14, 12, 16, 12}}},
            {Width, "G:J", 7.75},
            {Horizontal, "G:J", xlLeft},
            {Size, "G2:J2", Pt{11, 11, 13, 12}},
            {Centre, "G2:J2"},
            {Captions, "G2:J2", {u"на из-\nделие", u"в ком-\nплекты", u"на ре-\nгулир.", u"всего"}},
            {Head, "G1:J1", {u"Количество", Pt{14, 12, 16, 12}}},
            {Width, "K:K", 12},
            {Horizontal, "K:K", xlLeft},
            {Head, "K1:K2", {u"Приме-\nчание", Pt{14, 12, 16, 12}}},
            {Height, "1:1", 24},
            {Height, "2:2", 50},
            {Link, "L1:L2", u"список"},
        },
    };
    return layout;
}

// None of these steps depends on the sheet being new, so an edited sheet gets the same alignments
// as a new one. The last step centres the whole of rows 1 and 2 vertically, whatever the steps
// before it set there.
const HeadLayout& LayoutVI()
{
    static const HeadLayout layout{
        QStringLiteral("ColumnsWidthAndHead_VI"),
        false,
        {
            {Clear, "A:A"},
            {Width, "A:A", 3},
            {NumberFormat, "A:A", u"General"},
            {Size, "A:A", Pt{12, 12, 14, 12}},
            {Italic, "A:A"},
            {Centre, "A:A"},
            {Rotate, "A1:A2"},
            {Head, "A1:A2", {u"№ строки", Pt{11, 12, 13, 12}}},
            {Width, "B:B", 48.2},
            {Horizontal, "B:B", xlLeft},
            {Head, "B1:B2", {u"Наименование", Pt{14, 12, 16, 12}}},
            {Width, "C:C", 38},
            {Horizontal, "C:C", xlLeft},
            {Head, "C1:C2", {u"Обозначение\nдокумента\nна поставку", Pt{14, 12, 16, 12}}},
            {Width, "D:D", 38},
            {Horizontal, "D:D", xlLeft},
            {Head, "D1:D2", {u"Организация,\nвыдавшая\nразрешение", Pt{14, 12, 16, 12}}},
            {Width, "E:E", 19.8},
            {Horizontal, "E:E", xlCenter},
            {Head, "E1:E2", {u"№ прото-\nкола раз-\nрешения\nи дата", Pt{14, 12, 16, 12}}},
            {Width, "F:F", 37.2},
            {Horizontal, "F:F", xlLeft},
            {Head, "F1:F2", {u"Куда входит\n(обозначение)", Pt{14, 12, 16, 12}}},
            {Width, "G:G", 17.2},
            {Horizontal, "G:G", xlLeft},
            {Head, "G1:G2", {u"Приме-\nчание", Pt{14, 12, 16, 12}}},
            {Height, "1:1", 24},
            {Height, "2:2", 50},
            {Link, "H1:H2", u"список"},
            {Vertical, "1:2", xlCenter},
        },
    };
    return layout;
}

// A head of one row, so nothing is merged. The five captions go in with a single Captions step,
// which leaves the format alone; rotation, wrapping and sizes therefore have steps of their own.
// Centre on A1:E1 has to follow the steps that set A:XFD left and to the bottom, or a new sheet
// would lose the centred head.
const HeadLayout& LayoutPeZona()
{
    // True sends a failure to MsgWarn; the other layouts here pass false.
    static const HeadLayout layout{
        QStringLiteral("ColumnsWidthAndHead_PE_Zona"),
        true,
        {
            {FontName, "A:XFD"},
            {Vertical, "A:XFD", xlBottom, W::NewSheet},
            {Horizontal, "A:XFD", xlLeft, W::NewSheet},
            {Width, "A:A", 3},
            {Size, "A1", Pt{14, 11, 14, 12}},
            {Rotate, "A1"},
            {Width, "B:B", 11},
            {Shrink, "B:B", true},
            {Size, "B1", Pt{11, 11, 13, 12}},
            {Wrap, "B1", true},
            {Width, "C:C", 59},
            {Shrink, "C:C", false, W::NewSheet},
            {Width, "D:D", 5},
            {Width, "E:E", 14.7},
            {Shrink, "E:E", true},
            {Link, "F1", u"список"},
            {Captions, "A1:E1", {u"Зона", u"Поз.\nобозна-\nчение", u"Наименование", u"Кол.", u"Примечание"}},
            {Centre, "A1:E1"},
            {Activate},
        },
    };
    return layout;
}

// LayoutPeZona without its first column: the widths 11, 59, 5 and 14.7 move from B:E to A:D and
// the link from F1 to E1. A column changed in one layout has its counterpart one letter away in
// the other.
const HeadLayout& LayoutPeNoZona()
{
    static const HeadLayout layout{
        QStringLiteral("ColumnsWidthAndHead_PE_NoZona"),
        false,
        {
            {FontName, "A:XFD"},
            {Vertical, "A:XFD", xlBottom, W::NewSheet},
            {Horizontal, "A:XFD", xlLeft, W::NewSheet},
            {Width, "A:A", 11},
            {Shrink, "A:A", true},
            {Size, "A1", Pt{11, 11, 13, 12}},
            {Wrap, "A1", true},
            {Width, "B:B", 59},
            {Horizontal, "B:B", xlLeft, W::NewSheet},
            {Shrink, "B:B", false, W::NewSheet},
            {Width, "C:C", 5},
            {Width, "D:D", 14.7},
            {Shrink, "D:D", true},
            {Link, "E1", u"список"},
            {Captions, "A1:D1", {u"Поз.\nобозна-\nчение", u"Наименование", u"Кол.", u"Примечание"}},
            {Centre, "A1:D1"},
            {Activate},
        },
    };
    return layout;
}

// Here each Head step has a single cell, so it merges nothing. The closing step centres all of row
// 1, which also centres the link in G1 horizontally; HyperlinkToSheet itself only centres it
// vertically.
const HeadLayout& LayoutTB()
{
    static const HeadLayout layout{
        QStringLiteral("ColumnsWidthAndHead_TB"),
        false,
        {
            {Width, "A:A", 11.29},
            {Shrink, "A:A", true},
            {Head, "A1", {u"Проводник", Pt{12, 12, 14, 12}}},
            {Width, "B:B", 8.29},
            {Shrink, "B:B", true},
            {Head, "B1", {u"Поз.", Pt{14, 12, 16, 12}}},
            {Width, "C:C", 24},
            {Horizontal, "C:C", xlLeft, W::NewSheet},
            {Shrink, "C:C", false},
            {Head, "C1", {u"Откуда идет", Pt{14, 12, 16, 12}}},
            {Width, "D:D", 24},
            {Horizontal, "D:D", xlLeft, W::NewSheet},
            {Shrink, "D:D", true},
            {Head, "D1", {u"Куда поступает", Pt{14, 12, 16, 12}}},
            {Width, "E:E", 10},
            {Shrink, "E:E", true},
            {Head, "E1", {u"Длина, см", Pt{14, 12, 16, 12}}},
            {Width, "F:F", 14.57},
            {Horizontal, "F:F", xlLeft, W::NewSheet},
            {Shrink, "F:F", true},
            {Head, "F1", {u"Примечание", Pt{14, 12, 16, 12}}},
            {Link, "G1", u"список"},
            {Centre, "1:1"},
        },
    };
    return layout;
}

} // namespace

// bEdit means the sheet already has its contents, the opposite of the runner's bNewSheet, hence
// the negation. With bEdit true the NewSheet steps are passed over and those alignments stay as
// they are.
void clsQuorel::ColumnsWidthAndHead_VSA_VELD(const QString& sFontName, bool bEdit, bool bVSA)
{
    // Both variants are built together on the first call, whichever is asked for, and reused
    // afterwards.
    static const HeadLayout vsa = LayoutVsaVeld(true), veld = LayoutVsaVeld(false);
    RunHeadLayout(bVSA ? vsa : veld, sFontName, !bEdit);
}

void clsQuorel::ColumnsWidthAndHead_VPA(const QString& sFontName, bool bEdit)
{
    RunHeadLayout(LayoutVPA(), sFontName, !bEdit);
}

void clsQuorel::ColumnsWidthAndHead_VI(const QString& sFontName, bool bEdit)
{
    RunHeadLayout(LayoutVI(), sFontName, !bEdit);
}

// bBlank already has the sense of bNewSheet and is passed on without negation, unlike bEdit in the
// methods above.
void clsQuorel::ColumnsWidthAndHead_PE_Zona(const QString& sFontName, bool bBlank)
{
    RunHeadLayout(LayoutPeZona(), sFontName, bBlank);
}

void clsQuorel::ColumnsWidthAndHead_PE_NoZona(const QString& sFontName, bool bBlank)
{
    RunHeadLayout(LayoutPeNoZona(), sFontName, bBlank);
}

void clsQuorel::ColumnsWidthAndHead_TB(const QString& sFontName, bool bEdit)
{
    RunHeadLayout(LayoutTB(), sFontName, !bEdit);
}
