/*
 * Checks where WhereUsedOboz finds the item that uses a designation. A name with a blank is
 * answered from the name itself, otherwise the tree sheet is asked for a parent, and failing that
 * the listing sheets together with the register. The fixture builds a workbook in which these
 * sources can be told apart, and the tests then change or remove them one at a time.
 */
#include "QuorelFixture.h"

using namespace wb;

namespace {

// A workbook in which АБВГ.123456.001 is used in АБВГ.100000.000 Изделие:
// the sheet АБВГ.100000.000 lists it and the register names that sheet.
// Sheets that also hold the designation but must not be taken come first:
// the document sheet itself, and a sheet with an error value in row 1
// before its "Обозначение" caption.
class WhereUsedTest : public QuorelTest {
protected:
    void SetUp() override
    {
        // The base comes first because the workbook and quorel used below belong to it.
        QuorelTest::SetUp();
        doc = AddSheet("АБВГ.123456.001");
        ListSheet(doc, "C", "АБВГ.123456.001");
        const WorksheetPtr broken = AddSheet("АБВГ.050000.000");
        broken->RangeAt("A1").SetValue(CellError::NA);
        ListSheet(broken, "B", "абвг.123456.001");
        // Small letters and outer blanks show that the designation is matched regardless of both.
        ListSheet(AddSheet("АБВГ.100000.000"), "C", " абвг.123456.001 ");
        bool bEvents = false;
        spis = quorel.FindSPISOK(book, "Arial", bEvents);
        // "Ошибка" would appear in an answer if the sheet with the error value were taken.
        const QList<QStringList> rows{{"АБВГ.050000.000", "АБВГ.050000.000", "Ошибка"},
                                      {"АБВГ.100000.000", "АБВГ.100000.000", "Изделие"}};
        // Row 1 holds the captions and column A is left alone, so "Изделие" lands in D3.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < 3; ++c)
                spis->Cells(r + 2, c + 2).SetValue(rows[r][c]); // "Лист", "Обозначение", "Наименование"
        tree = book->FindWorksheet("дерево");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use tree
        // without checking it.
        ASSERT_TRUE(tree);
    }
    // A list whose "Обозначение" column holds a designation in row 5.
    static void ListSheet(const WorksheetPtr& s, const QString& col, const QString& oboz)
    {
        s->RangeAt(col + "1").SetValue("обозначение");
        s->RangeAt(col + "5").SetValue(oboz);
    }

    WorksheetPtr doc;
    WorksheetPtr spis;
    WorksheetPtr tree;
};

TEST_F(WhereUsedTest, TheTreeGivesTheParentElseTheSheetsAndTheRegisterDo)
{
    struct Case {
        const char* what;
        QList<std::pair<QString, QString>> tree; // cell, entry
        QString name;
        QString expected;
    };
    const QString top = "АБВГ.100000.000 Изделие";
    // Same text as the tree's top entry, yet the answers differ: the tree gives the designation
    // alone, the sheets add the name. The expected text thus tells which source answered. In the
    // third case the entry in C4 takes B3, the closest row above in the column to its left, not
    // B2.
    const QString bySheets = "АБВГ.100000.000 Изделие";
    const Case cases[] = {
        {"parent in column A", {{"A1", top}, {"B5", "АБВГ.123456.001 Корпус"}}, "АБВГ.123456.001", "АБВГ.100000.000"},
        {"change cut", {{"A1", top}, {"B5", "АБВГ.123456.001 Корпус"}}, "АБВГ.123456.001(2)", "АБВГ.100000.000"},
        {"nearest parent one level up",
         {{"A1", top}, {"B2", "АБВГ.200000.000 Узел"}, {"B3", "АБВГ.300000.000 Рама"}, {"C4", "АБВГ.123456.001"}},
         "АБВГ.123456.001",
         "АБВГ.300000.000"},
        {"longer designation", {{"A1", top}, {"B5", "АБВГ.123456.0015 Корпус"}}, "АБВГ.123456.001", bySheets},
        {"no parent above", {{"A1", top}, {"C5", "АБВГ.123456.001 Корпус"}}, "АБВГ.123456.001", bySheets},
        {"row 1 and column A are parents only",
         {{"A1", top}, {"A5", "АБВГ.123456.001"}, {"B1", "АБВГ.123456.001"}},
         "АБВГ.123456.001",
         bySheets},
        {"empty tree", {}, "АБВГ.123456.001", bySheets},
        {"nowhere", {{"A1", top}}, "АБВГ.999999.999", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Entries of the case before would otherwise offer parents of their own.
        tree->AllCells().Clear();
        for (const auto& [cell, entry] : c.tree)
            tree->RangeAt(cell).SetValue(entry);
        EXPECT_EQ(clsQuorel::WhereUsedOboz(doc, c.name), c.expected);
    }
    // A missing tree sheet must act like an empty one: the sheets answer and no prompt appears.
    tree->Delete();
    EXPECT_EQ(clsQuorel::WhereUsedOboz(doc, "АБВГ.123456.001"), bySheets);
    EXPECT_EQ(clsQuorel::WhereUsedOboz(doc, "АБВГ.999999.999"), "");
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

TEST_F(WhereUsedTest, ANameWithABlankIsItsOwnAnswerAndFailuresAreReported)
{
    // Stays armed over the next call, which must answer without reading a used range; the call
    // after it runs into the failure, returns an empty text and reports once.
    FailureInjector::Arm("Worksheet.UsedRange");
    EXPECT_EQ(clsQuorel::WhereUsedOboz(doc, "АБВГ.123456.001 СБ"), "АБВГ.123456.001");
    EXPECT_TRUE(messages.messages.isEmpty()) << "nothing of the workbook was read";

    EXPECT_EQ(clsQuorel::WhereUsedOboz(doc, "АБВГ.123456.001"), "");
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.LastPrompt().startsWith("WhereUsedOboz:\r\n")) << messages.LastPrompt().toStdString();
    // Disarmed so that the next prompt comes from the missing caption alone.
    FailureInjector::Clear();

    // D1 is the register's "Наименование" caption; without it the name of the using item cannot be
    // looked up.
    spis->RangeAt("D1").SetValue("Название");
    EXPECT_EQ(clsQuorel::WhereUsedOboz(doc, "АБВГ.123456.001"), "");
    EXPECT_EQ(messages.LastPrompt(), "WhereUsedOboz:\r\nНа листе \"список\" нет столбца \"Наименование\"");
    EXPECT_EQ(clsQuorel::WhereUsedOboz(nullptr, "АБВГ.123456.001"), "");
}

} // namespace
