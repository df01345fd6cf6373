/*
 * Exercises the gathering of like items under a common heading row, from splitting a name into
 * words, size and document up to writing table-B records and copying rows into table A. The
 * helpers fill the global arrOccu, turn an occurrence into an ItemRecord and hand it to
 * Spec::WriteItemRow; the row cursor, the item counter and the ItemGroup live in the caller and
 * carry state from one record to the next. The split relies on the names, documents and standard
 * prefixes that the fixture sets up, so the fixture's SetUp has to come before any split. Tables
 * are read from row 9, the first row written when the cursor starts at 8.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "DbFixture.h"
#include "SpecTableHelpers.h"
#include "app/Globals.h"
#include "specification/OccuArray.h"
#include "specification/SpecItemGroups.h"
#include "specification/SpecLine.h"

using Spec::ItemGroup;
using Spec::ItemRecord;

namespace {

struct Item {
    const char* line;
    const char* sect = "4";
    bool zagot = false;
};

// Replaces the whole of arrOccu. Index 0 gets an empty filler, so the given items lie at 1 to
// items.size(), which is where RecordOf and the loop in WriteAll look for them.
void SetItemOccus(const std::vector<Item>& items)
{
    arrOccu = {std::make_shared<clsOccu>()};
    for (const Item& it : items) {
        auto o = std::make_shared<clsOccu>();
        o->LineNew = QString::fromUtf8(it.line);
        o->set_Sect(QString::fromUtf8(it.sect));
        o->ThisZagot = it.zagot;
        o->Pieces = QStringLiteral("1");
        arrOccu.append(o);
    }
}

// The third output of NaimFromLine, the blank text, is dropped here. Callers that want nothing but
// the name, such as the look-ahead in RecordOf, leave both pointers null.
QString NaimOf(qsizetype i, QString* sCode = nullptr, QString* sPrim = nullptr)
{
    QString c, p, z;
    const QString n = Spec::NaimFromLine(OccuAt(arrOccu, i).LineNew, c, p, z);
    if (sCode)
        *sCode = c;
    if (sPrim)
        *sPrim = p;
    return n;
}

// A record as the table-B builder hands it over: name, code and note from
// the line, the split of the name, the previous and the next record.
ItemRecord RecordOf(qsizetype i, const QString& sObozPrev = {}, const QString& sNaimPrev = {})
{
    ItemRecord rec;
    rec.i = i;
    // Index of the last occurrence, not their count: three items plus the filler make size 4 and n
    // = 3.
    rec.n = arrOccu.size() - 1;
    rec.nColKoli = SpecCol::KoliB(0);
    rec.sNaim = NaimOf(i, &rec.sOboz, &rec.sPrim);
    // Needs rec.sNaim from the line before; the words and the document come back through the
    // references and the size as the result.
    rec.sSize = Spec::SplitStandardNaim(rec.sNaim, rec.sWords, rec.sDocum);
    rec.sObozPrev = sObozPrev;
    rec.sNaimPrev = sNaimPrev;
    // The last record has no successor, so its next name stays empty and OccuAt is not asked for
    // an index past the end.
    rec.sNaimNext = i < rec.n ? NaimOf(i + 1) : QString();
    return rec;
}

// Every occurrence written as records that follow a section heading in
// row 7, with no empty rows between records.
SpecTable WriteAll()
{
    SpecTable t(16);
    ItemGroup g;
    // The cursor stands on the last row used, not on the next free one: starting from 8, the first
    // record lands in row 9.
    qsizetype nRow = 8;
    qsizetype nRowFirst = 0;
    qint64 nItem = 0;
    QString sPozi;
    QString sObozPrev, sNaimPrev;
    for (qsizetype i = 1; i < arrOccu.size(); ++i) {
        // A group must not run on into another section. For i = 1 the comparison is with the
        // filler, but the group is still empty then, so clearing it changes nothing.
        if (OccuAt(arrOccu, i).Sect() != OccuAt(arrOccu, i - 1).Sect())
            g.Clear();
        ItemRecord rec = RecordOf(i, sObozPrev, sNaimPrev);
        Spec::WriteItemRow(rec, t, nRow, nRowFirst, nItem, sPozi, g);
        // These become the predecessor of the next record, so they are taken over after the
        // current one has been written; set earlier, a record would be compared with itself.
        sObozPrev = rec.sOboz;
        sNaimPrev = rec.sNaim;
    }
    return t;
}

// One record written from cursor 8, no group open; gives the record's row.
qsizetype WriteOne(ItemRecord& rec, SpecTable& t, qint64 nItem, QString& sPozi)
{
    // A fresh cursor and group for every call, so the result depends on the record, the table and
    // nItem alone.
    qsizetype nRow = 8, nRowFirst = 0;
    ItemGroup g;
    Spec::WriteItemRow(rec, t, nRow, nRowFirst, nItem, sPozi, g);
    return nRowFirst;
}

} // namespace

// Names: Винт/Винты, Гайка/Гайки, Болт/Болты, Круг/Круги; documents
// ГОСТ 17473-80, ГОСТ 7798-70, ГОСТ 2590-2006. «ГОСТ 5915-70» is found by
// its standard prefix only.
class ItemGroups : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        // The rows go in before ThisAppPath is called, the same order that the kept-splits test
        // repeats when it adds a name. If the insert fails, the fatal assertion ends SetUp and the
        // test body is not run.
        ASSERT_TRUE(Sql(
            QStringLiteral("INSERT INTO NAIMS (NAIM, NAIMS, SECT_VP) VALUES ('Болт', 'Болты', 'Стандартные изделия'),"
                           " ('Круг', 'Круги', 'Материалы');"
                           "INSERT INTO DOCUMS (DOCUM) VALUES ('ГОСТ 7798-70'), ('ГОСТ 2590-2006');")));
        halvin.ThisAppPath(AppPath());
        oHalvin = &halvin;
        arrStandards = QStringList{"GOST", "ГОСТ"};
    }
    // The tests change globals such as arrOccu and cfgSpecLenInMeters, which would otherwise reach
    // into whatever test runs next in the same process.
    void TearDown() override { ResetGlobals(); }
};

// Shows which part of a name ends up where. A name in small letters comes back in its listed form,
// a dash between document and size is dropped, and without a document the whole rest is the size.
// For the unlisted Штифт the document is still found, but words and size are empty.
TEST_F(ItemGroups, SplitsANameIntoNameWordsSizeAndDocument)
{
    struct Case {
        const char* naim;
        const char* words;
        const char* docum;
        const char* size;
    };
    const Case cases[] = {
        {"Болт М6-6gx20.58.016 ГОСТ 7798-70", "Болт", "ГОСТ 7798-70", "М6-6gx20.58.016"},
        {"болт М8 ГОСТ 7798-70", "Болт", "ГОСТ 7798-70", "М8"},
        {"Винт ГОСТ 17473-80 - М4х10", "Винт", "ГОСТ 17473-80", "М4х10"},
        {"Винт ГОСТ 17473-80 — М4х10", "Винт", "ГОСТ 17473-80", "М4х10"},
        {"Гайка М6 ГОСТ 5915-70", "Гайка", "ГОСТ 5915-70", "М6"},
        {"Гайка М6 (Заготовка для 5)", "Гайка", "", "М6 (Заготовка для 5)"},
        {"Штифт 3х10 ГОСТ 7798-70", "", "ГОСТ 7798-70", ""},
    };
    for (const Case& c : cases) {
        // The outputs start with a leftover text, so a split that leaves one of them untouched,
        // instead of emptying it, fails the comparison.
        QString words = QStringLiteral("old");
        QString docum = QStringLiteral("old");
        EXPECT_EQ(Spec::SplitStandardNaim(QString::fromUtf8(c.naim), words, docum), QString::fromUtf8(c.size))
            << c.naim;
        EXPECT_EQ(words, QString::fromUtf8(c.words)) << c.naim;
        EXPECT_EQ(docum, QString::fromUtf8(c.docum)) << c.naim;
    }
    // Sharing the letters «Болт» is not enough: a singular and a plural form give no common
    // beginning.
    EXPECT_EQ(Spec::CommonNaimBegin(QStringLiteral("Болт М6"), QStringLiteral("Болты ГОСТ 7798-70")), QString());
}

// A kept split is the one the name would get, whatever the outputs held;
// a keeping lasts as long as its outermost scope and no longer, so that a
// name added to the database later is seen by the next table.
TEST_F(ItemGroups, KeptSplitsAreTheSplitsOfTheirScopeOnly)
{
    const QString sBolt = QStringLiteral("Болт М8 ГОСТ 7798-70");
    const QString sShaiba = QStringLiteral("Шайба 6 ГОСТ 7798-70");
    // Presets the outputs on each call, so a kept split has to write all its parts again and not
    // just return the size.
    const auto split = [](const QString& sNaim) {
        QString words = QStringLiteral("old");
        QString docum = QStringLiteral("old");
        const QString size = Spec::SplitStandardNaim(sNaim, words, docum);
        return QStringList{size, words, docum};
    };
    const QStringList bolt{QStringLiteral("М8"), QStringLiteral("Болт"), QStringLiteral("ГОСТ 7798-70")};
    // What Шайба gives while it is missing from NAIMS: the document alone.
    const QStringList unknown{QString(), QString(), QStringLiteral("ГОСТ 7798-70")};
    const QStringList shaiba{QStringLiteral("6"), QStringLiteral("Шайба"), QStringLiteral("ГОСТ 7798-70")};
    {
        const Spec::KeptNaimSplits outer;
        EXPECT_EQ(split(sBolt), bolt);
        EXPECT_EQ(split(sBolt), bolt);
        // The failed lookup is kept as well. It has to happen before the insert below, or there
        // would be no old answer for the outer scope to repeat.
        EXPECT_EQ(split(sShaiba), unknown);
        {
            const Spec::KeptNaimSplits inner;
            EXPECT_EQ(split(sBolt), bolt);
        }
        ASSERT_TRUE(Sql(QStringLiteral("INSERT INTO NAIMS (NAIM, NAIMS) VALUES ('Шайба', 'Шайбы');")));
        // From here on the new name can be found, yet a split already kept goes on being answered
        // as before until the outer scope ends.
        halvin.ThisAppPath(AppPath());
        // The outer scope still keeps after the inner one ended.
        EXPECT_EQ(split(sShaiba), unknown);
    }
    EXPECT_EQ(split(sShaiba), shaiba);
    // A second scope starts empty: it gives the new split of Шайба, not the one kept by the first
    // scope.
    const Spec::KeptNaimSplits again;
    EXPECT_EQ(split(sShaiba), shaiba);
}

// The first case traced: the screw is item 1 in row 9, row 10 stays empty, the heading goes to row
// 11, the bolts take rows 12 to 14 as items 2 to 4 with their sizes alone, row 15 closes the group
// and the nut is item 5 in row 16. Heading and empty rows take no item number. A group opens only
// if a later record can join it, so a blank, another section or an unlisted name as the next
// record leaves the full name standing.
TEST_F(ItemGroups, GroupsRunsOfLikeItemsOfTableB)
{
    struct Case {
        const char* what;
        std::vector<Item> items;
        QStringList names;  // column 4 from row 9
        // The space after a number is the mark of an item without a former number, as
        // Spec::ItemChangedMark gives it.
        QStringList items2; // column 2 from row 9
    };
    const Case cases[] = {
        {"three bolts between other items",
         {{"Винт М4 ГОСТ 17473-80"},
          {"Болт М6-6gx20.58.016 ГОСТ 7798-70"},
          {"Болт М8-6gx30.58.016 ГОСТ 7798-70"},
          {"Болт М10-6gx40.58.016 ГОСТ 7798-70"},
          {"Гайка М6 ГОСТ 5915-70"}},
         {"Винт М4 ГОСТ 17473-80", "", "Болты ГОСТ 7798-70", "М6-6gx20.58.016", "М8-6gx30.58.016", "М10-6gx40.58.016",
          "", "Гайка М6 ГОСТ 5915-70"},
         {"1 ", "", "", "2 ", "3 ", "4 ", "", "5 "}},
        {"a repeated name keeps its item and is passed over by the look-ahead",
         {{"Болт М6 ГОСТ 7798-70 [а]"}, {"Болт М6 ГОСТ 7798-70 [б]"}, {"Болт М8 ГОСТ 7798-70"}},
         {"Болты ГОСТ 7798-70", "М6", "М6", "М8"},
         {"", "1 ", "1 ", "2 "}},
        {"no group with a blank next",
         {{"Болт М6 ГОСТ 7798-70"}, {"Болт М8 ГОСТ 7798-70", "4", true}},
         {"Болт М6 ГОСТ 7798-70", "Болт М8 ГОСТ 7798-70"},
         {"1 ", "2 "}},
        {"a group closes before a blank",
         {{"Болт М6 ГОСТ 7798-70"}, {"Болт М8 ГОСТ 7798-70"}, {"Болт М10 ГОСТ 7798-70", "4", true}},
         {"Болты ГОСТ 7798-70", "М6", "М8", "", "Болт М10 ГОСТ 7798-70"},
         {"", "1 ", "2 ", "", "3 "}},
        {"no group into the next section",
         {{"Болт М6 ГОСТ 7798-70"}, {"Болт М8 ГОСТ 7798-70", "5"}},
         {"Болт М6 ГОСТ 7798-70", "Болт М8 ГОСТ 7798-70"},
         {"1 ", "2 "}},
        {"names not in the list never group",
         {{"Штифт 3х10 ГОСТ 7798-70"}, {"Штифт 3х12 ГОСТ 7798-70"}},
         {"Штифт 3х10 ГОСТ 7798-70", "Штифт 3х12 ГОСТ 7798-70"},
         {"1 ", "2 "}},
    };
    for (const Case& c : cases) {
        SetItemOccus(c.items);
        const SpecTable t = WriteAll();
        EXPECT_EQ(Col(t, SpecCol::Naim, 9), c.names) << c.what;
        EXPECT_EQ(Col(t, SpecCol::Pozi, 9), c.items2) << c.what;
    }
}

// The counter enters as 4, so the record becomes item 5. Its three pieces are shown as 3, but as 0
// when the part belongs to a bought article or its name says that it comes from a kit.
TEST_F(ItemGroups, WritesTheCellsOfARecord)
{
    struct Case {
        const char* line;
        bool bought;
        const char* koli;
    };
    const Case cases[] = {
        {"Болт М6 ГОСТ 7798-70 {АБВ.001}", false, "3"},
        {"Болт М6 ГОСТ 7798-70 {АБВ.001}", true, "0"},
        {"Болт М6 ГОСТ 7798-70 из комплекта А {АБВ.001}", false, "0"},
    };
    for (const Case& c : cases) {
        SetItemOccus({{c.line}});
        arrOccu[1]->Pieces = QStringLiteral("3");
        arrOccu[1]->PartOfBoughtArticle = c.bought;
        SpecTable t(16);
        // Row 6 plays the referred item 7, whose note still lacks a number.
        Fill(t, {{6, 2, "7"}, {6, 15, "См. поз. "}});
        ItemRecord rec = RecordOf(1);
        // Names the row to complete: the open note beside item 7 receives the new item 5 and reads
        // «См. поз. 5».
        rec.sSeeItem = QStringLiteral("См. поз. 7");
        QString sPozi;
        EXPECT_EQ(WriteOne(rec, t, 4, sPozi), 9);
        // The plain number is handed back without the mark that the table cell carries after it.
        EXPECT_EQ(sPozi, u"5");
        EXPECT_EQ(t(9, SpecCol::Pozi), u"5 ");
        EXPECT_EQ(t(9, SpecCol::Oboz), u"АБВ.001");
        EXPECT_EQ(t(9, SpecCol::KoliB(0)), QString::fromUtf8(c.koli)) << c.line;
        EXPECT_EQ(t(6, SpecCol::PrimB), u"См. поз. 5");
    }
}

// Materials keep the singular «Круг» in the heading, where the bolts get «Болты». With lengths in
// metres 1250 mm becomes 1,25 and 500 mm becomes 0,5, and the unit moves to the note column. The
// second record has a note of its own too, so «м» stands in row 11 and «прим» in row 12.
TEST_F(ItemGroups, MaterialsGroupUnderTheSingularWithTheirUnits)
{
    cfgSpecLenInMeters = true;
    SetItemOccus({{"Круг 20 ГОСТ 2590-2006", "6"}, {"Круг 25 ГОСТ 2590-2006 [прим]", "6"}});
    arrOccu[1]->set_Lenght(QStringLiteral("1250 мм"));
    arrOccu[2]->set_Lenght(QStringLiteral("500 мм"));
    SpecTable t(16);
    ItemGroup g;
    qsizetype nRow = 8, nRowFirst = 0;
    qint64 nItem = 0;
    QString sPozi;
    for (qsizetype i = 1; i <= 2; ++i) {
        ItemRecord rec = RecordOf(i);
        // RecordOf leaves this flag alone, so it has to be set before the record is written.
        rec.bMate = true;
        Spec::WriteItemRow(rec, t, nRow, nRowFirst, nItem, sPozi, g);
    }
    EXPECT_EQ(Col(t, SpecCol::Naim, 9), QStringList({"Круг ГОСТ 2590-2006", "20", "25"}));
    EXPECT_EQ(Col(t, SpecCol::KoliB(0), 9), QStringList({"", "1,25", "0,5"}));
    EXPECT_EQ(Col(t, SpecCol::PrimB, 9), QStringList({"", "м", "м", "прим"}));
}

// The length stays 1250 mm when the next record has the same name and the same execution, because
// its quantity is still to be added to this one. If either differs, the quantity is final and is
// turned into 1,25 m.
TEST_F(ItemGroups, AMaterialAddedToByTheNextRecordGetsAPlainNumber)
{
    cfgSpecLenInMeters = true;
    struct Case {
        const char* next;
        const char* varNext;
        const char* koli;
        const char* unit;
    };
    const Case cases[] = {
        {"Круг 20 ГОСТ 2590-2006", "01", "1250", "мм"},
        {"Круг 20 ГОСТ 2590-2006", "02", "1,25", "м"},
        {"Круг 25 ГОСТ 2590-2006", "01", "1,25", "м"},
    };
    for (const Case& c : cases) {
        SetItemOccus({{"Круг 20 ГОСТ 2590-2006", "6"}});
        arrOccu[1]->set_Lenght(QStringLiteral("1250 мм"));
        SpecTable t(16);
        ItemRecord rec = RecordOf(1);
        rec.bMate = true;
        rec.sVarNumb = QStringLiteral("01");
        // The array holds a single item, so RecordOf found no successor; the next record is
        // described by hand.
        rec.sNaimNext = QString::fromUtf8(c.next);
        rec.sVarNumbNext = QString::fromUtf8(c.varNext);
        QString sPozi;
        WriteOne(rec, t, 0, sPozi);
        EXPECT_EQ(t(9, SpecCol::KoliB(0)), QString::fromUtf8(c.koli)) << c.next << c.varNext;
        EXPECT_EQ(t(9, SpecCol::PrimB), QString::fromUtf8(c.unit)) << c.next << c.varNext;
    }
}

namespace {

struct ItemRow {
    const char* item;
    const char* naim;
    const char* koli;
    const char* prim;
    const char* isp;
};

// Builds the source table for CopyRowGrouped with one row per entry from row 0, filling the item,
// name, quantity, note and execution columns and leaving the others as they are.
SpecTable Intermediate(const std::vector<ItemRow>& rows)
{
    SpecTable t(11);
    for (qsizetype r = 0; r < qsizetype(rows.size()); ++r) {
        const ItemRow& row = rows[size_t(r)];
        Fill(t, {{r, SpecCol::Pozi, row.item},
                 {r, SpecCol::Naim, row.naim},
                 {r, SpecCol::KoliA, row.koli},
                 {r, SpecCol::PrimA, row.prim},
                 {r, SpecCol::IspI, row.isp}});
    }
    return t;
}

} // namespace

// Row 1 belongs to execution 02 and is left out by the caller, yet the heading is written at row 0
// already: the look-ahead has to step over row 1 to find the second bolt in row 2.
TEST_F(ItemGroups, CopiesRowsOfOneExecutionIntoTableAGrouped)
{
    const SpecTable t = Intermediate({
        {"5", "Болт М6-6gx20.58.016 ГОСТ 7798-70", "2", "", "01"},
        {"6", "Винт М4 ГОСТ 17473-80", "1", "", "02"},
        {"7", "Болт М8-6gx30.58.016 ГОСТ 7798-70", "4", "", "01"},
        {"8", "Гайка М6 ГОСТ 5915-70", "3", "прим", "01"},
    });
    SpecTable a(8);
    ItemGroup g;
    qsizetype nRow = 8;
    for (const qsizetype r : {0, 2, 3}) {
        Spec::CopyRowGrouped(a, nRow, t, r, t.LastRow(), g, 0, false);
        if (r == 2) {
            // While the group is open it remembers the full name of the row last copied, although
            // the table shows the size alone.
            EXPECT_EQ(g.sNaim, u"Болт М8-6gx30.58.016 ГОСТ 7798-70");
            EXPECT_EQ(g.sSize, u"М8-6gx30.58.016");
        }
    }
    EXPECT_EQ(Col(a, SpecCol::Naim, 9),
              QStringList({"Болты ГОСТ 7798-70", "М6-6gx20.58.016", "М8-6gx30.58.016", "", "Гайка М6 ГОСТ 5915-70"}));
    EXPECT_EQ(Col(a, SpecCol::Pozi, 9), QStringList({"", "5", "7", "", "8"}));
    EXPECT_EQ(Col(a, SpecCol::KoliA, 9), QStringList({"", "2", "4", "", "3"}));
    EXPECT_EQ(Col(a, SpecCol::PrimA, 9), QStringList({"", "", "", "", "прим"}));
    // The cursor ends on the last row written: heading 9, bolts 10 and 11, empty row 12, nut 13.
    EXPECT_EQ(nRow, 13);
}

// Copying the first row is enough, since the decision falls there: row 9 holds either the heading
// of a new group or the row's own full name.
TEST_F(ItemGroups, TableAOpensAGroupOnlyBeforeALikeRowOfTheSameExecution)
{
    struct Case {
        const char* what;
        std::vector<ItemRow> rows;
        bool mate;
        const char* row9;
    };
    const Case cases[] = {
        {"like row",
         {{"1", "Болт М6 ГОСТ 7798-70", "1", "", "01"}, {"2", "Болт М8 ГОСТ 7798-70", "1", "", "01"}},
         false,
         "Болты ГОСТ 7798-70"},
        {"same name passed over",
         {{"1", "Болт М6 ГОСТ 7798-70", "1", "", "01"},
          {"1", "Болт М6 ГОСТ 7798-70", "1", "", "01"},
          {"2", "Болт М8 ГОСТ 7798-70", "1", "", "01"}},
         false,
         "Болты ГОСТ 7798-70"},
        {"blank next",
         {{"1", "Болт М6 ГОСТ 7798-70", "1", "", "01"}, {"-", "Болт М8 ГОСТ 7798-70 (Заготовка для 5)", "1", "", "01"}},
         false,
         "Болт М6 ГОСТ 7798-70"},
        {"other execution",
         {{"1", "Болт М6 ГОСТ 7798-70", "1", "", "01"}, {"2", "Болт М8 ГОСТ 7798-70", "1", "", "02"}},
         false,
         "Болт М6 ГОСТ 7798-70"},
        {"material",
         {{"1", "Круг 20 ГОСТ 2590-2006", "1", "", ""}, {"2", "Круг 25 ГОСТ 2590-2006", "1", "", ""}},
         true,
         "Круг ГОСТ 2590-2006"},
    };
    for (const Case& c : cases) {
        const SpecTable t = Intermediate(c.rows);
        SpecTable a(8);
        ItemGroup g;
        qsizetype nRow = 8;
        Spec::CopyRowGrouped(a, nRow, t, 0, t.LastRow(), g, 0, c.mate);
        EXPECT_EQ(a(9, SpecCol::Naim), QString::fromUtf8(c.row9)) << c.what;
    }
}
