/*
 * Checks the list of executions, from filling its rows to handing them back as a table. Table rows
 * become list rows, with the next free number and index filling the gaps; the list is checked for
 * consistency and for values typed into a row, and GetArrayVar turns it into a table again.
 * Project and assembly path travel in the row's text and tag, the other values in cells reached
 * through SetCell and Cell. The last tests cover a value common to several executions and the
 * captions for the source of names.
 */
#include <gtest/gtest.h>

#include "app/Globals.h"
#include "specification/ExecutionsList.h"
#include "specification/OccuList.h"

using namespace ExecutionsList;

namespace {

// The project becomes the row's text and the path its tag, which is where GetArrayVar takes
// VarProj and VarAssePath from.
ListRow Row(const QString& sProj, const QString& sBase, const QString& sVar, const QString& sCode,
            const QString& sTag = {})
{
    ListRow row;
    row.text = sProj;
    SetCell(row, ColBase, sBase);
    SetCell(row, ColVar, sVar);
    SetCell(row, ColCode, sCode);
    SetCell(row, ColConfig, QString());
    row.tag = sTag;
    return row;
}

// Gives rows that differ in number and index alone, "02" going with "К02". Project and base are
// the same throughout.
QList<ListRow> Numbered(const QStringList& numbers)
{
    QList<ListRow> rows;
    for (const QString& n : numbers)
        rows.append(Row("КР-12", "АБВГ.1", n, "К" + n));
    return rows;
}

} // namespace

