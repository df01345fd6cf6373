/*
 * Tests how a document sheet is added to a project workbook, named, placed among the other sheets
 * and found again by its designation. DocumentIsNew adds a sheet "Новый" to a saved workbook,
 * NewWorksheetName renames and places it, AttribsToSPIS enters it in the register "список", and
 * SheetSpecByOboz looks it up there. The last test runs these calls in that order and then saves
 * and reloads the workbook; the others examine one call at a time.
 */
#include <QFile>

#include <algorithm>

#include "QuorelFixture.h"
#include "attributes/clsAttDoc.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

struct SpisRow {
    QString sheet;
    QString oboz;
};

// A new project workbook laid out by hand: the sheets in order; "список",
// when among them, gets the captions "Файл", "Лист", "Обозначение" and the
// rows.
class DocumentSheetsTest : public QuorelTest {
protected:
    // names needs at least one entry, because the first renames the sheet that a new workbook
    // already has. The fixture's book and sheet are replaced, so a test can call this once per
    // case. rows is ignored when names has no "список".
    void Project(const QStringList& names, const QList<SpisRow>& rows = {})
    {
        book = app->AddWorkbook();
        sheet = book->Worksheets(1);
        sheet->SetName(names.first());
        for (const QString& name : names.mid(1))
            AddSheet(name);
        if (const WorksheetPtr spis = book->FindWorksheet("список")) {
            spis->RangeAt("A1:C1").SetValues(ValueArray::Row({"Файл", "Лист", "Обозначение"}));
            // Row 1 holds the captions, so rows[0] lands in row 2. Column 1 stays empty.
            for (int i = 0; i < rows.size(); ++i) {
                spis->Cells(i + 2, 2).SetValue(rows[i].sheet);
                spis->Cells(i + 2, 3).SetValue(rows[i].oboz);
            }
        }
    }
    // A workbook opened from a file of that name, one sheet with a value.
    WorkbookPtr OpenedAs(const QString& name)
    {
        // The seed is saved once and then copied, so the files share the same xlsx content and
        // differ in name alone, even П.xlt.
        const QString seed = dir.filePath("seed.xlsx");
        if (!QFile::exists(seed)) {
            const WorkbookPtr b = app->AddWorkbook();
            b->Worksheets(1)->RangeAt("A1").SetValue("Спецификация");
            b->SaveAs(seed);
            b->Close(false);
        }
        const QString path = dir.filePath(name);
        // QFile::copy does not overwrite, so a file left by an earlier call has to go first.
        QFile::remove(path);
        EXPECT_TRUE(QFile::copy(seed, path));
        return app->OpenWorkbook(path);
    }
    void Name(const WorksheetPtr& s, const QString& oboz, const QString& izme, bool bNew, const QString& font = "Arial")
    {
        // Raised before the call, so that the check after it proves the method lowered the flag.
        bEvents = true;
        quorel.NewWorksheetName(s, ad, oboz, izme, bNew, font, bEvents);
        EXPECT_FALSE(bEvents) << "the events flag is lowered";
    }
    Range SheetCell(int row) { return book->Worksheets("список")->Cells(row, 2); }

    clsAttDoc ad;
    bool bEvents = false;
};

