/*
 * Exercises the workbook's list of sheets and its saving: where sheets are added and moved, which
 * names are refused, and how the saved flag follows edits, saves and failures. The saving tests
 * write into the fixture's folder and use its format object to count the saves that took place.
 * Refused calls are followed by checks that names and flags stand as before.
 */
#include <QDir>

#include <functional>

#include "WorkbookFixture.h"

using namespace wb;

TEST_F(WorkbookTest, SheetsAreAddedBeforeAfterAndMoved)
{
    sheet->SetName("A");
    // The first argument is the sheet to go before, the second the sheet to go after; Move takes
    // them in the same order.
    const auto c = book->AddWorksheet(nullptr, sheet.get());
    c->SetName("C");
    const auto b = book->AddWorksheet(c.get());
    b->SetName("B");
    EXPECT_EQ(SheetNames(book), QStringList({"A", "B", "C"}));
    EXPECT_EQ(book->ActiveSheet(), b);
    // With no place given, a new sheet goes before the active one.
    book->AddWorksheet()->SetName("New");
    EXPECT_EQ(SheetNames(book), QStringList({"A", "New", "B", "C"}));
    sheet->Move(nullptr, c.get());
    EXPECT_EQ(SheetNames(book), QStringList({"New", "B", "C", "A"}));
    EXPECT_EQ(sheet->Index(), 4);
    b->Delete();
    EXPECT_TRUE(b->IsDeleted());
    EXPECT_EQ(SheetNames(book), QStringList({"New", "C", "A"}));
    // Sheets are looked up by name without regard to letter case. Number 4 is refused because
    // three sheets remain.
    EXPECT_EQ(book->Worksheets("c"), c);
    EXPECT_THROW(book->Worksheets("B"), Error);
    EXPECT_THROW(book->Worksheets(4), Error);
}

TEST_F(WorkbookTest, TheLastSheetCannotBeDeleted)
{
    EXPECT_THROW(sheet->Delete(), Error);
    EXPECT_EQ(book->Count(), 1);
}

TEST_F(WorkbookTest, SheetNamesThatBreakTheRulesAreRefusedAndChangeNothing)
{
    book->AddWorksheet(nullptr, sheet.get())->SetName("список");
    sheet->SetName("Спецификация");
    // The flag is set by hand so that a refused name which still marked the workbook as changed
    // would show after the loop.
    book->SetSaved(true);
    // 32 characters are one too many; 31 are accepted further down. An apostrophe is refused at
    // either end of a name.
    const QString refused[] = {
        "",       QString(32, u'я'), "a[1]", "a:b", "a*", "a?", "a/b", "a\\b", "'quoted", "quoted'",
        "СПИСОК", // taken, letter case ignored
    };
    for (const QString& name : refused) {
        EXPECT_THROW(sheet->SetName(name), Error) << name.toStdString();
        EXPECT_EQ(sheet->Name(), "Спецификация");
    }
    EXPECT_TRUE(book->Saved());
    EXPECT_EQ(SheetNames(book), QStringList({"Спецификация", "список"}));

    sheet->SetName(QString(31, u'я'));
    EXPECT_EQ(sheet->Name().size(), 31);
    sheet->SetName("АБВГ.123456.001(1)");
    EXPECT_EQ(sheet->Name(), "АБВГ.123456.001(1)");
    EXPECT_FALSE(book->Saved());
}

TEST_F(WorkbookTest, SaveAsNamesTheWorkbookAndClearsTheChangedFlag)
{
    EXPECT_THROW(book->Save(), Error) << "never saved";
    sheet->Cells(1, 1).SetValue("x");
    EXPECT_FALSE(book->Saved());
    const QString path = dir.filePath("out.xlsx");
    book->SaveAs(path);
    EXPECT_TRUE(book->Saved());
    EXPECT_EQ(book->Name(), "out.xlsx");
    EXPECT_EQ(book->FullName(), path);
    EXPECT_EQ(book->Path(), dir.path());
    sheet->Cells(1, 2).SetValue("y");
    book->Save();
    EXPECT_TRUE(book->Saved());
    EXPECT_EQ(format.saves, 2);

    // The save is made to fail after an edit, and the workbook must still count as changed, or the
    // edit could be lost unnoticed.
    FailureInjector::Arm("Workbook.Save");
    sheet->Cells(1, 3).SetValue("z");
    EXPECT_THROW(book->Save(), Error);
    EXPECT_FALSE(book->Saved());
}

// A folder that is not there is the cause told, before any other: also
// where another open book bears the name.
TEST_F(WorkbookTest, ASaveIntoAFolderThatIsGoneNamesTheFolder)
{
    const QString folder = dir.filePath("Папка");
    ASSERT_TRUE(QDir().mkpath(folder));
    const WorkbookPtr other = app->AddWorkbook();
    other->SaveAs(dir.filePath("out.xlsx"));
    // This save gives the workbook a path inside the folder, so the plain Save below has somewhere
    // to go once the folder is removed.
    book->SaveAs(folder + "/in.xlsx");
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const QString sGone = QStringLiteral("не сохранена: нет папки «%1»").arg(folder);
    // The second target also bears the name of the open workbook out.xlsx, so two causes apply and
    // the missing folder must be the one told. Both messages name in.xlsx, since a failed SaveAs
    // does not rename the workbook.
    const std::function<void()> saves[] = {[&] { book->Save(); }, [&] { book->SaveAs(folder + "/out.xlsx"); }};
    for (const auto& save : saves) {
        try {
            save();
            ADD_FAILURE() << "saved";
        } catch (const Error& e) {
            EXPECT_EQ(e.Description(), QStringLiteral("Книга «in.xlsx» ") + sGone);
        }
    }
    // The two saves are those made while the folder was there.
    EXPECT_EQ(format.saves, 2);
}
