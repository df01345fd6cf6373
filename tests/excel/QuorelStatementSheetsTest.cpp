/*
 * Renames the fixture's sheet for each case, runs DocumentBlank on it and compares chosen cells
 * with the texts expected for that name, kind number and language. The sheet is not cleared
 * between cases here, so a cell expected empty also shows that the text of the case before is
 * gone. Prompts gathered over all the cases are checked once at the end.
 */
#include "QuorelFixture.h"
#include "platform/workbook/Constants.h"

using namespace wb;

namespace {

TEST_F(QuorelTest, ANewStatementStartsWithSampleCellsMadeFromItsName)
{
    struct Case {
        qint32 nSod;
        QString name;
        QString language;
        QList<std::pair<QString, Value>> cells;
        QStringList underlined = {}; // centred too
    };
    // With kind 22 the ВН after the blank becomes ДН in B3. The digits after the first point
    // choose C3: 758701 gives "Плата печатная.", 687001 the multilayer text.
    const Case cases[] = {
        {22,
         "АБВГ.758701.001 ВН",
         "0",
         {{"B3", "АБВГ.758701.001 ДН"}, {"C3", "Плата печатная."}, {"C4", "Носитель данных"}}},
        {22, "АБВГ.687001.001 ВН", "0", {{"C3", "Плата печатная многослойная."}}},
        {22, "ЁБВГ.758701.001 ВН", "0", {{"B3", "ЁБВГ.758701.001 ДН"}, {"C3", Value()}}},
        // A Latin look-alike letter, and no code to replace.
        {22, "AБВГ.758701.001", "0", {{"B3", "AБВГ.758701.001"}, {"C3", Value()}}},
        {26,
         "АБВГ.301318.001 ЭД (черн.)",
         "0",
         {{"A5", "АБВГ.301318.001 ЭД"},
          {"B3", "Документация общая"},
          {"B5", "Ведомость эксплуатационных"},
          {"B6", "документов"},
          {"C5", 1}},
         {"B3"}},
        {26, "(черн.) ЭД", "0", {{"A5", Value()}, {"C5", 1}}},
        {32, "АБВГ.467444.001-УД", "0", {{"A2", "АБВГ.467444.001"}}},
        {38,
         "АБВГ.467444.001 Д",
         "0",
         {{"A1", "№\nстроки"},
          {"B1", "Обозначение"},
          {"C1", "Наименование"},
          {"C3", "Ссылочные документы"},
          {"C6", "Документы предприятий"},
          {"C9", "Отраслевые документы"},
          {"C12", "Государственные документы"},
          {"C16", "Прилагаемые документы"}},
         {"C3", "C6", "C9", "C12", "C16"}},
        {38, "АБВГ.467444.001 Д", "1", {{"A1", "№\nстроки"}, {"B1", "Designation"}, {"C1", "Name"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        sheet->SetName(c.name);
        // A global setting read by DocumentBlank, so it must be set before the call.
        cfgLanguageSpec = c.language;
        quorel.DocumentBlank(sheet, c.nSod, "Arial", false, 10);
        // Cells not listed go unchecked; Value() demands an empty cell.
        for (const auto& [cell, value] : c.cells)
            EXPECT_EQ(R(cell).Value(), value) << cell.toStdString();
        for (const QString& cell : c.underlined) {
            EXPECT_EQ(R(cell).Font().Underline(), xlUnderlineStyleSingle) << cell.toStdString();
            EXPECT_EQ(R(cell).HorizontalAlignment(), xlCenter) << cell.toStdString();
        }
    }
    EXPECT_TRUE(messages.messages.isEmpty()) << messages.LastPrompt().toStdString();
}

} // namespace
