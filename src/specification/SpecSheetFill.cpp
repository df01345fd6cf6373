/*
 * Writes a specification table into the sheet as one block and then formats the cells in a series
 * of passes. The block write comes first, because the heading and variable-data passes find their
 * cells by searching the sheet for the written texts. The row-by-row passes read the table instead
 * and turn its zero-based row into a sheet row. Formatting steps run inside Skip, so a step that
 * fails costs its own formatting and the pass goes on. Order matters in the note column: it is
 * aligned left as a whole before single marks in it are moved right.
 */
#include "specification/SpecSheetFill.h"

#include <array>
#include <exception>

#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/VbText.h"
#include "platform/workbook/Application.h"
#include "platform/workbook/Constants.h"
#include "specification/SkipStep.h"
#include "specification/SpecExcelOutput.h"
#include "specification/SpecMarks.h"
#include "specification/SpecSheetRows.h"
#include "specification/SpecTableA.h"

using namespace wb;

namespace {

const std::array<QString, 8> kHeadings = {QStringLiteral("Документация"),        QStringLiteral("Комплексы"),
                                          QStringLiteral("Сборочные единицы"),   QStringLiteral("Детали"),
                                          QStringLiteral("Стандартные изделия"), QStringLiteral("Прочие изделия"),
                                          QStringLiteral("Материалы"),           QStringLiteral("Комплекты")};

// Sheet columns (1-based) of the table columns read here.
constexpr int cFormat = 1, cPozi = 3, cOboz = 4, cNaim = 5, cKoli = 6;
// A run of this many empty rows ends the data.
constexpr int kEmptyRowsEnd = 21;

using Spec::Skip;

// Compares the whole text, case included, so a component name that merely contains a heading word
// is not taken for a heading.
bool IsHeading(const QString& s)
{
    return std::find(kHeadings.begin(), kHeadings.end(), s) != kHeadings.end();
}

// The text searched for itself: the search's wildcards quoted.
QString Literal(QString s)
{
    // The tilde has to be doubled first: done last, it would also double the tildes put in front
    // of * and ?. "a*b~" becomes "a~*b~~"; in the other order "*" would end as "~~*", a literal
    // tilde followed by a live wildcard.
    return s.replace(u'~', QStringLiteral("~~"))
        .replace(u'*', QStringLiteral("~*"))
        .replace(u'?', QStringLiteral("~?"));
}

// A search without a hit gives a range that answers IsNothing, which the callers test before they
// use it.
Range FindIn(const Range& where, const QString& sText, int nLookAt)
{
    return where.Find(Literal(sText), FindOptions{{}, xlValues, nLookAt});
}

void CenterUnderline(Range c)
{
    c.SetHorizontalAlignment(xlCenter);
    c.Font().SetUnderline(xlUnderlineStyleSingle);
}

// Counts the rows whose tested cells are all empty; true once the run ends the data.
class EmptyRun {
public:
    // To be called once per row, in row order: an empty row lengthens the run, any other sets it
    // back to 0. Twenty empty rows running still give false, the 21st gives true.
    bool End(bool bEmpty)
    {
        n = bEmpty ? n + 1 : 0;
        return n >= kEmptyRowsEnd;
    }

private:
    int n = 0;
};

// Keeps references to the table and the worksheet, so both must outlive it. The passes expect the
// table's texts to be in the sheet already.
class Filler {
public:
    Filler(const SpecTable& t, Worksheet& ws) : t(t), ws(ws), cPrim(int(t.NoteColumn()) + 1) {}

    void Headings();
    void VariableData();
    void NoteColumn();
    void NotesAndZeros();
    void ItemSizes();
    void NotesBlock();
    void ExecutionsAndGroups();

private:
    const QString& T(qsizetype r, qsizetype c) const { return t.At(r, c); }
    bool NaimPrimEmpty(qsizetype r) const { return T(r, 4).isEmpty() && T(r, t.NoteColumn()).isEmpty(); }
    // Mixes two bases: r is the table's zero-based row, c a sheet column that already counts from
    // 1. Table row 0 is sheet row 1.
    Range Cell(qsizetype r, int c) { return ws.Cells(int(r) + 1, c); }
    void GroupOfExecutions(qsizetype& r);
    // Centres and underlines every name cell that holds one of the texts whole.
    void CenterUnderlineNames(QStringList texts);

