/*
 * Checks how a record is written into its document's register row and how the document's heading
 * then refers to that row. The fixture lays out an editing sheet, finds the register and fills a
 * record from the WrittenMembers table, which also supplies the expected cell values. Tests call
 * AttribsToSPIS, mostly through Write, and then look at the register, the formulas in row 1 of the
 * sheet, the Modified flags and the reported messages. One test starts from a register typed by
 * hand instead, and others cover a failing column, a missing sheet or register, and a saved file
 * read again.
 */
#include "QuorelFixture.h"
#include "attributes/AttDocMembers.h"
#include "attributes/clsAttDoc.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

// What a register column holds after a write: the caption, the record's
// member, the text set and the cell's value (the text when unset).
struct Written {
    QString caption;
    QString member;
    QString text;
    Value cell;
};

QList<Written> WrittenMembers()
{
    // The last field is given where the cell differs from the text set. Line breaks are stored as
    // a bare line feed, the organisation's lines are joined by a space, the approval sheet gains a
    // first line "Утвержден", and the two page values become numbers.
    QList<Written> w{
        {"Проект", "aProj", "ПР1", {}},
        {"ПервПримен", "aPerv", "АБВГ.123000.000", {}},
        {"Изм", "aIzme", "2", {}},
        {"ЛистИ", "aIzml", "001", {}},
        {"№ докум.", "aNdoc", "АБВ-12", {}},
        {"ДатаИ", "aIzmd", "03.04.24", {}},
        {"Разраб", "aDesi", "Иванов", {}},
        {"Пров", "aChec", "Петров", {}},
        {"ДобПоле", "aAddb", "Т.контр.", {}},
        {"ДобФам", "aAddf", "Сидоров", {}},
        {"Нконтр", "aNcon", "Кузнецов", {}},
        {"Утв", "aAppr", "Смирнов", {}},
        {"ДатаР", "aDesd", "01.02.2024", {}},
        {"ДатаП", "aChed", "02.02.2024", {}},
        {"ДатаД", "aAddd", "03.02.2024", {}},
        {"ДатаН", "aNcod", "04.02.2024", {}},
        {"ДатаУ", "aAppd", "05.02.2024", {}},
        {"Обозначение", "aOboz", "АБВГ.123456.001", {}},
        {"Наименование", "aNaim", "Корпус\r\nверхний", "Корпус\nверхний"},
        {"Лит", "aLite", "О1", {}},
        {"Фирма", "aFirm", "ООО\r\nРога", "ООО Рога"},
        {"СправНом", "aSpra", "1234", {}},
        {"УтвЛит", "aAlit", "А", {}},
        {"УтвДок", "aAdoc", "АБВГ.123456.001ЛУ", {}},
        {"ИндЗак", "aIcus", "ЗК-7", {}},
        {"ИнвНомПодл", "aInpo", "0012", {}},
        {"ДатаИнвНомПодл", "aInpd", "06.02.2024", {}},
        {"ВзамИнвНом", "aInvz", "0011", {}},
        {"ИнвНомДубл", "aIndu", "0013", {}},
        {"ДатаИнвНомДубл", "aIndd", "07.02.2024", {}},
        {"ОбозначениеЛУ", "ObozLU", "АБВГ.123456.001ЛУ", "Утвержден\nАБВГ.123456.001ЛУ"},
        {"ТитЛистДа", "TitYes", "1", {}},
        {"ТитВедомство", "TitDepa", "Ведомство", {}},
        {"ТитКодОКП", "TitCode", "12 3456", {}},
        {"ТитСпецОтмет", "TitMark", "Отметка", {}},
        {"ТитГод", "TitYear", "2024", {}},
        {"ТитДолжн0", "Post0", "Главный\r\nконструктор", "Главный\nконструктор"},
        {"НомЗаглЛиста", "aPage", "1", 1},
        {"КолЛистовДокумента", "aPags", "3", 3},
        {"НадГрафамиЗаказчика", "aAtop", "Над графами", {}},
    };
    // Each stem is numbered 0 to 5 in both caption and member, so "ТитДолжн" and "Post" give
    // "ТитДолжн1" and "Post1" with the text "ТитДолжн 1". Post0 is left out because the list above
    // already has it with a two-line value; that makes 23 more columns.
    const std::pair<const char*, const char*> stems[] = {
        {"ТитГриф", "Stamp"}, {"ТитДолжн", "Post"}, {"ТитДолжнФам", "Postf"}, {"ТитДолжнДата", "Postd"}};
    for (const auto& [caption, member] : stems)
        for (int i = 0; i <= 5; ++i)
            if (QString::fromUtf8(member) + QString::number(i) != u"Post0")
                w.append({QString::fromUtf8(caption) + QString::number(i),
                          QString::fromUtf8(member) + QString::number(i),
                          QStringLiteral("%1 %2").arg(QString::fromUtf8(caption)).arg(i),
                          {}});
    // Runs after the numbered columns are appended, so that they too get their text as the
    // expected cell value.
    for (Written& m : w)
        if (m.cell.IsEmpty())
            m.cell = m.text;
    return w;
}

