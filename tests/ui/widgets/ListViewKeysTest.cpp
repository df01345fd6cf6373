/*
 * Checks ListView, a tree widget whose items are found by a unique key or by their text and whose
 * columns are found by key. The tests change items by code, by label editing and by sorting, and
 * expect the lookups, texts and signals to keep up. Item positions count from 1, while columns
 * count from 0 with the item text in column 0. Tests that need drawing, scrolling or mouse
 * positions call Show after filling the list, because these depend on a laid-out window.
 */
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include "UserTyping.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TwipsGeometry.h"

// The comparison list: rows under their item text with "_" appended, the
// sides' texts in sub-items found by their columns' keys.
class ListViewKeysTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        list.AddColumnHeader(QStringLiteral("pozi"), QStringLiteral("Поз."), 1100);
        list.AddColumnHeader(QStringLiteral("obnaex"), QStringLiteral("Документ MS Excel"), 3000);
        list.AddColumnHeader(QStringLiteral("sort"), QStringLiteral("Sort"), 0);
        list.resize(500, 300);
    }

    // The text must not be in the list yet: Add returns null for a key already taken, and the item
    // is used right away.
    ListItem* Row(const QString& sPozi, const QString& sText = {})
    {
        ListItem* item = list.Add(sPozi + u'_', sPozi);
        item->SetSubItem(list.SubItemIndex(QStringLiteral("obnaex")), sText);
        return item;
    }

    QStringList Texts() const
    {
        QStringList texts;
        for (int i = 1; i <= list.ItemCount(); ++i)
            texts.append(list.Item(i)->Text());
        return texts;
    }

    void Show()
    {
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    ListView list;
};

TEST_F(ListViewKeysTest, ItemsAreFoundByKeyAndByTextWhateverHappensToThem)
{
    ListItem* seven = Row(QStringLiteral("7"));
    ListItem* a1 = Row(QStringLiteral("А1"));
    Row(QStringLiteral("9"));
    // Keys carry the appended "_", so the item with text "7" answers to "7_".
    EXPECT_EQ(list.ItemByKey(QStringLiteral("7_")), seven);
    EXPECT_EQ(list.ItemByKey(QStringLiteral("8_")), nullptr);
    // A second item under a taken key is refused and the count stays at 3.
    EXPECT_EQ(list.Add(QStringLiteral("7_"), QStringLiteral("7 again")), nullptr);
    EXPECT_EQ(list.ItemCount(), 3);
    // The text search ignores case, also for Cyrillic letters, but does not accept a part of the
    // text.
    EXPECT_EQ(list.FindItem(QStringLiteral("а1")), a1);
    EXPECT_EQ(list.FindItem(QStringLiteral("А")), nullptr) << "the whole text only";

    // Goes in at position 2, before a1, with a text that differs from it only in case. Both now
    // match "А1", and the higher one must win although it was added later.
    ListItem* two = list.Insert(2, QStringLiteral("2_"), QStringLiteral("а1"));
    EXPECT_EQ(Texts(), (QStringList{"7", "а1", "А1", "9"}));
    EXPECT_EQ(list.FindItem(QStringLiteral("А1")), two) << "the first in the list";

    // Renaming must move the item in the text lookup: the old text falls back to a1, and the new
    // one finds this item.
    two->SetText(QStringLiteral("Б2"));
    EXPECT_EQ(list.FindItem(QStringLiteral("а1")), a1);
    EXPECT_EQ(list.FindItem(QStringLiteral("б2")), two);
    list.RemoveItem(1);
    EXPECT_EQ(list.ItemByKey(QStringLiteral("7_")), nullptr);
    EXPECT_EQ(list.FindItem(QStringLiteral("7")), nullptr);
    // Deleting an item directly, without RemoveItem, must also take it out of the lookup, or a
    // search would return a dangling pointer.
    delete a1;
    EXPECT_EQ(list.FindItem(QStringLiteral("А1")), nullptr);

    list.hide();
    list.ClearItems();
    EXPECT_EQ(list.ItemCount(), 0);
    EXPECT_EQ(list.ItemByKey(QStringLiteral("2_")), nullptr);
    EXPECT_EQ(list.FindItem(QStringLiteral("9")), nullptr);
    EXPECT_NE(Row(QStringLiteral("2")), nullptr) << "a cleared key is free again";
}

