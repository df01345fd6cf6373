// The editing heads of the statements: documents on data media, files,
// permitted substitutes, operating documents, certification sheets, general
// data, the main set and referenced documents. A new sheet also gets a few
// sample cells that start the document.
#include "app/VbText.h"
#include "excel/HeadLayout.h"
#include "excel/clsQuorel.h"

using namespace wb;

namespace {

using enum HeadOp;
using W = HeadWhen;
using Pt = FontSizes;

// The designation of the document on a data medium: its statement's code
// " ВН" becomes " ДН".
Value MediumOboz(const QString& sName)
{
    // The copy is needed because replace changes the string in place. Each " ВН" in the name is
    // replaced, and a name without it comes back as it was.
    return QString(sName).replace(QStringLiteral(" ВН"), QStringLiteral(" ДН"));
}

// The first medium: a printed board by its classification code.
Value MediumName(const QString& sName)
{
    // The class digits must follow the dot directly after four Cyrillic capitals: "АБВГ.758000" is
    // a printed board, "АБВГ.687000" a multilayer one.
    if (Text::Like(sName, QStringLiteral("[А-Я][А-Я][А-Я][А-Я].75*")))
        return QStringLiteral("Плата печатная.");
    if (Text::Like(sName, QStringLiteral("[А-Я][А-Я][А-Я][А-Я].68*")))
        return QStringLiteral("Плата печатная многослойная.");
    // Other codes yield an empty Value rather than a guessed name.
    return {};
}

// The statement's own designation: the name without its bracketed tail.
Value OwnOboz(const QString& sName)
{
    // InStr counts from 1 and gives 0 when there is no bracket. In "AB.1 (2)" the bracket is at 6,
    // so the first 5 characters are taken and trimmed to "AB.1". A name that begins with the
    // bracket leaves nothing and yields an empty Value.
    const qsizetype n = Text::InStr(sName, QStringLiteral("("));
    const QString s = n > 0 ? Text::Trim(Text::Left(sName, n - 1)) : sName;
    return s.isEmpty() ? Value() : Value(s);
}

// The designation of the document a certification sheet certifies.
Value CertifiedOboz(const QString& sName)
{
    // Takes the mark out wherever it stands: "X-УД" becomes "X", and a name that is nothing but
    // the mark yields an empty Value.
    const QString s = QString(sName).remove(QStringLiteral("-УД"));
    return s.isEmpty() ? Value() : Value(s);
}

// Column A is cleared before its caption is written, or the caption would be lost. On a new sheet
// row 3 receives the medium's designation and name, with the kind of medium below in C4.
const HeadLayout& LayoutVN()
{
    // One layout serves every sheet, so cells that depend on the sheet's name hold a function such
    // as MediumOboz instead of a finished text.
    static const HeadLayout layout{
        QStringLiteral("ColumnsWidthAndHead_VN"),
        false,
        {
            {Clear, "A:A"},
            {Width, "A:A", 3},
            {NumberFormat, "A:A", u"General"},
            {Size, "A:A", Pt{12, 12, 14, 12}},
            {Rotate, "A1"},
            {Head, "A1", {u"№ строки", Pt{8, 8, 10, 12}}},
            {Width, "B:B", 41},
            {Shrink, "B:B", true},
            {Head, "B1", {u"Обозначение, имя файла,\nразмер файла (байт), контрольная сумма", Pt{12, 11, 14, 12}}},
            {FromName, "B3", &MediumOboz, W::NewSheet},
            {Width, "C:C", 34},
            {Shrink, "C:C", false},
            {Horizontal, "C:C", xlLeft, W::NewSheet},
            {Head, "C1", u"Наименование"},
            {FromName, "C3", &MediumName, W::NewSheet},
            {Caption, "C4", u"Носитель данных", W::NewSheet},
            {Width, "D:D", 14.7},
            {Shrink, "D:D", true},
            {Head, "D1", u"Примечание"},
            {Link, "E1", u"список"},
            {Centre, "1:1"},
        },
    };
    return layout;
}

// VF and VDZ differ only by the widths and captions of B and C.
HeadLayout LayoutFileList(const QString& sProcName, double dWidthB, const char16_t* sCaptionB, double dWidthC,
                          const char16_t* sCaptionC)
{
    // Both callers split 75 between B and C (41 and 34, 38 and 37), so the table keeps its total
    // width of 92.7 with A and D. What is added to one column should be taken from the other. The
    // captions come in as pointers to literals, which stay valid for as long as the callers'
    // static layouts.
    return {
        sProcName,
        false,
        {
            {Clear, "A:A"},
            {Width, "A:A", 3},
            {NumberFormat, "A:A", u"General"},
            {Size, "A:A", Pt{12, 12, 14, 12}},
            {Rotate, "A1"},
            {Head, "A1", {u"№ строки", Pt{8, 8, 8, 8}}},
            {Width, "B:B", dWidthB},
            {Shrink, "B:B", true},
            {Horizontal, "B:B", xlLeft, W::NewSheet},
            {Head, "B1", sCaptionB},
            {Width, "C:C", dWidthC},
            {Shrink, "C:C", false},
            {Horizontal, "C:C", xlLeft, W::NewSheet},
            {Head, "C1", sCaptionC},
            {Width, "D:D", 14.7},
            {Shrink, "D:D", true},
            {Head, "D1", u"Примечание"},
            {Link, "E1", u"список"},
            {Centre, "1:1"},
        },
    };
}

// The sample of a new sheet is a centred, underlined section caption in B3, then the statement
// itself as the first entry: designation in A5, name over B5 and B6, one copy in C5. The alignment
// of column B has to precede that of B3. The closing step centres row 1 again after the columns
// were aligned left.
const HeadLayout& LayoutVE()
{
    static const HeadLayout layout{
        QStringLiteral("ColumnsWidthAndHead_VE"),
        false,
        {
            {Width, "A:A", 33},
            {Horizontal, "A:A", xlLeft, W::NewSheet},
            {Head, "A1", {u"Обозначение документа", Pt{14, 12, 16, 12}}},
            {FromName, "A5", &OwnOboz, W::NewSheet},
            {Width, "B:B", 35},
            {Shrink, "B:B", true},
            {Horizontal, "B:B", xlLeft, W::NewSheet},
            {Head, "B1", {u"Наименование документа", Pt{14, 12, 16, 12}}},
            {Horizontal, "B3", xlCenter, W::NewSheet},
            {Caption, "B3", u"Документация общая", W::NewSheet},
            {Underline, "B3", {}, W::NewSheet},
            {Caption, "B5", u"Ведомость эксплуатационных", W::NewSheet},
            {Caption, "B6", u"документов", W::NewSheet},
            {Width, "C:C", 5},
            {NumberFormat, "C:C", u"General"},
            {Shrink, "C:C", false},
            {Head, "C1", {u"Кол.\nэкз.,\nшт.", Pt{11, 11, 13, 12}}},
            {Number, "C5", 1, W::NewSheet},
            {Width, "D:D", 5},
            {Shrink, "D:D", true},
            {Head, "D1", {u"№\nэкз.", Pt{12, 12, 14, 12}}},
            {Width, "E:E", 15},
            {Shrink, "E:E", true},
            {Horizontal, "E:E", xlLeft, W::NewSheet},
            {Head, "E1", {u"Место\nнахождения", Pt{14, 12, 16, 12}}},
            {Link, "F1", u"список"},
            {Centre, "1:1"},
        },
    };
    return layout;
}

// The designation goes into A2, directly under the head. Column A takes its size as a whole, so
// the caption in A1 needs none of its own, unlike the captions of the other columns.
const HeadLayout& LayoutUD()
{
    static const HeadLayout layout{
        QStringLiteral("ColumnsWidthAndHead_UD"),
        false,
        {
            {Width, "A:A", 30},
            {Size, "A:A", Pt{14, 12, 16, 12}},
            {Head, "A1", u"Обозначение"},
            {FromName, "A2", &CertifiedOboz, W::NewSheet},
            {Width, "B:B", 14},
            {Head, "B1", {u"Разработал", Pt{12, 12, 14, 12}}},
            {Width, "C:C", 16},
            {Head, "C1", {u"Изготовил", Pt{11, 12, 14, 12}}},
            {Width, "D:D", 14},
            {Head, "D1", {u"Согласовал", Pt{12, 12, 14, 12}}},
            {Width, "E:E", 16},
            {Shrink, "E:E", true},
            {Head, "E1", {u"Утвердил", Pt{12, 12, 14, 12}}},
            {Link, "F1", u"список"},
            {Centre, "1:1"},
        },
    };
    return layout;
}

// Column A of OD, VK and VD: the line numbers, cleared before the caption.
const QList<HeadStep> kLineNumbers{
    {Clear, "A:A"},
    {Width, "A:A", 3},
    {NumberFormat, "A:A", u"General"},
    {Size, "A:A", Pt{12, 12, 14, 12}},
    {Horizontal, "A:A", xlCenter},
    {Vertical, "A:A", xlBottom},
    {Wrap, "A:A", false},
    {Shrink, "A:A", true},
    {Italic, "A:A"},
    {Size, "A1", Pt{10, 8, 12, 12}},
    {Wrap, "A1", true},
};

// OD and VK differ only by the second line of A1, Cyrillic or Latin c.
HeadLayout LayoutMainSet(const QString& sProcName, const char16_t* sCaptionA)
{
    // Works on a copy, since the shared steps also start the VD layout. They have to stay in
    // front: they clear column A and turn wrapping off for all of it, after which A1 alone is
    // wrapped again for its two-line caption.
    QList<HeadStep> s = kLineNumbers;
    // Column sizes precede those of B1 and E1, and on a new sheet the left alignment of C and D
    // precedes the centring of C1:F1; swapped, the head would take the column's setting. The six
    // captions match the six cells of A1:F1, so a new column needs both lists of ranges and
    // captions extended.
    s += {
        {Width, "B:B", 3},
        {Size, "B:B", Pt{12, 12, 14, 12}},
        {Size, "B1", Pt{11, 9, 12, 12}},
        {Width, "C:C", 32},
        {Shrink, "C:C", true},
        {Width, "D:D", 34},
        {Width, "E:E", 5},
        {Size, "E:E", Pt{12, 12, 14, 12}},
        {Shrink, "E:E", true},
        {Size, "E1", Pt{11, 10, 13, 12}},
        {Width, "F:F", 15.5},
        {Shrink, "F:F", true},
        {Link, "G1", u"список"},
        {Captions, "A1:F1", {sCaptionA, u"Формат", u"Обозначение", u"Наименование", u"Кол.\nлистов", u"Примечание"}},
        {Vertical, "A1:F1", xlCenter},
        {Horizontal, "C:C", xlLeft, W::NewSheet},
        {Horizontal, "D:D", xlLeft, W::NewSheet},
        {Rotate, "A1:B1", {}, W::NewSheet},
        {Rotate, "E1", {}, W::NewSheet},
        {Horizontal, "C1:F1", xlCenter, W::NewSheet},
        {Activate},
    };
    return {sProcName, false, s};
}

// Three columns of 3, 35 and 54.5 make up the same 92.5 as the six of the OD and VK layouts.
const HeadLayout& LayoutVD()
{
    // The function builds the list a single time, because the section steps come from a loop and
    // cannot stand in a plain initialiser.
    static const HeadLayout layout = [] {
        QList<HeadStep> s = kLineNumbers;
        s += {
            {Width, "B:B", 35},
            {Shrink, "B:B", true},
            {Width, "C:C", 54.5},
            {Link, "D1", u"список"},
            {LanguageCaptions, "A1:C1", {u"№\nстроки", u"Обозначение", u"Наименование"}},
            {Vertical, "A1:C1", xlCenter},
            {Horizontal, "B:B", xlLeft, W::NewSheet},
            {Horizontal, "C:C", xlLeft, W::NewSheet},
            {Rotate, "A1", {}, W::NewSheet},
            {Horizontal, "B1:C1", xlCenter, W::NewSheet},
        };
        // The sections of the statement.
        const std::pair<const char*, const char16_t*> sections[] = {
            {"C3", u"Ссылочные документы"},        {"C6", u"Документы предприятий"},  {"C9", u"Отраслевые документы"},
            {"C12", u"Государственные документы"}, {"C16", u"Прилагаемые документы"},
        };
        // Each section adds three steps for a new sheet: centre, write, underline. They follow the
        // left alignment of column C, which would undo the centring. The chosen cells leave room
        // for entries: rows 4 and 5 are free before C6, rows 13 to 15 before C16.
        for (const auto& [cell, caption] : sections)
            s += {{Horizontal, cell, xlCenter, W::NewSheet},
                  {Caption, cell, caption, W::NewSheet},
                  {Underline, cell, {}, W::NewSheet}};
        // Added after the loop so that activating the sheet remains the last step.
        s.append({Activate});
        return HeadLayout{QStringLiteral("ColumnsWidthAndHead_VD"), false, s};
    }();
    return layout;
}

} // namespace

