/*
 * Runs a ListView through its items, columns, sorting and input, and compares what it stores,
 * shows and signals. The fixture gives each test a fresh list with check boxes, one known icon and
 * three columns. Rows are then added directly or through Add, which fills the column that the sort
 * test orders by. Rows are numbered from 1 but columns from 0. The tests that send mouse or key
 * events show the list and wait for it to be exposed before attaching their signal spies, so only
 * later events are counted.
 */
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/WidgetTestHelpers.h"
#include "ui/widgets/ImageList.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TwipsGeometry.h"

// The component list: check boxes, small icons, an item-number column.
class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The only key with a picture; the first test uses a different key to see what a missing
        // picture does.
        icons.Add(QStringLiteral("deta"), Swatch(Qt::blue));
        list.SetSmallIcons(&icons);
        list.SetCheckboxes(true);
        // Widths are given in twips. At 15 twips to the pixel, 510 makes this column 34 pixels
        // wide.
        list.AddColumnHeader(QString(), QString(), 510);
        list.AddColumnHeader(QStringLiteral("pozi"), QStringLiteral("Поз."), 560, Qt::AlignHCenter);
        list.AddColumnHeader(QStringLiteral("var"), QStringLiteral("Исп."), 700, Qt::AlignRight);
        list.resize(400, 300);
    }

    ListItem* Add(const QString& sVar)
    {
        // Column 0 stays empty and sVar goes to column 2, the one with the key "var".
        ListItem* item = list.AddItem(QString(), QStringLiteral("deta"));
        item->SetSubItem(2, sVar);
        return item;
    }

    // The point is in viewport coordinates, so mouse events that use it must go to
    // list.viewport(), not to the list.
    QPoint CentreOf(ListItem* item) { return list.visualItemRect(item).center(); }

    ImageList icons;
    ListView list;
};

TEST_F(ListViewTest, ItemsKeepTheirTextsTagsTipsAndIcons)
{
    ListItem* item = list.AddItem(QStringLiteral("Э"), QStringLiteral("deta"));
    item->SetSubItem(1, QStringLiteral("(12)"));
    item->SetTag(QStringLiteral("12"));
    item->SetToolTipText(QStringLiteral("3"));
    item->SetBold(true);
    item->SetForeColor(Qt::red);
    item->SetChecked(true);
    ListItem* noIcon = list.AddItem(QStringLiteral("x"), QStringLiteral("ln_lock"));

    EXPECT_EQ(list.ItemCount(), 2);
    EXPECT_EQ(list.Item(1), item);
    // With two rows numbered 1 and 2, index 3 is the first past the end and gives null.
    EXPECT_EQ(list.Item(3), nullptr);
    EXPECT_EQ(item->Index(), 1);
    EXPECT_EQ(item->SubItem(1), QStringLiteral("(12)"));
    EXPECT_EQ(item->Tag(), QStringLiteral("12"));
    EXPECT_EQ(item->ToolTipText(), QStringLiteral("3"));
    EXPECT_EQ(item->SmallIcon(), QStringLiteral("deta"));
    EXPECT_TRUE(item->Bold());
    EXPECT_EQ(item->ForeColor(), QColor(Qt::red));
    EXPECT_EQ(item->data(0, Qt::CheckStateRole).toInt(), int(Qt::Checked));
    EXPECT_FALSE(item->icon(0).isNull());
    // A key the image list lacks shows no picture; the key stays.
    EXPECT_TRUE(noIcon->icon(0).isNull());
    EXPECT_EQ(noIcon->SmallIcon(), QStringLiteral("ln_lock"));
    EXPECT_EQ(item->textAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);

    // Without check boxes the item offers no check state to the view, yet it still remembers that
    // it was checked.
    list.SetCheckboxes(false);
    EXPECT_FALSE(item->data(0, Qt::CheckStateRole).isValid());
    EXPECT_TRUE(item->Checked());
    // Removal closes the gap: the second row takes number 1.
    list.RemoveItem(1);
    EXPECT_EQ(list.Item(1), noIcon);
}

TEST_F(ListViewTest, ColumnsAreFoundByKeyAndReadTheirWidthsAsSet)
{
    EXPECT_EQ(list.ColumnIndex(QStringLiteral("var")), 2);
    EXPECT_EQ(list.ColumnIndex(QStringLiteral("none")), -1);
    // The width must come back exactly as set. 560 twips is 37.33 pixels, so a width recomputed
    // from the header's whole pixels could not give 560 again.
    EXPECT_EQ(list.ColumnWidth(1), 560);
    EXPECT_EQ(list.header()->sectionSize(1), Twips::ToPixels(560));
    list.ClearColumnHeaders();
    list.AddColumnHeader(QStringLiteral("naim"), QStringLiteral("Наименование"), 3700);
    EXPECT_EQ(list.ColumnHeadersCount(), 1);
    EXPECT_EQ(list.ColumnIndex(QStringLiteral("naim")), 0);
    EXPECT_EQ(list.headerItem()->text(0), QStringLiteral("Наименование"));
}

