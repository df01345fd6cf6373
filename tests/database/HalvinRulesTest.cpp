/*
 * Checks rules that work on values already in memory: weight classes, number padding, sorting by
 * standard, search keys, joined point lists, five-part designations and login lists. Each test
 * passes literals or a small Table2D built on the spot and compares the result with values written
 * out by hand, so no database has to be opened first. Table2D is addressed by field first and row
 * second. The sorts change it in place, which is why the tests read whole columns back after the
 * call. No state passes from one test to another.
 */
#include <gtest/gtest.h>

#include "DbTestHelpers.h"
#include "app/clsFunc.h"
#include "database/HalvinDocTypes.h"
#include "database/HalvinEco.h"
#include "database/HalvinMaterials.h"
#include "database/clsHalvin.h"
#include "database/tt/HalvinTT.h"

namespace {

// A types table of twelve fields: id in field 0, weight in field 11.
Table2D TypesTable(const QStringList& ids, const QStringList& weights)
{
    // The row count comes from ids alone, so weights must hold at least as many entries. The name
    // in field 5 is built from the id, so a sort that moved only some fields would leave an id
    // beside the wrong name.
    Table2D t(12, ids.size());
    for (qsizetype r = 0; r < ids.size(); ++r) {
        t(0, r) = ids[r];
        t(5, r) = QStringLiteral("name ") + ids[r];
        t(HalvinDocTypes::kWeightField, r) = weights[r];
    }
    return t;
}

} // namespace

TEST(HalvinDocTypes, WeightClasses)
{
    struct Case {
        const char16_t* w;
        bool cad;
        bool spec;
    };
    // The boundary lies between 2,9 and 2,10, which a comparison by character code would put the
    // other way round. "1,10" belongs to neither class although "1,1" passes IsCadWeight, so
    // testing the first digit alone is not enough.
    const Case cases[] = {
        {u"1,1", true, false}, {u"2,9", true, false}, {u"2,10", false, true},  {u"3,1", false, true},
        {u"4", false, true},   {u"2", false, false},  {u"1,10", false, false}, {u"", false, false},
    };
    for (const Case& c : cases) {
        const QString w = QString::fromUtf16(c.w);
        EXPECT_EQ(HalvinDocTypes::IsCadWeight(w), c.cad) << w.toStdString();
        EXPECT_EQ(HalvinDocTypes::IsSpecWeight(w), c.spec) << w.toStdString();
    }
}

TEST(HalvinDocTypes, SortIsTheExactQuicksort)
{
    // Equal weights end where the procedure leaves them: c before a.
    Table2D t = TypesTable({"a", "b", "c"}, {"2,1", "1,1", "2,1"});
    // A stable sort would give b, a, c, so exchanging the routine for one breaks this test even
    // though the weights would still be in order. Field 5 is checked too, to show that the name
    // travels with its id.
    HalvinDocTypes::SortTDocByWeight(t, 0, 2);
    EXPECT_EQ(Column(t, 0), QStringList({"b", "c", "a"}));
    EXPECT_EQ(Column(t, 5), QStringList({"name b", "name c", "name a"}));

    // Two rows: row 0 is the pivot, so equal weights change places.
    Table2D two = TypesTable({"x", "y"}, {"1,1", "1,1"});
    HalvinDocTypes::SortTDocByWeight(two, 0, 1);
    EXPECT_EQ(Column(two, 0), QStringList({"y", "x"}));

    // By character code: 10,1 before 2,1; rows outside l..h stay.
    Table2D part = TypesTable({"p", "q", "r", "s"}, {"9", "2,1", "10,1", "0"});
    // Both bounds are inclusive: 1 and 2 are the rows q and r. Row p with weight 9 stays first and
    // row s with weight 0 stays last, though a sort of the whole table would move both.
    HalvinDocTypes::SortTDocByWeight(part, 1, 2);
    EXPECT_EQ(Column(part, 0), QStringList({"p", "r", "q", "s"}));

    // Equal bounds leave a range of one row, which must come back unchanged.
    Table2D one = TypesTable({"z"}, {"1"});
    HalvinDocTypes::SortTDocByWeight(one, 0, 0);
    EXPECT_EQ(Column(one, 0), QStringList({"z"}));
}

// Three digits is a minimum width, not a limit: 11 gains one zero, while 1000 keeps its four
// digits instead of being cut.
TEST(HalvinDocTypes, NumbersHaveThreeDigitsAtLeast)
{
    EXPECT_EQ(HalvinDocTypes::NumbText(0), "000");
    EXPECT_EQ(HalvinDocTypes::NumbText(11), "011");
    EXPECT_EQ(HalvinDocTypes::NumbText(999), "999");
    EXPECT_EQ(HalvinDocTypes::NumbText(1000), "1000");
}