    const SpecTable& t;
    Worksheet& ws;
    // The sheet column of the note: a note in table column 6 stands in sheet column 7.
    const int cPrim;
};

void Filler::CenterUnderlineNames(QStringList texts)
{
    for (QString& s : texts)
        s = Literal(s);
    texts.removeDuplicates();
    // Declared outside the guarded step, so that after a failed search the list is empty and the
    // loop below has nothing to do.
    QList<QList<Range>> found;
    Skip([&] { found = ws.Columns(cNaim).FindAll(texts, FindOptions{{}, xlValues, xlWhole}); });
    for (const QList<Range>& cells : found)
        Skip([&] {
            for (const Range& c : cells)
                CenterUnderline(c);
        });
}

void Filler::Headings()
{
    CenterUnderlineNames(QStringList(kHeadings.begin(), kHeadings.end()));
}

void Filler::VariableData()
{
    // N is the index of the last execution. With a single execution (N = 0) or none there is
    // nothing variable to head.
    const qsizetype N = arrVar.RowCount() - 1;
    if (!t.IsTableA() || N <= 0)
        return;
    Skip([&] {
        const Range c = FindIn(ws.Columns(cNaim), QStringLiteral("для исполнений"), xlWhole);
        if (c.IsNothing())
            return;
        // Spans the designation cell and the name cell. Both are emptied before the merge, since a
        // merged area keeps one value, and the full heading is written once they are one cell.
        Range both = ws.RangeBetween(c.Offset(0, -1), c);
        both.SetValue(Value());
        both.Merge();
        CenterUnderline(both);
        both.SetValue(QStringLiteral("Переменные данные для исполнений"));
    });
    if (bVarData) {
        // Executions may share a litera or a code: each block's rows are formatted, not the first found.
        QStringList texts;
        for (qsizetype k = 0; k <= N; ++k)
            texts << QStringLiteral("Лит. \"") + SpecTableA::LiteLast(arrVar(VarLite, k)) + u'"' << arrVar(VarCode, k)
                  << Commun::ObozWithIsp(arrVar(VarBase, k), arrVar(VarIsp, k));
        CenterUnderlineNames(texts);
        return;
    }
    Skip([&] {
        const Range d = FindIn(ws.Columns(cOboz), QStringLiteral("Различия исполнений"), xlPart);
        if (d.IsNothing())
            return;
        // Here r is a sheet row, so the bound includes the last table row. The first empty
        // designation cell, as read from the sheet, ends the list.
        for (int r = d.Row(); r <= t.RowCount() && !ws.Cells(r, cOboz).Value().ToString().isEmpty(); ++r) {
            Range de = ws.Cells(r, cOboz).Resize(1, 2);
            de.SetHorizontalAlignment(xlLeft);
            de.Merge();
        }
    });
}

void Filler::NoteColumn()
{
    Skip([&] {
        const int nRows = ws.UsedRange().RowsCount();
        // The whole used height goes left and row 1, the column's heading, is then centred again;
        // the other way round the heading would end up at the left.
        ws.Cells(1, cPrim).Resize(nRows, 1).SetHorizontalAlignment(xlLeft);
        ws.Cells(1, cPrim).SetHorizontalAlignment(xlCenter);
    });
}

void Filler::NotesAndZeros()
{
    EmptyRun run;
    for (qsizetype r = 1; r < t.RowCount(); ++r) {
        if (run.End(NaimPrimEmpty(r)))
            break;
        const QString& sPrim = T(r, t.NoteColumn());
        if (!sPrim.isEmpty())
            Skip([&] {
                if (Spec::IsMarkSymbol(sPrim)) {
                    Cell(r, cPrim).SetHorizontalAlignment(xlRight);
                } else if (Text::Like(sPrim, QStringLiteral("*м[23]*"))) {
                    // InStr counts from 1 and gives 0 for no hit, so p is the place of "м" and p +
                    // 1 that of the digit to raise. In "5 м2" p is 3 and character 4 becomes the
                    // superscript. "м2" is looked for before "м3", and one occurrence is raised.
                    qsizetype p = Text::InStr(sPrim, QStringLiteral("м2"));
                    if (p == 0)
                        p = Text::InStr(sPrim, QStringLiteral("м3"));
                    Cell(r, cPrim).CharactersFont(int(p) + 1, 1).SetSuperscript(true);
                }
            });
        // The block write put the quantity in as the text "0"; here the cell gets the number 0 and
        // a format that displays it.
        if (T(r, SpecCol::KoliA) == u"0")
            Skip([&] {
                Range c = Cell(r, cKoli);
                c.SetNumberFormat(QStringLiteral("0"));
                c.SetValue(0);
            });
    }
}

void Filler::ItemSizes()
{
    const QString sFont = cfgExcelFontName;
    EmptyRun run;
    for (qsizetype r = 1; r < t.RowCount(); ++r) {
        const QString sPozi = T(r, SpecCol::Pozi).trimmed();
        // The item counts as content here, so a row that holds nothing but an item number does not
        // lengthen the empty run.
        if (run.End(sPozi.isEmpty() && NaimPrimEmpty(r)))
            break;
        if (sPozi.isEmpty())
            continue;
        Skip([&] {
            Range c = Cell(r, cPozi);
            c.SetValue(c.Value().ToString().trimmed());
            // Items of three or more characters get a font two points smaller: in Arial "12" is
            // set at 12 and "123" at 10. With a font not named below the size stays as it is.
            const bool bLong = sPozi.size() > 2;
            if (sFont == u"Arial")
                c.Font().SetSize(bLong ? 10 : 12);
            else if (sFont == u"Calibri" || sFont == u"GOST type A")
                c.Font().SetSize(bLong ? 12 : 14);
        });
    }
}

void Filler::NotesBlock()
{
    EmptyRun run;
    for (qsizetype r = 1; r < t.RowCount(); ++r) {
        if (run.End(T(r, SpecCol::Oboz).isEmpty() && NaimPrimEmpty(r)))
            return;
        // Just the first notes heading counts. From it downwards designation and name are merged
        // row by row, so each line keeps its own cell, until a row without a designation.
        if (!Spec::IsNotesHeading(T(r, SpecCol::Oboz)))
            continue;
        for (; r < t.RowCount() && !T(r, SpecCol::Oboz).isEmpty(); ++r)
            Skip([&] { Cell(r, cOboz).Resize(1, 2).Merge(); });
        return;
    }
}

// Rows of one base designation from row r on: their format cells white and,
// unless a section heading lies between them and the designation above,
// their base too, so that only the execution suffix shows. The first row
// of a group keeps its full designation. r ends on the row that stopped the group.
void Filler::GroupOfExecutions(qsizetype& r)
{
    const QString sBase = Commun::ObozSplit(T(r, SpecCol::Oboz));
    bool bHeading = false;
    qsizetype k = r - 1;
    // Climbs over the rows without a designation to the nearest one above, noting on the way
    // whether a section heading was passed.
    for (; k >= 0 && T(k, SpecCol::Oboz).isEmpty(); --k)
        bHeading = bHeading || IsHeading(T(k, SpecCol::Naim));
    // With the same base above, row r already repeats it and is whitened too; otherwise r opens
    // the group and whitening starts one row lower.
    if (k < 0 || Commun::ObozSplit(T(k, SpecCol::Oboz)) != sBase)
        ++r;
    const qsizetype nLast = t.RowCount() - 1;
    while (r <= nLast && Commun::ObozSplit(T(r, SpecCol::Oboz)) == sBase) {
        Skip([&] { Cell(r, cFormat).Font().SetColorIndex(2); });
        // Characters 1 to the length of the base go white: with a base of 15 characters the
        // visible part starts at character 16. The text itself stays complete in the cell.
        if (!bHeading)
            Skip([&] { Cell(r, cOboz).CharactersFont(1, int(sBase.size())).SetColorIndex(2); });
        for (int n = 0; n < 11 && r < nLast;) {
            ++r;
            ++n;
            if (!T(r, SpecCol::Oboz).isEmpty())
                break;
        }
        if (r == nLast && T(r, SpecCol::Oboz).isEmpty())
            break;
    }
}

void Filler::ExecutionsAndGroups()
{
    EmptyRun run;
    for (qsizetype r = 1; r < t.RowCount(); ++r) {
        const QString& sOboz = T(r, SpecCol::Oboz);
        if (!sOboz.isEmpty()) {
            // A row with a designation is never empty, so the run starts again from 0.
            run.End(false);
            if (Commun::IsObozWithIsp(sOboz))
                GroupOfExecutions(r);
            continue;
        }
        if (run.End(NaimPrimEmpty(r)))
            return;
        // Two neighbouring rows without items that both name a "ГОСТ" are taken as the two lower
        // lines of a group heading, and the row above them as its first line. The middle line sits
        // at the bottom of its cell, underlined, and the last at the top of its own, which draws
        // the two together. r >= 2 keeps the row r - 2 inside the sheet.
        if (r >= 2 && T(r, SpecCol::Pozi).trimmed().isEmpty() && T(r - 1, SpecCol::Pozi).trimmed().isEmpty()
            && T(r, SpecCol::Naim).contains(QStringLiteral("ГОСТ"))
            && T(r - 1, SpecCol::Naim).contains(QStringLiteral("ГОСТ")))
            Skip([&] {
                Cell(r - 2, cNaim).SetHorizontalAlignment(xlCenter);
                Range mid = Cell(r - 1, cNaim);
                mid.SetHorizontalAlignment(xlCenter);
                mid.SetVerticalAlignment(xlBottom);
                mid.Font().SetUnderline(xlUnderlineStyleSingle);
                Range low = Cell(r, cNaim);
                low.SetHorizontalAlignment(xlCenter);
                low.SetVerticalAlignment(xlTop);
            });
    }
}

} // namespace

