/*
 * Checks how SpecTableA::ArraySpAFromSpB turns table B, with one quantity column per execution,
 * into table A, with a constant part and a block for each execution that differs. Table B comes
 * either from Build(), out of the records given to Add, or cell by cell from TableBOf. SetIsp must
 * set the executions first, because they decide which quantity columns count. Results are compared
 * as text, a row being "column=text" pairs joined by "|". The conversion also writes back to
 * shared state: bVarData tells whether there is variable data, and renumbering updates the
 * components in arrOccu. Errors arrive in the message sink.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SpecBuildFixture.h"
#include "specification/SpecRenumberA.h"
#include "specification/SpecTableA.h"

namespace {

// A table B of sixteen columns written by hand from row 6 on.
SpecTable TableBOf(std::initializer_list<CellText> cells)
{
    // Each entry is a row, a column and a text. Quantities begin in column 5, one column per
    // execution, and the note is in column 15.
    SpecTable b(16, 6);
    Fill(b, cells);
    return b;
}

const QString kCaptions =
    QString::fromUtf8("0=Формат|1=Зона|2=Поз.|3=Обозначение|4=Наименование|5=Кол.|6=Приме-\nчание");

// "designation=item" of every row of table A with an item.
QStringList Items(const SpecTable& a)
{
    QStringList out;
    // Starts below the captions in row 0. A record without a designation shows up as "=item",
    // which is how standard items and blanks appear in the expected lists.
    for (qsizetype r = 1; r <= a.LastRow(); ++r)
        if (!a(r, SpecCol::Pozi).isEmpty())
            out << a(r, SpecCol::Oboz) + u'=' + a(r, SpecCol::Pozi);
    return out;
}

} // namespace

class TableA : public SpecBuildFixture {};

// Grouped standard items come back whole from the group heading of table B
// and group again.
TEST_F(TableA, OneExecutionIsAllConstant)
{
    Add({{"2", "А.2 Узел"},
         {"3", "А.5 Корпус"},
         {"4", "Винт М4х10 ГОСТ 17473-80", "00", "4"},
         {"4", "Винт М4х12 ГОСТ 17473-80", "00", "2"},
         {"4", "Гайка М4 ГОСТ 5915-70"}});
    // Set to the opposite of what is expected, so that the check below proves that the conversion
    // itself clears the flag.
    bVarData = true;

    const SpecTable a = SpecTableA::ArraySpAFromSpB(Build());

    EXPECT_FALSE(bVarData);
    EXPECT_EQ(a.ColumnCount(), 8);
    // The two screws share the heading "Винты ГОСТ 17473-80" and show just their sizes beneath it,
    // while the single nut keeps its full name. All records have one execution, so there is no
    // block of variable data.
    EXPECT_EQ(Layout(a, 0),
              QStringList({kCaptions, "", "4=Сборочные единицы", "", "0=A4|2=1 |3=А.2|4=Узел|5=1", "", "4=Детали", "",
                           "2=2 |3=А.5|4=Корпус|5=1", "", "4=Стандартные изделия", "", "4=Винты ГОСТ 17473-80",
                           "2=3 |4=М4х10|5=4", "2=4 |4=М4х12|5=2", "", "2=5 |4=Гайка М4 ГОСТ 5915-70|5=1"}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TableA, ListOfExecutionDifferencesWhenNoRecordDiffers)
{
    struct Case {
        QStringList isp;
        bool under;
        QStringList rows; // from row 6, after the record in row 4
    };
    // Two executions are joined with "и". Three or more in an unbroken run become a range from the
    // first to the last, and anything else is listed. In 00, 02, 03 the last two follow each
    // other, but a pair is not enough for a range. In 00, 01, 02, 05 the run comes first and
    // А.1-05 follows it. With cfgRaisUnderHead the text moves to the name column under the heading
    // of the variable data.
    const Case cases[] = {
        {{"00", "01"}, false, Strings({"", "3=Различия исполнений А.1 и", "3=А.1-01 по сборочному чертежу."})},
        {{"00", "01", "02"},
         false,
         Strings({"", "3=Различия исполнений от А.1", "3=до А.1-02 по сборочному чертежу. "})},
        {{"00", "01", "02"},
         true,
         Strings({"3=Переменные данные|4=для исполнений", "", "4=Различия исполнений", "4=от А.1", "4=до А.1-02",
                  "4=по сборочному чертежу."})},
        {{"00", "01", "03"},
         false,
         Strings({"", "3=Различия исполнений А.1,", "3=А.1-01, А.1-03", "3=по сборочному чертежу."})},
        {{"00", "02", "03"},
         false,
         Strings({"", "3=Различия исполнений А.1,", "3=А.1-02, А.1-03", "3=по сборочному чертежу."})},
        {{"00.00", "00.01", "00.02"},
         false,
         Strings({"", "3=Различия исполнений от А.1", "3=до А.1-00.02 по сборочному чертежу. "})},
        {{"00", "01", "03"},
         true,
         Strings({"3=Переменные данные|4=для исполнений", "", "4=Различия исполнений", "4=А.1,", "4=А.1-01,",
                  "4=А.1-03", "4=по сборочному чертежу."})},
        {{"00", "01", "02", "05"},
         true,
         Strings({"3=Переменные данные|4=для исполнений", "", "4=Различия исполнений", "4=от А.1", "4=до А.1-02,",
                  "4=А.1-05", "4=по сборочному чертежу."})},
    };
    // Four quantity columns are filled alike, enough for the longest case, so one table serves
    // two, three and four executions and no record ever differs.
    const SpecTable b = TableBOf({{7, 4, "Детали"},
                                  {9, 2, "1 "},
                                  {9, 3, "А.5"},
                                  {9, 4, "Корпус"},
                                  {9, 5, "1"},
                                  {9, 6, "1"},
                                  {9, 7, "1"},
                                  {9, 8, "1"}});
    for (const Case& c : cases) {
        SetIsp(c.isp, QStringLiteral("А.1"));
        cfgRaisUnderHead = c.under;
        const SpecTable a = SpecTableA::ArraySpAFromSpB(b);
        // The flag stays false even when the heading of the variable data is written, because no
        // record depends on the execution.
        EXPECT_FALSE(bVarData);
        EXPECT_EQ(Cells(a, 4), QString::fromUtf8("2=1 |3=А.5|4=Корпус|5=1"));
        EXPECT_EQ(Layout(a, 5).mid(1), c.rows) << c.isp.join(u' ').toStdString() << c.under;
    }
    EXPECT_TRUE(sink.messages.isEmpty());
}

// Executions 00, 01 and 02; a detail only in 02, a detail and a material of
// quantities «0,5», «0,50», «0,5», blank items with "X", and a note.
TEST_F(TableA, VariableRecordsGoIntoTheBlocksOfTheirExecutions)
{
    SetIsp({"00", "01", "02"}, QStringLiteral("А.1"));
    // A block shows the last litera that is filled in: "О1,А" gives "А" and "О1,," gives "О1". The
    // empty list of execution 02 gives no litera line at all.
    arrVar(VarLite, 0) = QStringLiteral("О1,А");
    arrVar(VarLite, 1) = QStringLiteral("О1,,");
    arrVar(VarLite, 2) = QString();
    cfgVariantSpec = QStringLiteral("1");
    // This is seen at the end of the expected table, where two empty rows stand before the note.
    cfgEmptyRowsSect8 = 2;
    const SpecTable b =
        TableBOf({{7, 4, "Детали"},      {9, 2, "1 "},         {9, 3, "А.5"},
                  {9, 4, "Корпус"},      {9, 7, "2"},          {10, 2, "2 "},
                  {10, 3, "А.6"},        {10, 4, "Крышка"},    {10, 5, "0,5"},
                  {10, 6, "0,50"},       {10, 7, "0,5"},       {12, 4, "Прочие изделия"},
                  {14, 2, "- "},         {14, 4, "Пруток 20"}, {14, 5, "X"},
                  {14, 6, "X"},          {14, 7, "X"},         {14, 15, "X — 2 шт."},
                  {15, 2, "- "},         {15, 4, "Пруток 30"}, {15, 6, "X"},
                  {15, 15, "X — 3 шт."}, {17, 4, "Материалы"}, {19, 2, "4 "},
                  {19, 4, "Лента"},      {19, 5, "0,5"},       {19, 6, "0,50"},
                  {19, 7, "0,5"},        {19, 15, "м"},        {21, 3, "   Примечание — Сборку вести по ОСТ 1"}});

    const SpecTable a = SpecTableA::ArraySpAFromSpB(b);

    EXPECT_TRUE(bVarData);
    // "Пруток 20" has an "X" for all executions, so it is constant and its note loses the leading
    // "X — ". "Пруток 30" is marked for execution 01 alone, goes into that block and keeps the "X"
    // in its note. In neither row does the "X" reach the quantity column.
    EXPECT_EQ(Layout(a, 1), Strings({"",
                                     "4=Прочие изделия",
                                     "",
                                     "2=- |4=Пруток 20|6=2 шт.",
                                     "",
                                     "4=Материалы",
                                     "",
                                     "2=4 |4=Лента|5=0,5|6=м",
                                     "",
                                     "3=Переменные данные|4=для исполнений",
                                     "",
                                     "4=А.1",
                                     "",
                                     "4=Лит. \"А\"",
                                     "",
                                     "4=Детали",
                                     "",
                                     "2=2 |3=А.6|4=Крышка|5=0,5",
                                     "",
                                     "4=А.1-01",
                                     "",
                                     "4=Лит. \"О1\"",
                                     "",
                                     "4=Детали",
                                     "",
                                     "2=2 |3=А.6|4=Крышка|5=0,50",
                                     "",
                                     "4=Прочие изделия",
                                     "",
                                     "2=- |4=Пруток 30|6=X — 3 шт.",
                                     "",
                                     "4=А.1-02",
                                     "",
                                     "4=Детали",
                                     "",
                                     "2=1 |3=А.5|4=Корпус|5=2",
                                     "2=2 |3=А.6|4=Крышка|5=0,5",
                                     "",
                                     "",
                                     "3=   Примечание — Сборку вести по ОСТ 1"}));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TableA, DocumentsAndKitsKeepTheirNameLines)
{
    const SpecTable b = TableBOf({{7, 4, "Документация"},
                                  {9, 0, "A4"},
                                  {9, 3, "АБВГ.301000.001 СБ"},
                                  {9, 4, "Сборочный"},
                                  {9, 5, "X"},
                                  {10, 4, "чертеж"},
                                  {12, 4, "Детали"},
                                  {14, 2, "1 "},
                                  {14, 3, "А.5"},
                                  {14, 4, "Корпус"},
                                  {14, 5, "1"},
                                  {15, 4, "сварной"},
                                  {17, 4, "Комплекты"},
                                  {19, 3, "А.9"},
                                  {19, 4, "Комплект"},
                                  {19, 5, "1"},
                                  {20, 4, "ЗИП"}});

    // The continuation lines of documents and kits stay in rows of their own, while the two lines
    // of the detail are joined into "Корпус сварной". The "X" in the document's quantity column is
    // not taken over.
    EXPECT_EQ(Layout(SpecTableA::ArraySpAFromSpB(b), 1),
              Strings({"", "4=Документация", "", "0=A4|3=АБВГ.301000.001 СБ|4=Сборочный", "4=чертеж", "", "4=Детали",
                       "", "2=1 |3=А.5|4=Корпус сварной|5=1", "", "4=Комплекты", "", "3=А.9|4=Комплект|5=1", "4=ЗИП"}));
}

TEST_F(TableA, ACountedSubstituteLosesItsReplaceLines)
{
    SetIsp({"00", "01"}, QStringLiteral("А.1"));
    cfgVariantSpec = QStringLiteral("1");
    // Both shafts occur only in column 6, that is in the second execution. Their notes hold a
    // count followed by the replace lines, from "1 шт.," to the item referred to.
    const SpecTable b = TableBOf({{7, 4, "Детали"},
                                  {9, 2, "2 "},
                                  {9, 3, "А.6"},
                                  {9, 4, "Вал"},
                                  {9, 6, "1"},
                                  {9, 15, "1 шт.,"},
                                  {10, 15, "допуск."},
                                  {11, 15, "замена"},
                                  {12, 15, "на поз. 3"},
                                  {13, 2, "3 "},
                                  {13, 3, "А.7"},
                                  {13, 4, "Вал усиленный"},
                                  {13, 6, "2"},
                                  {13, 15, "Покрыть"},
                                  {14, 15, "2 шт.,"},
                                  {15, 15, "допуск."},
                                  {16, 15, "замена"},
                                  {17, 15, "на поз. 2"}});

    const SpecTable a = SpecTableA::ArraySpAFromSpB(b);

    // In the block of an execution the count goes into the quantity column, so the lines from "1
    // шт.," or "2 шт.," on are dropped. "Покрыть" stands before them and is kept.
    // DetachablePartAndSubstituteReferToTheirNewItems shows the constant part, where these lines
    // stay.
    EXPECT_EQ(Layout(a, 13), Strings({"2=2 |3=А.6|4=Вал|5=1", "2=3 |3=А.7|4=Вал усиленный|5=2|6=Покрыть"}));
}

TEST_F(TableA, InstallHeadingOnceAndNotesLast)
{
    const SpecTable b = TableBOf({{7, 4, "Детали"},
                                  {9, 2, "1 "},
                                  {9, 3, "А.5"},
                                  {9, 4, "Корпус"},
                                  {9, 5, "1"},
                                  {12, 3, "Устанавливают при электромонтаже"},
                                  {14, 4, "Детали"},
                                  {16, 2, "7 "},
                                  {16, 3, "А.6"},
                                  {16, 4, "Планка"},
                                  {16, 5, "1"},
                                  {17, 2, "8 "},
                                  {17, 3, "А.7"},
                                  {17, 4, "Скоба"},
                                  {17, 5, "2"},
                                  {19, 3, "   Примечания."},
                                  {20, 3, "   1 Первое."},
                                  {21, 3, "   2 Второе."}});

    const SpecTable a = SpecTableA::ArraySpAFromSpB(b);

    // The install heading stands in the designation column after two empty rows, and the section
    // heading "Детали" is repeated under it. Items 7 and 8 keep the numbers they have in table B,
    // and the notes close the table.
    EXPECT_EQ(Layout(a, 1),
              Strings({"", "4=Детали", "", "2=1 |3=А.5|4=Корпус|5=1", "", "", "3=Устанавливают при электромонтаже", "",
                       "4=Детали", "", "2=7 |3=А.6|4=Планка|5=1", "2=8 |3=А.7|4=Скоба|5=2", "", "3=   Примечания.",
                       "3=   1 Первое.", "3=   2 Второе."}));
}

TEST_F(TableA, RenumberingContinuesTheConstantPart)
{
    struct Case {
        qint32 stepStan;
        const char* stan;
    };
    for (const Case c : {Case{1, "8"}, Case{2, "9"}}) {
        SetIsp({"01", "02"});
        // Drops the records of the previous pass but keeps element 0; the records themselves start
        // at index 1.
        arrOccu.resize(1);
        // А.4 and the screw belong to one execution each, and А.7 has different quantities in the
        // two, so these three are variable. The others are the same in both executions and form
        // the constant part.
        Add({{"2", "А.1 Узел", "01"},
             {"2", "А.1 Узел", "02"},
             {"2", "А.2 Узел", "01"},
             {"2", "А.2 Узел", "02"},
             {"3", "А.3 Деталь", "01"},
             {"3", "А.3 Деталь", "02"},
             {"3", "А.4 Деталь", "01"},
             {"3", "А.5 Деталь", "01"},
             {"3", "А.5 Деталь", "02"},
             {"3", "А.6 Деталь", "01"},
             {"3", "А.6 Деталь", "02"},
             {"3", "А.7 Деталь", "01", "1"},
             {"3", "А.7 Деталь", "02", "2"},
             {"4", "Винт М4х10 ГОСТ 17473-80", "02"},
             {"5", "Пруток 20 (Заготовка для А.3)", "01"},
             {"5", "Пруток 20 (Заготовка для А.3)", "02"}});
        cfgItemsStep3 = c.stepStan;
        const SpecTable b = Build();
        clsOccu& keep = Occu("А.6 Деталь");
        // Changed after Build, so the component no longer agrees with the item that table B shows
        // for it. The checks at the end expect that renumbering then leaves both of its fields
        // alone, although its row in table A still gets 5.
        keep.CompPozi = QStringLiteral("99");
        keep.ConstData = true;

        const SpecTable a = SpecTableA::ArraySpAFromSpB(b);

        const QString sStan = QString::fromUtf8(c.stan);
        // The constant part is numbered first, so А.5 gets 4 although А.4 comes before it in table
        // B. The variable part goes on with 6 for А.4. А.7 appears in both blocks but is one item
        // and keeps 7 in each. The step for the standard items applies at their first one: 7 + 1 =
        // 8, or 7 + 2 = 9. The blank's "-" uses up no number.
        EXPECT_EQ(Items(a), QStringList({"А.1=1", "А.2=2", "А.3=3", "А.5=4", "А.6=5", "=-", "А.4=6", "А.7=7", "А.7=7",
                                         "=" + sStan}))
            << c.stepStan;
        EXPECT_EQ(Occu("А.4 Деталь").CompPozi, QStringLiteral("6"));
        EXPECT_FALSE(Occu("А.4 Деталь").ConstData);
        EXPECT_EQ(Occu("А.5 Деталь").CompPozi, QStringLiteral("4"));
        EXPECT_TRUE(Occu("А.5 Деталь").ConstData);
        EXPECT_EQ(Occu("Винт М4х10 ГОСТ 17473-80").CompPozi, sStan);
        EXPECT_EQ(keep.CompPozi, QStringLiteral("99"));
        EXPECT_TRUE(keep.ConstData);
        EXPECT_TRUE(sink.messages.isEmpty());
    }
}

TEST_F(TableA, DetachablePartAndSubstituteReferToTheirNewItems)
{
    SetIsp({"01", "02"});
    Add({{"3", "А.3 Планка", "01"},
         {"3", "А.5 Вал", "01"},
         {"3", "А.5 Вал", "02"},
         {"3", "А.7 Вал усиленный", "01"},
         {"3", "А.7 Вал усиленный", "02"}});
    for (qsizetype k = 1; k < arrOccu.size(); ++k) {
        clsOccu& o = *arrOccu[k];
        // The first three characters of the line, such as "А.5", make up the path by which the two
        // shafts refer to each other below.
        o.FullFileName = QStringLiteral("/p/%1.SLDPRT").arg(o.LineNew.left(3));
        if (o.LineNew.startsWith(QStringLiteral("А.5"))) {
            o.ThisDetachable = true;
            o.SubstitutePath = QStringLiteral("/p/А.7.SLDPRT");
            // This is the substitute's number in table B, where А.3, А.5 and А.7 are items 1, 2
            // and 3.
            o.DetachablePozi = QStringLiteral("3");
        } else if (o.LineNew.startsWith(QStringLiteral("А.7"))) {
            o.ThisSubstitute = true;
            o.DetachablePath = QStringLiteral("/p/А.5.SLDPRT");
        }
    }

    const SpecTable a = SpecTableA::ArraySpAFromSpB(Build());

    // In table A the two shafts are constant and become items 1 and 2, while А.3 moves behind them
    // to item 3. The replace lines must follow: А.5 now refers to item 2 and А.7 to item 1.
    // Execution 02 has no record of its own, yet its designation and litera are still shown.
    EXPECT_EQ(Layout(a, 2), Strings({"4=Детали",
                                     "",
                                     "2=1|3=А.5|4=Вал|6=1 шт.,",
                                     "6=допуск.",
                                     "6=замена",
                                     "6=на поз. 2",
                                     "2=2|3=А.7|4=Вал усиленный|6=1 шт.,",
                                     "6=допуск.",
                                     "6=замена",
                                     "6=на поз. 1",
                                     "",
                                     "3=Переменные данные|4=для исполнений",
                                     "",
                                     "4=АБВГ.301000.001-01",
                                     "",
                                     "4=Лит. \"О1\"",
                                     "",
                                     "4=Детали",
                                     "",
                                     "2=3|3=А.3|4=Планка|5=1",
                                     "",
                                     "4=АБВГ.301000.001-02",
                                     "",
                                     "4=Лит. \"О1\""}));
    // The new number is written back to the component too, not just into the text of the table.
    EXPECT_EQ(Occu("А.5 Вал").DetachablePozi, QStringLiteral("2"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TableA, ALongTableBIsReadWhole)
{
    SpecTable b(16, 6);
    b.Set(7, SpecCol::Naim, QStringLiteral("Детали"));
    constexpr qsizetype nRecords = 1600;
    for (qsizetype k = 1; k <= nRecords; ++k) {
        b.Set(8 + k, SpecCol::Pozi, QString::number(k) + u' ');
        b.Set(8 + k, SpecCol::Oboz, QStringLiteral("А.%1").arg(k));
        b.Set(8 + k, SpecCol::Naim, QStringLiteral("Деталь"));
        b.Set(8 + k, SpecCol::KoliB(0), QStringLiteral("1"));
    }

    const SpecTable a = SpecTableA::ArraySpAFromSpB(b);

    // The first record moves from row 9 of table B to row 4 of table A, below the heading in row 2
    // and an empty row. Record k is therefore in row 3 + k, and the last one in row 1603.
    EXPECT_EQ(a.LastRow(), 3 + nRecords);
    EXPECT_EQ(Cells(a, 3 + nRecords), QStringLiteral("2=1600 |3=А.1600|4=Деталь|5=1"));
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST_F(TableA, FailuresAreReportedWithAnEmptyTable)
{
    // SetIsp is not called, so there is one execution and its quantity belongs in column 5. The
    // record has its quantity in column 6 and so belongs to no known execution.
    const SpecTable b = TableBOf({{7, 4, "Детали"}, {9, 2, "1 "}, {9, 3, "А.5"}, {9, 4, "Корпус"}, {9, 6, "1"}});
    const SpecTable a = SpecTableA::ArraySpAFromSpB(b);
    EXPECT_EQ(a.RowCount(), 0);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("ArraySpAFromSpB: "))) << sink.LastPrompt().toStdString();

    EXPECT_EQ(SpecTableA::ArraySpA(SpecTable(7, 3), false).RowCount(), 0);
    ASSERT_EQ(sink.messages.size(), 2);
    // The colon matters: without it the text would match the prefix of the first message as well.
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("ArraySpA: "))) << sink.LastPrompt().toStdString();
}

TEST_F(TableA, RenumberingStopsAtAnItemBeyondWholeNumbers)
{
    SetIsp({"01", "02"});
    Add({{"3", "А.1 Деталь", "01"},
         {"3", "А.1 Деталь", "02"},
         {"3", "А.2 Деталь", "01"},
         {"3", "А.2 Деталь", "02"},
         {"3", "А.3 Деталь", "01"}});
    const SpecTable b = Build();
    // Set after Build, so that table B has ordinary numbers and just the renumbering for table A
    // starts this high.
    cfgFirstItem = 2147483646;

    SpecTableA::ArraySpAFromSpB(b);

    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("RenumberItemsA: "))) << sink.LastPrompt().toStdString();
    // А.1 takes 2147483646 and А.2 takes 2147483647, the largest signed 32-bit value. А.3 is
    // variable and comes last; its component still receives the next number, and the overrun is
    // then reported in a single message.
    EXPECT_EQ(Occu("А.2 Деталь").CompPozi, QStringLiteral("2147483647"));
    EXPECT_EQ(Occu("А.3 Деталь").CompPozi, QStringLiteral("2147483648"));
}

TEST(TableAHelpers, ExecutionDesignationsAndLiteras)
{
    arrVar = Table2D(VarFieldCount, 6);
    const char* const isp[] = {"00", "000", "00.00", "01", "", "03"};
    for (qsizetype e = 0; e < 6; ++e) {
        arrVar(VarBase, e) = QStringLiteral("А.1");
        arrVar(VarIsp, e) = QString::fromUtf8(isp[e]);
    }
    arrVar(VarBase, 5) = QString(60, u'Б');
    // An execution made up of zeros, with or without a point, shows the bare base. Any other is
    // added after a hyphen, so an empty one leaves the hyphen at the end.
    EXPECT_EQ(QStringList({SpecTableA::VarOboz(0), SpecTableA::VarOboz(1), SpecTableA::VarOboz(2),
                           SpecTableA::VarOboz(3), SpecTableA::VarOboz(4)}),
              QStringList({"А.1", "А.1", "А.1", "А.1-01", "А.1-"}));
    // The designation is cut to 50 characters. The base alone has 60 here, so nothing of the
    // suffix "-03" is left.
    EXPECT_EQ(SpecTableA::VarOboz(5), QString(50, u'Б'));

    struct Case {
        const char* list;
        const char* first;
        const char* second;
        const char* third;
        const char* last;
    };
    // The list is split at its first two commas, and the third part keeps whatever follows:
    // "А,Б,В,Г" gives "В,Г". The last litera is the last part that is not empty, so "О1,," falls
    // back to "О1".
    const Case cases[] = {
        {"О1,А", "О1", "А", "", "А"}, {"О1,,", "О1", "", "", "О1"}, {"А,Б,В,Г", "А", "Б", "В,Г", "В,Г"},
        {",,Б", "", "", "Б", "Б"},    {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        const QString s = QString::fromUtf8(c.list);
        EXPECT_EQ(
            QStringList({SpecTableA::Lite1(s), SpecTableA::Lite2(s), SpecTableA::Lite3(s), SpecTableA::LiteLast(s)}),
            QStringList({c.first, c.second, c.third, c.last}))
            << c.list;
    }
    // There is no fixture here to clear arrVar, so the test does it before others run.
    ResetGlobals();
}