TEST_F(ListViewKeysTest, ColumnsTakeCaptionsAndTagsAfterTheyAreMade)
{
    // Columns are numbered in the order they were added, so the second one is 1; an unknown key
    // gives -1.
    const int sheet = list.SubItemIndex(QStringLiteral("obnaex"));
    EXPECT_EQ(sheet, 1);
    EXPECT_EQ(list.SubItemIndex(QStringLiteral("kolisw")), -1);
    list.SetColumnCaption(sheet, QStringLiteral("Лист1"));
    list.SetColumnTag(sheet, QStringLiteral("ex"));
    EXPECT_EQ(list.ColumnCaption(sheet), QStringLiteral("Лист1"));
    // The caption has to reach Qt's header item too, since that is what gets drawn.
    EXPECT_EQ(list.headerItem()->text(sheet), QStringLiteral("Лист1"));
    EXPECT_EQ(list.ColumnTag(sheet), QStringLiteral("ex"));
    EXPECT_EQ(list.ColumnTag(0), QString());
}

TEST_F(ListViewKeysTest, ARedBoldItemLeavesItsSubItemsInTheWindowText)
{
    ListItem* item = Row(QStringLiteral("12"), QStringLiteral("АБВГ.123456.001 Корпус"));
    item->SetSubItem(2, QStringLiteral("00012"));
    item->SetForeColor(QColor(255, 0, 0));
    item->SetBold(true);
    list.Refresh();
    Show();
    const QImage shot = list.viewport()->grab().toImage();
    const QRect row = list.visualItemRect(item);
    // Counts the clearly red pixels of one column in the item's row. The limits leave room for
    // smoothed letter edges, and the image width bounds x because a column may reach past the
    // visible part.
    auto redIn = [&](int column) {
        const int left = list.header()->sectionViewportPosition(column);
        const QRect cell(left, row.top(), list.header()->sectionSize(column), row.height());
        int red = 0;
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right() && x < shot.width(); ++x) {
                const QColor c = shot.pixelColor(x, y);
                red += c.red() > 150 && c.green() < 90 && c.blue() < 90;
            }
        return red;
    };
    // The colour must show in the item's own text and nowhere in sub-item 1, which has a text to
    // draw and so would reveal it.
    EXPECT_GT(redIn(0), 0);
    EXPECT_EQ(redIn(1), 0);
    EXPECT_FALSE(item->font(1).bold());
    EXPECT_EQ(item->ForeColor(), QColor(255, 0, 0));
}

