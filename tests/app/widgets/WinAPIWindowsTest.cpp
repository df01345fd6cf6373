/*
 * Checks the window helpers on real widgets: keeping a form on top, and sizing the drop-down list
 * of a combo box. The width routines set the minimum width of the list's view before it opens,
 * while the height routines work on a list that is already open, so OpenHeight shows the popup
 * first.
 */
#include <QAbstractItemView>
#include <QComboBox>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/widgets/WinAPIWindows.h"

TEST(WinAPI, FormTopMostShowsAndKeepsPlace)
{
    QWidget w;
    w.setGeometry(100, 120, 300, 200);
    EXPECT_NE(WinAPI::FormTopMost(&w, true), 0);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Changing window flags makes Qt hide a window, so visibility and geometry are checked again
    // after the flag is taken off.
    const QRect shown = w.geometry();
    EXPECT_EQ(shown.size(), QSize(300, 200));
    WinAPI::FormTopMost(&w, false);
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(w.geometry(), shown);
}

class DropDown : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.setGeometry(0, 0, 400, 300);
        combo = new QComboBox(&window);
        combo->setGeometry(10, 20, 100, 20);
    }
    void Fill(int n)
    {
        for (int i = 0; i < n; ++i)
            combo->addItem(QString("item %1").arg(i));
    }
    // The expected list width is the text's width in the window's font plus 50 pixels.
    int Wide(const QString& text) const { return window.fontMetrics().horizontalAdvance(text) + 50; }
    enum Kind { QtOwn, ComboBox, ImageCombo };
    // Opens the list the way a user's click does and runs the height routine.
    int OpenHeight(Kind kind)
    {
        window.show();
        combo->showPopup();
        if (kind == ComboBox)
            WinAPI::ComboDropHeight(&window, combo);
        else if (kind == ImageCombo)
            WinAPI::ImageComboDropHeight(&window, combo);
        // The view sits inside a popup window of its own, and it is that window's height which
        // counts.
        const int h = combo->view()->window()->height();
        combo->hidePopup();
        return h;
    }
    QWidget window;
    QComboBox* combo = nullptr;
    QTimer timer;
};

TEST_F(DropDown, Widths)
{
    const QString longest = "Сталь 12Х18Н10Т ГОСТ 5632-2014 очень длинное название";
    combo->addItems({longest, "short"});
    WinAPI::ComboDropWidth(&window, combo, &timer, 0);
    EXPECT_EQ(combo->view()->minimumWidth(), Wide(longest));
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 30);
    window.show();
    combo->showPopup();
    EXPECT_EQ(combo->view()->width(), Wide(longest));
    combo->hidePopup();

    // An available width limits the combo box and sets the image combo.
    WinAPI::ComboDropWidth(&window, combo, &timer, 1500);
    // The expected numbers fit width / 15 - 3: 1500 gives 97 and 150000 gives 9997. The combo box
    // takes the smaller of this and its text width, the image combo takes it as it is.
    EXPECT_EQ(combo->view()->minimumWidth(), 97);
    WinAPI::ComboDropWidth(&window, combo, &timer, 150000);
    EXPECT_EQ(combo->view()->minimumWidth(), Wide(longest));
    WinAPI::ImageComboDropWidth(&window, combo, &timer, 150000);
    EXPECT_EQ(combo->view()->minimumWidth(), 9997);

    combo->clear();
    WinAPI::ImageComboDropWidth(&window, combo, nullptr, 0);
    // With no items and no available width the result equals the combo box's own width from SetUp;
    // a null timer is accepted.
    EXPECT_EQ(combo->view()->minimumWidth(), 100);
}

TEST_F(DropDown, HeightsFromTenItems)
{
    Fill(8);
    EXPECT_EQ(OpenHeight(ComboBox), OpenHeight(QtOwn)); // 8 items keep their list
    combo->addItem("9");
    EXPECT_EQ(OpenHeight(ImageCombo), OpenHeight(QtOwn)); // an image combo needs 10
    // Both fixed heights fit 16 pixels an item plus 1: 9 items give 145, 10 give 161.
    EXPECT_EQ(OpenHeight(ComboBox), 145);
    combo->addItem("10");
    EXPECT_EQ(OpenHeight(ImageCombo), 161);
}

TEST_F(DropDown, HeightStopsAtTheScreensBottom)
{
    Fill(20);
    const QRect screen = window.screen()->geometry();
    // QRect::bottom() is the last row inside the screen, hence the + 1: the window's top lies
    // exactly 200 pixels above the screen's end.
    window.move(0, screen.bottom() + 1 - 200);
    // room = 200 - (3.1 * 20 + 20) = 118
    EXPECT_EQ(OpenHeight(ComboBox), 118);
}
