/*
 * Tests two switches of the specification window: automatic sorting and the box that shows
 * execution codes in the grid. Each switch is followed into its global flag, its stored setting
 * and the window, and a spy on ItemClick tells whether the component list was filled again. The
 * sorting tests share the fixture's form, where Fill adds two items in reverse name order so that
 * a sort shows up as a swap in Lines. The code view test builds a new window for each case
 * instead, because visibility, loading state and number of executions differ.
 */
#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "specification/SpecBuildFixture.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/Toolbar.h"

// Two purchased items out of name order, one tab per execution, the grids
// and the list filled with automatic sorting off.
class SpecSortFixture : public SpecBuildFixture {
protected:
    void SetUp() override
    {
        SpecBuildFixture::SetUp();
        cfgVariantSpec = QStringLiteral("1");
        // Has to be off before Fill, or the two items would not stay in the order they were added.
        cfgAutosorting = false;
        cfgGroupPrch = false;
        form.SpecGridsSetup();
        form.DataEdit();
        form.SetArrDoku(doku);
        form.SetArrKomt(komt);
        form.SetArrNote(note);
    }
    void Fill(const QStringList& isp)
    {
        SetIsp(isp);
        for (qsizetype v = 0; v < isp.size(); ++v) {
            // Gives each execution a recognisable code, "КОД00" for "00", stored under VarCode.
            arrVar(VarCode, v) = QStringLiteral("КОД") + isp[v];
            form.tsVars->AddTab(isp[v], v == 0 ? QStringLiteral("headsbor") : QStringLiteral("headsbordis"));
        }
        Add({{"5", "Розетка"}, {"5", "Вилка"}});
        form.FillingSpecAndOccu(true, QString(), false, true, 0);
    }
    static QStringList Lines()
    {
        QStringList lines;
        for (qsizetype i = 1; i < arrOccu.size(); ++i)
            lines << arrOccu[i]->LineNew;
        return lines;
    }
    QAction* Button() const { return form.tbOccu->Button(QStringLiteral("autosort")); }
    // Sorting switched by the toolbar button, as a click leaves it.
    void ButtonClick(bool bPressed)
    {
        // The button is set first, so that AutoSortChange finds it in its new state.
        Button()->setChecked(bPressed);
        form.AutoSortChange(true);
    }

    // A new fixture object is made for each test, so window state does not pass from one to the
    // next.
    frmSpec form;
};

// Adds nothing to the fixture; the separate type gives the sorting tests a suite name of their
// own.
class SpecAutoSort : public SpecSortFixture {};

class SpecCodeView : public SpecSortFixture {};

TEST_F(SpecAutoSort, TheSwitchShowsItselfAndLocksTheMoveCommands)
{
    struct Case {
        bool bOn;
        const char* banner;
        QColor colour;
    };
    const Case cases[] = {
        {true, "Автосортировка записей — ВКЛЮЧЕНО", QColor(0, 128, 0)},
        {false, "Автосортировка записей — ОТКЛЮЧЕНО", QColor(192, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.banner);
        ButtonClick(c.bOn);
        EXPECT_EQ(cfgAutosorting, c.bOn);
        EXPECT_EQ(Settings::GetSetting(QStringLiteral("Autosorting")), c.bOn ? "1" : "0");
        EXPECT_EQ(form.mnuAsseAutoSort->isChecked(), c.bOn);
        EXPECT_EQ(form.txtAutoSort->text(), QString::fromUtf8(c.banner));
        EXPECT_EQ(ForeColor(form.txtAutoSort), c.colour);
        // Moving by hand is offered only while sorting is off.
        for (QPushButton* move : form.cmdMove)
            EXPECT_EQ(move->isEnabled(), !c.bOn);
        EXPECT_EQ(form.mnuOccuUp->isEnabled(), !c.bOn);
        EXPECT_EQ(form.mnuOccuDown->isEnabled(), !c.bOn);
    }

    // In the database-list view the moves stay locked either way.
    form.mnuViewEditData_Click();
    // Switching off would free the move commands, but this view keeps them locked.
    ButtonClick(false);
    EXPECT_FALSE(form.cmdMove[0]->isEnabled());
    EXPECT_FALSE(form.mnuOccuDown->isEnabled());
}

TEST_F(SpecAutoSort, OnlyTheButtonSwitchingOnWithARowChosenResortsAtOnce)
{
    Fill({"00"});
    ASSERT_EQ(Lines(), QStringList({"Розетка", "Вилка"}));
    QSignalSpy refills(form.lvOccu, &ListView::ItemClick);

    // The menu command turns the flag on but leaves the records in their old order.
    form.mnuAsseAutoSort_Click();
    EXPECT_TRUE(cfgAutosorting);
    EXPECT_EQ(Lines(), QStringList({"Розетка", "Вилка"}));
    ButtonClick(false);
    // With no row selected, even the button only stores the setting.
    form.lvOccu->SetSelectedItem(nullptr);
    ButtonClick(true);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("Autosorting")), "1");
    EXPECT_EQ(Lines(), QStringList({"Розетка", "Вилка"}));
    EXPECT_EQ(refills.count(), 0);

    // Off again, so that the press below is a real change to on, this time with a row selected.
    ButtonClick(false);
    form.lvOccu->SetSelectedItem(form.lvOccu->Item(1));
    ASSERT_EQ(form.lvOccu->SelectedItem()->SubItem(2), "Розетка");
    ButtonClick(true);
    EXPECT_EQ(Lines(), QStringList({"Вилка", "Розетка"}));
    EXPECT_EQ(refills.count(), 1);
    ASSERT_NE(form.lvOccu->SelectedItem(), nullptr);
    // The selection follows the record: "Розетка" was in row 1 and is still selected after "Вилка"
    // has moved ahead of it.
    EXPECT_EQ(form.lvOccu->SelectedItem()->SubItem(2), "Розетка");
}