TEST_F(ListViewTest, ASortedListOrdersByItsSortKeyColumn)
{
    for (const char* var : {"02", "00", "01"})
        Add(QString::fromLatin1(var));
    list.SetSortKey(list.ColumnIndex(QStringLiteral("var")));
    list.SetSorted(true);
    QStringList order;
    for (int i = 1; i <= list.ItemCount(); ++i)
        order.append(list.Item(i)->SubItem(2));
    EXPECT_EQ(order, (QStringList{"00", "01", "02"}));
    // A row added to a sorted list goes straight to its place. The comparison is by text: "005"
    // falls between "00" and "01", whereas the number 5 would come last.
    Add(QStringLiteral("005"));
    EXPECT_EQ(list.Item(2)->SubItem(2), QStringLiteral("005"));
}

TEST_F(ListViewTest, ClicksAndChecksAreReportedForTheUserOnly)
{
    ListItem* first = Add(QStringLiteral("00"));
    ListItem* second = Add(QStringLiteral("01"));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy clicks(&list, &ListView::ItemClick);
    QSignalSpy checks(&list, &ListView::ItemCheck);

    // Selecting and ticking from code must take effect without raising either signal.
    list.SetSelectedItem(second);
    second->SetChecked(true);
    EXPECT_EQ(list.SelectedItem(), second);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(checks.count(), 0);

    // Five pixels into column 1, clear of the check box in column 0, so the click selects the row
    // and does not tick it.
    const QPoint onItemNumber(list.header()->sectionPosition(1) + 5, CentreOf(first).y());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, onItemNumber);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].value<ListItem*>(), first);
    EXPECT_EQ(list.SelectedItem(), first);

    const QRect row = list.visualItemRect(first);
    // Aims at the middle of the check box: half the indicator's width, plus 4 pixels for the
    // margin before it.
    const QPoint box(row.left() + list.style()->pixelMetric(QStyle::PM_IndicatorWidth) / 2 + 4, row.center().y());
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, box);
    ASSERT_EQ(checks.count(), 1);
    EXPECT_TRUE(first->Checked());
    // Ticking the box is reported as a check only; the click count stays where it was.
    EXPECT_EQ(clicks.count(), 1);

    // Moving the selection with the keyboard counts as an item click too.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(list.SelectedItem(), second);
}

TEST_F(ListViewTest, KeysAndButtonsComeWithTheirCodes)
{
    ListItem* item = Add(QStringLiteral("00"));
    list.SetSelectedItem(item);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QSignalSpy keys(&list, &ListView::KeyUp);
    QSignalSpy presses(&list, &ListView::MouseDown);

    // With a modifier given, QTest also sends the release of Ctrl itself, so this one call yields
    // two KeyUp signals: 46 with shift state 2, then 17.
    QTest::keyRelease(&list, Qt::Key_Delete, Qt::ControlModifier);
    QTest::keyRelease(&list, Qt::Key_Period, Qt::KeypadModifier);
    // Releasing Ctrl is a key of its own.
    ASSERT_EQ(keys.count(), 3);
    EXPECT_EQ(keys[0], (QList<QVariant>{46, 2}));
    EXPECT_EQ(keys[1][0].toInt(), 17);
    EXPECT_EQ(keys[2][0].toInt(), 110);

    QTest::mousePress(list.viewport(), Qt::RightButton, {}, CentreOf(item));
    ASSERT_EQ(presses.count(), 1);
    EXPECT_EQ(presses[0][0].toInt(), 2);
    // The signal gives its position in twips from the list's own corner, header included, so the
    // viewport point is mapped to the list before it is converted.
    const QPoint onList = list.viewport()->mapTo(&list, CentreOf(item));
    EXPECT_EQ(presses[0][3].toDouble(), Twips::FromPixels(onList.y()));
    // Let go, or the next test's clicks come with the right button held.
    QTest::mouseRelease(list.viewport(), Qt::RightButton, {}, CentreOf(item));
    EXPECT_EQ(list.TopIndex(), 0);
    EXPECT_GT(list.ItemHeight(), 0);
}