TEST(HalvinMaterials, StandardItemsIgnoreLetterCase)
{
    // "ГОСТ" itself contains the letters "ОСТ", so an item with ГОСТ in its name contains both
    // entries of this list.
    const QStringList std{QStringLiteral("ГОСТ"), QStringLiteral("ОСТ")};
    EXPECT_TRUE(HalvinMaterials::IsStandardItem(QStringLiteral("Болт М8 ГОСТ 7798-70"), std));
    EXPECT_TRUE(HalvinMaterials::IsStandardItem(QStringLiteral("Шайба ОСТ 1 34505-80"), std));
    EXPECT_TRUE(HalvinMaterials::IsStandardItem(QStringLiteral("Винт гост 1491"), std));
    EXPECT_FALSE(HalvinMaterials::IsStandardItem(QStringLiteral("Двигатель АИР56"), std));
    // An empty entry stands for every item, as in the database's condition.
    EXPECT_TRUE(HalvinMaterials::IsStandardItem(QStringLiteral("Двигатель"), {QString()}));
}

TEST(HalvinMaterials, StandardItemsSortByStandardThenByName)
{
    const QStringList std{QStringLiteral("ГОСТ"), QStringLiteral("ОСТ")};
    const QStringList items{
        QStringLiteral("Болт М10 ГОСТ 7798-70"), QStringLiteral("Болт ГОСТ 15589-70"),
        QStringLiteral("Шайба ОСТ 1 34505-80"),  QStringLiteral("Болт М6 ГОСТ 7798-70"),
        QStringLiteral("Болт ГОСТ 7805-70"),
    };
    Table2D t(5, items.size());
    for (qsizetype r = 0; r < items.size(); ++r) {
        // Ids number the rows from 1 in input order, so the id column shows the permutation after
        // the sort: 4, 1, 5, 2, 3 means that the fourth input row came first.
        t(clsHalvin::ItemId, r) = QString::number(r + 1);
        t(clsHalvin::ItemNaim, r) = items[r];
        t(clsHalvin::ItemNaimLaid, r) = items[r] + QStringLiteral("!");
    }
    clsFunc f;
    HalvinMaterials::SortByStan(f, t, std);
    // Standards are ordered by number: 7798, 7805, 15589, where character order would put 15589
    // first. Within ГОСТ 7798-70 the name decides, and М6 comes before М10, so digits in names
    // count as numbers too. The ОСТ item follows the ГОСТ ones, which is also the order of std.
    EXPECT_EQ(Column(t, clsHalvin::ItemNaim), QStringList({
                                                  QStringLiteral("Болт М6 ГОСТ 7798-70"),
                                                  QStringLiteral("Болт М10 ГОСТ 7798-70"),
                                                  QStringLiteral("Болт ГОСТ 7805-70"),
                                                  QStringLiteral("Болт ГОСТ 15589-70"),
                                                  QStringLiteral("Шайба ОСТ 1 34505-80"),
                                              }));
    // Whole rows move.
    EXPECT_EQ(Column(t, clsHalvin::ItemId), QStringList({"4", "1", "5", "2", "3"}));
    for (qsizetype r = 0; r < t.RowCount(); ++r)
        EXPECT_EQ(t(clsHalvin::ItemNaimLaid, r), t(clsHalvin::ItemNaim, r) + QStringLiteral("!"));
}

TEST(HalvinMaterials, SortSwapsOnlyTheGivenColumns)
{
    const QStringList std{QStringLiteral("ГОСТ")};
    Table2D t(5, 2);
    t(clsHalvin::ItemNaim, 0) = QStringLiteral("Болт ГОСТ 15589-70");
    t(clsHalvin::ItemNaim, 1) = QStringLiteral("Болт ГОСТ 7805-70");
    t(clsHalvin::ItemUnit, 0) = QStringLiteral("first");
    t(clsHalvin::ItemUnit, 1) = QStringLiteral("second");
    clsFunc f;
    // Unlike SortByStan above, this call does not carry the whole row. The names change places
    // because 7805 is less than 15589, but the units stay, so afterwards a unit no longer sits
    // beside its original name.
    HalvinMaterials::SortByStandard(f, t, std, 3, 0, 1);
    EXPECT_EQ(t(clsHalvin::ItemNaim, 0), QStringLiteral("Болт ГОСТ 7805-70"));
    EXPECT_EQ(Column(t, clsHalvin::ItemUnit), QStringList({"first", "second"}));
}

// Numbers 0 to 39 are the accepted range, written with two digits. Outside it the result is an
// empty string, which a caller has to test for before using it as a column name.
TEST(HalvinTT, StorageColumnsComeFromNumbersOnly)
{
    EXPECT_EQ(HalvinTT::StorageColumn(0), "ST00");
    EXPECT_EQ(HalvinTT::StorageColumn(5), "ST05");
    EXPECT_EQ(HalvinTT::StorageColumn(12), "ST12");
    EXPECT_EQ(HalvinTT::StorageColumn(39), "ST39");
    EXPECT_TRUE(HalvinTT::StorageColumn(40).isEmpty());
    EXPECT_TRUE(HalvinTT::StorageColumn(-1).isEmpty());
}