// A workbook with a register, its tree sheet and a specification sheet
// laid out for editing, and a record with every register attribute set.
class AttribsToSpisTest : public QuorelTest {
protected:
    void SetUp() override
    {
        QuorelTest::SetUp();
        doc = EditingSheet("АБВГ.123456.001");
        bool bEvents = false;
        spis = quorel.FindSPISOK(book, "Arial", bEvents);
        // Members are set by name, and the assertion stops the set-up at a name that Let does not
        // take, before a test could compare unset values.
        for (const Written& m : WrittenMembers())
            ASSERT_TRUE(AttDocMembers::Let(ad, m.member, m.text)) << m.member.toStdString();
        ASSERT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
    }
    WorksheetPtr EditingSheet(const QString& name)
    {
        // ColumnsWidthAndHead_SPA is given no sheet, so it relies on what the calls before it
        // leave behind; keep this order. The head it lays out has the tree link in I1, after which
        // the heading formulas are placed.
        const WorksheetPtr s = AddSheet(name);
        quorel.Blank("Arial", false, s);
        quorel.ColumnsWidthAndHead_SPA("Arial", true);
        return s;
    }
    // The register column under the caption, 0 when there is none.
    int Col(const QString& caption) const { return SpisColumnOf(spis, caption); }
    Range Cell(int row, const QString& caption) const { return spis->Cells(row, Col(caption)); }
    // Each write through here must leave the events flag false and screen updating switched on,
    // including the one with a forced failure.
    void Write(const WorksheetPtr& s, clsAttDoc& record, const QString& font = "Arial")
    {
        bool bEvents = false;
        quorel.AttribsToSPIS(s, record, font, bEvents);
        EXPECT_FALSE(bEvents);
        EXPECT_TRUE(app->ScreenUpdating());
    }

    WorksheetPtr doc;
    WorksheetPtr spis;
    clsAttDoc ad;
};

TEST_F(AttribsToSpisTest, TheRecordGoesIntoItsRowAndTheSheetRefersToIt)
{
    Write(doc, ad);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();

    for (const Written& m : WrittenMembers()) {
        SCOPED_TRACE(m.caption.toStdString());
        ASSERT_NE(Col(m.caption), 0);
        EXPECT_EQ(Cell(2, m.caption).Value(), m.cell);
        // A write clears the member's Modified flag once the value is in the register.
        EXPECT_FALSE(AttDocMembers::Get(ad, m.member + "Modified").toBool());
    }
    EXPECT_EQ(Cell(2, "НомЗаглЛиста").NumberFormat(), "0");
    // The new workbook's name has no extension, so the cell shows the name with ".xlsx" added.
    EXPECT_EQ(Cell(2, "Файл").Value(), Value(book->Name() + ".xlsx"));
    EXPECT_EQ(Cell(2, "Лист").Value(), Value("АБВГ.123456.001"));
    EXPECT_EQ(Cell(2, "Лист").Hyperlinks().value(0).subAddress, "'АБВГ.123456.001'!A1");
    EXPECT_EQ(Cell(2, "Обозначение").Font().Bold(), false);

    // BN is column 66 (2 * 26 + 14), the place of this caption in a register made by the program.
    // Its caption must look like a heading: bold, with colour index 36.
    Range late = spis->RangeAt("BN1");
    EXPECT_EQ(late.Value(), Value("НадГрафамиЗаказчика"));
    EXPECT_EQ(late.Font().Bold(), true);
    EXPECT_EQ(late.InteriorColorIndex(), 36);

    // The heading formulas follow the tree link of the editing head.
    EXPECT_EQ(doc->RangeAt("I1").Hyperlinks().value(0).subAddress, "'дерево'!A1");
    // The tree link is in I1, so the designation goes into J1 and the name into K1. They point at
    // columns 3 and 4 of row 2, and only the name wraps, as it has two lines.
    Range oboz = doc->RangeAt("J1"), naim = doc->RangeAt("K1");
    EXPECT_EQ(oboz.FormulaR1C1(), "=список!R2C3");
    EXPECT_EQ(naim.FormulaR1C1(), "=список!R2C4");
    EXPECT_EQ(oboz.Value(), Value("АБВГ.123456.001"));
    EXPECT_EQ(naim.Text(), "Корпус\nверхний");
    EXPECT_EQ(naim.WrapText(), true);
    EXPECT_EQ(oboz.WrapText(), false);
    EXPECT_EQ(oboz.Font().Bold(), true);
    EXPECT_EQ(oboz.NumberFormat(), "General");
    EXPECT_EQ(oboz.HorizontalAlignment(), xlLeft);

    // The record is unchanged here; writing it again must reuse row 2 and leave row 3 empty.
    Write(doc, ad);
    EXPECT_TRUE(Cell(3, "Лист").Value().IsEmpty()) << "the row is found again, not added";
}

