/*
 * Exercises the status helpers against the real Qt event queue: panel text, stop requests, pauses,
 * elapsed-time text and the wait cursor. Zero timers stand in for window events, and whether their
 * lambda has run tells if a helper handled the queue.
 */
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <gtest/gtest.h>

#include "RecordingPanel.h"
#include "app/Globals.h"
#include "app/Status.h"

TEST(Status, StatusTextSetsPanelAndRunsPendingEvents)
{
    RecordingPanel panel;
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    Commun::StatusText(&panel, "Считывание ...");
    EXPECT_EQ(panel.texts, QStringList{"Считывание ..."});
    EXPECT_TRUE(ran);
}

TEST(Status, StatusTextWithoutPanelRunsNoEvents)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    Commun::StatusText(nullptr, "x");
    EXPECT_FALSE(ran);
    // The waiting lambda refers to the local ran, so it has to run before the test returns.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran);
}

TEST(Status, DoEventsCancelReportsStopPressedDuringLoop)
{
    ResetGlobals();
    EXPECT_FALSE(Commun::DoEventsCancel());
    // A stop button's click waiting in the queue.
    QTimer::singleShot(0, [] { bCancel = true; });
    EXPECT_TRUE(Commun::DoEventsCancel());
    ResetGlobals();
}

TEST(Status, PauseRunsWindowEventsUntilItsTimeIsUp)
{
    bool ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    QElapsedTimer clock;
    clock.start();
    Commun::Pause(50);
    EXPECT_TRUE(ran);
    EXPECT_GE(clock.elapsed(), 50);

    ran = false;
    QTimer::singleShot(0, [&] { ran = true; });
    // A pause of zero returns without handling the queue; the timer is left for the processEvents
    // below.
    Commun::Pause(0);
    EXPECT_FALSE(ran);
    QCoreApplication::processEvents();
}

TEST(Status, ElapsedTimeText)
{
    // 3725 s is 3600 + 2 * 60 + 5, and units that are zero are left out. Seconds are rounded
    // before the split, so 59.6 becomes 60 and prints as one minute. A zero start or a negative
    // difference gives "< 1 c".
    const struct {
        int nStart;
        double dNow;
        const char* text;
    } cases[] = {
        {1000, 1000 + 3725, "1 ч 2 мин 5 с"},
        {1000, 1000 + 120, "2 мин"},
        {1000, 1000 + 59.6, "1 мин"},
        {1000, 1000 + 3600, "1 ч"},
        {1000, 1000 + 7, "7 с"},
        {1000, 1000.4, "< 1 c"},
        {0, 5000, "< 1 c"},
        {86000, 100, "< 1 c"}, // started before midnight
    };
    for (const auto& c : cases)
        EXPECT_EQ(Commun::ElapsedTimeText(c.nStart, c.dNow), QString::fromUtf8(c.text)) << c.nStart << " " << c.dNow;
    EXPECT_EQ(Commun::ElapsedTimeText(0), "< 1 c");
}

TEST(Status, BusyCursorNestsAndGoesWithTheLastGuard)
{
    {
        const Commun::BusyCursor outer;
        {
            const Commun::BusyCursor inner;
            ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // Leaving the inner block undoes one guard only, so the cursor has to stay until outer
        // goes.
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