// With two dots the key is the middle part with its leading dot, so a drawing and its "СБ" variant
// share ".301234". With one dot or none the whole text is the key. KeyByText trims the ends and
// turns a line break into one blank.
TEST(HalvinTT, KeysOfOtherDrawings)
{
    EXPECT_EQ(HalvinTT::KeyByOboz(QStringLiteral("АБВГ.301234.005")), ".301234");
    EXPECT_EQ(HalvinTT::KeyByOboz(QStringLiteral(" АБВГ.301234.005 СБ ")), ".301234");
    EXPECT_EQ(HalvinTT::KeyByOboz(QStringLiteral("АБВГ.301234")), "АБВГ.301234");
    EXPECT_EQ(HalvinTT::KeyByOboz(QStringLiteral("Схема")), "Схема");
    EXPECT_EQ(HalvinTT::KeyByText(QStringLiteral(" Корпус\r\nверхний ")), "Корпус верхний");
}

// Points are joined with "•", so a bullet inside a point becomes &#8226;, and "&" becomes &amp; to
// keep typed text apart from escapes. Done in two passes, joining must replace the ampersand
// first: otherwise the "&" of a fresh &#8226; would be escaped again. Splitting must undo them in
// reverse order.
TEST(HalvinTT, StoredTTSplitsBackIntoItsPoints)
{
    struct Case {
        const char* name;
        QStringList points;
        const char* stored;
    } const cases[] = {
        {"two points, a line break kept", {"A", "B1\r\nB2"}, "A•B1\r\nB2"},
        {"a bullet inside a point", {"Знак • внутри", "Б"}, "Знак &#8226; внутри•Б"},
        {"an ampersand", {"R&D", "&amp;"}, "R&amp;D•&amp;amp;"},
        {"escapes written out", {"&#8226;"}, "&amp;#8226;"},
        {"an empty point between", {"A", "", "B"}, "A••B"},
        {"one empty point", {""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empty points count: "A••B" holds three points, and an empty text splits into one empty
        // point, not into an empty list.
        EXPECT_EQ(HalvinTT::TTJoined(c.points), QString::fromUtf8(c.stored));
        EXPECT_EQ(HalvinTT::TTSplit(QString::fromUtf8(c.stored)), c.points);
    }
    // A text stored before the escapes reads as it always did.
    EXPECT_EQ(HalvinTT::TTSplit(QStringLiteral("* Размеры для справок.•Болты затянуть моментом 20 Н·м.")),
              (QStringList{"* Размеры для справок.", "Болты затянуть моментом 20 Н·м."}));
}

TEST(HalvinEco, FivePartDesignation)
{
    using HalvinEco::EcoByParts;
    // The third and fourth parts appear, as in ".2/3", only when the fourth is above 1: "1", "01"
    // and "" leave both out. After "1Д" the second part follows a dash and the fifth is dropped. A
    // first part of two letters, in lower case or ending in "ДД" gives an empty result.
    EXPECT_EQ(EcoByParts("АБВГ.1Д", "12", "1", "3", "21"), "АБВГ.1Д-12.1/3");
    EXPECT_EQ(EcoByParts("АБВГ", "5", "2", "3", "21"), "АБВГ.5.2/3-21");
    EXPECT_EQ(EcoByParts("АБВГ.12", "5", "2", "10", ""), "АБВГ.12.5.2/10");
    EXPECT_EQ(EcoByParts("АБВГ", "5", "2", "1", "21"), "АБВГ.5-21");
    EXPECT_EQ(EcoByParts("АБВГ", "5", "2", "01", ""), "АБВГ.5");
    EXPECT_EQ(EcoByParts("АБВГ", "5", "2", "", ""), "АБВГ.5");
    EXPECT_EQ(EcoByParts("АБ", "5", "", "", ""), "");
    EXPECT_EQ(EcoByParts("абвг", "5", "", "", ""), "");
    EXPECT_EQ(EcoByParts("АБВГ.1ДД", "5", "", "", ""), "");
}

TEST(HalvinEco, LoginsAreWholeEntries)
{
    struct Case {
        const char* list;
        const char* login;
        bool holds;
    };
    // Entries are cut at commas, trimmed and compared whole, ignoring letter case. An empty login
    // matches nothing, even the empty entry in "a,,b", and "%" and "_" are plain characters here,
    // not the wildcards of LIKE.
    const Case cases[] = {
        {"ivanov", "ivanov", true},
        {"ivanov,petrov", "petrov", true},
        {"ivanov, petrov", "PETROV", true},
        {"petrov ,ivanov", "petrov", true},
        {"ivanovich", "ivanov", false},
        {"sidorov, ivanov_a", "ivanov", false},
        {"", "ivanov", false},
        {"a,,b", "", false},
        {"a%", "%", false},
        {"a_b", "a%b", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HalvinEco::ListHoldsLogin(c.list, c.login), c.holds) << c.list << " / " << c.login;
}

TEST(HalvinEco, AnnulledThresholds)
{
    // 999 and 1000 are the two sides of the upper boundary; -1 shows that a negative number counts
    // as annulled too.
    EXPECT_FALSE(HalvinEco::IsAnnulledIzme(999));
    EXPECT_TRUE(HalvinEco::IsAnnulledIzme(1000));
    EXPECT_TRUE(HalvinEco::IsAnnulledIzme(-1));
    EXPECT_FALSE(HalvinEco::IsAnnulledIzme(1));
}