// The file name decides: no file or the extension .xlt counts as not saved, while the four
// workbook extensions count as saved, also in capitals.
TEST_F(DocumentSheetsTest, OnlyASavedWorkbookGetsTheNewSheetAfterItsLastSheet)
{
    const struct {
        QString file;
        bool bSaved;
    } cases[] = {
        {"", false}, {"П.xlt", false}, {"П.xls", true}, {"П.XLSX", true}, {"П.xlsm", true}, {"П.xlsb", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        messages.messages.clear();
        const WorkbookPtr b = c.file.isEmpty() ? app->AddWorkbook() : OpenedAs(c.file);
        if (c.file.isEmpty())
            b->Worksheets(1)->RangeAt("A1").SetValue("Спецификация");
        const QStringList before = SheetNames(b);
        // Starts as an existing sheet, so the refused cases show that DocumentIsNew empties the
        // pointer and does not leave the caller with a sheet it might write to.
        WorksheetPtr oNew = b->Worksheets(1);
        bEvents = true;

        EXPECT_EQ(quorel.DocumentIsNew(b->Worksheets(1), "Arial", oNew, bEvents), c.bSaved);
        EXPECT_FALSE(bEvents);
        if (c.bSaved) {
            EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
            // The register and "дерево" are put in front of Лист1 and the new sheet goes last,
            // hence index 4 below.
            EXPECT_EQ(SheetNames(b), (QStringList{"список", "дерево", "Лист1", "Новый"}));
            EXPECT_EQ(oNew, b->Worksheets(4));
        } else {
            EXPECT_EQ(messages.LastPrompt(), "Для продолжения сохраните один раз файл");
            EXPECT_EQ(SheetNames(b), before) << "nothing added, no register made";
            EXPECT_FALSE(oNew);
        }
        b->Close(false);
    }
}

TEST_F(DocumentSheetsTest, ASheetNewLeftFromBeforeIsNeitherHandedOutNorAddedAgain)
{
    const WorkbookPtr b = OpenedAs("П.xlsx");
    const WorksheetPtr old = b->AddWorksheet(nullptr, b->Worksheets(1).get());
    old->SetName("Новый");
    bool bOwn = false;
    // Makes the service sheets beforehand, so that any difference from the list taken next would
    // come from DocumentIsNew adding a sheet.
    quorel.FindSPISOK(b, "Arial", bOwn);
    const QStringList before = SheetNames(b);
    WorksheetPtr oNew = old;
    bEvents = true;

    EXPECT_FALSE(quorel.DocumentIsNew(b->Worksheets(1), "Arial", oNew, bEvents));
    EXPECT_FALSE(bEvents);
    EXPECT_FALSE(oNew);
    EXPECT_EQ(SheetNames(b), before);
    ASSERT_EQ(messages.messages.size(), 1);
    // The "c" of the message is the Latin letter; the book is named.
    EXPECT_EQ(messages.LastPrompt(),
              QString::fromUtf16(u"Лист \u0063 именем \"Новый\" должен быть удален или переименован\r\n")
                  + QStringLiteral("в книге «%1»; затем выполните спецификацию снова.").arg(b->FullName()));
}

// The sheet name is oboz, followed by izme in brackets unless izme is empty: "2" gives
// АБВГ.301318.001(2). The same name must reach the sheet, ad and the register cell.
TEST_F(DocumentSheetsTest, TheNameGoesToSheetRecordAndTheLinkedRegisterCellInTheDocumentFont)
{
    const struct {
        QString oboz, izme, font;
        bool bItalic;
        QString name;
        double size;
    } cases[] = {
        {"АБВГ.301318.001", "", "Calibri", false, "АБВГ.301318.001", 14},
        {"АБВГ.301318.001", "2", "Arial", true, "АБВГ.301318.001(2)", 12},
        {"АБВГ.301318.001", "2", "GOST type A", false, "АБВГ.301318.001(2)", 15},
        {"АБВГ.301318.001'Д", "", "Times New Roman", false, "АБВГ.301318.001'Д", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " " + c.font.toStdString());
        Project({"список", "Новый"}, {{"Новый", ""}});
        const WorksheetPtr spis = book->Worksheets(1);
        const WorksheetPtr doc = book->Worksheets(2);
        // NewWorksheetName receives the font but no italic flag, so the italic expected in the
        // register cell has to come from this call.
        quorel.Blank(c.font, c.bItalic, doc);
        const double widthBefore = spis->ColumnWidth(2);

        Name(doc, c.oboz, c.izme, false, c.font);
        EXPECT_EQ(doc->Name(), c.name);
        EXPECT_EQ(ad.aShee(), c.name);
        Range cell = spis->RangeAt("B2");
        EXPECT_EQ(cell.Value(), Value(c.name));
        ASSERT_EQ(cell.Hyperlinks().size(), 1);
        const Hyperlink link = cell.Hyperlinks().first();
        EXPECT_EQ(link.address, "");
        // An apostrophe inside a quoted sheet name is doubled in a reference, so АБВГ.301318.001'Д
        // gives 'АБВГ.301318.001''Д'!A1. Undoubled, it would end the quoted name too early.
        EXPECT_EQ(link.subAddress, "'" + QString(c.name).replace("'", "''") + "'!A1");
        EXPECT_EQ(link.textToDisplay, c.name);
        EXPECT_EQ(cell.Font().Name(), c.font);
        EXPECT_EQ(cell.Font().Size(), c.size);
        EXPECT_EQ(cell.Font().Italic(), c.bItalic);
        EXPECT_GT(spis->ColumnWidth(2), widthBefore) << "the column fits the name";
        EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
    }
}

// The register cell follows the rename to "Ничего", but ad.aShee() keeps its old value. "Н" sorts
// before "П", so the sheet stays ahead of Пуск, while the Latin D1 sorts before it.
TEST_F(DocumentSheetsTest, WithoutDesignationTheSheetIsNamedNothingAndPlacedAfterTheServiceSheets)
{
    const struct {
        QStringList sheets, expected;
    } cases[] = {
        {{"список", "дерево", "Пуск", "Новый"}, {"список", "дерево", "Ничего", "Пуск"}},
        {{"список", "Пуск", "Новый"}, {"список", "Ничего", "Пуск"}},
        // Then ordered like any name.
        {{"список", "дерево", "D1", "Новый"}, {"список", "дерево", "D1", "Ничего"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheets.join(' ').toStdString());
        Project(c.sheets, {{"Новый", ""}});
        ad.set_aShee("было");

        Name(book->Worksheets("Новый"), "", "", false);
        EXPECT_EQ(SheetNames(book), c.expected);
        EXPECT_EQ(ad.aShee(), "было");
        EXPECT_EQ(book->Worksheets("список")->RangeAt("B2").Value(), Value("Ничего"));
    }
}

// With bNew false an ordinary sheet is renamed through its register row; the register has no rows
// here, so А1 stays as it is.
TEST_F(DocumentSheetsTest, ServiceSheetsAndUnregisteredSheetsKeepTheirNames)
{
    Project({"список", "дерево", "А1", "Я1", "Новый"});
    ad.set_aShee("было");
    for (const char* name : {"список", "дерево", "А1"}) {
        SCOPED_TRACE(name);
        Name(book->Worksheets(name), "АБВГ.301318.001", "", false);
        EXPECT_EQ(SheetNames(book), (QStringList{"список", "дерево", "А1", "Я1", "Новый"}));
        EXPECT_EQ(ad.aShee(), "было");
    }

    // A sheet just added is named and placed; no register row appears.
    Name(book->Worksheets("Новый"), "АБВГ.301318.001", "", true);
    // А1 and АБВГ share the first letter, and then the digit sorts before "Б", so the new sheet
    // goes between А1 and Я1.
    EXPECT_EQ(SheetNames(book), (QStringList{"список", "дерево", "А1", "АБВГ.301318.001", "Я1"}));
    EXPECT_TRUE(SheetCell(2).Value().IsEmpty());
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

// The first name differs from an existing sheet in letter case alone, the second has 32 characters
// where Excel allows 31, and the third contains a slash.
TEST_F(DocumentSheetsTest, ANameTheWorkbookRefusesIsReportedAndChangesNothing)
{
    const QString sTooLong = QString(31, u'Д') + "1";
    for (const QString& oboz : {QString("абвг.301318.002"), sTooLong, QString("АБВГ/1")}) {
        SCOPED_TRACE(oboz.toStdString());
        Project({"список", "дерево", "АБВГ.301318.002", "Новый"}, {{"Новый", ""}});
        ad.set_aShee("было");
        messages.messages.clear();

        Name(book->Worksheets(4), oboz, "", false);
        EXPECT_EQ(SheetNames(book), (QStringList{"список", "дерево", "АБВГ.301318.002", "Новый"}));
        // The register must not be changed ahead of a successful rename, or its cell would name a
        // sheet that does not exist.
        EXPECT_EQ(SheetCell(2).Value(), Value("Новый"));
        EXPECT_TRUE(SheetCell(2).Hyperlinks().isEmpty());
        EXPECT_EQ(ad.aShee(), "было");
        ASSERT_EQ(messages.messages.size(), 1);
        EXPECT_TRUE(messages.LastPrompt().startsWith("NewWorksheetName: ")) << messages.LastPrompt().toStdString();
        EXPECT_EQ(messages.messages.last().caption, " Quorel");
    }
}

TEST_F(DocumentSheetsTest, ANamedSheetMovesIntoOrdinalNameOrderAmongTheDocumentSheets)
{
    // Names are compared character by character, so D10 comes before D9 because "1" is less than
    // "9". In the second case no document sheet sorts before D2, and it is expected to stay at the
    // end, not to move in front of D3.
    const struct {
        QStringList sheets;
        QString name;
        QStringList expected;
    } cases[] = {
        {{"список", "дерево", "D1", "D3", "Новый"}, "D2", {"список", "дерево", "D1", "D2", "D3"}},
        {{"список", "дерево", "D3", "D4", "Новый"}, "D2", {"список", "дерево", "D3", "D4", "D2"}},
        {{"список", "дерево", "D1", "D9", "Новый"}, "D10", {"список", "дерево", "D1", "D10", "D9"}},
        // Upper-case letters come before lower-case ones.
        {{"список", "дерево", "D1", "d0", "Новый"}, "D2", {"список", "дерево", "D1", "D2", "d0"}},
        {{"список", "дерево", "D1", "Новый", "D3"}, "D4", {"список", "дерево", "D1", "D3", "D4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString() + " in " + c.sheets.join(' ').toStdString());
        Project(c.sheets);
        Name(book->Worksheets("Новый"), c.name, "", true);
        EXPECT_EQ(SheetNames(book), c.expected);
    }
}

TEST_F(DocumentSheetsTest, TheSheetOfADesignationIsFoundThroughTheRegister)
{
    // The last row names a sheet the workbook does not have, so its designation must yield no
    // sheet and no message.
    Project({"список", "дерево", "АБВГ", "АБВГ.301318.001"},
            {{"АБВГ", "АБВГ"}, {"АБВГ.301318.001", "АБВГ.301318.001"}, {"Нет такого", "АБВГ.301318.005"}});
    // The application keeps the options of the last search.
    book->Worksheets("список")->Columns(3).Find("АБВГ", {std::nullopt, xlFormulas, xlPart});

    // The suffix -01 leads to the sheet of the base designation, and letter case does not matter.
    // A mere beginning such as АБВГ.301318 finds nothing, although the partial search set above
    // would accept it, and the asterisk in АБВ* must not act as a wildcard that matches АБВГ.
    const struct {
        QString oboz;
        QString sheet;
    } cases[] = {
        {"АБВГ.301318.001", "АБВГ.301318.001"},
        {"АБВГ.301318.001-01", "АБВГ.301318.001"},
        {"абвг.301318.001", "АБВГ.301318.001"},
        {"АБВГ.301318", ""},
        {"АБВ*", ""},
        {"АБВГ.301318.005", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.oboz.toStdString());
        const WorksheetPtr found = quorel.SheetSpecByOboz(book, c.oboz, "Arial");
        // A null QString equals an empty one in Qt, so "" in the table stands for no sheet found.
        EXPECT_EQ(found ? found->Name() : QString(), c.sheet);
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

// The designation stands in a cell of the sheet itself, yet nothing is returned: the lookup goes
// by the register, which has just been made and has no row for it.
TEST_F(DocumentSheetsTest, AWorkbookWithoutRegisterGetsOneAndNoSheet)
{
    sheet->RangeAt("A1").SetValue("АБВГ.301318.001");
    EXPECT_FALSE(quorel.SheetSpecByOboz(book, "АБВГ.301318.001", "Arial"));
    EXPECT_EQ(SheetNames(book), (QStringList{"список", "дерево", "Лист1"}));
}

TEST_F(DocumentSheetsTest, SheetOrderNamesAndLinksSurviveSavingAndLoading)
{
    const WorkbookPtr b = OpenedAs("проект.xlsx");
    bool bOwn = false;
    quorel.FindSPISOK(b, "Arial", bOwn);
    b->Worksheets("Лист1")->SetName("D1");
    // The first NewWorksheetName frees the name "Новый", without which the next round would be
    // refused. AttribsToSPIS then enters the sheet in the register, and the second call, with bNew
    // false, renames it through that row: D2 with "1" becomes D2(1).
    for (const auto& [oboz, izme] : {std::pair<QString, QString>{"D3", ""}, {"D2", "1"}}) {
        ad.set_aOboz(oboz);
        WorksheetPtr doc;
        ASSERT_TRUE(quorel.DocumentIsNew(b->Worksheets(1), "Arial", doc, bEvents));
        quorel.NewWorksheetName(doc, ad, oboz, "", true, "Arial", bEvents);
        quorel.AttribsToSPIS(doc, ad, "Arial", bEvents);
        quorel.NewWorksheetName(doc, ad, oboz, izme, false, "Arial", bEvents);
    }
    const QStringList names = SheetNames(b);
    ASSERT_EQ(names, (QStringList{"список", "дерево", "D1", "D2(1)", "D3"}));
    const QList<Hyperlink> links = b->Worksheets("список")->Hyperlinks();
    // D1 was renamed directly and not entered in the register, so there are links for D2(1) and D3
    // alone.
    ASSERT_EQ(links.size(), 2);
    EXPECT_TRUE(
        std::any_of(links.begin(), links.end(), [](const Hyperlink& h) { return h.subAddress == "'D2(1)'!A1"; }));
    b->Save();
    b->Close(false);

    const WorkbookPtr reread = app->OpenWorkbook(dir.filePath("проект.xlsx"));
    EXPECT_EQ(SheetNames(reread), names);
    EXPECT_EQ(reread->Worksheets("список")->Hyperlinks(), links);
    // The search goes by the designation D2, which the register keeps apart from the sheet name
    // D2(1), and it must still work on the reloaded file.
    const WorksheetPtr found = quorel.SheetSpecByOboz(reread, "D2", "Arial");
    EXPECT_EQ(found ? found->Name() : QString(), "D2(1)");
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

} // namespace
