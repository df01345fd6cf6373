/*
 * Checks the rules for ordering, numbering and editing points, as functions on plain strings and
 * lists. They cover where a new point goes, how references change the numbers, which point a caret
 * in the preview belongs to, and what an edit may do to protected tags. Positions of points count
 * from 1, caret positions from 0.
 */
#include <gtest/gtest.h>

#include "QtPrinters.h"
#include "app/Table2D.h"
#include "app/tt/TTPointEditor.h"
#include "app/tt/TTPointList.h"

using namespace TTPoints;

TEST(TTPointRulesTest, AddPositionGoesBeforeTheFirstGreaterTag)
{
    // Tags compare as text, not as numbers: "01.10" sorts before "01.3", so the new point goes
    // after it, at 3. An equal tag stays in front and a subgroup's tag follows, hence 2 for "01.3"
    // before "01.3.1". Empty tags do not stop the search, and without a greater tag the point goes
    // to the end.
    const struct {
        QStringList tags;
        QString code;
        int position;
    } cases[] = {
        {{"01.2", "", "02.1", "99"}, "01.3", 3}, {{"01.2", "01.10"}, "01.3", 3}, {{}, "01.3", 1}, {{"", ""}, "01.3", 3},
        {{"01.3", "01.3.1"}, "01.3", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tags.join(u',').toStdString());
        EXPECT_EQ(AddPosition(c.tags, c.code), c.position);
    }
}

TEST(TTPointRulesTest, PointNumbersMarkReferencesAndAppendMarkers)
{
    // A reference within the count marks that number, as 2 does in "п.2". One beyond it, such as 5
    // of 3, is appended and listed as a marker, once even if repeated. Zero is ignored.
    const struct {
        int points;
        QList<int> refs;
        bool withPoint;
        QStringList numbers;
        QList<int> markers;
    } cases[] = {
        {3, {2, 5, 0}, false, {"1", "п.2", "3", "п.5"}, {5}},
        {3, {2, 5, 0}, true, {"1.", "п.2.", "3.", "п.5."}, {5}},
        {3, {4, 4}, false, {"1", "2", "3", "п.4"}, {4}},
        {3, {0, 2}, false, {"1", "2", "3"}, {}},
        {0, {}, false, {}, {}},
    };
    for (const auto& c : cases) {
        const TTNumbering n = PointNumbers(c.points, c.refs, c.withPoint);
        EXPECT_EQ(n.numbers, c.numbers);
        EXPECT_EQ(n.markers, c.markers);
    }
}

TEST(TTPointRulesTest, PreviewPointUnderTheCursor)
{
    // " • 1 A", CR LF, " • 2 B1", CR LF, "B2", CR LF, " • 10 C"
    const QString preview = QStringLiteral(" • 1 A\r\n • 2 B1\r\nB2\r\n • 10 C");
    // The second point starts at 8 and the third at 21. Carets 7 and 20 lie between CR and LF and
    // still belong to the point before. The unnumbered line B2 counts to point 2, and the last
    // answer is the number 10 as written, not the third place.
    const struct {
        int caret;
        int point;
    } cases[] = {{0, 1}, {2, 1}, {7, 1}, {8, 2}, {13, 2}, {20, 2}, {21, 10}, {26, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caret);
        EXPECT_EQ(PreviewPointAt(preview, c.caret), c.point);
    }
    EXPECT_EQ(PreviewPointAt(QString(), 0), 0);
}

TEST(TTPointRulesTest, ProtectedTokensKeepRefusesEditsOfTags)
{
    const QString stored = QStringLiteral("A <MOD-DIAM> B");
    // Text around the tag may change freely. If the tag is damaged, removed or doubled, the whole
    // edit is refused and the stored text comes back, so other changes made in the same edit are
    // lost too.
    const struct {
        QString edited;
        QString link;
        QString display;
        bool refused;
    } cases[] = {
        {"A <MOD-DIAM> BC", "A <MOD-DIAM> BC", "A «MOD» BC", false},
        {"xA <MOD-DIAM> B", "xA <MOD-DIAM> B", "xA «MOD» B", false},
        {"A MOD-DIAM> B", stored, "A «MOD» B", true},
        {"A <MOD-DxIAM> B", stored, "A «MOD» B", true},
        {"A B", stored, "A «MOD» B", true},
        {"A <MOD-DIAM> <MOD-DIAM> B", stored, "A «MOD» B", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edited.toStdString());
        const TTKeptTokens kept = ProtectedTokensKeep(c.edited, stored);
        EXPECT_EQ(kept.sLink, c.link);
        EXPECT_EQ(kept.sDisplay, c.display);
        EXPECT_EQ(kept.bRefused, c.refused);
    }
}

TEST(TTPointRulesTest, EditorTextRules)
{
    // Two trailing blanks are cut, but a single one stays, so that a blank can be typed before the
    // next word. Text of blanks alone is left as it is.
    EXPECT_EQ(LinkEndTrimmed(QStringLiteral("A  ")), QStringLiteral("A"));
    EXPECT_EQ(LinkEndTrimmed(QStringLiteral("A ")), QStringLiteral("A "));
    EXPECT_EQ(LinkEndTrimmed(QStringLiteral("   ")), QStringLiteral("   "));
    EXPECT_EQ(LeadingBlanks(QStringLiteral("   x ")), 3);
    EXPECT_EQ(LeadingBlanks(QStringLiteral("x   ")), 0);

    Table2D words(2, 0);
    words.AppendRow({QStringLiteral("отверстие"), QStringLiteral("отв.")});
    words.AppendRow({QStringLiteral("отверстия"), QStringLiteral("отв.")});
    // The search respects letter case: the capitalised first word stays in full while the other
    // two are shortened.
    EXPECT_EQ(AbbreviationsApplied(QStringLiteral("Отверстие, отверстие и отверстия"), words),
              QStringLiteral("Отверстие, отв. и отв."));

    EXPECT_EQ(SuperscriptMarkup(QStringLiteral("x")), QStringLiteral("<STACK size=0.6 divider=no>x<OVER></STACK>"));
    EXPECT_EQ(SubscriptMarkup(QStringLiteral("x")),
              QStringLiteral("<STACK size=0.6 divider=no valign=bottom><OVER>x</STACK>"));
}