TEST(ExecutionsList, NextNumberAndIndexFollowTheHighestNumberAtItsOwnWidth)
{
    // The number keeps its width and grows when it must: "001" leads to "002", "99" to "100". A
    // number with a point gives no successor and is passed over beside "05". The next index
    // repeats the next number and does not continue the rows' own "К02"; for a row with an empty
    // number it stays empty.
    struct Case {
        QStringList numbers;
        QString sNext;
        QString sIndex;
    } const cases[] = {
        {{"01", "02"}, "03", "03"},    {{"99"}, "100", "100"}, {{"001"}, "002", "002"},
        {{"00.01"}, "", ""},           {{}, "", ""},           {{""}, "01", ""},
        {{"05", "00.01"}, "06", "06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.numbers.join(u',').toStdString());
        NextValues next;
        ScanNextValues(Numbered(c.numbers), next);
        EXPECT_EQ(next.sNumber, c.sNext);
        EXPECT_EQ(next.sIndex, c.sIndex);
    }
    // The running values go on from one added execution to the next.
    NextValues next{"00", "Х"};
    // "00.01" gives no new number, so the running "00" stays, while the index "Х" is replaced by
    // that number.
    ScanNextValues(Numbered({"00.01"}), next);
    EXPECT_EQ(next.sNumber, "00");
    EXPECT_EQ(next.sIndex, "00");
}

TEST(ExecutionsList, ARowOfAnExecutionTakesTheDefaultsOnlyWhereItIsEmpty)
{
    // Row 0 has neither number nor index and must take both defaults, "03" and "04". Row 1 has
    // both and must keep them.
    Table2D arr(VarFieldCount, 2);
    arr(VarProj, 0) = "КР-12";
    arr(VarBase, 0) = "АБВГ.301318.001";
    arr(VarLite, 0) = "О1";
    arr(VarSheet, 0) = "Лист1";
    arr(VarAssePath, 0) = "/p/КР-12/АБВГ.301318.001 Кронштейн.SLDASM";
    arr(VarCode, 1) = "КР-12";
    arr(VarIsp, 1) = "01";
    const NextValues next{"03", "04"};

    const ListRow first = RowOfExecution(arr, 0, next);
    EXPECT_EQ(first.text, "КР-12");
    EXPECT_EQ(first.smallIcon, "sbor");
    // The tag holds the full path, while the file name cell shows the part after the last slash.
    EXPECT_EQ(first.tag, arr(VarAssePath, 0));
    // The first column is the row's text, hence one sub item fewer than there are columns.
    EXPECT_EQ(first.subItems.size(), ColumnCount - 1);
    EXPECT_EQ(Cell(first, ColVar), "03");
    EXPECT_EQ(Cell(first, ColCode), "04");
    EXPECT_EQ(Cell(first, ColLite), "О1");
    EXPECT_EQ(Cell(first, ColSheet), "Лист1");
    EXPECT_EQ(Cell(first, ColFileName), "АБВГ.301318.001 Кронштейн.SLDASM");

    const ListRow second = RowOfExecution(arr, 1, next);
    EXPECT_EQ(Cell(second, ColVar), "01");
    EXPECT_EQ(Cell(second, ColCode), "КР-12");
}

TEST(ExecutionsList, ConsistencyOfTheList)
{
    const ListRow a = Row("КР-12", "АБВГ.1", "00", "А");
    const ListRow b = Row("КР-12", "АБВГ.1", "01", "Б");
    // A single row passes even without index and number. From two rows on, project and base must
    // agree, while numbers and indexes must differ and an index must not be empty. Indexes are
    // compared with case, so "a" and "A" are two. An empty list is not consistent.
    struct Case {
        const char* what;
        QList<ListRow> rows;
        bool bConsistent;
    } const cases[] = {
        {"empty", {}, false},
        {"one row without index or number", {Row("", "АБВГ.1", "", "")}, true},
        {"two good rows", {a, b}, true},
        {"same index", {a, Row("КР-12", "АБВГ.1", "01", "А")}, false},
        {"same number", {a, Row("КР-12", "АБВГ.1", "00", "Б")}, false},
        {"two bases", {a, Row("КР-12", "АБВГ.2", "01", "Б")}, false},
        {"two projects", {a, Row("КР-13", "АБВГ.1", "01", "Б")}, false},
        {"an empty index", {a, Row("КР-12", "АБВГ.1", "01", "")}, false},
        {"index differs in case only", {Row("КР-12", "АБВГ.1", "00", "a"), Row("КР-12", "АБВГ.1", "01", "A")}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsConsistent(c.rows), c.bConsistent) << c.what;
}

TEST(ExecutionsList, NumbersAndIndexesAcceptedForTheSelectedRow)
{
    const QList<ListRow> rows{Row("КР-12", "АБВГ.1", "00", "А"), Row("КР-12", "АБВГ.1", "01", "Б"),
                              Row("КР-12", "АБВГ.2", "02", "В")};
    // Row 0 keeps its own "00" but may not take "01", which row 1 has under the same base; "02" is
    // free to it because that row has another base. "1", "0001" and "01a" fail by their form,
    // while "103" and "01.02" pass.
    struct Case {
        const char* number;
        bool bAccepted;
    } const cases[] = {{"1", false}, {"0001", false}, {"01a", false},  {"01", false}, {"00", true},
                       {"03", true}, {"103", true},   {"01.02", true}, {"02", true},  {"", false}};
    for (const Case& c : cases)
        EXPECT_EQ(NumberAccepted(rows, 0, c.number), c.bAccepted) << c.number;
    // With no row selected, -1, even a free number is refused.
    EXPECT_FALSE(NumberAccepted(rows, -1, "05"));

    EXPECT_TRUE(IndexAccepted(rows, 0, "А"));
    // Unlike a number, an index is taken even when its row has another base: "В" belongs to the
    // row of АБВГ.2. The lower-case "в" is free.
    EXPECT_FALSE(IndexAccepted(rows, 0, "В"));
    EXPECT_TRUE(IndexAccepted(rows, 0, "в"));
}

TEST(ExecutionsList, PathsFromTheProjectAndRowsByPath)
{
    // The path is cut at the folder named exactly like the project. "КР-120" merely begins with
    // the name and "кр-12" differs in case, so both give an empty text.
    EXPECT_EQ(PathFromProject("/home/a/РАЗРАБОТКА/КР-12/сб/А.SLDASM", "КР-12"), "...КР-12/сб/А.SLDASM");
    EXPECT_EQ(PathFromProject("/home/a/КР-120/А.SLDASM", "КР-12"), "");
    EXPECT_EQ(PathFromProject("/home/a/кр-12/А.SLDASM", "КР-12"), "");

    const QList<ListRow> rows{Row("П", "Б", "00", "", "/p/A.SLDASM"), Row("П", "Б", "01", "", "/p/B.SLDASM")};
    // Here case is ignored, unlike in the search for the project folder above.
    EXPECT_EQ(RowWithPath(rows, "/P/b.sldasm"), 1);
    EXPECT_EQ(RowWithPath(rows, "/p/C.SLDASM"), -1);
}

TEST(ExecutionsList, TheTableTakesTheRowsInOrderWithoutTheDrawingFields)
{
    // An empty list gives a table without rows, not one row of blanks.
    EXPECT_EQ(GetArrayVar({}).RowCount(), 0);

    QList<ListRow> rows{Row("КР-12", "АБВГ.1", "00", "А", "/p/a.SLDASM"), Row("КР-12", "АБВГ.1", "01", "Б", "/p/b")};
    const int columns[] = {ColPict,        ColLite,  ColMass, ColFileName, ColPartNumber,
                           ColDescription, ColSheet, ColView, ColConfig};
    // Each cell gets its own column number as text, so an expected "c10" under VarSheet shows
    // which column the field was read from and a mix-up of two columns comes to light.
    for (const int c : columns)
        SetCell(rows[1], c, QStringLiteral("c%1").arg(c));
    const Table2D arr = GetArrayVar(rows);
    ASSERT_EQ(arr.RowCount(), 2);
    ASSERT_EQ(arr.FieldCount(), VarFieldCount);
    EXPECT_EQ(arr(VarIsp, 0), "00");
    EXPECT_EQ(arr(VarAssePath, 0), "/p/a.SLDASM");
    // The four drawing fields have no column in the list and are expected empty.
    const std::pair<VarField, const char*> fields[] = {
        {VarSheet, "c10"},     {VarView, "c11"},       {VarPict, "c4"},   {VarProj, "КР-12"}, {VarBase, "АБВГ.1"},
        {VarCode, "Б"},        {VarIsp, "01"},         {VarLite, "c5"},   {VarMass, "c6"},    {VarConfig, "c12"},
        {VarPartNumber, "c8"}, {VarDescription, "c9"}, {VarDrawPath, ""}, {VarDrawOboz, ""},  {VarDrawSize, ""},
        {VarDrawPrim, ""},     {VarAssePath, "/p/b"}};
    for (const auto& [field, value] : fields)
        EXPECT_EQ(arr(field, 1), QString::fromUtf8(value)) << field;
}

TEST(ExecutionsList, TheDocumentTakesTheCommonLiteraAndMass)
{
    // The text for mixed values comes from the caller, "—" for the litera and "См. табл." for the
    // mass. It is also the result for a table without executions, where no value is common.
    struct Case {
        QStringList values;
        const char* sMixed;
        const char* sExpected;
    } const cases[] = {
        {{"О1", "О1"}, "—", "О1"},
        {{"О1", "А"}, "—", "—"},
        {{"О1"}, "—", "О1"},
        {{"2,35", "2,35"}, "См. табл.", "2,35"},
        {{"2,35", "2,4"}, "См. табл.", "См. табл."},
        {{}, "—", "—"},
    };
    for (const Case& c : cases) {
        // Both kinds of values go through VarLite, as the field is just an argument of
        // CommonValue.
        Table2D arr(VarFieldCount, c.values.size());
        for (qsizetype v = 0; v < c.values.size(); ++v)
            arr(VarLite, v) = c.values[v];
        EXPECT_EQ(CommonValue(arr, VarLite, QString::fromUtf8(c.sMixed)), QString::fromUtf8(c.sExpected))
            << c.values.join(u',').toStdString();
    }
}

TEST(ExecutionsList, TheNameColumnSaysWhereNamesComeFrom)
{
    EXPECT_EQ(OccuList::NameColumnCaption("0"), "Наименование из ИМЯ КОМПОНЕНТА");
    EXPECT_EQ(OccuList::NameColumnCaption("1"), "Наименование из \"ПАРАМЕТРЫ СПЕЦИФИКАЦИИ\"");
    EXPECT_EQ(OccuList::NameColumnCaption("2"), "Наименование из \"ОБОЗНАЧЕНИЕ\" \"НАИМЕНОВАНИЕ\"");
    EXPECT_EQ(OccuList::NameSourceCaption(3), "Из свойств файлов \"Обозначение\" и \"Наименование\"");
    // A number past the known sources gives an empty caption.
    EXPECT_EQ(OccuList::NameSourceCaption(4), "");
}
