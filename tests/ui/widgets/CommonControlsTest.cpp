/*
 * Checks the image list, the combo box with pictures, the tab strip and the toolbar, each in tests
 * of its own. Pictures are found by key: an ImageList holds them, and a combo box or toolbar is
 * handed a pointer to it, so the lists are declared before the controls and outlive them. Signal
 * spies show which changes by code or by user raise an event and which stay silent.
 */
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "ui/WidgetTestHelpers.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ImageList.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/Toolbar.h"

TEST(ImageListTest, AKeyItLacksGivesNoPicture)
{
    ImageList images;
    EXPECT_EQ(images.ImageSize(), QSize(16, 16));
    images.Add(QStringLiteral("mate"), Swatch(Qt::gray));
    EXPECT_TRUE(images.Exists(QStringLiteral("mate")));
    // Keys are told apart by case, so "Mate" does not find "mate".
    EXPECT_FALSE(images.Exists(QStringLiteral("Mate")));
    EXPECT_FALSE(images.Icon(QStringLiteral("mate")).isNull());
    EXPECT_TRUE(images.Icon(QStringLiteral("komt")).isNull());
    // An unknown or empty key gives a null picture and no error, so callers can pass keys on
    // without asking Exists first.
    EXPECT_TRUE(images.Picture(QString()).isNull());
}

TEST(ImageComboTest, ClickFollowsTheIndexChangeFollowsTheText)
{
    ImageList images;
    images.Add(QStringLiteral("mate"), Swatch(Qt::gray));
    ImageCombo combo;
    combo.SetImageList(&images);
    QSignalSpy clicks(&combo, &ImageCombo::Click);
    QSignalSpy changes(&combo, &ImageCombo::Change);
    QSignalSpy drops(&combo, &ImageCombo::DropDown);

    // The text is set before there are any entries. Adding "Сталь 10", which begins with the same
    // letters, must neither select it nor complete the text.
    combo.SetText(QStringLiteral("Сталь"));
    combo.AddItem(QStringLiteral("Сталь 10"), QStringLiteral("mate"), QStringLiteral("steel.sldmat"));
    combo.AddItem(QStringLiteral("Медь"), QStringLiteral("none"), QStringLiteral("copper.sldmat"));
    EXPECT_EQ(combo.SelectedIndex(), -1);
    EXPECT_EQ(combo.Text(), QStringLiteral("Сталь"));
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_FALSE(combo.itemIcon(0).isNull());
    // The entry is kept although its image key is not in the list; it just has no icon.
    EXPECT_TRUE(combo.itemIcon(1).isNull());

    // The second call sets the index it already has and raises nothing.
    combo.SetSelectedIndex(1);
    combo.SetSelectedIndex(1);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(combo.ItemTag(combo.SelectedIndex()), QStringLiteral("copper.sldmat"));
    // Choosing an entry does not count as a change of the text, so a handler of Change hears of
    // typed or set text and not of a choice.
    EXPECT_EQ(changes.count(), 1);

    combo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
    // With all the text selected, the first letter replaces it in a single change and the second
    // adds another: 1 + 2 = 3.
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), QStringLiteral("Cu"));
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(combo.Text(), QStringLiteral("Cu"));

    combo.showPopup();
    EXPECT_EQ(drops.count(), 1);
    combo.hidePopup();
    combo.ClearItems();
    // Emptying the list drops the chosen entry without a Click.
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(combo.count(), 0);
}

TEST(ImageComboTest, AKeyIsHeldByOneItemAndFound)
{
    ImageCombo combo;
    combo.AddItem(QStringLiteral("без ключа"));
    // Returns the new entry's index, 1 here because the entry without a key took 0.
    EXPECT_EQ(combo.AddKeyedItem(QStringLiteral("db\\Стали"), QStringLiteral("Стали"), QStringLiteral("grmate")), 1);
    // A key already held adds nothing and gives -1, even with another caption. The next one
    // differs in case alone and counts as a new key, so three entries remain.
    EXPECT_EQ(combo.AddKeyedItem(QStringLiteral("db\\Стали"), QStringLiteral("ещё"), QStringLiteral("grmate")), -1);
    EXPECT_EQ(combo.AddKeyedItem(QStringLiteral("db\\стали"), QStringLiteral("стали")), 2);
    EXPECT_EQ(combo.count(), 3);
    EXPECT_EQ(combo.IndexOfKey(QStringLiteral("db\\Стали")), 1);
    EXPECT_EQ(combo.IndexOfKey(QStringLiteral("нет")), -1);
    EXPECT_EQ(combo.ItemKey(1), QStringLiteral("db\\Стали"));
    EXPECT_EQ(combo.ItemImage(1), QStringLiteral("grmate"));
    // Key and tag are separate: the key was given when the entry was added, and the tag can be set
    // later.
    combo.SetItemTag(1, QStringLiteral("Стали"));
    EXPECT_EQ(combo.ItemTag(1), QStringLiteral("Стали"));
    combo.ClearItems();
    // Clearing frees the keys as well, so the same key can be added again and starts at index 0.
    EXPECT_EQ(combo.AddKeyedItem(QStringLiteral("db\\Стали"), QStringLiteral("Стали")), 0);
}

