/*
 * Checks how OrderRecords rearranges arrOccu in place: by section, with marked records moved up,
 * wiring records after the ordinary ones and excluded ones last. It also links wiring records with
 * their ordinary partners through SeeItemIndex. Index 0 holds the top assembly and must not move,
 * so the records begin at 1. The tests name records by tags and compare the order of these tags.
 */
#include <gtest/gtest.h>

#include <vector>

#include "OccuTestHelpers.h"
#include "app/Globals.h"
#include "specification/SpecLists.h"
#include "specification/SpecRecordOrder.h"

namespace {

// The defaults describe an ordinary part of section 3 in execution 00, so a case spells out just
// what differs. A line that begins with a dash makes the record an excluded one.
struct OrderRec {
    QString tag;
    QString line;
    QString sect = QStringLiteral("3");
    QString wiring = {}; // ObozForWiring
    int adapted = 0;
    QString var = QStringLiteral("00");
};

void SetOrderOccus(const std::vector<OrderRec>& recs)
{
    std::vector<std::pair<QString, QString>> lines;
    for (const OrderRec& r : recs)
        lines.emplace_back(r.line, r.tag);
    arrOccu = OccusOf(lines);
    for (size_t k = 0; k < recs.size(); ++k) {
        // OccusOf puts the top entry at index 0, so record k lies at k + 1.
        clsOccu& o = *arrOccu[qsizetype(k) + 1];
        o.set_Sect(recs[k].sect);
        o.ObozForWiring = recs[k].wiring;
        o.ThisAdaptedAsse = recs[k].adapted;
        o.VarNumb = recs[k].var;
    }
}

// Documentation rows: the wiring diagram АБВГ.301.001 Э3 of execution "00".
Table2D WiringDoku()
{
    Table2D doku = SpecLists::EmptyDoku();
    // The diagram goes into row 1, below the empty row that EmptyDoku leaves at 0.
    doku.AppendRow();
    const qsizetype r = doku.RowCount() - 1;
    doku(SpecLists::DokuIsp, r) = QStringLiteral("00");
    doku(SpecLists::DokuBase, r) = QStringLiteral("АБВГ.301.001");
    doku(SpecLists::DokuCode, r) = QStringLiteral("Э3");
    return doku;
}

// Equals the base and the code of the row in WiringDoku joined by a space; a different text would
// not be found among the documents.
const QString kWiring = QStringLiteral("АБВГ.301.001 Э3");

QList<qint32> SeeItems()
{
    QList<qint32> out;
    for (qsizetype k = 1; k < arrOccu.size(); ++k)
        out << arrOccu[k]->SeeItemIndex;
    return out;
}

} // namespace

class SpecRecordOrder : public ::testing::Test {
protected:
    void TearDown() override { ResetGlobals(); }
};

TEST_F(SpecRecordOrder, OrdinaryRecordsFirstThenWiringThenExcluded)
{
    struct Case {
        const char* name;
        std::vector<OrderRec> recs;
        QStringList order;
    };
    // In the last case D2 rises over D1 to the start of its section. D6 and D7 pass D5 but stop at
    // X, which is marked too, and keep their order; X then goes to the end as excluded. That gives
    // D2, D1, D3, D6, D7, D5, X behind the records of section 2.
    const std::vector<Case> cases = {
        {"wiring, ordinary, excluded, ordinary",
         {{"W", "Жгут", "3", kWiring}, {"A", "Кабель"}, {"X", "—Провод"}, {"B", "Вилка"}},
         {"A", "B", "W", "X"}},
        {"a marked record goes first in its section, never above index 1",
         {{"S1", "Узел 1", "2"}, {"S2", "Узел 2", "2", {}, 1}, {"D1", "Деталь 1"}, {"D2", "Деталь 2", "3", {}, 1}},
         {"S2", "S1", "D2", "D1"}},
        {"marked records keep their order, stop at the section's start and at a marked record left out",
         {{"D1", "Деталь 1"},
          {"D2", "Деталь 2", "3", {}, 1},
          {"D3", "Деталь 3"},
          {"X", "—Деталь 4", "3", {}, 1},
          {"D5", "Деталь 5"},
          {"D6", "Деталь 6", "3", {}, 1},
          {"D7", "Деталь 7", "3", {}, 1},
          {"S1", "Узел 1", "2"},
          {"S2", "Узел 2", "2", {}, 1}},
         {"S2", "S1", "D2", "D1", "D3", "D6", "D7", "D5", "X"}},
    };
    const Table2D doku = WiringDoku();
    for (const Case& c : cases) {
        SetOrderOccus(c.recs);
        // The name to reselect keeps the given order within a section, so «Кабель» stays ahead of
        // «Вилка».
        Spec::OrderRecords(doku, true, QStringLiteral("Деталь 1"));
        EXPECT_EQ(Tags(arrOccu), c.order) << c.name;
        EXPECT_EQ(arrOccu[0]->CompName, "top") << c.name;
    }
}

