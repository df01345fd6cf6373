/*
 * Checks how a list of drawing files is narrowed: by class boxes, by keeping the latest of
 * numbered copies, by a name mask and by words from the clipboard. The filter for latest copies is
 * compared with LiteralLastChanges, a slow reference kept here, on fixed lists and on random ones.
 * FilterRows combines that filter with the class boxes on whole rows and edits the list it is
 * given. The last test covers the check-all box and the counter texts.
 */
#include <QRandomGenerator>
#include <gtest/gtest.h>

#include "app/Oboz.h"
#include "app/find/FindFolderList.h"
#include "common/QtPrinters.h"

using FindFolder::ClassBoxes;

namespace {

const QString kFolderAssembly = QStringLiteral("АБВГ.301318.001 СБ.SLDDRW");
const QString kFolderCable = QStringLiteral("АБВГ.685621.001 Жгут.SLDDRW");
const QString kFolderLowerPart = QStringLiteral("абвг.741124.003.SLDDRW");
const QString kFolderBoard = QStringLiteral("АБВГ.758712.001 Плата печатная.SLDDRW");
// This name goes with the box for others, not with the one for parts, although its number begins
// with 741124 like the part above.
const QString kFolderYo = QStringLiteral("ЁБВГ.741124.004.SLDDRW");

QStringList Kept(const QStringList& names)
{
    QStringList kept;
    // LastChangesKept returns indexes into the list it was given, not names, so they must be
    // looked up in that same unchanged list.
    for (const qsizetype i : FindFolder::LastChangesKept(names))
        kept << names[i];
    return kept;
}

// The filter done the plain way, one pair at a time, starting again from
// the top after a lower name goes.
QStringList LiteralLastChanges(QStringList names)
{
    // Each pass either removes a name or moves down one, and the return to the top happens only
    // after a removal, so the loop ends. Lists of no or one name skip it.
    qsizetype i = 0;
    while (i + 1 < names.size()) {
        int nUpper = 0;
        int nLower = 0;
        const bool bTogether = Commun::NamesCompareNumbered(names[i], names[i + 1], nUpper, nLower);
        // The index stays, so the name that moved up is compared with its new lower neighbour
        // next. The pair above is not looked at again here.
        if (bTogether && nUpper < nLower) {
            names.removeAt(i);
        } else if (bTogether && nLower < nUpper) {
            names.removeAt(i + 1);
            // Starting again catches pairs that earlier removals brought together higher up.
            i = 0;
        } else {
            ++i;
        }
    }
    return names;
}

} // namespace

TEST(FindFolderList, EachClassBoxRemovesItsClassAndSparesTheOverlaps)
{
    const QStringList all{kFolderAssembly, kFolderCable, kFolderLowerPart, kFolderBoard, kFolderYo};
    const struct {
        const char* box;
        // The boxes stand in the order assemblies, cables, parts, boards, others; the default has
        // all of them on.
        ClassBoxes boxes;
        QStringList kept;
    } cases[] = {
        {"all on", {}, all},
        {"cables off", {true, false, true, true, true}, {kFolderAssembly, kFolderLowerPart, kFolderBoard, kFolderYo}},
        {"assemblies off", {false, true, true, true, true}, {kFolderCable, kFolderLowerPart, kFolderBoard, kFolderYo}},
        {"parts off", {true, true, false, true, true}, {kFolderAssembly, kFolderCable, kFolderBoard, kFolderYo}},
        {"boards off", {true, true, true, false, true}, {kFolderAssembly, kFolderCable, kFolderLowerPart, kFolderYo}},
        {"others off",
         {true, true, true, true, false},
         {kFolderAssembly, kFolderCable, kFolderLowerPart, kFolderBoard}},
        {"all off", {false, false, false, false, false}, {}},
    };
    for (const auto& c : cases) {
        QStringList kept;
        // The sample holds one name for each box, so switching a single box off must remove
        // exactly one name and keep the order of the rest.
        for (const QString& name : all)
            if (FindFolder::KeptByClass(name, c.boxes))
                kept << name;
        EXPECT_EQ(kept, c.kept) << c.box;
    }
}

