/*
 * Checks the rules behind the project's list and tree: getting file names from node keys, marking
 * superfluous drawings, counting rows by kind, ordering the list and sharing the width between the
 * two panes. Lists are built in memory by the helpers below, with the columns that the rules look
 * up by key. The marking rule changes a list and a tree together, so its test builds the tree from
 * the list and then compares the icons of both.
 */
#include <gtest/gtest.h>

#include "app/project/ProjectTreeRules.h"

namespace {

ListRows ProjectListOf(std::initializer_list<ListRow> rows)
{
    // The columns come first because the rows' further texts are matched to them. The untitled
    // "sort" column holds the key that SortedBySortKey orders by.
    ListRows list({{QStringLiteral("file"), QStringLiteral("Имя")},
                   {QStringLiteral("occu"), QStringLiteral("Вхожд.")},
                   {QStringLiteral("date"), QStringLiteral("Дата")},
                   {QStringLiteral("sort"), QString()}});
    for (const ListRow& row : rows)
        list.Add(row);
    return list;
}

// A drawing row of model sModel: name, icon key and date.
ListRow DrawingRow(const QString& sName, const QString& sIcon, const QString& sDate, const QString& sModel)
{
    // The three texts in braces follow the order of the columns after the name: "occu", "date",
    // "sort". Swapping them would put the date where the marking rule does not look for it.
    return {QStringLiteral("/p/") + sName, sName, sIcon, false, {}, {QStringLiteral("—"), sDate, {}}, sModel};
}

// Icons are gathered in row order, so an expected list also tells which row was marked.
QStringList IconsOf(const ListRows& list)
{
    QStringList icons;
    for (const ListRow& row : list.Rows())
        icons.append(row.smallIcon);
    return icons;
}

} // namespace

