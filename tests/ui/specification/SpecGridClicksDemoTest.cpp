/*
 * Loads the demo data through the form, clicks the bushing's row in the first grid with mouse
 * events, and checks that the list selection, the editor text and the grid's current row follow.
 * The load must finish without messages, and pending events are processed before the click,
 * because its position comes from the laid-out grid.
 */
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "SpecLoadingFixture.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/TabStrip.h"

// The demo loaded as "&Загрузить" loads it, both executions; grid A's rows
// clicked as the user clicks them. TOVRIN_GRAB names a folder that receives
// the window after the bushing's row was clicked.
class SpecGridClicksDemo : public SpecLoading {
protected:
    // Returns the first row whose name matches exactly, or 0 if there is none. Row 0 is not
    // searched, so a result above 0 means found.
    int GridARowNamed(const QString& sNaim) const
    {
        for (int r = 1; r < form->fgSpec[0]->Rows(); ++r)
            if (form->fgSpec[0]->TextMatrix(r, SpecCol::Naim) == sNaim)
                return r;
        return 0;
    }
};

TEST_F(SpecGridClicksDemo, ClickingTheBushingsRowChoosesItInTheListAndFillsTheEditor)
{
    form->LoadData(false);
    ASSERT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    ASSERT_EQ(form->tsVars->TabCount(), 2);
    QApplication::processEvents();

    const int nBush = GridARowNamed(QStringLiteral("Втулка"));
    ASSERT_GT(nBush, 0);
    FlexGrid* grid = form->fgSpec[0];
    // A row outside the visible part cannot be clicked, so it is scrolled into view before its
    // rectangle is taken.
    grid->ShowCell(nBush, SpecCol::Naim);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(nBush, SpecCol::Naim)).center());
    ListItem* chosen = form->lvOccu->SelectedItem();
    ASSERT_NE(chosen, nullptr);
    EXPECT_TRUE(chosen->SubItem(2).startsWith(u"АБВГ.713161.004 Втулка")) << chosen->SubItem(2).toStdString();
    EXPECT_EQ(FieldText(form->txtNaim), "АБВГ.713161.004\r\nВтулка");
    EXPECT_EQ(grid->Row(), nBush);
    EXPECT_TRUE(form->updatesEnabled());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty()) {
        EXPECT_TRUE(form->grab().save(sGrabs + QStringLiteral("/spec-grid-clicks.png")));
    }
}
