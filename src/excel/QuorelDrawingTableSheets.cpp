// The editing heads of the tables drawings carry: the item tables of the
// installation and cable-laying drawings, the list of materials and the
// list of cable products.
#include "excel/HeadLayout.h"
#include "excel/clsQuorel.h"

using namespace wb;

namespace {

using enum HeadOp;
using W = HeadWhen;
using Pt = FontSizes;

// CHU and CHU1 differ only by the second letter of A1, Cyrillic or Latin o.
HeadLayout LayoutItemTable(const QString& sProcName, const char16_t* sCaptionA)
{
    return {
        sProcName,
        false,
        {
            {Width, "A:A", 6},
            {Shrink, "A:A", true},
            {Width, "B:B", 35},
            {Shrink, "B:B", true},
            {Width, "C:C", 32},
            {Width, "D:D", 5},
            {Shrink, "D:D", true},
            {Width, "E:E", 15.5},
            {Shrink, "E:E", true},
            {Link, "F1", u"список"},
            {Captions, "A1:E1", {sCaptionA, u"Обозначение", u"Наименование", u"Кол.", u"Примечание"}},
            {Vertical, "A1:E1", xlCenter},
            {Horizontal, "B:B", xlLeft, W::NewSheet},
            {Horizontal, "C:C", xlLeft, W::NewSheet},
            {Rotate, "D1", {}, W::NewSheet},
            {Horizontal, "A1:E1", xlCenter, W::NewSheet},
            {Activate},
        },
    };
}

// A column of a two-row table: width, body alignment, then its merged head
// (whose vertical centring comes again with the head rows at the end).
QList<HeadStep> TableColumn(const char* column, double dWidth, int nAlign, const char* head, const char16_t* caption,
                            FontSizes sizes = Pt{14, 12, 16, 12})
{
    return {{Width, column, dWidth}, {Horizontal, column, nAlign}, {Head, head, {caption, sizes}}};
}

// Column A of VM and D27: the positions, cleared before the caption.
const QList<HeadStep> kPositions{
    {Width, "A:A", 10}, {Horizontal, "A:A", xlCenter}, {NumberFormat, "A:A", u"General"},
    {Clear, "A:A"},     {Vertical, "A:A", xlBottom},   {Head, "A1:A2", {u"Позиция", Pt{14, 12, 16, 12}}},
};

// Last of VM and D27: the head rows, the link and the vertical centring.
QList<HeadStep> HeadRowsAndLink(const char* link)
{
    return {{Height, "1:1", 24}, {Height, "2:2", 50}, {Link, link, u"список"}, {Vertical, "1:2", xlCenter}};
}

const HeadLayout& LayoutVM()
{
    static const HeadLayout layout = [] {
        QList<HeadStep> s = kPositions;
        s += TableColumn("B:B", 65, xlLeft, "B1:B2", u"Наименование и техническая характеристика");
        s += TableColumn("C:C", 28, xlLeft, "C1:C2", u"Тип, марка,\nобозначение документа,\nопросного листа");
        s += TableColumn("D:D", 20, xlLeft, "D1:D2", u"Код оборудо-\nвания, изделия,\nматериала");
        s += TableColumn("E:E", 20, xlCenter, "E1:E2", u"Завод-\nизготовитель");
        s += TableColumn("F:F", 16.5, xlLeft, "F1:F2", u"Единица\nизмере-\nния");
        s += TableColumn("G:G", 11.5, xlLeft, "G1:G2", u"Коли-\nчество");
        s += TableColumn("H:H", 10, xlLeft, "H1:H2", u"Масса\nединицы,\nкг", Pt{14, 11, 15, 12});
        s += TableColumn("I:I", 19, xlLeft, "I1:I2", u"Примечания");
        s += HeadRowsAndLink("J1:J2");
        return HeadLayout{QStringLiteral("ColumnsWidthAndHead_VM"), false, s};
    }();
    return layout;
}

const HeadLayout& LayoutD27()
{
    static const HeadLayout layout = [] {
        QList<HeadStep> s = kPositions;
        s += TableColumn("B:B", 75, xlLeft, "B1:B2",
                         u"Наименование и техническая характеристика оборудования\nи материалов. "
                         u"Завод-изготовитель (для импортного оборудования - \nстрана, фирма)");
        s += TableColumn("C:C", 26, xlLeft, "C1:C2",
                         u"Тип, марка\nоборудования.\nОбозначение\nдокумента и номер\nопросного листа");
        // The unit group: name and code under one head.
        const Pt unit{11, 10, 13, 12};
        s += {
            {Width, "D:E", 5.3},
            {Horizontal, "D:E", xlCenter},
            {Head, "D1:E1", {u"Единица\nизмерения", unit}},
            {Head, "D2", {u"Наи-\nмено-\nвание", unit}},
            {Head, "E2", {u"Код", unit}},
        };
        s += TableColumn("F:F", 20, xlCenter, "F1:F2", u"Код\nзавода-\nизготовителя");
        s += TableColumn("G:G", 20, xlCenter, "G1:G2", u"Код\nоборудования,\nматериала");
        s += TableColumn("H:H", 15, xlLeft, "H1:H2", u"Цена\nединицы\nоборудо-\nвания,\nтыс. рубл.");
        s += TableColumn("I:I", 9, xlLeft, "I1:I2", u"Коли-\nчество");
        s += TableColumn("J:J", 13, xlLeft, "J1:J2", u"Масса\nединицы\nоборудо-\nвания, кг");
        s += HeadRowsAndLink("K1:K2");
        return HeadLayout{QStringLiteral("ColumnsWidthAndHead_D27"), false, s};
    }();
    return layout;
}

} // namespace

void clsQuorel::ColumnsWidthAndHead_CHU(const QString& sFontName, bool bEdit)
{
    static const HeadLayout layout = LayoutItemTable(QStringLiteral("ColumnsWidthAndHead_CHU"), u"Поз.");
    RunHeadLayout(layout, sFontName, !bEdit);
}

void clsQuorel::ColumnsWidthAndHead_CHU1(const QString& sFontName, bool bEdit)
{
    static const HeadLayout layout = LayoutItemTable(QStringLiteral("ColumnsWidthAndHead_CHU1"), u"П\u006Fз.");
    RunHeadLayout(layout, sFontName, !bEdit);
}

void clsQuorel::ColumnsWidthAndHead_VM(const QString& sFontName, [[maybe_unused]] bool bEdit)
{
    RunHeadLayout(LayoutVM(), sFontName, true);
}

void clsQuorel::ColumnsWidthAndHead_D27(const QString& sFontName, [[maybe_unused]] bool bEdit)
{
    RunHeadLayout(LayoutD27(), sFontName, true);
}
