#include <QApplication>
#include <QPaintEvent>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "app/widgets/WindowGuards.h"

namespace {

// A widget that counts how often it is drawn.
class CountedWidget : public QWidget {
public:
    using QWidget::QWidget;
    int nPaints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++nPaints; }
};

} // namespace

TEST(WindowGuardsTest, LocksAreGivenBackOnTheWayOut)
{
    QWidget window;
    QWidget child(&window);
    {
        WindowUpdateLock lock(&window);
        EXPECT_FALSE(child.updatesEnabled());
        {
            WindowUpdateLock inner(&window);
        }
        EXPECT_FALSE(window.updatesEnabled());
    }
    EXPECT_TRUE(window.updatesEnabled());
    EXPECT_TRUE(child.updatesEnabled());
}

// A child locked inside its window's lock waits for the window and then
// draws with it; neither lock order leaves it locked for good.
TEST(WindowGuardsTest, AChildLockedInsideItsWindowsLockDrawsAgainWithTheWindow)
{
    QWidget window;
    QWidget child(&window);
    QWidget grandchild(&child);
    {
        WindowUpdateLock lock(&window);
        {
            WindowUpdateLock inner(&child);
            WindowUpdateLock innermost(&grandchild);
        }
        EXPECT_FALSE(child.updatesEnabled());
        EXPECT_FALSE(grandchild.updatesEnabled());
    }
    EXPECT_TRUE(child.updatesEnabled());
    EXPECT_TRUE(grandchild.updatesEnabled());
    {
        WindowUpdateLock inner(&child);
        {
            WindowUpdateLock lock(&window);
        }
        EXPECT_FALSE(child.updatesEnabled());
    }
    EXPECT_TRUE(child.updatesEnabled());
}

// A repaint asked for before the window was locked falls due while events
// run under the lock: the window still draws once the lock ends, whether
// the lock or a hand-made hold gave drawing back.
TEST(WindowGuardsTest, ARepaintThatFellDueUnderTheLockIsDrawnWhenItEnds)
{
    for (const bool bGuard : {true, false}) {
        SCOPED_TRACE(bGuard ? "lock" : "UpdatesBack");
        QWidget window;
        CountedWidget child(&window);
        window.resize(200, 100);
        child.setGeometry(10, 10, 100, 50);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QApplication::processEvents();
        child.update();
        if (bGuard) {
            const WindowUpdateLock lock(&window);
            QApplication::processEvents();
        } else {
            window.setUpdatesEnabled(false);
            QApplication::processEvents();
            UpdatesBack(&window);
        }
        child.nPaints = 0;
        QApplication::processEvents();
        EXPECT_GT(child.nPaints, 0);
    }
}
