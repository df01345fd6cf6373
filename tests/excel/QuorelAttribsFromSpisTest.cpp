/*
 * Checks how a document's register row is read back into a record. The fixture builds one workbook
 * and writes a full record into row 2 through AttribsToSPIS; the tests then change cells, captions
 * or rows and read again. Values come back through AttribsFromSPIS, wrapped by Read, and cell
 * references through AttribsRefFromSPIS. The register must be found before the tests can reach its
 * cells. Expected values come from the written record or a table of cases, and the shared message
 * list shows whether a call stayed silent.
 */
#include "QuorelFixture.h"
#include "RecordingPanel.h"
#include "attributes/AttDocMembers.h"
#include "attributes/clsAttDoc.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// The member pointer is null for a register column without a record member, so callers skip such
// columns before they come here.
QString MemberOf(const SpisColumnDef& c)
{
    return QString::fromUtf16(c.member);
}

// Goes by the member's name and returns text, so one loop over the column table can compare many
// members without calling their getters.
QString Get(clsAttDoc& record, const QString& member)
{
    return AttDocMembers::Get(record, member).toString();
}

// Every attribute the register holds set, several of them on more lines.
clsAttDoc FullRecord()
{
    clsAttDoc ad;
    // Gives the member of each such column its caption plus " 1", which is why the designation
    // later reads "Обозначение 1" and not the sheet's name. The setters below must stay after this
    // loop, or it would overwrite their values.
    for (const SpisColumnDef& c : SpisColumnTable::Columns())
        if (c.member)
            AttDocMembers::Let(ad, MemberOf(c), QString::fromUtf16(c.caption) + " 1");
    ad.set_aNaim("Корпус\r\nверхний");
    ad.set_aFirm("ООО\r\nРога\r\nи копыта");
    ad.set_ObozLU("АБВГ.123456.001ЛУ");
    ad.set_Post0("Главный\r\nконструктор");
    // The page values are digits because the register keeps them as numbers.
    ad.set_aPage("2");
    ad.set_aPags("5");
    ad.set_TitYes("1");
    return ad;
}

// A workbook with a register whose row 2 holds FullRecord for the sheet
// АБВГ.123456.001.
class AttribsFromSpisTest : public QuorelTest {
protected:
    void SetUp() override
    {
        QuorelTest::SetUp();
        doc = AddSheet("АБВГ.123456.001");
        bool bEvents = false;
        spis = quorel.FindSPISOK(book, "Arial", bEvents);
        WriteRow();
        ASSERT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
    }
    // Builds a new record each time, since a write clears the Modified flags of the record it is
    // given. Tests that spoil cells of row 2 call this again to restore them.
    void WriteRow()
    {
        written = FullRecord();
        bool bEvents = false;
        quorel.AttribsToSPIS(doc, written, "Arial", bEvents);
    }
    // Looks the column up by its caption in row 1 at each call, so a test that renames a caption
    // has to keep the column number instead. Row 2 is the document's row until rows are inserted
    // above it.
    Range Cell(const QString& caption, int row = 2) const { return spis->Cells(row, SpisColumnOf(spis, caption)); }
    bool Read(clsAttDoc& record, WorksheetPtr s, StatusSink* panel = nullptr)
    {
        // Starts as true so that the check below proves the call itself cleared the flag, also
        // when the reading fails.
        bool bEvents = true;
        const bool ok = quorel.AttribsFromSPIS(record, s, panel, bEvents);
        EXPECT_FALSE(bEvents);
        return ok;
    }

    WorksheetPtr doc;
    WorksheetPtr spis;
    // The record as the last write left it, used as the expected values of a later read.
    clsAttDoc written;
};