namespace Spec {

// Needs oExcelSheet to be set. Once the block is written the result is true, whatever happens to
// the formatting.
bool FillSheetSpec(const SpecTable& arrSp, QString& sError)
{
    sError.clear();
    if (!oExcelSheet) {
        sError = QStringLiteral("Нет листа спецификации");
        return false;
    }
    Worksheet& ws = *oExcelSheet;
    // Variant A is written without its spare column.
    const int nColumns = int(arrSp.IsTableA() ? SpecCol::PrimA + 1 : arrSp.ColumnCount());
    const int nRows = int(arrSp.RowCount());
    try {
        // A note is text whatever it looks like (the own-design mark "0",
        // "=..."): the quote keeps the sheet from typing it as a number or a formula.
        const int cNote = int(arrSp.NoteColumn());
        // The array counts from 1, the table from 0, hence the shifts below. Empty texts are not
        // copied, so their entries keep the default value.
        ValueArray values(nRows, nColumns);
        for (int r = 0; r < nRows; ++r)
            for (int c = 0; c < nColumns; ++c)
                if (const QString& s = arrSp.At(r, c); !s.isEmpty())
                    values.at(r + 1, c + 1) = Value(c == cNote ? u'\'' + s : s);
        ws.Cells(1, 1).Resize(nRows, nColumns).SetValues(values);
        if (Application* app = ws.Parent() ? ws.Parent()->App() : nullptr)
            app->SetScreenUpdating(true);
    } catch (const std::exception& e) {
        sError = Commun::ErrorReason(e);
        return false;
    }
    Filler fill(arrSp, ws);
    fill.Headings();
    fill.VariableData();
    fill.NoteColumn();
    fill.NotesAndZeros();
    fill.ItemSizes();
    fill.NotesBlock();
    fill.ExecutionsAndGroups();
    return true;
}

} // namespace Spec
