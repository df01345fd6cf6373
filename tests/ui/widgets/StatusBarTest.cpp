/*
 * Checks that code knowing only the KeyedStatusSink interface can report progress by panel key.
 * ReadComponents plays that code and is run twice: against a real StatusBar, where the panels are
 * inspected, and against RecordingKeyedStatus, where the recorded calls are.
 */
#include <gtest/gtest.h>

#include "RecordingKeyedStatus.h"
#include "app/Status.h"
#include "ui/widgets/StatusBar.h"

namespace {

// A module without windows, as the CAD layer and the specification output
// report: counts into "rec", the stage into "state".
void ReadComponents(KeyedStatusSink& bar)
{
    bar.ClearPanelPicture(QStringLiteral("rec"));
    bar.SetPanelText(QStringLiteral("rec"), QStringLiteral("0 / 7"));
    // The real bar has no panel with this key: the write must be ignored and must not create one.
    bar.SetPanelText(QStringLiteral("nope"), QStringLiteral("lost"));
    // Ties the sink to a single key, so that StatusText, which is handed one panel, can write
    // without knowing the bar.
    KeyedPanel state(bar, QStringLiteral("state"));
    Commun::StatusText(&state, QStringLiteral("Поиск спецификации..."));
    bar.Refresh();
}

} // namespace

TEST(StatusBarTest, AModuleWithoutWindowsWritesThePanelsByKey)
{
    StatusBar bar;
    StatusPanel* rec = bar.AddPanel(QStringLiteral("rec"), 1500);
    StatusPanel* state = bar.AddPanel(QStringLiteral("state"));
    bar.AddPanel(QStringLiteral("db"), 600);
    QPixmap icon(16, 16);
    icon.fill(Qt::green);
    rec->SetPicture(icon);
    rec->setToolTip(QStringLiteral("Записи"));

    ReadComponents(bar);

    EXPECT_EQ(state->Text(), QStringLiteral("Поиск спецификации..."));
    EXPECT_EQ(rec->Text(), QStringLiteral("0 / 7"));
    // Clearing the picture leaves the panel's tool tip in place.
    EXPECT_FALSE(rec->HasPicture());
    EXPECT_EQ(rec->toolTip(), QStringLiteral("Записи"));
    EXPECT_EQ(bar.Panel(1), rec);
    EXPECT_EQ(bar.Panel(2), state);
    EXPECT_EQ(bar.Panel(4), nullptr);
    EXPECT_EQ(bar.Panel(QStringLiteral("nope")), nullptr);
    // A key already in use is refused with null, and the count stays at three.
    EXPECT_EQ(bar.AddPanel(QStringLiteral("rec")), nullptr);
    EXPECT_EQ(bar.PanelCount(), 3);
}

TEST(StatusBarTest, TheRecordingBarKeepsWhatAModuleWrote)
{
    RecordingKeyedStatus bar;
    ReadComponents(bar);
    EXPECT_EQ(bar.Text(QStringLiteral("state")), QStringLiteral("Поиск спецификации..."));
    EXPECT_EQ(bar.texts.value(QStringLiteral("rec")), QStringList{QStringLiteral("0 / 7")});
    EXPECT_EQ(bar.picturesCleared, QStringList{QStringLiteral("rec")});
    EXPECT_EQ(bar.refreshes, 1);
}