TEST(ProjectTreeRules, KeysGiveBackTheirFullFileNames)
{
    // Only digits with an underscore before an absolute path are cut off, and a drive letter
    // counts as absolute. An underscore inside a folder name, a letter before it ("x_") or a
    // relative rest ("3_relative") leaves the key whole.
    const struct {
        const char* key;
        const char* ffn;
    } cases[] = {
        {"/p/a.SLDASM", "/p/a.SLDASM"},         {"3_/p/a_b/x.SLDPRT", "/p/a_b/x.SLDPRT"},
        {"/p/a_b/x.SLDPRT", "/p/a_b/x.SLDPRT"}, {"12_D:\\p\\x.SLDDRW", "D:\\p\\x.SLDDRW"},
        {"x_/p/a.SLDPRT", "x_/p/a.SLDPRT"},     {"3_relative", "3_relative"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ProjTree::NodeFullFileName(QString::fromUtf8(c.key)), QString::fromUtf8(c.ffn)) << c.key;
}

TEST(ProjectTreeRules, DrawingsMadeSuperfluousAreMarkedOnceInListAndTree)
{
    const QString m1 = QStringLiteral("/p/M1.SLDPRT");
    const QString m2 = QStringLiteral("/p/M2.SLDPRT");
    // A marked row gets "del" added to its icon. By dates, a drawing is marked when the next row
    // is a drawing of the same model with a later date: 10:00, 10:05 and the next day mark the
    // first two. By names, neighbours that differ only in the number in brackets are compared and
    // the lower one is marked. With (3), (1), (2) the (1) loses to both sides but gets one "del",
    // while (2) stays, as it never stands next to (3).
    const struct {
        const char* name;
        bool bByNames;
        ListRows list;
        QStringList icons;
    } cases[] = {
        {"rising dates: the first two",
         false,
         ProjectListOf({DrawingRow("a.SLDDRW", "slddrwbefore", "01.02.2024 10:00", m1),
                        DrawingRow("b.SLDDRW", "slddrw", "01.02.2024 10:05", m1),
                        DrawingRow("c.SLDDRW", "slddrw", "02.02.2024 09:00", m1)}),
         {"slddrwbeforedel", "slddrwdel", "slddrw"}},
        {"the same minute or older: none",
         false,
         ProjectListOf({DrawingRow("a.SLDDRW", "slddrw", "01.02.2024 10:05", m1),
                        DrawingRow("b.SLDDRW", "slddrw", "01.02.2024 10:05", m1),
                        DrawingRow("c.SLDDRW", "slddrw", "01.02.2024 09:00", m1)}),
         {"slddrw", "slddrw", "slddrw"}},
        {"a run ends at another model's drawing",
         false,
         ProjectListOf({DrawingRow("a.SLDDRW", "slddrw", "01.02.2024 10:00", m1),
                        DrawingRow("b.SLDDRW", "slddrw", "01.02.2024 11:00", m2),
                        DrawingRow("c.SLDDRW", "slddrw", "01.02.2024 12:00", m2)}),
         {"slddrw", "slddrwdel", "slddrw"}},
        {"a run ends at a model",
         false,
         ProjectListOf({DrawingRow("a.SLDDRW", "slddrw", "01.02.2024 10:00", m1),
                        {QStringLiteral("/p/M3.SLDPRT"), QStringLiteral("M3.SLDPRT"), QStringLiteral("sldprt")},
                        DrawingRow("c.SLDDRW", "slddrw", "01.02.2024 12:00", m1)}),
         {"slddrw", "sldprt", "slddrw"}},
        {"by names: the lower number whatever the dates",
         true,
         ProjectListOf({DrawingRow("A (3).SLDDRW", "slddrw", "01.02.2024 10:00", m1),
                        DrawingRow("A (2).SLDDRW", "slddrwbefore", "03.02.2024 10:00", m1)}),
         {"slddrw", "slddrwbeforedel"}},
        {"by names: unrelated names mark none; the lower number in either order",
         true,
         ProjectListOf({DrawingRow("A (2).SLDDRW", "slddrw", "01.02.2024 10:00", m1),
                        DrawingRow("B (3).SLDDRW", "slddrw", "03.02.2024 10:00", m1),
                        DrawingRow("B (1).SLDDRW", "slddrw", "04.02.2024 10:00", m1)}),
         {"slddrw", "slddrw", "slddrwdel"}},
        {"by names: singled out by both neighbours, marked once",
         true,
         ProjectListOf({DrawingRow("A (3).SLDDRW", "slddrw", {}, m1), DrawingRow("A (1).SLDDRW", "slddrw", {}, m1),
                        DrawingRow("A (2).SLDDRW", "slddrw", {}, m1)}),
         {"slddrw", "slddrwdel", "slddrw"}},
        {"by names: equal numbers mark none",
         true,
         ProjectListOf({DrawingRow("A (2).SLDDRW", "slddrw", {}, m1), DrawingRow("a (2).SLDDRW", "slddrw", {}, m1)}),
         {"slddrw", "slddrw"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases are const and the marking works in place, so each case is run on a copy.
        ListRows list = c.list;
        TreeRows tree;
        tree.Add({m1, {}, QStringLiteral("M1.SLDPRT"), QStringLiteral("sldprt")});
        // Every row goes under m1, even a drawing of m2. The tree starts with the list's icons, so
        // a later difference can only come from the marking.
        for (const ListRow& row : list.Rows())
            tree.Add({row.key, m1, QStringLiteral(" ") + row.text, row.smallIcon});
        ProjTree::MarkDeletableDrawings(list, tree, c.bByNames);
        EXPECT_EQ(IconsOf(list), c.icons);
        // Find is dereferenced without a check; that holds because each key of the list was added
        // to the tree above.
        for (const ListRow& row : list.Rows())
            EXPECT_EQ(tree.Find(row.key)->image, row.smallIcon);
    }
}

TEST(ProjectTreeRules, RowsAreCountedIntoTheirBoxesAndCaptionsCarryTheCounts)
{
    ListRows list = ProjectListOf({
        {QStringLiteral("/p/top.SLDASM"), QStringLiteral("top.SLDASM"), QStringLiteral("sldasm")},
        {QStringLiteral("/p/a.SLDPRT"), QStringLiteral("a.SLDPRT"), QStringLiteral("sldprtnodraw")},
        {QStringLiteral("/p/gone.SLDPRT"),
         QStringLiteral("gone.SLDPRT"),
         QStringLiteral("sldprtnodraw"),
         false,
         {},
         {},
         {},
         RowColor::Red},
        {QStringLiteral("/l/b.SLDPRT"), QStringLiteral("b.SLDPRT"), QStringLiteral("sldprtlibr")},
        {QStringLiteral("/p/a.SLDDRW"), QStringLiteral("a.SLDDRW"), QStringLiteral("slddrwdel")},
        {QStringLiteral("/p/b.SLDDRW"), QStringLiteral("b.SLDDRW"), QStringLiteral("slddrwbeforedel")},
        {QStringLiteral("/p/c.SLDDRW"), QStringLiteral("c.SLDDRW"), QStringLiteral("slddrw")},
        {QStringLiteral("/p/x.txt"), QStringLiteral("x.txt"), QStringLiteral("nosw")},
    });
    // A "del" ending does not change the box: "slddrwdel" is counted with "slddrw" in Draw, and
    // "slddrwbeforedel" stays in DrawBefore. The red "gone.SLDPRT" still counts as Nodraw, which
    // makes 2.
    const QHash<ProjTree::KindBox, qint64> counts = ProjTree::CountKinds(list);
    using ProjTree::KindBox;
    const QHash<KindBox, qint64> expected{{KindBox::Proj, 1}, {KindBox::Nodraw, 2},     {KindBox::Libr, 1},
                                          {KindBox::Draw, 2}, {KindBox::DrawBefore, 1}, {KindBox::Empty, 1}};
    // The whole hash is compared, so an extra box would fail the test even with a count of zero.
    EXPECT_EQ(counts, expected);

    // A count of zero adds nothing, not "(0)". The "&" of the caption is kept in both cases.
    EXPECT_EQ(ProjTree::CaptionWithCount(QStringLiteral("На &отсутствующие файлы"), 0),
              QStringLiteral("На &отсутствующие файлы"));
    EXPECT_EQ(ProjTree::CaptionWithCount(QStringLiteral("На детали &Toolbox"), 12),
              QStringLiteral("На детали &Toolbox (12)"));
}

TEST(ProjectTreeRules, ListIsOrderedBySortKeyEachModelBeforeItsDrawings)
{
    // The list is empty but already has its columns, which SetText needs to find "sort".
    ListRows list = ProjectListOf({});
    const char* const rows[][2] = {{"/p/b.SLDDRW", "b1"},
                                   {"/p/B.SLDPRT", "B0"},
                                   {"/p/a.SLDPRT", "a0"},
                                   {"/p/top.SLDASM", "0"},
                                   {"/p/b2.SLDDRW", "b1"}};
    for (const auto& r : rows) {
        ListRow row{QString::fromUtf8(r[0]), QString::fromUtf8(r[0]).mid(3), {}};
        // The key is put into the row before Add, so the list receives a finished row.
        list.SetText(row, QStringLiteral("sort"), QString::fromUtf8(r[1]));
        list.Add(row);
    }
    QStringList keys;
    const auto sorted = ProjTree::SortedBySortKey(list);
    for (const ListRow& row : sorted.Rows())
        keys.append(row.key);
    // Case is ignored: by character codes "B0" would come before "a0". The two drawings with the
    // equal key "b1" keep the order in which they were added.
    EXPECT_EQ(keys, (QStringList{"/p/top.SLDASM", "/p/a.SLDPRT", "/p/B.SLDPRT", "/p/b.SLDDRW", "/p/b2.SLDDRW"}));
}

TEST(ProjectTreeRules, LayoutSumsKeepTheListShareAndTheSplitterLimits)
{
    // The design row: list 60 + 9135, splitter 105, tree 7305.
    const ProjTree::SplitRow same = ProjTree::ResizedRow(16665, 60, 9135, 105, 7305);
    EXPECT_DOUBLE_EQ(same.listWidth, 9135);
    EXPECT_DOUBLE_EQ(same.treeLeft, 9300);
    EXPECT_DOUBLE_EQ(same.treeWidth, 7305);
    // The list keeps its share of the whole width: 9135 / 16665 * 33330 = 18270. Margins and
    // splitter do not grow, so the tree takes what is left after 18270, the splitter's 105 and two
    // margins of 60, which is 14835.
    const ProjTree::SplitRow wider = ProjTree::ResizedRow(33330, 60, 9135, 105, 7305);
    EXPECT_DOUBLE_EQ(wider.listWidth, 18270);
    EXPECT_DOUBLE_EQ(wider.splitterLeft, 18330);
    EXPECT_DOUBLE_EQ(wider.treeWidth, 33330 - 120 - 18270 - 105);

    // A position below 3000 is raised to 3000 before the rest is worked out.
    EXPECT_EQ(ProjTree::MovedSplitter(1000, 17000, 60, 105), (ProjTree::SplitRow{3000, 3165, 13655, 3000}));
    // The second value is 8000 + 60 + 105 = 8165, and the third is 17000 - 8165 - 3 * 60 = 8655.
    EXPECT_EQ(ProjTree::MovedSplitter(8000, 17000, 60, 105), (ProjTree::SplitRow{8000, 8165, 8655, 8000}));

    // Both sides keep at least 3000: the upper limit is 17000 - 3000 = 14000, and the limits
    // themselves are allowed positions.
    const struct {
        double position;
        double limited;
    } drags[] = {{-200, 3000}, {2999, 3000}, {3000, 3000}, {9000, 9000}, {14000, 14000}, {16500, 14000}};
    for (const auto& d : drags)
        EXPECT_DOUBLE_EQ(ProjTree::DragLimited(d.position, 17000), d.limited) << d.position;
}