void clsQuorel::ColumnsWidthAndHead_VN(const QString& sFontName, bool bEdit)
{
    // The third argument means a blank sheet, the opposite of bEdit. Passed without the negation,
    // it would run the NewSheet steps on a sheet being edited and write the sample cells over its
    // content.
    RunHeadLayout(LayoutVN(), sFontName, !bEdit);
}

void clsQuorel::ColumnsWidthAndHead_VF(const QString& sFontName, bool bEdit)
{
    // Kept static because LayoutFileList returns a new layout at each call; its arguments are
    // therefore read only the first time and must not depend on the sheet.
    static const HeadLayout layout =
        LayoutFileList(QStringLiteral("ColumnsWidthAndHead_VF"), 41, u"Имя файла", 34, u"Программа");
    RunHeadLayout(layout, sFontName, !bEdit);
}

void clsQuorel::ColumnsWidthAndHead_VDZ(const QString& sFontName, bool bEdit)
{
    static const HeadLayout layout = LayoutFileList(QStringLiteral("ColumnsWidthAndHead_VDZ"), 38,
                                                    u"Изделие\n(обозначение)", 37, u"Допустимая замена\n(обозначение)");
    RunHeadLayout(layout, sFontName, !bEdit);
}

void clsQuorel::ColumnsWidthAndHead_VE(const QString& sFontName, bool bEdit)
{
    RunHeadLayout(LayoutVE(), sFontName, !bEdit);
}

void clsQuorel::ColumnsWidthAndHead_UD(const QString& sFontName, bool bEdit)
{
    RunHeadLayout(LayoutUD(), sFontName, !bEdit);
}

void clsQuorel::ColumnsWidthAndHead_OD(const QString& sFontName, bool bEdit)
{
    // This caption has the Cyrillic letter с in its second line, and the one for VK has the Latin
    // c.
    static const HeadLayout layout = LayoutMainSet(QStringLiteral("ColumnsWidthAndHead_OD"), u"№\nстроки");
    RunHeadLayout(layout, sFontName, !bEdit);
}

void clsQuorel::ColumnsWidthAndHead_VK(const QString& sFontName, bool bEdit)
{
    static const HeadLayout layout = LayoutMainSet(QStringLiteral("ColumnsWidthAndHead_OD_and_VK"), u"№\n\u0063троки");
    RunHeadLayout(layout, sFontName, !bEdit);
}

void clsQuorel::ColumnsWidthAndHead_VD(const QString& sFontName, bool bEdit)
{
    // With bEdit false the five section captions are written as well; with bEdit true the column
    // widths and the head are renewed and the sections stay as they are.
    RunHeadLayout(LayoutVD(), sFontName, !bEdit);
}