TEST_F(AttribsFromSpisTest, AWrittenRecordReadsBackTheSameAlsoFromTheFile)
{
    for (const bool reopened : {false, true}) {
        SCOPED_TRACE(reopened ? "reopened" : "in memory");
        // The second round repeats the checks on a saved and reopened file. Both book and doc are
        // fetched anew because the old sheet belongs to the closed workbook; spis still does, so
        // it must not be used after this point.
        if (reopened) {
            const QString path = dir.filePath("проект.xlsx");
            book->SaveAs(path);
            book->Close(false);
            book = app->OpenWorkbook(path);
            doc = book->Worksheets("АБВГ.123456.001");
        }
        RecordingPanel panel;
        clsAttDoc back;
        ASSERT_TRUE(Read(back, doc, &panel));
        // A reading that succeeds reports three stages in this order. One that finds no row stops
        // after the first, as a later test shows.
        EXPECT_EQ(panel.texts,
                  (QStringList{"Поиск строки реквизитов ...", "Поиск применяемости ...", "Чтение реквизитов ..."}));
        for (const SpisColumnDef& c : SpisColumnTable::Columns()) {
            if (!c.member)
                continue;
            // The register keeps the organisation's lines joined.
            const QString m = c.field == &SpisColumns::Firm ? "aFirmForDB" : MemberOf(c);
            EXPECT_EQ(Get(back, m), Get(written, m)) << m.toStdString();
        }
        // In the unsaved workbook the register's file cell holds the name with ".xlsx" added, so
        // this value is not that cell's text taken as it is.
        EXPECT_EQ(back.aFile(), book->Name());
        EXPECT_EQ(back.aShee(), "АБВГ.123456.001");

        // Read into the record it was written from, as the output does.
        clsAttDoc again = written;
        ASSERT_TRUE(Read(again, doc));
        // Reading must not leave a member marked as changed, not even the organisation, whose
        // three lines in the record differ from the joined text in its cell.
        for (const QString& m : AttDocMembers::Names())
            if (m.endsWith("Modified")) {
                EXPECT_FALSE(AttDocMembers::Get(again, m).toBool()) << m.toStdString();
            }
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

// A value in the register's last row: only the cells held are read.
TEST_F(AttribsFromSpisTest, AFarValueInTheRegisterLeavesTheReadingAsItWas)
{
    // The last row of column C, then the last cell of an Excel sheet. The second stretches the
    // used range to 16384 columns by 1048576 rows, about 17 billion cells, far too many to load as
    // one block.
    for (const char* far : {"C1048576", "XFD1048576"}) {
        SCOPED_TRACE(far);
        spis->RangeAt(far).SetValue("x");
        clsAttDoc back;
        ASSERT_TRUE(Read(back, doc));
        EXPECT_EQ(back.aOboz(), written.aOboz());
        EXPECT_EQ(back.aNaimForDB(), written.aNaimForDB());
        // Blanked so that the next address is tried by itself.
        spis->RangeAt(far).SetValue(QString());
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

TEST_F(AttribsFromSpisTest, CellsAreReadAsTheRecordKeepsThem)
{
    struct Case {
        const char* what;
        QList<std::pair<QString, Value>> cells; // typed as text
        QString member;
        QString expected;
        // What the cells hold after the reading, which also writes page numbers back into the
        // register.
        QList<std::pair<QString, Value>> after;
    };
    const Value none;
    // An empty first page becomes 1 and is written back. An empty page count takes over a first
    // page that was given, so "3" and nothing give 3 and 3; when both are empty the first page
    // becomes 1 but the count stays empty. The approval sheet loses its leading "Утвержден" line,
    // and 45000 comes back as digits, not as a date.
    const Case cases[] = {
        {"bare line feed", {{"Наименование", "a\nb"}}, "aNaimFirst", "a\r\nb", {}},
        {"CR LF", {{"Наименование", "a\r\nb"}}, "aNaimFirst", "a\r\nb", {}},
        {"approval sheet", {{"ОбозначениеЛУ", "Утвержден\nАБВГ.1-ЛУ"}}, "ObozLUFirst", "АБВГ.1-ЛУ", {}},
        {"a number typed into a text column", {{"ДатаР", 45000}}, "aDesdFirst", "45000", {}},
        {"empty first page", {{"НомЗаглЛиста", none}}, "aPageFirst", "1", {{"НомЗаглЛиста", 1}}},
        {"first page as text", {{"НомЗаглЛиста", "3"}}, "aPageFirst", "3", {{"НомЗаглЛиста", 3}}},
        {"page count from the first page",
         {{"НомЗаглЛиста", "3"}, {"КолЛистовДокумента", none}},
         "aPagsFirst",
         "3",
         {{"КолЛистовДокумента", 3}}},
        {"both page numbers empty",
         {{"НомЗаглЛиста", none}, {"КолЛистовДокумента", none}},
         "aPagsFirst",
         "",
         {{"НомЗаглЛиста", 1}, {"КолЛистовДокумента", none}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restores the row, so that cells changed by one case do not reach the next.
        WriteRow();
        for (const auto& [caption, value] : c.cells) {
            // The format goes on before the value, so the value lands in a cell that is already a
            // text cell.
            Cell(caption).SetNumberFormat("@");
            Cell(caption).SetValue(value);
        }
        clsAttDoc record;
        ASSERT_TRUE(Read(record, doc));
        EXPECT_EQ(Get(record, c.member), c.expected);
        for (const auto& [caption, value] : c.after)
            EXPECT_EQ(Cell(caption).Value(), value) << caption.toStdString();
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

TEST_F(AttribsFromSpisTest, AMissingTitleBlockColumnOrAnErrorValueLeavesTheRecordAsItWas)
{
    struct Case {
        const char* what;
        QString caption;
        QString header; // the caption replaced by this text
        Value cell;     // else the cell of row 2 given this value
        QString message;
    };
    // A missing "Пров" or an error value in its cell makes the reading fail with a message, while
    // a missing "ТитГод" is accepted silently. "Пров" is the eighth column, hence H2 in the
    // message.
    const Case cases[] = {
        {"no Пров", "Пров", "Пров.", {}, "AttribsFromSPIS: На листе \"список\" нет столбца \"Пров\""},
        {"error value", "Пров", "", CellError::NA,
         "AttribsFromSPIS: На листе \"список\" в ячейке H2 значение ошибки #N/A"},
        {"no ТитГод", "ТитГод", "Тит. год", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.messages.clear();
        WriteRow();
        // Taken before the caption is replaced, because a lookup by the old caption would fail
        // afterwards; the restoring at the end of the loop needs the number too.
        const int col = SpisColumnOf(spis, c.caption);
        if (c.header.isEmpty())
            spis->Cells(2, col).SetValue(c.cell);
        else
            spis->Cells(1, col).SetValue(c.header);
        clsAttDoc record;
        // Both values differ from those in row 2, so an untouched record can be told from one that
        // was read.
        record.set_aOboz("АБВГ.000000.000");
        record.set_TitYear("2020");

        EXPECT_EQ(Read(record, doc), c.message.isEmpty());
        EXPECT_EQ(messages.LastPrompt(), c.message);
        if (c.message.isEmpty()) {
            EXPECT_EQ(record.aOboz(), "Обозначение 1");
            EXPECT_EQ(record.TitYear(), "") << "as the record's clearing left it";
        } else {
            EXPECT_EQ(record.aOboz(), "АБВГ.000000.000");
            EXPECT_EQ(record.TitYear(), "2020");
        }
        // The caption must be back before the next case writes its row and looks up its column.
        spis->Cells(1, col).SetValue(c.caption);
    }
}

TEST_F(AttribsFromSpisTest, WithoutARowTheRecordKeepsItsValuesAndHoldsNoReference)
{
    clsAttDoc record;
    record.set_aOboz("АБВГ.000000.000");

    // The register is no document, in any letter case.
    EXPECT_FALSE(Read(record, spis));
    const WorkbookPtr named = app->AddWorkbook();
    named->Worksheets(1)->SetName("Список");
    EXPECT_FALSE(Read(record, named->Worksheets(1)));
    // The capitalised name counts as the register, so no second one was added beside it.
    EXPECT_EQ(SheetNames(named), QStringList{"Список"});

    // A workbook without register gains one, but no row.
    const WorkbookPtr bare = app->AddWorkbook();
    const WorksheetPtr lone = bare->Worksheets(1);
    lone->SetName("АБВГ.111111.001");
    lone->RangeAt("A1").SetValue("Обозначение");
    RecordingPanel panel;
    EXPECT_FALSE(Read(record, lone, &panel));
    EXPECT_EQ(SheetNames(bare), (QStringList{"список", "дерево", "АБВГ.111111.001"}));
    // Without a row the search stage is the last one reported.
    EXPECT_EQ(panel.texts, QStringList{"Поиск строки реквизитов ..."});

    // References: nothing is made without register, nothing read without
    // row, and none a register of another workbook set stays.
    const auto heldFromAnotherRegister = [&] {
        // Plants references as if left from an earlier workbook, so that their absence afterwards
        // proves the call cleared them.
        record.set_aDesiRef("=список!R2C7");
        record.set_aNaimRef("=список!R2C4");
        record.set_Post0Ref("=список!R2C46");
    };
    const auto expectNoReference = [&] {
        EXPECT_FALSE(record.aObozHasRef());
        EXPECT_FALSE(record.aDesiHasRef());
        EXPECT_FALSE(record.aNaimHasRef());
        EXPECT_FALSE(record.Post0HasRef());
        EXPECT_EQ(record.aNaimRef(), record.aNaim()) << "the plain value shows";
    };
    const WorkbookPtr bare2 = app->AddWorkbook();
    WorksheetPtr s = bare2->Worksheets(1);
    bool bEvents = true;
    heldFromAnotherRegister();
    quorel.AttribsRefFromSPIS(record, s, bEvents);
    // Unlike the reading of values above, asking for references adds no register to the workbook.
    EXPECT_EQ(bare2->Count(), 1);
    expectNoReference();
    // This sheet's workbook has a register but no row for the sheet. The references are planted
    // again because the previous call removed them.
    s = AddSheet("АБВГ.999999.999");
    heldFromAnotherRegister();
    quorel.AttribsRefFromSPIS(record, s, bEvents);
    EXPECT_TRUE(bEvents) << "the flag is not touched";
    expectNoReference();

    EXPECT_EQ(record.aOboz(), "АБВГ.000000.000");
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

TEST_F(AttribsFromSpisTest, ReferencesPointIntoTheRowAndTheLiteraGetsTwoCommas)
{
    // Five rows go in at row 2, so the document's row moves from 2 to 7 and a reference with a
    // fixed row number would show.
    spis->Rows("2:6").Insert(xlShiftDown); // the document's row is now 7
    const int colTitYear = SpisColumnOf(spis, "ТитГод");
    spis->Cells(1, colTitYear).SetValue("Тит. год");

    // Commas are added at the end until there are two: an empty text becomes ",," and "А,Б"
    // becomes "А,Б,". Text with two or more stays as it is, like "А,,Б,В" with three.
    const std::pair<QString, QString> literas[] = {
        {"", ",,"}, {"А", "А,,"}, {"А,Б", "А,Б,"}, {"А,Б,В", "А,Б,В"}, {"А,,Б,В", "А,,Б,В"}};
    for (const auto& [lite, padded] : literas) {
        SCOPED_TRACE(lite.toStdString());
        Cell("Лит", 7).SetValue(lite);
        clsAttDoc record;
        // A stale reference, set so that the check below shows it is removed when the caption is
        // missing from the header.
        record.set_TitYearRef("=список!R1C1");
        bool bEvents = true;
        WorksheetPtr s = doc;
        quorel.AttribsRefFromSPIS(record, s, bEvents);
        EXPECT_FALSE(bEvents);
        EXPECT_EQ(Cell("Лит", 7).Value(), Value(padded));

        EXPECT_EQ(record.aObozRef(), "=список!R7C3");
        // This reference comes without the leading equals sign that the others here carry.
        EXPECT_EQ(record.aProjRef(), "список!R7C5");
        EXPECT_EQ(record.aNaimRef(), "=список!R7C4");
        EXPECT_EQ(record.aLiteRef(), "=список!R7C22");
        EXPECT_EQ(record.aFirmRef(), "=список!R7C23");
        EXPECT_EQ(record.Postd5Ref(), "=список!R7C63");
        EXPECT_EQ(record.aPageRef(), "=список!R7C64");
        EXPECT_EQ(record.aAtopRef(), "=список!R7C66");
        EXPECT_FALSE(record.TitYearHasRef()) << "a caption the header lacks gives no reference";
        // The same call also fills in the plain values, as this record was never passed to Read.
        EXPECT_EQ(record.aOboz(), "Обозначение 1");
        EXPECT_EQ(record.TitYes(), "1");
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

TEST(LfToCrLfTest, BareLineFeedsBecomeCrLf)
{
    // A line feed that already follows a carriage return is not doubled, and one at the very start
    // of the text is left bare.
    const std::pair<QString, QString> cases[] = {
        {"a\nb", "a\r\nb"},       {"a\r\nb", "a\r\nb"}, {"a\r\nb\nc", "a\r\nb\r\nc"},
        {"a\n\nb", "a\r\n\r\nb"}, {"\nab", "\nab"},     {"", ""},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(clsQuorel::LfToCrLf(text), expected) << text.toStdString();
}

} // namespace
