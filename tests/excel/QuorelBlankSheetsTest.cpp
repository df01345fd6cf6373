/*
 * Checks what the layout routines of clsQuorel leave on a worksheet. A table describes the
 * expected head of each sheet kind, and one parameterized test lays out a fresh sheet through the
 * entry's blank function, compares it with the entry, and then lays the same sheet out again in
 * three more fonts to compare font sizes. Three further tests start from a sheet whose switches
 * are turned the wrong way. They cover codes that have no layout, a step that fails inside
 * Blank_VSA, and a step that fails inside DocumentBlank.
 */
#include <functional>

#include "QuorelFixture.h"
#include "platform/workbook/Constants.h"
#include "platform/workbook/Geometry.h"

using namespace wb;

namespace {

constexpr int C = xlCenter;
constexpr int L = xlLeft;
constexpr int B = xlBottom;

// A text with its code points, so that a Latin look-alike letter shows.
std::string CodePoints(const QString& s)
{
    // Codes are upper-case hex padded with zeros to four digits, so "Кол" becomes "Кол [041A 043E
    // 043B ]". A Cyrillic "с" shows as 0441 and a Latin "c" as 0063, though the letters look the
    // same in a failure message.
    std::string out = s.toStdString() + " [";
    for (const char32_t c : s.toUcs4())
        out += QString::number(c, 16).toUpper().rightJustified(4, u'0').toStdString() + ' ';
    return out + ']';
}

// The rows of the tables follow this member order: {"A1", C, C, 90, false, true} means centred
// both ways, turned by 90 degrees, not wrapped, but shrunk to fit. Swapping the two flags here
// would still compile and quietly change what the rows expect.
struct CellFormat {
    const char* cell;
    int horizontal;
    int vertical;
    int orientation;
    bool wrap;
    bool shrink;
};

// The sizes for "Calibri", "Arial", "GOST type A" and any other font.
struct CellSizes {
    const char* cell;
    std::array<double, 4> sizes;
};

// The order is tied to CellSizes::sizes, so sizes[2] belongs to GOST type A. The first entry must
// stay the font of the first layout in the test, because the size loop does not lay the sheet out
// again for index 0.
const QString kFonts[] = {"Calibri", "Arial", "GOST type A", "Times New Roman"};

using BlankMember = std::function<void(clsQuorel&, const WorksheetPtr&, const QString&, bool)>;

// What a fresh sheet of a kind must show.
struct KindHead {
    // Serves as the name given to AddSheet, as the suffix of the test name and as the text printed
    // on failure. It must be unique and consist of letters, digits and underscores, as GoogleTest
    // demands of such suffixes.
    const char* kind;
    BlankMember blank;
    // In the table this is one less than the number of heights, so the heights also cover the
    // first row below the frozen head.
    int frozen;
    QList<std::pair<const char*, const char16_t*>> captions;
    QStringList merges;
    QList<double> widths;  // from column A on
    QList<double> heights; // from row 1 on, in points
    const char* link;      // the link to the register sheet
    QList<CellFormat> formats;
    QList<CellSizes> sizes;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// KindHead. Without it a failing parameter would be printed as raw bytes.
void PrintTo(const KindHead& k, std::ostream* os)
{
    *os << k.kind;
}

// BLANK(Blank_VSA) gives a callable that runs q.Blank_VSA(ws, f, i). It fits methods that take
// just these three arguments; Blank_SPB and Blank_PE take one more and are wrapped by hand in the
// table.
#define BLANK(member) [](clsQuorel& q, const WorksheetPtr& ws, const QString& f, bool i) { q.member(ws, f, i); }

// kA3 goes with the heads that freeze two rows and kA4 with those that freeze one. The last
// number, 26, is in both the height of the first row under the head. SPB has a list of its own.
const QList<double> kA3{24, 50, 26};
const QList<double> kA4{43, 26};

const std::array<double, 4> kBody{12, 12, 14, 12};
const std::array<double, 4> kSheetA4{14, 12, 16, 12};
const std::array<double, 4> kSheetA3{12, 12, 16, 12};

// VSA and VELD expect the same head except for one letter of this caption, which is why it is a
// parameter. It is used in B1 and again in D2, since D1 is a merged caption over the sub-columns
// D2 and E2.
QList<std::pair<const char*, const char16_t*>> VsaVeldCaptions(const char16_t* oboz)
{
    return {{"A1", u"№ строки"}, {"B1", oboz},           {"C1", u"Наименование"}, {"D1", u"Куда входит"}, {"D2", oboz},
            {"E2", u"Кол."},     {"F1", u"Общее\nкол."}, {"G1", u"Примечание"},   {"H1", u"список"}};
}

// Row 5 lies below the two head rows and stands for the body: A5 is centred, while B5 and E5 are
// set to the left and the bottom edge.
const QList<CellFormat> kVsaVeldFormats{
    {"A1", C, C, 90, false, false}, {"A5", C, C, 0, false, false}, {"B1", C, C, 0, false, false},
    {"B5", L, B, 0, false, false},  {"E2", C, C, 0, false, false}, {"E5", L, B, 0, false, false},
    {"F1", C, C, 90, false, false}, {"H1", L, C, 0, false, false},
};
const QList<CellSizes> kVsaVeldSizes{
    {"A1", {11, 12, 13, 12}}, {"A5", kBody},    {"B5", kSheetA4},
    {"D2", kSheetA4},         {"E5", kSheetA3}, {"E2", {12, 11, 14, 12}},
    {"F1", {13, 12, 15, 12}}, {"G5", kSheetA4},
};

// A1 is a parameter because OD and VK expect captions that look alike but differ in one letter.
QList<std::pair<const char*, const char16_t*>> MainSetCaptions(const char16_t* a1)
{
    return {{"A1", a1},
            {"B1", u"Формат"},
            {"C1", u"Обозначение"},
            {"D1", u"Наименование"},
            {"E1", u"Кол.\nлистов"},
            {"F1", u"Примечание"},
            {"G1", u"список"}};
}

const QList<CellFormat> kMainSetFormats{
    {"A1", C, C, 90, true, true},  {"A5", C, B, 0, false, true}, {"B1", L, C, 90, false, false},
    {"C1", C, C, 0, false, true},  {"C5", L, B, 0, false, true}, {"E1", C, C, 90, false, true},
    {"G1", L, C, 0, false, false},
};
const QList<CellSizes> kMainSetSizes{
    {"A1", {10, 8, 12, 12}}, {"A5", kBody},    {"B1", {11, 9, 12, 12}},
    {"B5", kBody},           {"C1", kSheetA4}, {"E1", {11, 10, 13, 12}},
};

QList<std::pair<const char*, const char16_t*>> ItemTableCaptions(const char16_t* a1)
{
    return {{"A1", a1},      {"B1", u"Обозначение"}, {"C1", u"Наименование"},
            {"D1", u"Кол."}, {"E1", u"Примечание"},  {"F1", u"список"}};
}

const QList<CellFormat> kItemTableFormats{
    {"A1", C, C, 0, false, true},  {"B5", L, B, 0, false, true},  {"C5", L, B, 0, false, false},
    {"D1", C, C, 90, false, true}, {"F1", L, C, 0, false, false},
};

// Shared by VN, VF and VDZ, whose captions differ but whose five columns are formatted alike, so a
// change here alters the expectation for three kinds.
const QList<CellFormat> kFileListFormats{
    {"A1", C, C, 90, false, false}, {"B1", C, C, 0, false, true},  {"B5", L, B, 0, false, true},
    {"C5", L, B, 0, false, false},  {"E1", C, C, 0, false, false},
};

const KindHead kKinds[] = {
    {"SPA",
     BLANK(Blank_SPA),
     1,
     {{"A1", u"Формат"},
      {"B1", u"Зона"},
      {"C1", u"Поз."},
      {"D1", u"Обозначение"},
      {"E1", u"Наименование"},
      {"F1", u"Кол."},
      {"G1", u"Приме-\nчание"},
      {"H1", u"список"},
      {"I1", u"дерево"}},
     {},
     {3, 3, 4, 30, 34, 5, 13.5, 8, 8},
     kA4,
     "H1",
     {{"A1", C, C, 90, false, false}, {"D5", L, B, 0, false, true}, {"G1", C, C, 0, true, true}},
     {{"A1", {11, 9, 12, 12}}, {"B1", {14, 11, 14, 12}}}},
    {"SPB",
     [](clsQuorel& q, const WorksheetPtr& ws, const QString& f, bool i) { q.Blank_SPB(ws, f, i, 3); },
     6,
     {{"A1", u"Формат"},
      {"B1", u"Зона"},
      {"C1", u"Поз."},
      {"D1", u"Обозначение"},
      {"E1", u"Наименование"},
      {"F1", u"Кол. на исполн."},
      {"P1", u"Примечание"},
      {"Q1", u"список"},
      {"R1", u"дерево"},
      {"E8", u"Документация"},
      {"E10", u"Сборочный чертеж"},
      {"D10", u"SPB СБ"}},
     {"A1:A2", "B1:B2", "C1:C2", "D1:D2", "E1:E2", "F1:I1", "J1:O1", "P1:P2"},
     {3, 3, 4, 30, 32, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 15, 8, 8},
     {20, 23, 15, 15, 15, 57, 26},
     "Q1",
     {{"C1", L, C, 90, false, true}, {"F1", xlRight, C, 0, false, false}},
     {{"A1", {11, 9, 12, 12}}, {"C5", kBody}}},
    {"PE_Zona",
     [](clsQuorel& q, const WorksheetPtr& ws, const QString& f, bool i) { q.Blank_PE(ws, true, f, i); },
     1,
     {{"A1", u"Зона"},
      {"B1", u"Поз.\nобозна-\nчение"},
      {"C1", u"Наименование"},
      {"D1", u"Кол."},
      {"E1", u"Примечание"},
      {"F1", u"список"}},
     {},
     {3, 11, 59, 5, 14.7, 8},
     kA4,
     "F1",
     {{"A1", C, C, 90, false, false},
      {"B1", C, C, 0, true, true},
      {"B5", L, B, 0, false, true},
      {"C5", L, B, 0, false, false},
      {"E5", L, B, 0, false, true},
      {"F1", L, C, 0, false, false}},
     {{"A1", {14, 11, 14, 12}}, {"B1", {11, 11, 13, 12}}, {"C1", kSheetA4}, {"C5", kSheetA4}}},
    {"PE_NoZona",
     [](clsQuorel& q, const WorksheetPtr& ws, const QString& f, bool i) { q.Blank_PE(ws, false, f, i); },
     1,
     {{"A1", u"Поз.\nобозна-\nчение"},
      {"B1", u"Наименование"},
      {"C1", u"Кол."},
      {"D1", u"Примечание"},
      {"E1", u"список"}},
     {},
     {11, 59, 5, 14.7, 8},
     kA4,
     "E1",
     {{"A1", C, C, 0, true, true}, {"B5", L, B, 0, false, false}, {"D5", L, B, 0, false, true}},
     {{"A1", {11, 11, 13, 12}}, {"B1", kSheetA4}}},
    {"VSA",
     BLANK(Blank_VSA),
     2,
     VsaVeldCaptions(u"Обозначение"),
     {"A1:A2", "B1:B2", "C1:C2", "D1:E1", "F1:F2", "G1:G2", "H1:H2"},
     {3, 38.4, 68.26, 35.79, 4.5, 6, 42.2, 8},
     kA3,
     "H1",
     kVsaVeldFormats,
     kVsaVeldSizes},
    {"VPA",
     BLANK(Blank_VPA),
     2,
     {{"A1", u"№ строки"},
      {"B1", u"Наименование"},
      {"C1", u"Код продукции"},
      {"D1", u"Обозначение\nдокумента\nна поставку"},
      {"E1", u"Поставщик"},
      {"F1", u"Куда входит\n(обозначение)"},
      {"G1", u"Количество"},
      {"G2", u"на из-\nделие"},
      {"H2", u"в ком-\nплекты"},
      {"I2", u"на ре-\nгулир."},
      {"J2", u"всего"},
      {"K1", u"Приме-\nчание"},
      {"L1", u"список"}},
     {"A1:A2", "B1:B2", "C1:C2", "D1:D2", "E1:E2", "F1:F2", "G1:J1", "K1:K2", "L1:L2"},
     {3, 38, 19.5, 32.25, 26.7, 35.5, 7.75, 7.75, 7.75, 7.75, 12, 8},
     kA3,
     "L1",
     {{"A1", C, C, 90, false, true},
      {"A5", L, B, 0, false, true},
      {"B5", L, B, 0, false, false},
      {"G1", C, C, 0, false, false},
      {"G2", C, C, 0, false, false},
      {"G5", L, B, 0, false, false},
      {"L1", L, C, 0, false, false}},
     {{"A1", {11, 12, 13, 12}}, {"A5", kBody}, {"B5", kSheetA3}, {"G2", {11, 11, 13, 12}}, {"G1", kSheetA4}}},
    {"VI",
     BLANK(Blank_VI),
     2,
     {{"A1", u"№ строки"},
      {"B1", u"Наименование"},
      {"C1", u"Обозначение\nдокумента\nна поставку"},
      {"D1", u"Организация,\nвыдавшая\nразрешение"},
      {"E1", u"№ прото-\nкола раз-\nрешения\nи дата"},
      {"F1", u"Куда входит\n(обозначение)"},
      {"G1", u"Приме-\nчание"},
      {"H1", u"список"}},
     {"A1:A2", "B1:B2", "C1:C2", "D1:D2", "E1:E2", "F1:F2", "G1:G2", "H1:H2"},
     {3, 48.2, 38, 38, 19.8, 37.2, 17.2, 8},
     kA3,
     "H1",
     {{"A1", C, C, 90, false, false},
      {"A5", C, C, 0, false, false},
      {"E5", C, B, 0, false, false},
      {"B5", L, B, 0, false, false},
      {"H1", L, C, 0, false, false},
      {"K2", L, C, 0, false, false}},
     {{"A1", {11, 12, 13, 12}}, {"A5", kBody}, {"E1", kSheetA4}, {"E5", kSheetA3}}},
    {"VELD",
     BLANK(Blank_VELD),
     2,
     VsaVeldCaptions(u"\u004Fбозначение"),
     {"A1:A2", "B1:B2", "C1:C2", "D1:E1", "F1:F2", "G1:G2", "H1:H2"},
     {3, 38.4, 68.26, 35.79, 4.5, 6, 42.2, 8},
     kA3,
     "H1",
     kVsaVeldFormats,
     kVsaVeldSizes},
    {"VN",
     BLANK(Blank_VN),
     1,
     {{"A1", u"№ строки"},
      {"B1", u"Обозначение, имя файла,\nразмер файла (байт), контрольная сумма"},
      {"C1", u"Наименование"},
      {"D1", u"Примечание"},
      {"E1", u"список"}},
     {},
     {3, 41, 34, 14.7, 8},
     kA4,
     "E1",
     kFileListFormats,
     {{"A1", {8, 8, 10, 12}}, {"A5", kBody}, {"B1", {12, 11, 14, 12}}, {"C1", kSheetA4}}},
    {"TB",
     BLANK(Blank_TB),
     1,
     {{"A1", u"Проводник"},
      {"B1", u"Поз."},
      {"C1", u"Откуда идет"},
      {"D1", u"Куда поступает"},
      {"E1", u"Длина, см"},
      {"F1", u"Примечание"},
      {"G1", u"список"}},
     {},
     {11.29, 8.29, 24, 24, 10, 14.57, 8},
     kA4,
     "G1",
     {{"A1", C, C, 0, false, true},
      {"C1", C, C, 0, false, false},
      {"C5", L, B, 0, false, false},
      {"D5", L, B, 0, false, true},
      {"G1", C, C, 0, false, false}},
     {{"A1", kBody}, {"B1", kSheetA4}, {"A5", kSheetA4}}},
    {"VE",
     BLANK(Blank_VE),
     1,
     {{"A1", u"Обозначение документа"},
      {"B1", u"Наименование документа"},
      {"C1", u"Кол.\nэкз.,\nшт."},
      {"D1", u"№\nэкз."},
      {"E1", u"Место\nнахождения"},
      {"F1", u"список"}},
     {},
     {33, 35, 5, 5, 15, 8},
     kA4,
     "F1",
     {{"A1", C, C, 0, false, false},
      {"A8", L, B, 0, false, false},
      {"B1", C, C, 0, false, true},
      {"C5", L, B, 0, false, false},
      {"D1", C, C, 0, false, true},
      {"F1", C, C, 0, false, false}},
     {{"A1", kSheetA4}, {"C1", {11, 11, 13, 12}}, {"D1", kBody}, {"E1", kSheetA4}}},
    {"VF",
     BLANK(Blank_VF),
     1,
     {{"A1", u"№ строки"}, {"B1", u"Имя файла"}, {"C1", u"Программа"}, {"D1", u"Примечание"}, {"E1", u"список"}},
     {},
     {3, 41, 34, 14.7, 8},
     kA4,
     "E1",
     kFileListFormats,
     {{"A1", {8, 8, 8, 8}}, {"A5", kBody}}},
    {"VDZ",
     BLANK(Blank_VDZ),
     1,
     {{"A1", u"№ строки"},
      {"B1", u"Изделие\n(обозначение)"},
      {"C1", u"Допустимая замена\n(обозначение)"},
      {"D1", u"Примечание"},
      {"E1", u"список"}},
     {},
     {3, 38, 37, 14.7, 8},
     kA4,
     "E1",
     kFileListFormats,
     {{"A1", {8, 8, 8, 8}}, {"B1", kSheetA4}}},
    {"UD",
     BLANK(Blank_UD),
     1,
     {{"A1", u"Обозначение"},
      {"B1", u"Разработал"},
      {"C1", u"Изготовил"},
      {"D1", u"Согласовал"},
      {"E1", u"Утвердил"},
      {"F1", u"список"}},
     {},
     {30, 14, 16, 14, 16, 8},
     kA4,
     "F1",
     {{"A1", C, C, 0, false, false}, {"E1", C, C, 0, false, true}, {"F1", C, C, 0, false, false}},
     {{"A1", kSheetA4}, {"A5", kSheetA4}, {"B1", kBody}, {"C1", {11, 12, 14, 12}}, {"E1", kBody}}},
    {"OD",
     BLANK(Blank_OD),
     1,
     MainSetCaptions(u"№\nстроки"),
     {},
     {3, 3, 32, 34, 5, 15.5, 8},
     kA4,
     "G1",
     kMainSetFormats,
     kMainSetSizes},
    {"VK",
     BLANK(Blank_VK),
     1,
     MainSetCaptions(u"№\n\u0063троки"),
     {},
     {3, 3, 32, 34, 5, 15.5, 8},
     kA4,
     "G1",
     kMainSetFormats,
     kMainSetSizes},
    {"VD",
     BLANK(Blank_VD),
     1,
     {{"A1", u"№\nстроки"}, {"B1", u"Обозначение"}, {"C1", u"Наименование"}, {"D1", u"список"}},
     {},
     {3, 35, 54.5, 8},
     kA4,
     "D1",
     {{"A1", C, C, 90, true, true},
      {"B1", C, C, 0, false, true},
      {"C5", L, B, 0, false, false},
      {"D1", L, C, 0, false, false}},
     {{"A1", {10, 8, 12, 12}}, {"B1", kSheetA4}}},
    {"CHU",
     BLANK(Blank_CHU),
     1,
     ItemTableCaptions(u"Поз."),
     {},
     {6, 35, 32, 5, 15.5, 8},
     kA4,
     "F1",
     kItemTableFormats,
     {{"A1", kSheetA4}}},
    {"CHU1",
     BLANK(Blank_CHU1),
     1,
     ItemTableCaptions(u"П\u006Fз."),
     {},
     {6, 35, 32, 5, 15.5, 8},
     kA4,
     "F1",
     kItemTableFormats,
     {{"A1", kSheetA4}}},
    {"VM",
     BLANK(Blank_VM),
     2,
     {{"A1", u"Позиция"},
      {"B1", u"Наименование и техническая характеристика"},
      {"C1", u"Тип, марка,\nобозначение документа,\nопросного листа"},
      {"D1", u"Код оборудо-\nвания, изделия,\nматериала"},
      {"E1", u"Завод-\nизготовитель"},
      {"F1", u"Единица\nизмере-\nния"},
      {"G1", u"Коли-\nчество"},
      {"H1", u"Масса\nединицы,\nкг"},
      {"I1", u"Примечания"},
      {"J1", u"список"}},
     {"A1:A2", "B1:B2", "C1:C2", "D1:D2", "E1:E2", "F1:F2", "G1:G2", "H1:H2", "I1:I2", "J1:J2"},
     {10, 65, 28, 20, 20, 16.5, 11.5, 10, 19, 8},
     kA3,
     "J1",
     {{"A1", C, C, 0, false, false},
      {"A5", C, B, 0, false, false},
      {"B1", C, C, 0, false, false},
      {"B5", L, B, 0, false, false},
      {"E5", C, B, 0, false, false},
      {"J1", L, C, 0, false, false}},
     {{"A1", kSheetA4}, {"A5", kSheetA3}, {"H1", {14, 11, 15, 12}}, {"B5", kSheetA3}}},
    {"D27",
     BLANK(Blank_D27),
     2,
     {{"A1", u"Позиция"},
      {"B1", u"Наименование и техническая характеристика оборудования\nи материалов. Завод-изготовитель "
             u"(для импортного оборудования - \nстрана, фирма)"},
      {"C1", u"Тип, марка\nоборудования.\nОбозначение\nдокумента и номер\nопросного листа"},
      {"D1", u"Единица\nизмерения"},
      {"D2", u"Наи-\nмено-\nвание"},
      {"E2", u"Код"},
      {"F1", u"Код\nзавода-\nизготовителя"},
      {"G1", u"Код\nоборудования,\nматериала"},
      {"H1", u"Цена\nединицы\nоборудо-\nвания,\nтыс. рубл."},
      {"I1", u"Коли-\nчество"},
      {"J1", u"Масса\nединицы\nоборудо-\nвания, кг"},
      {"K1", u"список"}},
     {"A1:A2", "B1:B2", "C1:C2", "D1:E1", "F1:F2", "G1:G2", "H1:H2", "I1:I2", "J1:J2", "K1:K2"},
     {10, 75, 26, 5.3, 5.3, 20, 20, 15, 9, 13, 8},
     kA3,
     "K1",
     {{"D1", C, C, 0, false, false},
      {"D2", C, C, 0, false, false},
      {"E2", C, C, 0, false, false},
      {"E5", C, B, 0, false, false},
      {"H5", L, B, 0, false, false},
      {"K1", L, C, 0, false, false}},
     {{"D1", {11, 10, 13, 12}},
      {"D2", {11, 10, 13, 12}},
      {"E2", {11, 10, 13, 12}},
      {"B1", kSheetA4},
      {"B5", kSheetA3}}},
};

class KindHeadTest : public QuorelTest, public testing::WithParamInterface<KindHead> {};

TEST_P(KindHeadTest, AFreshSheetShowsTheHeadOfItsKind)
{
    const KindHead& k = GetParam();
    cfgLanguageSpec = "0";
    const WorksheetPtr ws = AddSheet(k.kind);
    // Makes another sheet the active one, so that the later comparison of app->ActiveSheet() with
    // ws shows that the layout activated its sheet itself.
    sheet->Activate();
    k.blank(quorel, ws, "Calibri", false);
    // Blank_VSA, for one, turns a failing step into a message and does not throw, so an empty log
    // is the sign that the layout ran through. Going on after a failure would just repeat it in
    // many comparisons.
    ASSERT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();

    for (const auto& [cell, caption] : k.captions)
        EXPECT_EQ(CodePoints(ws->RangeAt(cell).Value().ToString()), CodePoints(QString::fromUtf16(caption))) << cell;
    QStringList merges;
    for (const CellRange& m : ws->Merges())
        merges.append(AddressText(m, false));
    // The order in which the sheet keeps its merges is not part of the expectation, so both lists
    // are sorted as text. An empty list in the entry is a claim too: no cells may be merged.
    merges.sort();
    QStringList expectedMerges = k.merges;
    expectedMerges.sort();
    EXPECT_EQ(merges, expectedMerges);
    // Columns count from 1 and the list from 0: for SPA, column D is c = 4 and reads widths[3],
    // which is 30. Columns past the end of the list are not compared.
    for (int c = 1; c <= k.widths.size(); ++c)
        EXPECT_EQ(ws->ColumnWidth(c), k.widths[c - 1]) << ColumnLetters(c).toStdString();
    // The table gives plain points, and the sheet is expected to return them as RowHeightOnScreen
    // converts them, so the expected value takes the same conversion first.
    for (int r = 1; r <= k.heights.size(); ++r)
        EXPECT_EQ(ws->RowHeight(r), Geometry::RowHeightOnScreen(k.heights[r - 1])) << "row " << r;

    // Stays false when no link is anchored at the cell. If several were, the last in the list
    // would decide, because each match overwrites the flag.
    bool bLinked = false;
    // Corners are compared, not whole areas, so a link whose anchor spans the merged H1:H2 still
    // counts for H1.
    for (const Hyperlink& h : ws->Hyperlinks())
        if (h.anchor.TopLeft() == ws->RangeAt(k.link).Area().TopLeft())
            bLinked = h.subAddress == u"'список'!A1" && h.textToDisplay == u"список";
    EXPECT_TRUE(bLinked) << k.link;

    // A listed cell may lie outside the table: VI names K2 although its columns end at H, and so
    // fixes the alignment to the right of it.
    for (const CellFormat& f : k.formats) {
        SCOPED_TRACE(f.cell);
        Range r = ws->RangeAt(f.cell);
        EXPECT_EQ(r.HorizontalAlignment(), f.horizontal);
        EXPECT_EQ(r.VerticalAlignment(), f.vertical);
        EXPECT_EQ(r.Orientation(), f.orientation);
        EXPECT_EQ(r.WrapText(), f.wrap);
        EXPECT_EQ(r.ShrinkToFit(), f.shrink);
        EXPECT_EQ(r.NumberFormat(), "General");
    }

    // Just the number of frozen rows depends on the kind. The other view settings are the same for
    // each entry, with zero values hidden.
    const WindowView& view = ws->View();
    EXPECT_EQ(view.FrozenRows(), k.frozen);
    EXPECT_EQ(view.FrozenColumns(), 0);
    EXPECT_EQ(view.Zoom(), 100);
    EXPECT_TRUE(view.DisplayGridlines());
    EXPECT_FALSE(view.DisplayZeros());
    EXPECT_EQ(app->ActiveSheet(), ws);
    EXPECT_EQ(quorel.CurSheet(), ws);

    // Index 0 is the Calibri layout made above. For the other fonts the sheet is laid out again
    // over its old content, so the loop also shows that a repeated layout replaces the sizes of
    // the font before. A1 of VPA goes through 11, 12, 13 and 12.
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(kFonts[i].toStdString());
        if (i > 0)
            k.blank(quorel, ws, kFonts[i], false);
        for (const CellSizes& s : k.sizes)
            EXPECT_EQ(ws->RangeAt(s.cell).Font().Size(), s.sizes[i]) << s.cell;
    }
}

// Gives names such as EveryKind/KindHeadTest.AFreshSheetShowsTheHeadOfItsKind/VSA, so a single
// kind can be run with a test filter.
INSTANTIATE_TEST_SUITE_P(EveryKind, KindHeadTest, testing::ValuesIn(kKinds),
                         [](const testing::TestParamInfo<KindHead>& info) { return std::string(info.param.kind); });

} // namespace