TEST_F(ListViewKeysTest, ALabelEditEndsInTheHandlerWhichMayCancelIt)
{
    struct LabelCase {
        bool bCancel;
        QString expected;
    };
    for (const LabelCase& c : {LabelCase{true, QStringLiteral("Old")}, LabelCase{false, QStringLiteral("Новое")}}) {
        SCOPED_TRACE(c.bCancel);
        // Frees the key "Old_", which the second pass adds again.
        list.ClearItems();
        ListItem* item = Row(QStringLiteral("Old"));
        list.SetLabelEditAutomatic(true);
        list.SetSelectedItem(item);
        Show();
        list.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        list.setFocus();
        QString sShownMeanwhile, sOffered;
        // The handler gets the cancel flag and the new text by reference and runs before the item
        // changes. With bCancel true the item keeps "Old", otherwise it takes the typed text.
        QObject::connect(&list, &ListView::AfterLabelEdit, &list,
                         [&](ListItem* edited, bool& bCancel, QString& sNewText) {
                             sShownMeanwhile = edited->Text();
                             sOffered = sNewText;
                             bCancel = c.bCancel;
                         });

        QTest::keyClick(&list, Qt::Key_F2);
        // The editor opened by F2 must have the focus, because the typing below goes to whichever
        // widget has it.
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
        SelectAllText();
        TypeText(QStringLiteral("Новое"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The editor hands its text over once its own key is done.
        QCoreApplication::processEvents();
        EXPECT_EQ(sOffered, QStringLiteral("Новое"));
        EXPECT_EQ(sShownMeanwhile, QStringLiteral("Old"));
        EXPECT_EQ(item->Text(), c.expected);
        // The text lookup has to agree with the outcome, whether the edit was kept or cancelled.
        EXPECT_EQ(list.FindItem(c.expected), item);
        // The handler refers to variables of this pass, so it must not stay connected into the
        // next one.
        QObject::disconnect(&list, &ListView::AfterLabelEdit, nullptr, nullptr);
    }
}

TEST_F(ListViewKeysTest, KeysButtonsAndFocusAreReported)
{
    ListItem* item = Row(QStringLiteral("1"));
    Row(QStringLiteral("2"));
    list.SetSelectedItem(item);
    Show();
    QSignalSpy downs(&list, &ListView::KeyDown);
    QSignalSpy typed(&list, &ListView::KeyPress);
    QSignalSpy ups(&list, &ListView::KeyUp);
    QSignalSpy mouseUps(&list, &ListView::MouseUp);
    QSignalSpy doubles(&list, &ListView::DblClick);
    QSignalSpy focus(&list, &ListView::GotFocus);

    QTest::keyClick(&list, Qt::Key_Insert);
    EXPECT_EQ(downs.value(0), (QList<QVariant>{45, 0}));
    EXPECT_EQ(ups.value(0), (QList<QVariant>{45, 0}));
    EXPECT_EQ(typed.count(), 0) << "Insert types nothing";
    // KeyDown gives the code of the key, 65 for A, while KeyPress gives the character typed, a
    // small 'a'.
    QTest::keyClick(&list, Qt::Key_A);
    EXPECT_EQ(downs.last(), (QList<QVariant>{65, 0}));
    EXPECT_EQ(typed.value(0), QList<QVariant>{int('a')});

    const QPoint centre = list.visualItemRect(item).center();
    QTest::mouseClick(list.viewport(), Qt::RightButton, Qt::NoModifier, centre);
    ASSERT_EQ(mouseUps.count(), 1);
    EXPECT_EQ(mouseUps[0][0].toInt(), 2);
    // The header lies above the viewport, so the point is mapped to the whole list before it is
    // turned into twips.
    EXPECT_EQ(mouseUps[0][3].toDouble(), Twips::FromPixels(list.viewport()->mapTo(&list, centre).y()));
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    EXPECT_EQ(doubles.count(), 1);

    // Sent directly, so the check does not depend on the window system giving the list the focus.
    QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(&list, &in);
    EXPECT_EQ(focus.count(), 1);
}

TEST_F(ListViewKeysTest, FirstVisibleIsTheRowShownAtTheTop)
{
    // An empty list has no top row and gives null.
    EXPECT_EQ(list.GetFirstVisible(), nullptr);
    for (int i = 1; i <= 100; ++i)
        Row(QString::number(i));
    Show();
    EXPECT_EQ(list.GetFirstVisible(), list.Item(1));
    // With 100 rows in a list 300 pixels high there is enough below row 40 for it to reach the
    // top.
    list.scrollToItem(list.Item(40), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(list.GetFirstVisible(), list.Item(40));
    EXPECT_EQ(list.GetFirstVisible(), list.itemAt(QPoint(1, 1)));
}

TEST_F(ListViewKeysTest, HeadingClicksSortAscendingThenDescending)
{
    for (const char* pozi : {"10", "1", "2"})
        Row(QString::fromLatin1(pozi));
    // As the windows sort: the clicked column, the order turned at each click.
    QObject::connect(&list, &ListView::ColumnClick, &list, [this](int column) {
        list.SetSortKey(column);
        // The order turns to descending only if the list is already sorted ascending, so the first
        // click always starts ascending and the second reverses it.
        list.SetSortOrder(list.SortOrder() == Qt::AscendingOrder && list.Sorted() ? Qt::DescendingOrder
                                                                                  : Qt::AscendingOrder);
        list.SetSorted(true);
    });
    Show();
    const QPoint sortHeading(list.header()->sectionViewportPosition(0) + 5, list.header()->height() / 2);

    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, Qt::NoModifier, sortHeading);
    // Items are compared as text, not as numbers, which puts "10" before "2".
    EXPECT_EQ(Texts(), (QStringList{"1", "10", "2"}));
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, Qt::NoModifier, sortHeading);
    EXPECT_EQ(Texts(), (QStringList{"2", "10", "1"}));
}

TEST_F(ListViewKeysTest, SelectionByCodeRaisesNoClickAndFollowsMultiSelect)
{
    ListItem* first = Row(QStringLiteral("1"));
    ListItem* second = Row(QStringLiteral("2"));
    ListItem* third = Row(QStringLiteral("3"));
    QSignalSpy clicks(&list, &ListView::ItemClick);

    first->SetSelected(true);
    // Without multi-select, selecting the second item drops the first.
    second->SetSelected(true);
    EXPECT_FALSE(first->Selected());
    EXPECT_EQ(list.SelectedItem(), second);

    // The second item stays selected through the switch, so adding the third and first makes
    // three.
    list.SetMultiSelect(true);
    third->SetSelected(true);
    first->SetSelected(true);
    EXPECT_EQ(list.selectedItems().size(), 3);
    // Turning multi-select off must cut the selection down to a single item, again without an
    // ItemClick.
    list.SetMultiSelect(false);
    EXPECT_EQ(list.selectedItems().size(), 1);
    EXPECT_EQ(clicks.count(), 0);
}