TEST_F(AttribsToSpisTest, AFailedColumnWriteIsReportedAndTheNextOnesFollow)
{
    // Makes the first use of Range.Interior fail. In this write that falls on "ОбозначениеЛУ", so
    // its cell stays empty, one message is reported, and the columns after it are still written.
    FailureInjector::Arm("Range.Interior", 1);
    Write(doc, ad);
    ASSERT_EQ(messages.messages.size(), 1);
    EXPECT_TRUE(messages.LastPrompt().startsWith("AttribToSpis:\r\n\r\n")) << messages.LastPrompt().toStdString();
    EXPECT_TRUE(Cell(2, "ОбозначениеЛУ").Value().IsEmpty());
    EXPECT_EQ(Cell(2, "ТитЛистДа").Value(), Value("1"));
    EXPECT_EQ(Cell(2, "НадГрафамиЗаказчика").Value(), Value("Над графами"));
}

TEST_F(AttribsToSpisTest, TheRowTakesTheFontSizeOfItsFont)
{
    const QList<std::pair<QString, double>> cases{
        {"Arial", 12}, {"Calibri", 14}, {"GOST type A", 15}, {"Times New Roman", 12}};
    // The same row is written with one font after another. The first write clears the Modified
    // flags, so the later fonts must reach the row although no value has changed.
    for (const auto& [font, size] : cases) {
        Write(doc, ad, font);
        Range cell = Cell(2, "Обозначение");
        EXPECT_EQ(cell.Font().Name(), font);
        EXPECT_EQ(cell.Font().Size(), size) << font.toStdString();
        EXPECT_EQ(cell.Font().Italic(), false);
    }
}

TEST_F(AttribsToSpisTest, TheFileNameGetsASpreadsheetExtensionWhenItHasNone)
{
    Write(doc, ad);
    EXPECT_EQ(Cell(2, "Файл").Value(), Value(book->Name() + ".xlsx"));
    // Saving gives the workbook a name with an extension in capitals, which must be recognised and
    // not followed by a second one.
    book->SaveAs(dir.filePath("ПРОЕКТ.XLSM"));
    Write(doc, ad);
    EXPECT_EQ(Cell(2, "Файл").Value(), Value("ПРОЕКТ.XLSM")) << "the same row, found by its sheet";
    EXPECT_TRUE(Cell(3, "Лист").Value().IsEmpty());
}

