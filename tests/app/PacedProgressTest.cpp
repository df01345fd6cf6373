/*
 * Runs status texts and let-events calls through PacedProgress and checks that, while it lives,
 * both take effect only now and then, and that its end writes the last texts and lifts the pacing.
 * Pacing also reaches the global DoEventsCancel and StatusText, so the inner block in each test
 * marks exactly how long it holds. Queued timers show whether events really ran.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <gtest/gtest.h>

#include "RecordingKeyedStatus.h"
#include "RecordingPanel.h"
#include "app/Globals.h"
#include "app/PacedProgress.h"
#include "app/Status.h"

namespace {

// A run of steps as the CAD layer reads records: two texts and a let-events
// each.
void PacedSteps(KeyedStatusSink* bar, int nSteps)
{
    for (int i = 1; i <= nSteps; ++i) {
        bar->SetPanelText(QStringLiteral("rec"), QString::number(i));
        bar->SetPanelText(QStringLiteral("state"), QStringLiteral("Запись %1...").arg(i));
        if (Commun::DoEventsCancel())
            return;
    }
}

} // namespace

TEST(PacedProgress, AQuickRunLetsEventsRunOnceAndEndsWithItsLastTexts)
{
    RecordingKeyedStatus bar;
    int nRan = 0;
    const auto queue = [&] { QTimer::singleShot(0, [&] { ++nRan; }); };
    {
        PacedProgress paced(&bar);
        queue();
        PacedSteps(paced.Bar(), 1);
        EXPECT_EQ(nRan, 1);
        queue();
        PacedSteps(paced.Bar(), 1000);
        // Well within the interval: the event waits, the bar is not drawn.
        EXPECT_EQ(nRan, 1);
        EXPECT_LE(bar.texts.value(QStringLiteral("rec")).size(), 1);
        RecordingPanel panel;
        Commun::StatusText(&panel, QStringLiteral("Чтение"));
        // Another panel gets its text at once, yet the event queued above still waits: nRan stays
        // 1.
        EXPECT_EQ(panel.texts, QStringList{QStringLiteral("Чтение")});
        EXPECT_EQ(nRan, 1);
    }
    EXPECT_EQ(bar.Text(QStringLiteral("rec")), QStringLiteral("1000"));
    EXPECT_EQ(bar.Text(QStringLiteral("state")), QStringLiteral("Запись 1000..."));
    // At most two: one text drawn during the run and the last one written when paced is destroyed.
    EXPECT_LE(bar.texts.value(QStringLiteral("state")).size(), 2);

    // The run over, every let-events runs them again.
    EXPECT_FALSE(Commun::DoEventsCancel());
    // The event queued inside the block was kept, not lost, and runs now: 1 becomes 2.
    EXPECT_EQ(nRan, 2);
    RecordingPanel panel;
    queue();
    Commun::StatusText(&panel, QStringLiteral("Готово"));
    EXPECT_EQ(nRan, 3);
}

TEST(PacedProgress, AStopClickedDuringALongRunEndsItWithinTheInterval)
{
    ResetGlobals();
    RecordingKeyedStatus bar;
    QElapsedTimer clock;
    qint64 nClickedAt = -1;
    {
        PacedProgress paced(&bar);
        clock.start();
        QTimer::singleShot(300, [&] {
            nClickedAt = clock.elapsed();
            bCancel = true;
        });
        int nSteps = 0;
        // The 5000 ms limit ends the loop even if the cancel is never seen.
        while (!Commun::DoEventsCancel() && clock.elapsed() < 5000) {
            paced.Bar()->SetPanelText(QStringLiteral("rec"), QString::number(++nSteps));
            // The texts shown while the run goes on, a few times a second.
            EXPECT_LE(bar.texts.value(QStringLiteral("rec")).size(), 2 + clock.elapsed() / PacedProgress::kIntervalMs);
        }
    }
    // Still -1 if the timer never ran.
    ASSERT_GE(nClickedAt, 0);
    EXPECT_TRUE(bCancel);
    EXPECT_LE(clock.elapsed() - nClickedAt, PacedProgress::kIntervalMs + 100);
    EXPECT_GE(bar.texts.value(QStringLiteral("rec")).size(), 2);
    ResetGlobals();
}