TEST(FindFolderList, LastChangesKeepTheHighestNumberOfNeighbours)
{
    // For X(1), X(2), X the first pair drops X(1); then X, which counts as 0, loses to X(2). Equal
    // numbers keep both names, and A(3) beats a(1) because case is ignored.
    const struct {
        QStringList names;
        QStringList kept;
    } cases[] = {
        {{"X(1).SLDDRW", "X(2).SLDDRW", "X.SLDDRW"}, {"X(2).SLDDRW"}},
        {{"Z(2) a.SLDDRW", "Z(2) b.SLDDRW"}, {"Z(2) a.SLDDRW", "Z(2) b.SLDDRW"}},
        {{"A(3).SLDDRW", "a(1).SLDDRW", "B(1).SLDDRW"}, {"A(3).SLDDRW", "B(1).SLDDRW"}},
        // Not neighbours: both stay.
        {{"X(1).SLDDRW", "Y.SLDDRW", "X(2).SLDDRW"}, {"X(1).SLDDRW", "Y.SLDDRW", "X(2).SLDDRW"}},
        // Something other than a number between the brackets counts as 0.
        {{"K(a).SLDDRW", "K(1).SLDDRW"}, {"K(1).SLDDRW"}},
        {{}, {}},
        {{"Одна.SLDDRW"}, {"Одна.SLDDRW"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Kept(c.names), c.kept) << c.names.join(u' ').toStdString();
}

// Removing the upper name of a pair leaves the pair above it unexamined
// until a lower name goes; the result must be the plain filter's, on lists
// built to make both removals and new starts frequent.
TEST(FindFolderList, LastChangesGiveThePlainFiltersResultWithoutStartingAgainFromTheTop)
{
    // A fixed seed gives the same lists on every run, so a failure can be repeated.
    QRandomGenerator random(20261215);
    const QStringList bases{QStringLiteral("A"), QStringLiteral("AB"), QStringLiteral("B"), QStringLiteral("a")};
    for (int round = 0; round < 2000; ++round) {
        QStringList names;
        // From 0 to 11 names, so empty and single-name lists come up too.
        const int n = random.bounded(12);
        for (int i = 0; i < n; ++i) {
            const QString sBase = bases[random.bounded(int(bases.size()))];
            // Few bases and numbers from 0 to 3 make neighbours that belong together common. A 0
            // leaves the brackets out, which the filter must treat as the lowest number.
            const int nNumber = random.bounded(4);
            names << (nNumber == 0 ? sBase : sBase + u'(' + QString::number(nNumber) + u')');
        }
        // ASSERT stops at the first list that differs and prints it, instead of going through the
        // remaining rounds.
        ASSERT_EQ(Kept(names), LiteralLastChanges(names)) << names.join(u' ').toStdString();
    }
}

TEST(FindFolderList, RowsFilteredByLastChangesFirstThenByClass)
{
    QList<ListRow> rows;
    for (const char* name : {"АБВГ.741124.003(1).SLDDRW", "АБВГ.741124.003(2).SLDDRW", "АБВГ.301318.001.SLDDRW"})
        rows.append(
            {QStringLiteral("/f/") + QString::fromUtf8(name), QString::fromUtf8(name), QStringLiteral("SLDDRW")});
    // FilterRows changes the list it is given, so the first call works on a copy and the second
    // still starts from three rows.
    QList<ListRow> both = rows;
    FindFolder::FilterRows(both, true, {true, true, true, true, true});
    ASSERT_EQ(both.size(), 2);
    EXPECT_EQ(both[0].key, QStringLiteral("/f/АБВГ.741124.003(2).SLDDRW"));
    // With the latest-copy filter off, both numbered copies stay and only the 301318 row leaves
    // with the assemblies box.
    FindFolder::FilterRows(rows, false, {false, true, true, true, true});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].text, QStringLiteral("АБВГ.741124.003(2).SLDDRW"));
}

TEST(FindFolderList, MaskIsTheUpperCasedTextWithinStarsOrNothingForAnOpenBracket)
{
    const struct {
        const char* text;
        // No value means the text cannot be used as a pattern, which differs from "*", the mask
        // that accepts any name. A closing bracket without an opening one is still accepted.
        std::optional<QString> mask;
    } cases[] = {
        {"", QStringLiteral("*")},
        {"   ", QStringLiteral("*")},
        {" сб ", QStringLiteral("*СБ*")},
        {"[0-3]##", QStringLiteral("*[0-3]##*")},
        {"[!а]", QStringLiteral("*[!А]*")},
        {"a]", QStringLiteral("*A]*")},
        {"[", std::nullopt},
        {"[ab] [c", std::nullopt},
        {"[!", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindFolder::NameMask(QString::fromUtf8(c.text)), c.mask) << c.text;
}

TEST(FindFolderList, ClipboardWordsNameTheDrawingsTheyBegin)
{
    // Case does not matter: the second word is in small letters and still names the board drawing,
    // whose name begins with capitals.
    const QStringList words = FindFolder::ClipboardWords(QStringLiteral("АБВГ.301318 абвг.758712"));
    EXPECT_TRUE(FindFolder::NamedOnClipboard(kFolderAssembly, words));
    EXPECT_TRUE(FindFolder::NamedOnClipboard(kFolderBoard, words));
    EXPECT_FALSE(FindFolder::NamedOnClipboard(kFolderCable, words));
    // A line break separates nothing.
    EXPECT_FALSE(FindFolder::NamedOnClipboard(
        kFolderBoard, FindFolder::ClipboardWords(QStringLiteral("АБВГ.301318\r\nАБВГ.758712"))));
    // An empty clipboard names nothing; two blanks in a row name everything.
    EXPECT_FALSE(FindFolder::NamedOnClipboard(kFolderAssembly, FindFolder::ClipboardWords(QString())));
    // Splitting at the blanks leaves an empty word between them, and every name begins with an
    // empty word.
    EXPECT_TRUE(FindFolder::NamedOnClipboard(kFolderCable, FindFolder::ClipboardWords(QStringLiteral("X  Y"))));
}

TEST(FindFolderList, CheckAllBoxAndCounters)
{
    EXPECT_EQ(FindFolder::CheckAllCaption(2, 5), QStringLiteral("2 / 5"));
    EXPECT_EQ(FindFolder::CheckAllValue(0, 5), 0);
    // The value 2 means partly checked and 1 fully checked, the reverse of Qt::CheckState, so the
    // two must not be mixed.
    EXPECT_EQ(FindFolder::CheckAllValue(2, 5), 2);
    EXPECT_EQ(FindFolder::CheckAllValue(5, 5), 1);
    // With no rows the box is clear, although the checked number equals the total.
    EXPECT_EQ(FindFolder::CheckAllValue(0, 0), 0);
    EXPECT_EQ(FindFolder::CounterText(0, 3), QStringLiteral("0/3"));
}
