/*
 * Fixes the orders that the specification sorts must produce, including where records with equal
 * keys end up. The range sorts take a first and a last index; record 0 is the top record, so a
 * full range runs from 1 to size - 1. Sorts whose keys need the standards and documents run in a
 * database fixture that fills the globals, the others on plain arrays. Results are read back as
 * tags, because the keys alone could not tell equal records apart. Placing by occurrence number is
 * compared with a plain reference routine kept here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "DbFixture.h"
#include "OccuTestHelpers.h"
#include "RecordingMessageSink.h"
#include "app/Globals.h"
#include "app/clsFunc.h"
#include "specification/OccuSort.h"

namespace {

// Records tagged t1, t2 ... with the given values of one member.
template <typename Set>
OccuArray RecordsWith(const QStringList& values, const Set& set)
{
    // A list of n null strings gives n records behind the top one, hence the k + 1 below.
    OccuArray arr = OccusOf(QStringList(values.size()));
    for (qsizetype k = 0; k < values.size(); ++k) {
        // Tags are read back from CompName, so set has to write to some other member.
        arr[k + 1]->CompName = QStringLiteral("t%1").arg(k + 1);
        set(*arr[k + 1], values[k]);
    }
    return arr;
}

QStringList Sects(const OccuArray& arr)
{
    // The loop starts at 1 to leave out the top record.
    QStringList out;
    for (qsizetype k = 1; k < arr.size(); ++k)
        out << arr[k]->Sect();
    return out;
}

} // namespace

TEST(OccuSort, EqualKeysEndInTheQuicksortOrder)
{
    // Equal keys do not keep their order; these are the places left by exchanging from both ends
    // inwards. For four records, 1 and 4 change places, then 2 and 3, giving x4 x3 x2 x1. Each
    // half is then sorted the same way, which gives x3 x4 and x1 x2. A stable sort would fail
    // here.
    const std::vector<std::pair<QStringList, QStringList>> cases = {
        {{"x1", "x2"}, {"x2", "x1"}},
        {{"x1", "x2", "x3"}, {"x3", "x2", "x1"}},
        {{"x1", "x2", "x3", "x4"}, {"x3", "x4", "x1", "x2"}},
    };
    for (const auto& [tags, expected] : cases) {
        SCOPED_TRACE(tags.join(u' ').toStdString());
        std::vector<std::pair<QString, QString>> lines;
        for (const QString& t : tags)
            lines.emplace_back(QStringLiteral("Втулка: 5"), t);
        OccuArray byName = OccusOf(lines);
        Sort::SortByName(byName, 1, byName.size() - 1);
        EXPECT_EQ(Tags(byName), expected);
        // A fresh array is needed, since the first sort has already reordered the other one.
        OccuArray byQualifier = OccusOf(lines);
        Sort::SortByQualifierRange(byQualifier, 1, byQualifier.size() - 1);
        EXPECT_EQ(Tags(byQualifier), expected);
    }
}

TEST(OccuSort, RangesOutsideTheArrayOrOfOneRecordStay)
{
    // With three records the last valid index is 3. A range reaching outside is ignored as a
    // whole, not clipped: clipping 1 to 4 down to 1 to 3 would have given a, b, c.
    OccuArray arr = OccusOf(QStringList{"c", "b", "a"});
    Sort::SortByName(arr, 2, 2);
    Sort::SortByName(arr, 1, 4);
    Sort::SortByName(arr, -1, 2);
    EXPECT_EQ(Tags(arr), QStringList({"c", "b", "a"}));
    // Only records 2 and 3 take part, so "c" stays first although it is the largest.
    Sort::SortByName(arr, 2, 3);
    EXPECT_EQ(Tags(arr), QStringList({"c", "a", "b"}));
}

// Supplies the database and the helper objects that the key functions reach through globals.
class OccuSortKeys : public DbFixture {
protected:
    void SetUp() override
    {
        DbFixture::SetUp();
        func.SetHalvin(&halvin);
        // The globals point at objects that live no longer than this test, so they have to be set
        // anew for each one; TearDown resets the globals before the fixture is destroyed.
        oFunc = &func;
        oHalvin = &halvin;
    }
    void TearDown() override { ResetGlobals(); }

    clsFunc func;
    const QStringList arrStd{"GOST", "ГОСТ", "DIN"};
};

TEST_F(OccuSortKeys, ThePivotRuleShowsInTheOrder)
{
    // Letters are the keys, digits only name the records.
    OccuArray byName = OccusOf({{"b", "b1"}, {"a", "a1"}, {"b", "b2"}, {"a", "a2"}});
    // With the second record, an "a", as pivot, b1 and a2 change places, giving a2 a1 b2 b1. The
    // remaining pair of equal "b" keys is then exchanged once more, giving b1 b2.
    Sort::SortByName(byName, 1, 4);
    EXPECT_EQ(Tags(byName), QStringList({"a2", "a1", "b1", "b2"}));

    // The key is the standard with its number; the name before it does not count.
    OccuArray byStan = OccusOf(
        {{"Болт ГОСТ 2-70", "b1"}, {"Болт ГОСТ 1-70", "a1"}, {"Винт ГОСТ 2-70", "b2"}, {"Винт ГОСТ 1-70", "a2"}});
    // The keys again run b a b a, yet the order differs, which fits a pivot of key "b": b1 and a2
    // change places, then the equal pair a2 a1 on the left is exchanged, while b2 b1 stay. Giving
    // both sorts one pivot rule would break one of the two checks.
    Sort::SortByStanForSort(arrStd, byStan, 1, 4);
    EXPECT_EQ(Tags(byStan), QStringList({"a1", "a2", "b2", "b1"}));
}

TEST_F(OccuSortKeys, EachSortOrdersByItsOwnKey)
{
    // Lines in two of the cases below name this document.
    ASSERT_TRUE(Sql("INSERT INTO DOCUMS (DOCUM_ID, DOCUM) VALUES (2, 'ГОСТ 1491-80');"));
    halvin.ThisAppPath(AppPath());

    using RangeSort = std::function<void(OccuArray&)>;
    struct Case {
        const char* name;
        RangeSort sort;
        QStringList lines;
        QStringList expected;
    };
    // Where the key is the name before the standard or document, digits compare as numbers: 9
    // comes before 10 and М8 before М10, though as text "1" would come first. In the
    // SortByDocumName case the line without a document goes to the front.
    const Case cases[] = {
        // Standard abbreviation, then the listed name: DIN before ГОСТ, and a
        // name the list does not hold before one it does.
        {"SortByStanName",
         [&](OccuArray& a) { Sort::SortByStanName(arrStd, a, 1, a.size() - 1); },
         {"Гайка М6 ГОСТ 5915-70", "Винт М6 DIN 912", "Болт М8 ГОСТ 7798-70"},
         {"Винт М6 DIN 912", "Болт М8 ГОСТ 7798-70", "Гайка М6 ГОСТ 5915-70"}},
        {"SortByDocumName",
         [](OccuArray& a) { Sort::SortByDocumName(a, 1, a.size() - 1); },
         {"Винт А ГОСТ 17473-80", "Гайка Б ГОСТ 1491-80", "Болт"},
         {"Болт", "Гайка Б ГОСТ 1491-80", "Винт А ГОСТ 17473-80"}},
        {"SortByNaimBeforeDocum",
         [](OccuArray& a) { Sort::SortByNaimBeforeDocum(a, 1, a.size() - 1); },
         {"Винт 10 ГОСТ 1491-80", "Винт 9 ГОСТ 17473-80"},
         {"Винт 9 ГОСТ 17473-80", "Винт 10 ГОСТ 1491-80"}},
        {"SortByNaimBeforeStan",
         [&](OccuArray& a) { Sort::SortByNaimBeforeStan(arrStd, a, 1, a.size() - 1); },
         {"Болт М10 ГОСТ 7798-70", "Болт М8 ГОСТ 7798-70"},
         {"Болт М8 ГОСТ 7798-70", "Болт М10 ГОСТ 7798-70"}},
    };
    for (const Case& c : cases) {
        OccuArray arr = OccusOf(c.lines);
        c.sort(arr);
        EXPECT_EQ(Tags(arr), c.expected) << c.name;
    }
}

// A name's key is taken once wherever its records stand; an empty name is
// not a missing one, whose key is taken every time.
TEST_F(OccuSortKeys, RecordsOfOneNameShareTheirKey)
{
    // Three records of each name are interleaved, so a key remembered for one name must not leak
    // to the other.
    const QString m10 = QStringLiteral("Болт М10 ГОСТ 7798-70");
    const QString m8 = QStringLiteral("Болт М8 ГОСТ 7798-70");
    OccuArray arr = OccusOf(QStringList{m10, m10, m8, m10, m8, m8});
    Sort::SortByNaimBeforeStan(arrStd, arr, 1, arr.size() - 1);
    EXPECT_EQ(Tags(arr), QStringList({m8, m8, m8, m10, m10, m10}));

    int nTaken = 0;
    // Counts how often a key is really computed, and returns a distinct word for a null name so
    // that it can be told from an empty one.
    auto keyOf = Sort::KeyOfName([&](const QString& s) {
        ++nTaken;
        return s.isNull() ? QStringLiteral("null") : s;
    });
    const OccuArray names = OccusOf(QStringList{"a", "b", "a", "a", "", QString(), "", QString(), "b"});
    QStringList keys;
    for (qsizetype k = 1; k < names.size(); ++k)
        keys << keyOf(*names[k]);
    EXPECT_EQ(keys, QStringList({"a", "b", "a", "a", "", "null", "", "null", "b"}));
    // Nine records need five computations: one each for "a", "b" and the empty name, and two for
    // the null names, which are not remembered.
    EXPECT_EQ(nTaken, 5);
}

TEST(SortBySections, PlacesSectionsInOrderKeepingTheFormerOrder)
{
    RecordingMessageSink sink;
    // Section "3" occurs twice, as t1 and t4; they must come out in that order, since this sort,
    // unlike the range sorts, is stable.
    OccuArray arr =
        RecordsWith({"3", "2", "5", "3", "9", "4", "1", "0"}, [](clsOccu& r, const QString& v) { r.set_Sect(v); });
    const auto top = arr[0];
    Sort::SortBySections(arr);
    EXPECT_EQ(arr[0], top);
    EXPECT_EQ(Sects(arr), QStringList({"0", "1", "2", "3", "3", "4", "5", "9"}));
    EXPECT_EQ(Tags(arr), QStringList({"t8", "t7", "t2", "t1", "t4", "t6", "t3", "t5"}));
    // Codes "0" and "1" are accepted without a message as well.
    EXPECT_TRUE(sink.messages.isEmpty());
}

TEST(SortBySections, OtherCodesKeepAPlaceAndAreReported)
{
    RecordingMessageSink sink;
    // The code is repeated in LineNew so that each message shows which record caused it.
    OccuArray arr = RecordsWith({"9", "", "8", "x", "3", "7"}, [](clsOccu& r, const QString& v) {
        r.set_Sect(v);
        r.LineNew = QStringLiteral("строка ") + v;
    });
    Sort::SortBySections(arr);
    // Code "8" is sorted between "7" and "9" and yet reported. The empty code and "x" go behind
    // "9" in their former order.
    EXPECT_EQ(Sects(arr), QStringList({"3", "7", "8", "9", "", "x"}));
    EXPECT_EQ(Tags(arr), QStringList({"t5", "t6", "t3", "t1", "t2", "t4"}));
    QStringList prompts;
    for (const auto& m : sink.messages)
        prompts << m.prompt;
    // Messages come in the order the records had before the sort: t2, t3, t4.
    EXPECT_EQ(prompts, QStringList({QString::fromUtf8("He определен раздел для строка "),
                                    QString::fromUtf8("He определен раздел для строка 8"),
                                    QString::fromUtf8("He определен раздел для строка x")}));
    EXPECT_EQ(sink.messages[0].style, vbOKOnly + vbExclamation);
}

TEST(SortByQualifier, SortsEachRunOfEqualNames)
{
    // The qualifiers compare as numbers, so 5 comes before 10 and 30. "Болт: 1" is cut off from
    // the other bolts by "Винт" and forms a run of its own, which is why it does not move to the
    // front.
    OccuArray arr = OccusOf({{"Болт: 30", "b30"},
                             {"Болт: 5", "b5"},
                             {"Болт: 10", "b10"},
                             {"Винт: 9", "v9"},
                             {"Болт: 1", "b1"},
                             {"Гайка: 2", "g2"},
                             {"Гайка: 1", "g1"}});
    Sort::SortByQualifier(arr);
    EXPECT_EQ(Tags(arr), QStringList({"b5", "b10", "b30", "v9", "b1", "g1", "g2"}));
}

TEST(SortVariantsInSections, LettersFirstWithinOneExecution)
{
    const auto rec = [](const char* sect, const char* var, const char* refDes, const char* tag) {
        auto r = std::make_shared<clsOccu>();
        r->set_Sect(QString::fromUtf8(sect));
        r->VarNumb = QString::fromUtf8(var);
        r->RefDes = QString::fromUtf8(refDes);
        r->CompName = QString::fromUtf8(tag);
        return r;
    };
    // In the first run R1, none, L1, R2, L2 become L1, L2, R1, R2, with the record lacking a
    // RefDes last. The top record has an empty section and stays at 0.
    OccuArray arr{rec("", "", "", "top"), rec("4", "00", "R1", "R-1"), rec("4", "00", "", "none"),
                  rec("4", "00", "L1", "L-1"), rec("4", "00", "R2", "R-2"), rec("4", "00", "L2", "L-2"),
                  // A new execution, then a new section, start new runs.
                  rec("4", "01", "C1", "C-01"), rec("4", "01", "", "none-01"), rec("4", "01", "A1", "A-01"),
                  rec("5", "01", "B1", "B-5"), rec("5", "01", "A1", "A-5"),
                  // Other sections stay as they are.
                  rec("6", "01", "Z1", "Z-6"), rec("6", "01", "A1", "A-6")};
    Sort::SortVariantsInSections(arr);
    EXPECT_EQ(Tags(arr),
              QStringList({"L-1", "L-2", "R-1", "R-2", "none", "A-01", "C-01", "none-01", "A-5", "B-5", "Z-6", "A-6"}));
}

namespace {

// The placing by occurrence number done the plain way, exchange by exchange:
// the sort must place every record as this does.
QStringList PlacedOneByOne(OccuArray arr)
{
    // The array is passed by value, so the exchanges leave the caller's order alone.
    const qsizetype n = arr.size() - 1;
    // The inner loop goes on after a hit, so of several records with one number the last found
    // takes the place: 1, 1, 1 ends as t3 t1 t2. Starting j at i protects places already filled,
    // and numbers outside 1 to n match nothing.
    for (qsizetype i = 1; i <= n; ++i)
        for (qsizetype j = i; j <= n; ++j)
            if (arr[j]->OccuNumber == i && j != i)
                std::swap(arr[i], arr[j]);
    return Tags(arr);
}

} // namespace

TEST(SortingByOccuNumber, PutsEachRecordAtItsNumber)
{
    const auto numbered = [](const QList<int>& numbers) {
        QStringList values;
        for (int v : numbers)
            values << QString::number(v);
        OccuArray arr = RecordsWith(values, [](clsOccu& r, const QString& v) { r.OccuNumber = v.toInt(); });
        return arr;
    };
    // For place 1, t2 changes with t1, giving t2 t1 t3; for place 2, t3 changes with t1, giving t2
    // t3 t1.
    OccuArray arr = numbered({3, 1, 2});
    EXPECT_TRUE(Sort::SortingByOccuNumber(arr));
    EXPECT_EQ(Tags(arr), QStringList({"t2", "t3", "t1"}));

    // An array with just the top record has nothing to place, and the sort says so by returning
    // false.
    OccuArray alone{std::make_shared<clsOccu>()};
    EXPECT_FALSE(Sort::SortingByOccuNumber(alone));

    // Gaps, repeated numbers, numbers outside the array: the same places as
    // the exchanges one by one give.
    const QList<QList<int>> cases = {
        {2, 2, 1}, {1, 1, 1}, {5, 0, 3, 3, 1}, {4, 4, 2, 9, -1, 4, 1}, {2, 3, 4, 5, 1}, {6, 5, 4, 3, 2, 1},
    };
    for (const QList<int>& numbers : cases) {
        OccuArray a = numbered(numbers);
        // Taken before the sort, which reorders the same array.
        const QStringList expected = PlacedOneByOne(a);
        Sort::SortingByOccuNumber(a);
        EXPECT_EQ(Tags(a), expected) << QStringList(Tags(numbered(numbers))).join(' ').toStdString();
    }
    // The fixed seed repeats the same rounds on every run, so a failing round can be reproduced.
    std::mt19937 gen(7);
    for (int round = 0; round < 50; ++round) {
        QList<int> numbers;
        std::uniform_int_distribution<int> size(1, 30);
        const int n = size(gen);
        // The range from 0 to n + 1 reaches one past the valid numbers on both sides, and
        // independent draws also bring repeats and gaps.
        std::uniform_int_distribution<int> value(0, n + 1);
        for (int k = 0; k < n; ++k)
            numbers << value(gen);
        OccuArray a = numbered(numbers);
        const QStringList expected = PlacedOneByOne(a);
        Sort::SortingByOccuNumber(a);
        EXPECT_EQ(Tags(a), expected) << round;
    }
}