TEST_F(SpecRecordOrder, WiringRecordsPairWithTheOrdinaryRecordOfTheirExecutionAndName)
{
    // A of "00" pairs with W; C of "01" has no partner of its execution.
    SetOrderOccus(
        {{"W", "Жгут", "3", kWiring}, {"A", "Жгут"}, {"C", "Жгут", "3", {}, 0, QStringLiteral("01")}, {"B", "Вилка"}});
    // A leftover link on B, to be cleared to 0 since the list has a wiring record.
    arrOccu[4]->SeeItemIndex = 7;
    Spec::OrderRecords(WiringDoku(), true, QStringLiteral("Вилка"));
    ASSERT_EQ(Tags(arrOccu), QStringList({"A", "C", "B", "W"}));
    // The links are positions after ordering and point both ways: A at 1 refers to 4, and W at 4
    // refers to 1.
    EXPECT_EQ(SeeItems(), QList<qint32>({4, 0, 0, 1}));

    // Without a wiring record SeeItemIndex stays; a wiring document gone
    // from the execution's rows makes the record ordinary.
    SetOrderOccus({{"W", "Жгут", "3", QStringLiteral("АБВГ.301.002 Э3")}, {"A", "Кабель"}});
    arrOccu[1]->SeeItemIndex = 2;
    arrOccu[2]->SeeItemIndex = 1;
    Spec::OrderRecords(WiringDoku(), true, QStringLiteral("Кабель"));
    EXPECT_EQ(Tags(arrOccu), QStringList({"W", "A"}));
    EXPECT_TRUE(arrOccu[1]->ObozForWiring.isEmpty());
    EXPECT_EQ(SeeItems(), QList<qint32>({2, 1}));
}

TEST_F(SpecRecordOrder, ANameToReselectKeepsTheUsersOrderUnlessAutosortingIsOn)
{
    struct Case {
        bool autosort;
        const char* select;
        QStringList order;
    };
    // From the order В, А, Б the second case is sorted although autosorting is off, because there
    // is no name to reselect. The third is sorted in spite of such a name.
    const Case cases[] = {
        {false, "Деталь Б", {"Деталь В", "Деталь А", "Деталь Б"}},
        {false, "", {"Деталь А", "Деталь Б", "Деталь В"}},
        {true, "Деталь Б", {"Деталь А", "Деталь Б", "Деталь В"}},
    };
    for (const Case& c : cases) {
        cfgAutosorting = c.autosort;
        SetOrderOccus({{"Деталь В", "Деталь В"}, {"Деталь А", "Деталь А"}, {"Деталь Б", "Деталь Б"}});
        Spec::OrderRecords(SpecLists::EmptyDoku(), true, QString::fromUtf8(c.select));
        EXPECT_EQ(Tags(arrOccu), c.order) << c.autosort << c.select;
    }
}