TEST(TabStripTest, ChoosingATabRaisesClickOnceAddingNone)
{
    TabStrip tabs;
    QSignalSpy clicks(&tabs, &TabStrip::Click);
    // Tabs are numbered from 1 and AddTab returns the number. The first tab added becomes the
    // selected one without a Click.
    EXPECT_EQ(tabs.AddTab(QStringLiteral("-"), QStringLiteral("headsbor"), QStringLiteral("0")), 1);
    EXPECT_EQ(tabs.AddTab(QStringLiteral("01"), QStringLiteral("headsbordis")), 2);
    EXPECT_EQ(tabs.AddTab(QStringLiteral("02")), 3);
    EXPECT_EQ(clicks.count(), 0);
    EXPECT_EQ(tabs.SelectedItem(), 1);

    tabs.SetSelectedItem(2);
    tabs.SetSelectedItem(2);
    EXPECT_EQ(clicks.count(), 1);
    EXPECT_EQ(tabs.SelectedItem(), 2);
    EXPECT_EQ(tabs.TabTag(1), QStringLiteral("0"));
    tabs.SetTabTag(2, QStringLiteral("1  АБВГ.301234.001"));
    EXPECT_EQ(tabs.TabTag(2), QStringLiteral("1  АБВГ.301234.001"));
    tabs.SetTabImage(2, QStringLiteral("headsborwire"));
    EXPECT_EQ(tabs.TabImage(2), QStringLiteral("headsborwire"));
    EXPECT_EQ(tabs.TabCaption(3), QStringLiteral("02"));

    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    // Qt numbers the same tabs from 0 and in pixels, so tab 1 is tabRect(0), times 15 for twips.
    EXPECT_EQ(tabs.TabWidth(1), tabs.tabRect(0).width() * 15.0);
    // tabRect(2) is therefore tab 3; the click counts once, like the choice made by code.
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(2).center());
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(tabs.SelectedItem(), 3);

    tabs.ClearTabs();
    EXPECT_EQ(clicks.count(), 2);
    // 0 stands for no tab, which is free for this use because numbering starts at 1.
    EXPECT_EQ(tabs.SelectedItem(), 0);
}

TEST(ToolbarTest, ButtonsByKeyWithCheckAndDropDownMenus)
{
    ImageList normal;
    ImageList disabled;
    normal.Add(QStringLiteral("pdf"), Swatch(Qt::red));
    disabled.Add(QStringLiteral("pdf"), Swatch(Qt::gray));
    Toolbar bar;
    bar.SetImageList(&normal);
    bar.SetDisabledImageList(&disabled);
    // Each button is known by its key, and the returned action serves as the handle for its state.
    // The pointers have to be checked, since a refused key gives null.
    QAction* pdf = bar.AddButton(QStringLiteral("pdf"), Toolbar::Style::Default, QStringLiteral("pdf"), "PDF");
    QAction* wtop = bar.AddButton(QStringLiteral("wtop"), Toolbar::Style::Check);
    QAction* sepa = bar.AddButton(QStringLiteral("sepa4"), Toolbar::Style::Separator);
    QAction* view = bar.AddButton(QStringLiteral("view"), Toolbar::Style::DropDown);
    bar.AddButtonMenu(QStringLiteral("view"), QStringLiteral("compact"), QStringLiteral("Сжато"));
    QAction* detailed =
        bar.AddButtonMenu(QStringLiteral("view"), QStringLiteral("detailed"), QStringLiteral("Подробно"));
    ASSERT_TRUE(pdf && wtop && sepa && view && detailed);
    // A second button under the same key is refused, and so is a menu entry for a button that is
    // not of the drop-down style.
    EXPECT_EQ(bar.AddButton(QStringLiteral("pdf"), Toolbar::Style::Default), nullptr);
    EXPECT_EQ(bar.AddButtonMenu(QStringLiteral("pdf"), QStringLiteral("x"), QStringLiteral("x")), nullptr);
    EXPECT_TRUE(sepa->isSeparator());
    // A separator has a key as well, so it can be looked up and hidden like a button.
    EXPECT_EQ(bar.Button(QStringLiteral("sepa4")), sepa);
    EXPECT_FALSE(pdf->icon().pixmap(16, QIcon::Disabled).isNull());

    bar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    QSignalSpy clicks(&bar, &Toolbar::ButtonClick);
    QSignalSpy items(&bar, &Toolbar::ButtonMenuClick);
    // Checking by code is silent, which lets a program show a state without setting off the
    // button's action. The mouse click after it unchecks the button again and is reported once.
    wtop->setChecked(true);
    EXPECT_EQ(clicks.count(), 0);
    QTest::mouseClick(bar.widgetForAction(wtop), Qt::LeftButton);
    ASSERT_EQ(clicks.count(), 1);
    EXPECT_EQ(clicks[0][0].toString(), QStringLiteral("wtop"));
    EXPECT_FALSE(wtop->isChecked());

    auto* dropButton = qobject_cast<QToolButton*>(bar.widgetForAction(view));
    ASSERT_NE(dropButton, nullptr);
    // The arrow opens the menu while the button itself stays clickable, as this mode gives each
    // its own part.
    EXPECT_EQ(dropButton->popupMode(), QToolButton::MenuButtonPopup);
    bar.ButtonMenu(QStringLiteral("view"), QStringLiteral("compact"))->setVisible(false);
    detailed->trigger();
    ASSERT_EQ(items.count(), 1);
    // The signal names the button's key first and then the entry's, so entries of different
    // buttons may share a key.
    EXPECT_EQ(items[0], (QList<QVariant>{QStringLiteral("view"), QStringLiteral("detailed")}));
}
