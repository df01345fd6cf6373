/*
 * Checks functions that turn texts into values for a window: stored options, edit rights, numbers
 * typed into a box and a tree of groups. Each works on its arguments alone, so the cases need no
 * fixture and no order. Unusable text leads to a default, a refusal or a skipped row.
 */
#include <gtest/gtest.h>

#include "app/Table2D.h"
#include "app/tt/TTWindowOptions.h"

using namespace TTOptions;

TEST(TTWindowOptions, StoredTabFontAndOffsetFallBackOnTheirDefaults)
{
    // One stored text goes through all three readers, each with its own rule. "03" is no tab and
    // gives 1, yet it is the offset 3; "8" is a font size but no tab. The offset takes a comma or
    // a point, and a negative one becomes 0.
    struct Case {
        const char* stored;
        int tab;
        int font;
        double offset;
    } const cases[] = {
        {"", 1, 10, 0},   {"0", 1, 10, 0},   {"1", 1, 10, 1},     {"3", 3, 10, 3},     {"5", 5, 10, 5},
        {"6", 1, 10, 6},  {"03", 1, 10, 3},  {"8", 1, 8, 8},      {"12", 1, 12, 12},   {"11", 1, 10, 11},
        {"-5", 1, 10, 0}, {"abc", 1, 10, 0}, {"2,5", 1, 10, 2.5}, {"2.5", 1, 10, 2.5},
    };
    for (const Case& c : cases) {
        const QString s = QString::fromLatin1(c.stored);
        EXPECT_EQ(LastTab(s), c.tab) << c.stored;
        EXPECT_EQ(FontSize(s), c.font) << c.stored;
        EXPECT_EQ(FirstXOffset(s), c.offset) << c.stored;
    }
}

TEST(TTWindowOptions, RightsNeedTheListedLoginOnlyUnderTheMarker)
{
    // Logins are compared whole and without regard to case, so "ivan" does not pass for "ivanov".
    // An empty user is refused even where a trailing comma leaves an empty entry in the list.
    struct Case {
        bool bMarker;
        const char* logins;
        const char* user;
        bool expected;
    } const cases[] = {
        {false, "", "", true},
        {false, "ivanov", "sidorov", true},
        {true, "ivanov, petrov", "Ivanov", true},
        {true, "ivanov, petrov", "PETROV", true},
        {true, "ivanov, petrov", "sidorov", false},
        {true, "ivanov, petrov", "ivan", false},
        {true, "", "", false},
        {true, "ivanov,", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditRights(c.bMarker, QString::fromLatin1(c.logins), QString::fromLatin1(c.user)), c.expected)
            << c.bMarker << " " << c.logins << " / " << c.user;
}

TEST(TTWindowOptions, ANumberBoxIsReplacedValidOrInvalid)
{
    using Kind = BoxCheck::Kind;
    // Too long a text is cut to its first three characters: "1000" becomes "100" and "12,6"
    // becomes "12,". A valid number is rounded with halves to even, so "2,5" gives 2 and "3.5"
    // gives 4. The value stays 0 unless the kind is Valid.
    struct Case {
        const char* text;
        double lo;
        double hi;
        Kind kind;
        const char* replacement;
        int value;
    } const cases[] = {
        {"", 0, 999, Kind::Replace, "0", 0},       {"1000", 0, 999, Kind::Replace, "100", 0},
        {"12,6", 0, 999, Kind::Replace, "12,", 0}, {"12,", 0, 999, Kind::Valid, "", 12},
        {"7", 0, 999, Kind::Valid, "", 7},         {"2,5", 0, 999, Kind::Valid, "", 2},
        {"3.5", 0, 999, Kind::Valid, "", 4},       {"-5", 0, 999, Kind::Invalid, "", 0},
        {"-5", -10, 10, Kind::Valid, "", -5},      {"50", 0, 30, Kind::Invalid, "", 0},
        {"abc", 0, 999, Kind::Invalid, "", 0},     {",", 0, 999, Kind::Invalid, "", 0},
        {".,", 0, 999, Kind::Invalid, "", 0},
    };
    for (const Case& c : cases) {
        const BoxCheck check = OffsetBoxCheck(QString::fromUtf8(c.text), c.lo, c.hi);
        EXPECT_EQ(check.kind, c.kind) << c.text;
        EXPECT_EQ(check.sText, QString::fromUtf8(c.replacement)) << c.text;
        EXPECT_EQ(check.nValue, c.value) << c.text;
    }
}

TEST(TTWindowOptions, GroupsHangUnderTheirNearestListedAncestor)
{
    Table2D groups(2, 0);
    for (const char* code : {"01", "01.3", "01.3.1", "02", "02.2.5", "03.1", "03.1", "", "04.x.1"})
        groups.AppendRow({QString::fromLatin1(code), QStringLiteral("g") + QString::fromLatin1(code)});
    const QList<GroupNode> nodes = GroupNodes(groups);
    QStringList seen;
    // Key and parent in one string check the links and the order together. "02.2.5" hangs under
    // "02" as "02.2" is not listed, and "03.1" under the root "_0". The second "03.1" and the
    // empty code give no node.
    for (const GroupNode& n : nodes)
        seen << n.sKey + u'<' + n.sParentKey;
    EXPECT_EQ(seen,
              (QStringList{"_01<_0", "_01.3<_01", "_01.3.1<_01.3", "_02<_0", "_02.2.5<_02", "_03.1<_0", "_04.x.1<_0"}));
    EXPECT_EQ(nodes[2].sName, QStringLiteral("g01.3.1"));
    EXPECT_EQ(nodes[2].sCode, QStringLiteral("01.3.1"));
}
