/*
 * Checks a list box whose entries carry a tick, a current index and a number, by code as well as
 * by real mouse and key events. The fixture fills and shows one list for each test, because clicks
 * and row rectangles need a laid out window. Two signals are told apart throughout: Click for a
 * change of the current entry and ItemCheck for a change of a tick, each raised just when its
 * value really changes.
 */
#include <QSignalSpy>
#include <QStyleOptionViewItem>
#include <QTest>
#include <gtest/gtest.h>

#include "ui/widgets/CheckListBox.h"
#include "ui/widgets/ControlColors.h"

// Three document types as the sections window lists them, each carrying
// the index of its type.
class CheckListBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString texts[] = {QStringLiteral(" СБ\tСборочный чертеж"), QStringLiteral(" ВО\tЧертеж общего вида"),
                                 QStringLiteral(" Э3\tСхема электрическая принципиальная")};
        for (int i = 0; i < 3; ++i) {
            list.AddItem(texts[i]);
            // The data are 10, 11 and 12, different from the indexes, so a test can tell an
            // entry's number from its position.
            list.SetItemData(i, 10 + i);
        }
        list.resize(360, 200);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    // The middle of entry i's check box on the list's viewport.
    QPoint BoxOf(int i)
    {
        // The box is drawn by the style and is no widget of its own, so its place has to be asked
        // from the style. The option is filled with the row's rectangle, the check mark and the
        // text, since the style lays these out together; without HasCheckIndicator there would be
        // no box to place.
        QStyleOptionViewItem opt;
        opt.initFrom(&list);
        opt.rect = list.visualItemRect(list.item(i));
        opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
        opt.text = list.List(i);
        return list.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, &list).center();
    }

    CheckListBox list;
};

TEST_F(CheckListBoxTest, TicksAndIndexRaiseTheirEventsByCodeAndByUser)
{
    std::vector<QString> events;
    QObject::connect(&list, &CheckListBox::Click, &list, [&] { events.push_back(QStringLiteral("Click")); });
    QObject::connect(&list, &CheckListBox::ItemCheck, &list,
                     [&](int i) { events.push_back(QStringLiteral("ItemCheck%1").arg(i)); });
    EXPECT_EQ(list.ListIndex(), -1);

    list.SetSelected(1, true);
    // Ticking by code raises no Click, so a tick does not move the current entry.
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("ItemCheck1")});
    EXPECT_TRUE(list.Selected(1));
    list.SetSelected(1, true);
    EXPECT_EQ(events.size(), 1u) << "the same tick again changes nothing";

    events.clear();
    list.SetListIndex(2);
    list.SetListIndex(2);
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("Click")});
    EXPECT_EQ(list.ListIndex(), 2);

    events.clear();
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, BoxOf(0));
    // One mouse click on the box of another entry does both: the index goes from 2 to 0 first,
    // then the tick changes. Handlers of ItemCheck can count on the new index.
    EXPECT_EQ(events, (std::vector<QString>{QStringLiteral("Click"), QStringLiteral("ItemCheck0")}));
    EXPECT_EQ(list.ListIndex(), 0);
    EXPECT_TRUE(list.Selected(0));

    events.clear();
    // The current entry is already 0, so the space key changes its tick alone.
    QTest::keyClick(&list, Qt::Key_Space);
    EXPECT_EQ(events, std::vector<QString>{QStringLiteral("ItemCheck0")});
    EXPECT_FALSE(list.Selected(0));
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(events.back(), QStringLiteral("Click"));
    EXPECT_EQ(list.ListIndex(), 1);
}

TEST_F(CheckListBoxTest, RemovingAndClearingKeepEntriesWithTheirDataAndRaiseNothing)
{
    list.SetSelected(2, true);
    list.SetListIndex(2);
    // The spies start after the preparing calls, whose own signals would otherwise be counted.
    QSignalSpy clicks(&list, &CheckListBox::Click);
    QSignalSpy checks(&list, &CheckListBox::ItemCheck);

    list.RemoveItem(1);
    EXPECT_EQ(list.ListCount(), 2);
    // The third entry moves up to index 1 and brings its number 12, its tick and its text along.
    EXPECT_EQ(list.ItemData(1), 12);
    EXPECT_TRUE(list.Selected(1));
    EXPECT_EQ(list.List(1), QStringLiteral(" Э3\tСхема электрическая принципиальная"));
    // An index outside the list is answered with 0 or an empty text.
    EXPECT_EQ(list.ItemData(5), 0);
    EXPECT_EQ(list.List(-1), QString());

    list.Clear();
    // The current entry is lost here, yet no Click is raised for it.
    EXPECT_EQ(list.ListIndex(), -1);
    EXPECT_EQ(list.ListCount(), 0);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(checks.count(), 0);
}

TEST_F(CheckListBoxTest, TopIndexFollowsTheScroll)
{
    // With 60 entries, 40 remain from number 20 on, enough to fill the 200 pixels, so entry 20 can
    // really stand at the top.
    for (int i = 3; i < 60; ++i)
        list.AddItem(QString::number(i));
    EXPECT_EQ(list.TopIndex(), 0);
    list.SetTopIndex(20);
    EXPECT_EQ(list.TopIndex(), 20);
}

TEST_F(CheckListBoxTest, BackColourAndDisabledTextAreDrawn)
{
    SetBackColor(&list, QColor(255, 255, 192));
    list.setEnabled(false);
    const QImage shot = list.viewport()->grab().toImage();
    // Three pixels in from the lower right corner, below the three short rows, where nothing but
    // the background is painted.
    EXPECT_EQ(shot.pixelColor(shot.width() - 3, shot.height() - 3), QColor(255, 255, 192));
    const QColor disabledText = list.palette().color(QPalette::Disabled, QPalette::Text);
    const QColor enabledText = list.palette().color(QPalette::Active, QPalette::Text);
    const QRect row = list.visualItemRect(list.item(1));
    // Pixels are counted by exact colour. Smoothed edges of letters are blends and match neither
    // colour, so it is enough that some pixels have the disabled colour and none the enabled one.
    int disabled = 0;
    int enabled = 0;
    for (int y = row.top(); y <= row.bottom(); ++y)
        for (int x = row.left(); x <= row.right(); ++x) {
            disabled += shot.pixelColor(x, y) == disabledText;
            enabled += shot.pixelColor(x, y) == enabledText;
        }
    EXPECT_GT(disabled, 0);
    EXPECT_EQ(enabled, 0);
}