TEST_F(AttribsToSpisTest, HeadingFormulasStandAfterTheLinksOfRowOne)
{
    struct Case {
        QString cell; // where the caption stands
        QString caption;
        bool tree;    // the workbook has the tree sheet
        int treeLink; // column linked to the tree sheet, 0 none
        int formulas; // column of the designation formula, 0 none
    };
    // Formulas start right after "список", or one column later when the tree sheet exists and its
    // link takes C1. A "Дерево" without its sheet is itself replaced, so the formulas start in E1.
    // After "справочник" there is neither link nor formula, though the register row is still
    // written.
    const Case cases[] = {
        {"B1", "список", false, 0, 3},
        {"B1", "список", true, 3, 4},
        {"E1", "Дерево", false, 0, 5},
        {"E1", "справочник", true, 0, 0},
    };
    // Numbers the sheets, so each case gets a new one and row 1 holds nothing but that case's
    // caption.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.toStdString() + " " + c.caption.toStdString());
        const WorksheetPtr s = AddSheet(QStringLiteral("Д%1").arg(++n));
        s->RangeAt(c.cell).SetValue(c.caption);
        // The workbook is shared by the cases, so the tree sheet is deleted or added until it
        // matches the case at hand.
        if (const WorksheetPtr tree = book->FindWorksheet("дерево"); tree && !c.tree)
            tree->Delete();
        else if (!tree && c.tree)
            book->AddWorksheet(nullptr, spis.get())->SetName("дерево");
        Write(s, ad);

        bool bEvents = false;
        // Each case adds a register row, so the row is looked up and not assumed. It must be below
        // the captions in row 1.
        const int row = quorel.SpisSheetCell(s, bEvents).Row();
        ASSERT_GT(row, 1) << "the row is written whatever row 1 holds";
        // Looks at the columns around the expected ones as well, so a formula or link in the wrong
        // place is found. With formulas at 0, column 1 would pass for the second formula's place,
        // which the extra condition prevents.
        for (int col = 1; col <= 8; ++col) {
            const QString formula = s->Cells(1, col).FormulaR1C1();
            if (col == c.formulas)
                EXPECT_EQ(formula, QStringLiteral("=список!R%1C3").arg(row));
            else if (col == c.formulas + 1 && c.formulas)
                EXPECT_EQ(formula, QStringLiteral("=список!R%1C4").arg(row));
            else
                EXPECT_FALSE(formula.startsWith(u'=')) << col;
            const bool linked = !s->Cells(1, col).Hyperlinks().isEmpty();
            EXPECT_EQ(linked, col == c.treeLink) << col;
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

TEST_F(QuorelTest, AHandMadeRegisterGainsItsLateColumnsAndStopsAtAMissingOne)
{
    // These 33 captions include other spellings, such as "Разраб." and "Н. контр.", which the
    // writing must accept. Both "Индекс" and "проект" are present, and the checks below expect the
    // project in the first of them, with F2 left empty.
    const QStringList head{"Файл",       "Лист",       "Обозначение",   "Наименование", "Индекс",     "проект",
                           "ПервПримен", "Разраб.",    "Пров",          "ДобПоле",      "ДобФам",     "Н. контр.",
                           "Утв",        "ДатаР",      "ДатаП",         "ДатаД",        "ДатаН",      "ДатаУ",
                           "Изм.",       "ЛистИ",      "НомИзв",        "ДатаИ",        "Лит.",       "Фирма",
                           "СправНом",   "УтвЛит",     "УтвДок",        "ИндЗак",       "ИнвНомПодл", "ДатаИнвНомПодл",
                           "ВзамИнвНом", "ИнвНомДубл", "ДатаИнвНомДубл"};
    // Naming the sheet "список" makes it the register that the write uses.
    sheet->SetName("список");
    for (int c = 0; c < head.size(); ++c)
        sheet->Cells(1, c + 1).SetValue(head[c]);
    AddSheet("дерево");
    const WorksheetPtr doc = AddSheet("АБВГ.123456.001");
    clsAttDoc ad;
    ad.set_aProj("ПР1");
    ad.set_aDesi("Иванов");
    ad.set_aIzme("2");
    ad.set_aNdoc("АБВ-12");
    ad.set_aLite("О1");
    ad.set_aNcon("Кузнецов");
    ad.set_TitYear("2024");
    bool bEvents = false;
    quorel.AttribsToSPIS(doc, ad, "Arial", bEvents);
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();

    // The missing columns are added in this order after the 33 typed ones, so they start at column
    // 34. The order differs from a register made by the program, where the first page is in column
    // 64 and not 35.
    const QStringList late{"ОбозначениеЛУ", "НомЗаглЛиста", "КолЛистовДокумента", "НадГрафамиЗаказчика",
                           "ТитЛистДа",     "ТитВедомство", "ТитКодОКП",          "ТитСпецОтмет",
                           "ТитГод",        "ТитГриф0"};
    for (int i = 0; i < late.size(); ++i) {
        Range caption = sheet->Cells(1, 34 + i);
        EXPECT_EQ(caption.Value(), Value(late[i])) << i;
        EXPECT_EQ(caption.Font().Bold(), true) << i;
        EXPECT_EQ(caption.InteriorColorIndex(), 36) << i;
    }
    // AP is column 42 (26 + 16), which is 34 plus index 8 of "ТитГод" in the list above.
    EXPECT_EQ(sheet->RangeAt("AP2").Value().ToString(), "2024") << "ТитГод";
    const QList<std::pair<QString, QString>> byAlternative{
        {"E2", "ПР1"}, {"F2", ""}, {"H2", "Иванов"}, {"L2", "Кузнецов"}, {"S2", "2"}, {"U2", "АБВ-12"}, {"W2", "О1"}};
    for (const auto& [cell, text] : byAlternative)
        EXPECT_EQ(sheet->RangeAt(cell).Value().ToString(), text) << cell.toStdString();

    // Without "ДатаР" the writing stops there.
    sheet->RangeAt("N1").SetValue("Дата Р");
    // Emptied so that whatever row 2 holds afterwards comes from the second write.
    sheet->Rows(2).ClearContents();
    bEvents = false;
    quorel.AttribsToSPIS(doc, ad, "Arial", bEvents);
    ASSERT_EQ(messages.messages.size(), 1);
    // The message names the missing caption. The flag and screen updating must end as after a
    // complete write, although the writing broke off.
    EXPECT_EQ(messages.LastPrompt(), "AttribsToSPIS:\r\nНа листе \"список\" нет столбца \"ДатаР\"");
    EXPECT_FALSE(bEvents);
    EXPECT_TRUE(app->ScreenUpdating());
    EXPECT_EQ(sheet->RangeAt("H2").Value(), Value("Иванов")) << "written before";
    // Columns are not written from left to right: C comes later than H, so the break at "ДатаР"
    // leaves the designation empty while "Иванов" is there.
    EXPECT_TRUE(sheet->RangeAt("C2").Value().IsEmpty()) << "the designation comes after";
    EXPECT_TRUE(sheet->RangeAt("AP2").Value().IsEmpty());
}

TEST_F(AttribsToSpisTest, NothingIsWrittenWithoutASheetOrARegister)
{
    bool bEvents = true;
    // Without a sheet the call returns before it touches the flag, so the flag keeps its true.
    quorel.AttribsToSPIS(nullptr, ad, "Arial", bEvents);
    EXPECT_TRUE(bEvents) << "the flag is not touched";

    const WorkbookPtr bare = app->AddWorkbook();
    quorel.AttribsToSPIS(bare->Worksheets(1), ad, "Arial", bEvents);
    EXPECT_FALSE(bEvents);
    // No register is added to the workbook, and the record keeps its Modified flags because
    // nothing was stored.
    EXPECT_EQ(bare->Count(), 1);
    EXPECT_TRUE(ad.aObozModified()) << "no first value set";
    EXPECT_TRUE(messages.messages.isEmpty());
}

TEST_F(AttribsToSpisTest, RegisterAndHeadingsComeBackFromTheFile)
{
    // A second document whose row then moves down: its formulas follow.
    const WorksheetPtr doc2 = EditingSheet("АБВГ.123456.002");
    clsAttDoc ad2;
    ad2.set_aOboz("АБВГ.123456.002");
    ad2.set_aNaim("Крышка");
    // The second document is written first and takes row 2. Writing the first document then puts
    // that one in row 2 and moves this row to 3, so the formula in J1 has to change from R2C3 to
    // R3C3.
    Write(doc2, ad2);
    Write(doc, ad);
    EXPECT_EQ(doc2->RangeAt("J1").FormulaR1C1(), "=список!R3C3");
    EXPECT_EQ(doc2->RangeAt("J1").Value(), Value("АБВГ.123456.002"));

    const QString path = dir.filePath("спецификация.xlsx");
    book->SaveAs(path);
    // Values and links are taken before the workbook is closed, since the register sheet belongs
    // to it.
    const ValueArray rows = spis->UsedRange().Values();
    const QList<Hyperlink> links = spis->Hyperlinks();
    book->Close(false);

    const WorkbookPtr reread = app->OpenWorkbook(path);
    const WorksheetPtr spis2 = reread->Worksheets("список");
    // The whole used range is compared, so captions and both rows must survive the saving, not
    // just the cells the heading formulas point to.
    EXPECT_EQ(spis2->UsedRange().Values(), rows);
    EXPECT_EQ(spis2->Hyperlinks(), links);
    for (const auto& [name, row, oboz] :
         {std::tuple{"АБВГ.123456.001", 2, "АБВГ.123456.001"}, std::tuple{"АБВГ.123456.002", 3, "АБВГ.123456.002"}}) {
        const WorksheetPtr d = reread->Worksheets(QString::fromUtf8(name));
        // Checks formula and shown text together: the formula must still name the right row, and
        // its result must be the designation of this sheet and not of the other one.
        EXPECT_EQ(d->RangeAt("J1").FormulaR1C1(), QStringLiteral("=список!R%1C3").arg(row));
        EXPECT_EQ(d->RangeAt("J1").Text(), QString::fromUtf8(oboz));
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

} // namespace
