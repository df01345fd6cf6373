/*
 * Builds specification tables in layout B from small sets of records and compares the cells with
 * expected text. A test fills the state inherited from the fixture (records in arrOccu,
 * executions, document and kit tables, notes, cfg settings), runs the build and reads the table
 * back as strings such as "2=1 |4=Узел", where the number before = is the column and an empty
 * string is a blank row. The build also writes into its input, such as positions into CompPozi, so
 * several tests check the records or doku afterwards. Tests that build repeatedly first cut
 * arrOccu back to record 0 and add fresh records.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SpecBuildFixture.h"

namespace {

// Records built in executions `isp` and the rows of table B from row 9.
struct LayoutCase {
    // Printed when a comparison fails, since the cases share one loop and the line number alone
    // would not tell them apart.
    const char* what;
    QStringList isp;
    // The fields run: section, line, execution, quantity, mass, length, designators, and a flag
    // for a part of a bought article. A quantity left out counts as 1.
    std::vector<Occ> occs;
    QStringList rows;
};

} // namespace

class TableB : public SpecBuildFixture {
protected:
    // Runs the cases one after another on the same fixture. Executions are set per case because
    // they decide which quantity columns exist: with {"01", "02"} column 5 belongs to 01 and
    // column 6 to 02.
    void ExpectLayouts(const std::vector<LayoutCase>& cases)
    {
        for (const LayoutCase& c : cases) {
            SetIsp(c.isp);
            // Keeps record 0, which gets no item row of its own, and drops the items of the
            // previous case; otherwise they would be merged and numbered with the new ones.
            arrOccu.resize(1);
            Add(c.occs);
            EXPECT_EQ(Layout(Build(), 9), c.rows) << c.what;
        }
        // Checked once for all the cases, so a message from any of the builds fails the test even
        // if its rows came out as expected.
        EXPECT_TRUE(sink.messages.isEmpty());
    }
};

// Ten executions fill columns 5 to 14, the note takes column 15, and the eleventh execution goes
// behind it in column 16. This gives 17 columns and puts the quantity of execution "10" at 16=2.
// The names "00", "000" and "00.00" are all shown as a dash in the head.
TEST_F(TableB, HeadRowsOfElevenExecutions)
{
    SetIsp({"00", "000", "00.00", "03", "04", "05", "06", "07", "08", "09", "10"});
    // The comma-separated parts are stacked upwards from row 4: the first part in row 4, the
    // second in row 3, all remaining ones together in row 2. "А,Б,В,Г" therefore gives А, Б and
    // "В,Г" in column 8, and the empty value of execution 2 leaves column 7 blank.
    arrVar(VarLite, 1) = QStringLiteral("О1,А");
    arrVar(VarLite, 2) = QString();
    arrVar(VarLite, 3) = QStringLiteral("А,Б,В,Г");
    arrVar(VarLite, 10) = QStringLiteral("Т");
    // Codes are numbered by execution index, so К10 in column 16 of row 5 proves that the jump
    // over the note column holds for this row too.
    for (qsizetype e = 0; e < arrVar.RowCount(); ++e)
        arrVar(VarCode, e) = QStringLiteral("К%1").arg(e);
    cfgViewCodes = true;
    Add({{"3", "А.5 Корпус", "10", "2"}});

    const SpecTable t = Build();

    ASSERT_EQ(t.ColumnCount(), 17);
    EXPECT_EQ(Cells(t, 0), QString::fromUtf8("0=Формат|1=Зона|2=Поз.|3=Обозначение|4=Наименование|5=Кол. на исполн."
                                             "|9=АБВГ.301000.001-|15=Примечание"));
    EXPECT_EQ(Cells(t, 1), QString::fromUtf8("5=-|6=-|7=-|8=03|9=04|10=05|11=06|12=07|13=08|14=09|16=10"));
    EXPECT_EQ(Cells(t, 2), QString::fromUtf8("8=В,Г"));
    EXPECT_EQ(Cells(t, 3), QString::fromUtf8("6=А|8=Б"));
    EXPECT_EQ(Cells(t, 4), QString::fromUtf8("5=О1|6=О1|8=А|9=О1|10=О1|11=О1|12=О1|13=О1|14=О1|16=Т"));
    EXPECT_EQ(t(5, 16), QString::fromUtf8("К10"));
    EXPECT_EQ(t(5, 5), QString::fromUtf8("К0"));
    EXPECT_EQ(Cells(t, 9), QString::fromUtf8("2=1 |3=А.5|4=Корпус|16=2"));
    // The build pads each value in place to at least three parts: "О1,А" becomes "О1,А,", an empty
    // value becomes ",,", and one with four parts stays as it is.
    EXPECT_EQ(::Column(arrVar, VarLite).mid(0, 4), Strings({"О1,,", "О1,А,", ",,", "А,Б,В,Г"}));
    EXPECT_EQ(arrVar(VarLite, 10), QString::fromUtf8("Т,,"));
}

// A record whose line begins with a dash gets no row and uses up no number, so А.5 and А.7 take 2
// and 3. Numbering runs on from one section to the next. The position cell ends in a space, while
// CompPozi holds the bare number.
TEST_F(TableB, DefaultLayoutNumbersSectionsWithoutGaps)
{
    Add({{"2", "А.2 Узел"}, {"3", "А.5 Корпус"}, {"3", "—А.6 Прокладка"}, {"3", "А.7 Крышка"}});
    // A position left from before, which the build must clear because the record is not listed.
    Occu("—А.6 Прокладка").CompPozi = QStringLiteral("4");

    const SpecTable t = Build();

    EXPECT_EQ(Layout(t, 6), Strings({"", "4=Сборочные единицы", "", "0=A4|2=1 |3=А.2|4=Узел|5=1", "", "4=Детали", "",
                                     "2=2 |3=А.5|4=Корпус|5=1", "2=3 |3=А.7|4=Крышка|5=1"}));
    EXPECT_EQ(Occu("А.2 Узел").CompPozi, QStringLiteral("1"));
    EXPECT_EQ(Occu("А.7 Крышка").CompPozi, QStringLiteral("3"));
    EXPECT_EQ(Occu("—А.6 Прокладка").CompPozi, QString());
    EXPECT_TRUE(sink.messages.isEmpty());
}

// A reserve leaves free numbers ahead of a section. The last assembly unit has 3, so with reserve1
// = 5 the details start at 3 + 5 + 1 = 9. The 7 in reserve0 changes nothing, because no section
// stands before the assembly units.
TEST_F(TableB, ReservesComeBeforeEverySectionButTheFirst)
{
    struct Case {
        qint32 reserve0, reserve1;
        QStringList items;
    };
    const Case cases[] = {
        {0, 0, {"1", "2", "3", "4", "5"}},
        {7, 5, {"1", "2", "3", "9", "10"}},
    };
    for (const Case& c : cases) {
        arrOccu.resize(1);
        Add({{"2", "А.1 Узел"}, {"2", "А.2 Узел"}, {"2", "А.3 Узел"}, {"3", "А.4 Ось"}, {"3", "А.5 Ось"}});
        cfgItemsReserve0 = c.reserve0;
        cfgItemsReserve1 = c.reserve1;
        Build();
        QStringList items;
        // Starts at 1 because record 0 is not an item.
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            items << arrOccu[k]->CompPozi;
        EXPECT_EQ(items, c.items) << c.reserve1;
    }
}

// Records with the same designation, name and note share one row. Across executions their
// quantities go to separate columns; within one execution they are summed, 2 + 3 = 5, and
// designators are joined as "R1, R2". The instance suffix such as ":1" does not take part in the
// comparison.
TEST_F(TableB, AssemblyUnitsAndDetailsMergeByDesignationAndNote)
{
    // A different note splits the row but not the number: both variants of А.5 stand at position 1
    // and А.6 follows with 2. A part of a bought article keeps its row with quantity 0, whereas an
    // execution absent from the table leaves the quantity cells blank. A quantity that is not a
    // number, such as "X", is left out of the sum, so X and 3 give 3.
    ExpectLayouts({
        {"one assembly unit in two executions",
         {"01", "02"},
         {{"2", "А.2 Узел", "01", "1"}, {"2", "А.2 Узел", "02", "2"}},
         Strings({"0=A4|2=1 |3=А.2|4=Узел|5=1|6=2"})},
        {"a detail twice in one execution",
         {"00"},
         {{"3", "А.5 Корпус:1", "00", "2"}, {"3", "А.5 Корпус:2", "00", "3"}},
         Strings({"2=1 |3=А.5|4=Корпус|5=5"})},
        {"the same designation with another note",
         {"00"},
         {{"3", "А.5 Корпус [Вариант 1]:1"}, {"3", "А.5 Корпус [Вариант 2]:2"}, {"3", "А.6 Крышка"}},
         Strings({"2=1 |3=А.5|4=Корпус|5=1|15=Вариант 1", "2=1 |3=А.5|4=Корпус|5=1|15=Вариант 2",
                  "2=2 |3=А.6|4=Крышка|5=1"})},
        {"a part of a bought article counts 0",
         {"00"},
         {{"3", "А.5 Корпус", "00", "2", "", "", "", true}},
         Strings({"2=1 |3=А.5|4=Корпус|5=0"})},
        {"an execution missing from the table gets no quantity",
         {"00", "01"},
         {{"3", "А.5 Корпус", "07", "2"}},
         Strings({"2=1 |3=А.5|4=Корпус"})},
        {"designators of merged records are placed together",
         {"00"},
         {{"3", "А.5 Корпус:1", "00", "1", "", "", "R1"}, {"3", "А.5 Корпус:2", "00", "1", "", "", "R2"}},
         Strings({"2=1 |3=А.5|4=Корпус|5=2|15=R1, R2"})},
        {"a blank side of a sum is skipped",
         {"00"},
         {{"3", "А.5 Корпус:1", "00", "X"}, {"3", "А.5 Корпус:2", "00", "3"}},
         Strings({"2=1 |3=А.5|4=Корпус|5=3"})},
    });
}

// Links between the parts are made by file path: a path stored in one record has to equal the
// FullFileName of another. The found record's position then ends the note, 3 for the substitute
// and 1 for А.5. The piece count moves into the note, which wraps over four rows, and the quantity
// column stays empty.
TEST_F(TableB, DetachablePartsAndTheirSubstituteReferToEachOther)
{
    Add({{"3", "А.5 Вал"}, {"3", "А.6 Вал"}, {"3", "А.7 Вал усиленный"}});
    for (const char* line : {"А.5 Вал", "А.6 Вал"}) {
        Occu(line).ThisDetachable = true;
        Occu(line).SubstitutePath = QStringLiteral("/p/А.7.SLDPRT");
        // Converted to QString before cutting, so left(3) counts characters and yields "А.5"; the
        // Cyrillic letter takes two bytes in UTF-8.
        Occu(line).FullFileName = QStringLiteral("/p/%1.SLDPRT").arg(QString::fromUtf8(line).left(3));
    }
    clsOccu& s = Occu("А.7 Вал усиленный");
    s.ThisSubstitute = true;
    s.FullFileName = QStringLiteral("/p/А.7.SLDPRT");
    s.DetachablePath = QStringLiteral("/p/А.5.SLDPRT");

    const SpecTable t = Build();

    EXPECT_EQ(Layout(t, 9),
              Strings({"2=1 |3=А.5|4=Вал|15=2 шт.,", "15=допуск.", "15=замена", "15=на поз. 3",
                       "2=2 |3=А.6|4=Вал|15=1 шт.,", "15=допуск.", "15=замена", "15=на поз. ",
                       "2=3 |3=А.7|4=Вал усиленный|15=1 шт.,", "15=допуск.", "15=замена", "15=на поз. 1"}));
}

// Such details get БЧ in the format column. A cited standard or a length is enough for that, and
// so is БЧ as the sheet size of the drawing. The source of the БЧ decides what happens to the
// remark: derived from the line, the mass takes its place in the note; taken from the drawing, the
// remark stays and the mass goes one row below.
TEST_F(TableB, DetailsWithoutADrawing)
{
    struct Case {
        const char* what;
        const char* massSetting;
        std::vector<Occ> occs;
        const char* length;
        QStringList rows; // from row 9
        const char* lineNew;
        const char* drawSize = ""; // the sheet size of the part's drawing
    };
    // Masses of merged records are added once per record and not multiplied by quantity: 0,5 +
    // 0,25 = 0,75 кг although the quantity is 1 + 2 = 3. A length gets its own row under the name
    // and is also appended to LineNew, while LineNew keeps the bracketed remark even where the
    // table drops it.
    const Case cases[] = {
        {"a standard cited with a number",
         "1",
         {{"3", "А.8 Пластина ГОСТ 19903-2015 [Окрашена]", "00", "1", "0,12 кг"}},
         "",
         Strings({"0=БЧ|2=1 |3=А.8|4=Пластина ГОСТ 19903-2015|5=1|15=0,12 кг"}),
         "А.8 Пластина ГОСТ 19903-2015 [Окрашена]"},
        {"only a length",
         "1",
         {{"3", "А.9 Пруток 10 мм"}},
         "1200 мм",
         Strings({"0=БЧ|2=1 |3=А.9|4=Пруток 10 мм|5=1", "4=L = 1200 мм"}),
         "А.9 Пруток 10 мм L = 1200 мм"},
        {"merged masses",
         "2",
         {{"3", "А.8 Пластина ГОСТ 19903-2015:1", "00", "1", "0,5 кг"},
          {"3", "А.8 Пластина ГОСТ 19903-2015:2", "00", "2", "0,25 кг"}},
         "",
         Strings({"0=БЧ|2=1 |3=А.8|4=Пластина ГОСТ 19903-2015|5=3|15=0,75 кг"}),
         "А.8 Пластина ГОСТ 19903-2015:1"},
        {"the drawing's format keeps the remark above the mass",
         "1",
         {{"3", "А.8 Пластина [Окрашена]", "00", "1", "0,12 кг"}},
         "",
         Strings({"0=БЧ|2=1 |3=А.8|4=Пластина|5=1|15=Окрашена", "15=0,12 кг"}),
         "А.8 Пластина [Окрашена]",
         "БЧ"},
        {"merged masses below the drawing's remark",
         "2",
         {{"3", "А.8 Пластина [Окрашена]:1", "00", "1", "0,5 кг"},
          {"3", "А.8 Пластина [Окрашена]:2", "00", "2", "0,25 кг"}},
         "",
         Strings({"0=БЧ|2=1 |3=А.8|4=Пластина|5=3|15=Окрашена", "15=0,75 кг"}),
         "А.8 Пластина [Окрашена]:1",
         "БЧ"},
    };
    cfgMarkSymbols = false;
    for (const Case& c : cases) {
        arrOccu.resize(1);
        Add(c.occs);
        for (qsizetype k = 1; k < arrOccu.size(); ++k)
            arrOccu[k]->DrawSize = QString::fromUtf8(c.drawSize);
        // The drawing lookup is on just for the cases that supply a sheet size.
        cfgFindPartDraw = *c.drawSize != 0;
        arrOccu[1]->set_Lenght(QString::fromUtf8(c.length));
        cfgMassForDetaLessDrawing = QString::fromUtf8(c.massSetting);
        EXPECT_EQ(Layout(Build(), 9), c.rows) << c.what;
        EXPECT_EQ(arrOccu[1]->LineNew, QString::fromUtf8(c.lineNew)) << c.what;
    }
}

// The note column holds the remark, then the mass, then length, width and height, one per row.
// cfgFormatLBH "1" labels the sizes with L, B and H, and "0" chains them with X. cfgLBHSpaces "0"
// also removes the space between number and unit of a size, but not that of the mass.
TEST_F(TableB, MassAndSizesOfADetailWithADrawingFollowItsRemark)
{
    struct Case {
        const char* formatLBH;
        const char* spaces;
        QStringList notes;
    };
    const Case cases[] = {
        {"1", "0", Strings({"Окрашен", "1,5 кг", "L=100мм", "B=50мм", "H=20мм"})},
        {"1", "1", Strings({"Окрашен", "1,5 кг", "L = 100 мм", "B = 50 мм", "H = 20 мм"})},
        {"0", "1", Strings({"Окрашен", "1,5 кг", "100 мм X", "50 мм X", "20 мм"})},
    };
    cfgViewDetaMass = QStringLiteral("1");
    cfgViewDetaGeom = QStringLiteral("1");
    for (const Case& c : cases) {
        arrOccu.resize(1);
        Add({{"3", "А.5 Корпус [Окрашен]", "00", "1", "1,5 кг"}});
        arrOccu[1]->set_Lenght(QStringLiteral("100 мм"));
        arrOccu[1]->set_Width(QStringLiteral("50 мм"));
        arrOccu[1]->set_Height(QStringLiteral("20 мм"));
        cfgFormatLBH = QString::fromUtf8(c.formatLBH);
        cfgLBHSpaces = QString::fromUtf8(c.spaces);
        const SpecTable t = Build();
        EXPECT_EQ(Col(t, SpecCol::PrimB, 9), c.notes) << c.formatLBH << c.spaces;
        // Five notes starting at row 9 end at row 13, so nothing may follow them.
        EXPECT_EQ(t.LastRow(), 13);
    }
}

// A part with ObozForWiring set leaves the normal details and is listed under a wiring heading
// with its own section title. Its number follows the reserve: 1 + 5 + 1 = 7. The note of А.5 names
// position 7 although that row comes later, so a reference must also work forwards.
TEST_F(TableB, WiringPartsOpenABlockOfTheirOwn)
{
    cfgItemsReserve5 = 5;
    Add({{"3", "А.5 Корпус"}, {"3", "А.6 Планка"}});
    // SeeItemIndex is an index into arrOccu, so the order has to be final before the indexes are
    // taken; sorting afterwards would leave them pointing at other records.
    SortForBuild();
    clsOccu& part = Occu("А.5 Корпус");
    clsOccu& wired = Occu("А.6 Планка");
    wired.ObozForWiring = QStringLiteral("АБВГ.301000.001Э3");
    wired.SeeItemIndex = IndexOf("А.5 Корпус");
    part.SeeItemIndex = IndexOf("А.6 Планка");

    const SpecTable t = BuildSorted();

    EXPECT_EQ(Layout(t, 9),
              Strings({"2=1 |3=А.5|4=Корпус|5=1|15=См. поз. 7", "", "", "3=Устанавливают при электромонтаже", "",
                       "4=Детали", "", "2=7 |3=А.6|4=Планка|5=1|15=См. поз. 1"}));
    EXPECT_EQ(wired.CompPozi, QStringLiteral("7"));
}

// Document rows with equal content but different executions become one row with an X per
// execution, and an empty execution marks all columns. A format such as A4x3 is replaced by *) in
// the format column and spelled out in the note, ahead of the document's own remark.
TEST_F(TableB, DocumentsGatherByDocumentWithAMarkPerExecution)
{
    SetIsp({"01", "02"});
    // The sheet size of record 0 overrides the A1 given for the assembly drawing, and the build
    // stores it back into doku.
    arrOccu[0]->DrawSize = QStringLiteral("A2");
    doku = Table2D(SpecLists::DokuFieldCount, 4);
    const auto row = [&](qsizetype r, const char* isp, const char* code, const char* naim, const char* format) {
        doku(SpecLists::DokuIsp, r) = QString::fromUtf8(isp);
        doku(SpecLists::DokuBase, r) = QStringLiteral("АБВГ.301000.001");
        doku(SpecLists::DokuCode, r) = QString::fromUtf8(code);
        doku(SpecLists::DokuNaim, r) = QString::fromUtf8(naim);
        doku(SpecLists::DokuFormat, r) = QString::fromUtf8(format);
    };
    row(0, "", "СБ", "Сборочный чертеж", "A1");
    row(1, "01", "ПЭ3", "Перечень элементов", "A4x3");
    row(2, "", "Э3", "Схема электрическая", "A3");
    // Kept apart from its twin in row 1 by another document, so that merging has to look past the
    // direct neighbour.
    row(3, "02", "ПЭ3", "Перечень элементов", "A4x3");
    doku(SpecLists::DokuPrim, 1) = QStringLiteral("Прим.");
    doku(SpecLists::DokuPrim, 3) = QStringLiteral("Прим.");
    Add({{"3", "А.5 Корпус", "01"}});

    const SpecTable t = Build();

    EXPECT_EQ(Layout(t, 6), Strings({"", "4=Документация", "", "0=A2|3=АБВГ.301000.001 СБ|4=Сборочный чертеж|5=X|6=X",
                                     "0=*)|3=АБВГ.301000.001 ПЭ3|4=Перечень элементов|5=X|6=X|15=*) A4x3", "15=Прим.",
                                     "0=A3|3=АБВГ.301000.001 Э3|4=Схема электрическая|5=X|6=X", "", "4=Детали", "",
                                     "2=1 |3=А.5|4=Корпус|5=1"}));
    EXPECT_EQ(doku(SpecLists::DokuFormat, 0), QStringLiteral("A2"));
    // The executions were "", "01", "", "02" before the build; the twin row has been moved up next
    // to the first one.
    EXPECT_EQ(::Column(doku, SpecLists::DokuIsp), Strings({"", "01", "02", ""}));
}

// Execution 07 has no column here, so its document is listed without any X. The layout is read
// from row 5, the code row of the head, to show that К1 survives and the document starts below its
// heading in row 9.
TEST_F(TableB, ADocumentOfNoExecutionStandsUnderTheHeadingNotOverTheHead)
{
    SetIsp({"01", "02"});
    cfgViewCodes = true;
    arrVar(VarCode, 0) = QStringLiteral("К1");
    doku = Table2D(SpecLists::DokuFieldCount, 2);
    const auto row = [&](qsizetype r, const char* isp, const char* code, const char* naim) {
        doku(SpecLists::DokuIsp, r) = QString::fromUtf8(isp);
        doku(SpecLists::DokuBase, r) = QStringLiteral("АБВГ.301000.001");
        doku(SpecLists::DokuCode, r) = QString::fromUtf8(code);
        doku(SpecLists::DokuNaim, r) = QString::fromUtf8(naim);
    };
    row(0, "07", "Э3", "Схема электрическая");
    row(1, "", "СБ", "Сборочный чертеж");
    Add({{"3", "А.5 Корпус", "01"}});

    const SpecTable t = Build();

    EXPECT_EQ(Layout(t, 5), Strings({"5=К1", "", "4=Документация", "", "3=АБВГ.301000.001 Э3|4=Схема электрическая",
                                     "3=АБВГ.301000.001 СБ|4=Сборочный чертеж|5=X|6=X", "", "4=Детали", "",
                                     "2=1 |3=А.5|4=Корпус|5=1"}));
}

// Kits follow the last section without positions, and the notes come after them. A single note
// shares a line with its heading word, while several get a plural heading and a row each.
TEST_F(TableB, KitsAndNotesCloseTheTable)
{
    Add({{"3", "А.5 Корпус"}});
    komt = Table2D(SpecLists::KomtFieldCount, 2);
    // Only row 1 is filled at first. With row 0 blank the build prints no kit section at all.
    komt(SpecLists::KomtOboz, 1) = QStringLiteral("А.9");
    komt(SpecLists::KomtNaim, 1) = QStringLiteral("Комплект ЗИП");
    komt(SpecLists::KomtSect, 1) = QStringLiteral("7");
    note = QStringList{QStringLiteral("Сборку вести по ОСТ 1")};
    EXPECT_EQ(Layout(Build(), 9), Strings({"2=1 |3=А.5|4=Корпус|5=1", "", "3=   Примечание — Сборку вести по ОСТ 1"}));

    // The first build has already written into the records, so the second one starts from new
    // ones.
    arrOccu.resize(1);
    Add({{"3", "А.5 Корпус"}});
    // With row 0 filled both kits appear; А.9 has no quantity and its column stays empty.
    komt(SpecLists::KomtSect, 0) = QStringLiteral("7");
    komt(SpecLists::KomtOboz, 0) = QStringLiteral("А.8");
    komt(SpecLists::KomtNaim, 0) = QStringLiteral("Комплект монтажных частей");
    komt(SpecLists::KomtKoli, 0) = QStringLiteral("1");
    komt(SpecLists::KomtFormat, 0) = QStringLiteral("A4");
    note = QStringList{QStringLiteral("1 Первое."), QStringLiteral("2 Второе.")};
    EXPECT_EQ(Layout(Build(), 9),
              Strings({"2=1 |3=А.5|4=Корпус|5=1", "", "4=Комплекты", "", "0=A4|3=А.8|4=Комплект монтажных частей|5=1",
                       "3=А.9|4=Комплект ЗИП", "", "3=   Примечания.", "3=   1 Первое.", "3=   2 Второе."}));
}

// These sections have no designation, so records are merged by name. Blanks differ in the
// bracketed part that says what they are for; it is left out of the comparison and the targets are
// gathered into one list below the name.
TEST_F(TableB, StandardItemsOtherItemsAndMaterials)
{
    // A blank shows a dash and uses no number: Кабель is 1, the blank is "-", Шнур is 2, with
    // empty rows around the blank. Targets are joined by commas within one execution and by "или"
    // across two. A name with "из комплекта" counts 0. Material lengths are converted from мм to м
    // and summed, 1500 + 500 giving 2, with the unit in the note.
    ExpectLayouts({
        {"like standard items in two executions",
         {"01", "02"},
         {{"4", "Винт М4х10 ГОСТ 17473-80", "01", "2"}, {"4", "Винт М4х10 ГОСТ 17473-80", "02", "3"}},
         Strings({"2=1 |4=Винт М4х10 ГОСТ 17473-80|5=2|6=3"})},
        {"a part of a bought article adds nothing",
         {"00"},
         {{"4", "Винт М4х10 ГОСТ 17473-80:1", "00", "2"},
          {"4", "Винт М4х10 ГОСТ 17473-80:2", "00", "3", "", "", "", true}},
         Strings({"2=1 |4=Винт М4х10 ГОСТ 17473-80|5=2"})},
        {"a standard item from a kit",
         {"00"},
         {{"4", "Винт М4 из комплекта", "00", "4"}},
         Strings({"2=1 |4=Винт М4 из комплекта|5=0"})},
        {"blanks of one material",
         {"00"},
         {{"5", "Лист Б-ПН-2 ГОСТ 19903 (Заготовка для А.5):1"},
          {"5", "Лист Б-ПН-2 ГОСТ 19903 (Заготовка для А.6):2"},
          {"5", "Лист Б-ПН-2 ГОСТ 19903 (Заготовка для А.7):3"}},
         Strings({"2=- |4=Лист Б-ПН-2 ГОСТ 19903|5=3", "4=(Заготовка для", "4=А.5,", "4=А.6,", "4=А.7)"})},
        {"blanks of one material with a remark",
         {"00"},
         {{"5", "Лист Б-ПН-2 ГОСТ 19903 (Заготовка для А.5) [Резать]:1"},
          {"5", "Лист Б-ПН-2 ГОСТ 19903 (Заготовка для А.6) [Резать]:2"},
          {"5", "Лист Б-ПН-2 ГОСТ 19903 (Заготовка для А.7) [Резать]:3"}},
         Strings({"2=- |4=Лист Б-ПН-2 ГОСТ 19903|5=3|15=Резать", "4=(Заготовка для", "4=А.5,", "4=А.6,", "4=А.7)"})},
        {"blanks of one material in two executions",
         {"01", "02"},
         {{"5", "Лист Б-ПН-2 ГОСТ 19903 (Заготовка для А.5):1", "01"},
          {"5", "Лист Б-ПН-2 ГОСТ 19903 (Заготовка для А.6):2", "02"}},
         Strings({"2=- |4=Лист Б-ПН-2 ГОСТ 19903|5=1|6=1", "4=(Заготовка для", "4=А.5 или", "4=А.6)"})},
        {"a blank between other items",
         {"00"},
         {{"5", "Кабель"}, {"5", "Пруток 20 (Заготовка для А.5)"}, {"5", "Шнур"}},
         Strings(
             {"2=1 |4=Кабель|5=1", "", "2=- |4=Пруток 20|5=1", "4=(Заготовка для", "4=А.5)", "", "2=2 |4=Шнур|5=1"})},
        {"a material in two executions",
         {"01", "02"},
         {{"6", "Лента", "01", "1", "", "1500 мм"}, {"6", "Лента", "02", "1", "", "2500 мм"}},
         Strings({"2=1 |4=Лента|5=1,5|6=2,5|15=м"})},
        {"a material twice in one execution",
         {"00"},
         {{"6", "Лента:1", "00", "1", "", "1500 мм"}, {"6", "Лента:2", "00", "1", "", "500 мм"}},
         Strings({"2=1 |4=Лента|5=2|15=м"})},
    });
}

// The null stands between two good records, so one is handled before the failure and one is never
// reached. The build reports a single message, returns the rows made so far and does not throw
// them away.
TEST_F(TableB, AMissingRecordStopsTheBuildKeepingItsRows)
{
    Add({{"3", "А.5 Корпус"}});
    arrOccu.append(nullptr);
    Add({{"3", "А.6 Крышка"}});
    // A preset value that shows whether numbering got this far: it must still be 8 after the
    // build, not 2.
    Occu("А.6 Крышка").CompPozi = QStringLiteral("8");

    const SpecTable t = BuildSorted();

    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("ArraySpBFromOccu : "))) << sink.LastPrompt().toStdString();
    EXPECT_EQ(Layout(t, 7), Strings({"4=Детали", "", "2=1 |3=А.5|4=Корпус|5=1"}));
    EXPECT_EQ(Occu("А.6 Крышка").CompPozi, QStringLiteral("8"));
}