TEST_F(SpecCodeView, TheBoxStoresTheChoiceAndRebuildsOnlyForSeveralExecutions)
{
    struct Case {
        const char* name;
        QStringList isp;
        bool bShown;
        bool bLoading;
        bool bStored;
        bool bRebuilt;
    };
    // A hidden or still loading window ignores the box. With one execution the choice is stored
    // but the grid stays as it was; with two it is also rebuilt.
    const Case cases[] = {
        {"hidden", {"00", "01"}, false, false, false, false},
        {"loading", {"00", "01"}, true, true, false, false},
        {"one execution", {"00"}, true, false, true, false},
        {"two executions", {"00", "01"}, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The window is destroyed at the end of each pass, so tabs, visibility and mbLoad start
        // afresh.
        const auto window = std::make_unique<frmSpec>();
        frmSpec& w = *window;
        w.SpecGridsSetup();
        w.DataEdit();
        SetIsp(c.isp);
        for (qsizetype v = 0; v < c.isp.size(); ++v) {
            arrVar(VarCode, v) = QStringLiteral("КОД") + c.isp[v];
            w.tsVars->AddTab(c.isp[v], QStringLiteral("headsbor"));
        }
        // Removes the records of the previous case and keeps slot 0.
        arrOccu.resize(1);
        Add({{"5", "Вилка"}});
        // Flag and setting are both reset before the fill, so a later "1" can come only from the
        // click in this case.
        cfgViewCodes = false;
        Settings::SaveSetting(QStringLiteral("ViewCodes"), QStringLiteral("0"));
        w.FillingSpecAndOccu(true, QString(), false, true, 0);
        // The cell where the first execution's code appears; it has to be blank beforehand for the
        // comparison to mean anything.
        const QString sCodeCell = w.arrSpB(5, SpecCol::KoliB(0));
        ASSERT_TRUE(sCodeCell.trimmed().isEmpty());
        if (c.bShown) {
            w.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        }
        // Set after the window is shown and just before the click, so the case decides the value
        // the handler sees.
        w.mbLoad = c.bLoading;
        QSignalSpy refills(w.lvOccu, &ListView::ItemClick);

        w.chkCodeView->setChecked(true);
        EXPECT_EQ(cfgViewCodes, c.bStored);
        EXPECT_EQ(Settings::GetSetting(QStringLiteral("ViewCodes")), c.bStored ? "1" : "0");
        EXPECT_EQ(w.arrSpB(5, SpecCol::KoliB(0)), c.bRebuilt ? QStringLiteral("КОД00") : sCodeCell);
        // Even a rebuild concerns the grid alone; the component list is not filled again.
        EXPECT_EQ(refills.count(), 0);
    }
}