namespace {

// The switches and the view a user may have left off.
void SwitchOff(Application& a, WindowView& view)
{
    // Each value is the opposite of what the tests expect afterwards. That is why zeros are
    // switched on while the rest goes off: a layout has to leave them hidden.
    a.SetCalculation(xlCalculationManual);
    a.SetDisplayStatusBar(false);
    a.SetScreenUpdating(false);
    view.SetDisplayGridlines(false);
    view.SetDisplayZeros(true);
}

void ExpectSwitchesOn(const Application& a)
{
    EXPECT_EQ(a.Calculation(), xlCalculationAutomatic);
    EXPECT_TRUE(a.DisplayStatusBar());
    EXPECT_TRUE(a.ScreenUpdating());
}

TEST_F(QuorelTest, ACodeWithoutALayoutLeavesABlankSheetWithNothingFrozen)
{
    // The sheet is spoiled anew in each round because the call before has emptied it. Without a
    // layout, DocumentBlank still has to wipe the cells, undo the frozen rows and put the switches
    // back.
    for (const qint32 nSod : {0, 2, 9, 14, 16, 18, 48, 49}) {
        SCOPED_TRACE(nSod);
        R("C3").SetValue("x");
        SwitchOff(*app, sheet->View());
        sheet->View().SetSplitRow(3);
        sheet->View().SetFreezePanes(true);
        quorel.DocumentBlank(sheet, nSod, "Arial", false, 10);
        // An empty sheet reports the single cell A1 as its used area, so the value of A1 is
        // checked as well to tell it from a sheet with one entry.
        EXPECT_EQ(sheet->UsedArea(), (CellRange{1, 1, 1, 1}));
        EXPECT_EQ(R("A1").Value(), Value());
        EXPECT_TRUE(sheet->Hyperlinks().isEmpty());
        EXPECT_EQ(sheet->View().SplitRow(), 0);
        EXPECT_EQ(sheet->View().SplitColumn(), 0);
        EXPECT_TRUE(sheet->View().DisplayGridlines());
        EXPECT_FALSE(sheet->View().DisplayZeros());
        ExpectSwitchesOn(*app);
    }
    EXPECT_TRUE(messages.messages.isEmpty());
}

// A failing step of Blank_VSA ends as a message and the work done before it stays. The closing
// steps must still run: two rows are frozen and the switches come back on.
TEST_F(QuorelTest, ALayoutFailureIsReportedAndTheHeadRowsAreStillFrozen)
{
    SwitchOff(*app, sheet->View());
    FailureInjector::Arm("Hyperlinks.Add");
    quorel.Blank_VSA(sheet, "Calibri", false);
    ASSERT_EQ(messages.messages.size(), 1);
    // The prompt joins the name of the failing step, a colon and the error text, so it tells which
    // part of the layout broke off.
    EXPECT_EQ(messages.messages[0].prompt, "ColumnsWidthAndHead_VSA_VELD: Injected failure: Hyperlinks.Add");
    EXPECT_EQ(messages.messages[0].caption, " Quorel");
    EXPECT_EQ(messages.messages[0].style, vbExclamation + vbOKOnly);
    EXPECT_EQ(R("G1").Value(), Value("Примечание")) << "the steps before the link stay";
    // The caption of the link cell is not written ahead of the link, so H1 is still empty when
    // adding the link fails.
    EXPECT_EQ(R("H1").Value(), Value());
    EXPECT_EQ(sheet->View().FrozenRows(), 2);
    ExpectSwitchesOn(*app);
}

// Unlike Blank_VSA above, DocumentBlank lets the error out as an exception and shows no message,
// which leaves the reporting to its caller. The switches must be restored on that path too, and a
// plain statement at the end of the method would not be reached.
TEST_F(QuorelTest, AFailingStepOfDocumentBlankReachesTheCallerWithTheSwitchesOn)
{
    SwitchOff(*app, sheet->View());
    FailureInjector::Arm("Range.ClearFormats");
    EXPECT_THROW(quorel.DocumentBlank(sheet, 22, "Arial", false, 10), Error);
    ExpectSwitchesOn(*app);
    EXPECT_TRUE(messages.messages.isEmpty());
}

} // namespace
