/*
 * Drives the component-name frame through its widgets and checks what reaches the stored settings,
 * the open assembly and the CAD application's preference. OnAssembly stores the tab choice and
 * opens the demo assembly before it builds the window, and TopNames, taken before and after a run,
 * shows what was renamed. A run keeps its Click from returning until it is over, so timers armed
 * beforehand look at it from inside and press its stop. bBusy must be false again after a run; the
 * tests that stop one put bCancel back themselves.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "MiscWindowFixture.h"
#include "app/Globals.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/Component.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"

// The component-name frame on the demo assembly, the assembly tab shown.
class MiscComponentNamesTest : public MiscWindowTest {
protected:
    // The order counts: the setting and the assembly must be in place before FromLauncher builds
    // the window. The result can be null, so callers assert on it before use.
    frmMiscSW* OnAssembly()
    {
        Settings::SaveSetting(QStringLiteral("TabLast"), QStringLiteral("2"));
        asse = std::dynamic_pointer_cast<AssemblyDoc>(Open(kDemoAssembly));
        frmMiscSW* w = FromLauncher();
        // EXPECT and not ASSERT: a fatal gtest check returns without a value, which a function
        // with a result cannot do.
        EXPECT_TRUE(w && w->SelectedTabKey() == u"asse");
        return w;
    }
    // Needs asse, so OnAssembly must have run. The list is built anew at each call, so one taken
    // before a run stays as it was for the comparison afterwards.
    QStringList TopNames() const
    {
        QStringList names;
        for (const ComponentPtr& c : asse->GetComponents(true))
            names << c->GetName();
        return names;
    }
    // Replaces the text by keystrokes, as a user's edit and not a setText. TypeText is told no
    // widget, so the focus has to be set first. An empty sText leaves the box cleared, which is
    // how the empty replacement is entered. The combo must be editable, or lineEdit() is null.
    static void TypeInto(QComboBox* combo, const QString& sText)
    {
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClick(combo->lineEdit(), Qt::Key_Delete);
        TypeText(sText);
    }

    // Null until OnAssembly has opened the demo assembly; held here so that TopNames can read the
    // document while the window changes it.
    std::shared_ptr<AssemblyDoc> asse;
};

TEST_F(MiscComponentNamesTest, TheModesEnableTheirControlsAndStoreTheClipBox)
{
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->optRenOccu[0]->isChecked());
    EXPECT_TRUE(w->cmdRenOccu->isEnabled());
    EXPECT_FALSE(w->cboFind->isEnabled());
    EXPECT_TRUE(Has(w->cboFind, Colors::vbButtonFace));
    Click(w->chkClipSquareBrackets);
    EXPECT_EQ(Stored("ClipSquareBrackets"), QStringLiteral("1"));

    // Changing the mode unticks the clip box without a click on it, and the stored value has to
    // follow from "1" to "0".
    Click(w->optRenOccu[1]);
    EXPECT_FALSE(w->chkClipSquareBrackets->isChecked());
    EXPECT_EQ(Stored("ClipSquareBrackets"), QStringLiteral("0"));
    EXPECT_FALSE(w->cmdRenOccu->isEnabled());
    EXPECT_FALSE(w->cboCompNameFrom->isEnabled());
    // The element type is spelled out because the controls are of different classes and a plain
    // braced list would not deduce one.
    for (QWidget* c : std::initializer_list<QWidget*>{w->cboFind, w->cboReplace, w->cmdFindReplace[0],
                                                      w->cmdFindReplace[1], w->cmdSwap, w->chkMatchCase})
        EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
    EXPECT_TRUE(w->optRenOccu[1]->font().bold());
    TypeInto(w->cboFind, QStringLiteral("Болт"));
    TypeInto(w->cboReplace, QStringLiteral("Винт"));
    Click(w->cmdSwap);
    EXPECT_EQ(w->cboFind->currentText(), QStringLiteral("Винт"));
    EXPECT_EQ(w->cboReplace->currentText(), QStringLiteral("Болт"));

    // Going back to the first mode drops both search texts and moves the bold face off the second
    // option.
    Click(w->optRenOccu[0]);
    EXPECT_TRUE(w->cboFind->currentText().isEmpty());
    EXPECT_TRUE(w->cboReplace->currentText().isEmpty());
    EXPECT_FALSE(w->optRenOccu[1]->font().bold());
}

TEST_F(MiscComponentNamesTest, OnlySelectedTakesTheActiveConfigurationAndMarksTheFilters)
{
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    ASSERT_GE(w->cboApplyTo->count(), 2);
    // Moved off the first entry beforehand, so that index 0 after the tick can only come from the
    // tick.
    w->cboApplyTo->setCurrentIndex(1);
    Click(w->chkOnlySelected);
    EXPECT_EQ(w->cboApplyTo->currentIndex(), 0);
    EXPECT_FALSE(w->cboApplyTo->isEnabled());
    EXPECT_FALSE(w->cboLevel->isEnabled());
    EXPECT_FALSE(w->lblLevel->isEnabled());
    // The colour shared by the four filters in force while the box is ticked; the second click
    // gives the list its window background back.
    const qint64 mark = Colors::RGB(192, 192, 255);
    for (const QWidget* c :
         std::initializer_list<const QWidget*>{w->chkOnlySelected, w->cboApplyTo, w->cboCompNameFrom, w->chkResolved})
        EXPECT_TRUE(Has(c, mark)) << c->objectName().toStdString();
    Click(w->chkOnlySelected);
    EXPECT_TRUE(w->cboApplyTo->isEnabled());
    EXPECT_TRUE(w->cboLevel->isEnabled());
    EXPECT_TRUE(Has(w->cboCompNameFrom, Colors::vbWindowBackground));

    // The source of the names: its choice stored, the clip box hidden for
    // the file properties.
    w->cboCompNameFrom->setCurrentIndex(1);
    EXPECT_FALSE(w->chkClipSquareBrackets->isVisible());
    EXPECT_EQ(Stored("CompNameFrom"), QStringLiteral("1"));
    w->cboCompNameFrom->setCurrentIndex(2);
    EXPECT_TRUE(w->chkClipSquareBrackets->isVisible());
    EXPECT_EQ(w->cboCompNameFrom->toolTip(), QStringLiteral("Из имени файла"));

    // F5 reads the choice back and lists the levels once.
    w->mnuViewRefresh->trigger();
    EXPECT_EQ(w->cboCompNameFrom->currentIndex(), 2);
    QStringList levels;
    for (int i = 0; i < w->cboLevel->count(); ++i)
        levels << w->cboLevel->itemText(i);
    // The whole list is compared: a refresh that appended the levels a second time would give
    // sixteen entries and fail.
    EXPECT_EQ(levels, (QStringList{"0", "1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(w->cboLevel->currentIndex(), 0);
}

TEST_F(MiscComponentNamesTest, FindCountsReplaceRenamesAndTheRecentListsKeepOnlyWhatWasUsed)
{
    // An older entry in slot 0 shows later whether a new replacement pushes it down to slot 1 or
    // overwrites it.
    Settings::SaveSetting(QStringLiteral("MiscReplace0"), QStringLiteral("Прежняя"));
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    const QStringList before = TopNames();
    Click(w->optRenOccu[1]);

    // Blanks only: nothing runs, nothing is stored.
    TypeInto(w->cboFind, QStringLiteral("   "));
    Click(w->cmdFindReplace[0]);
    EXPECT_EQ(Stored("MiscFind0"), QStringLiteral("none"));
    // The tag holds the bare caption and a search adds its count to it, so text equal to tag means
    // that no search ran.
    EXPECT_EQ(w->chkResolved->text(), TagOf(w->chkResolved));

    // An empty replacement counts.
    TypeInto(w->cboFind, QStringLiteral("втулка"));
    TypeInto(w->cboReplace, QString());
    // With nothing to replace by, the replace button only counts: the searched word is stored, the
    // list of replacements and the component names stay as they were.
    Click(w->cmdFindReplace[1]);
    EXPECT_EQ(Stored("MiscFind0"), QStringLiteral("втулка"));
    EXPECT_EQ(Stored("MiscReplace0"), QStringLiteral("Прежняя"));
    EXPECT_EQ(Stored("MiscReplace1"), QStringLiteral("none"));
    EXPECT_EQ(w->sbStatus->SimpleText().right(1), QStringLiteral("2")) << w->sbStatus->SimpleText().toStdString();
    EXPECT_EQ(w->chkResolved->text(), TagOf(w->chkResolved) + QStringLiteral("(18)"));
    EXPECT_EQ(TopNames(), before);

    // Letter case counts now: nothing found.
    Click(w->chkMatchCase);
    // The same word found 2 before; in lower case it matches nothing now. The box is unticked
    // again below, or the replacement that follows would find nothing either.
    Click(w->cmdFindReplace[0]);
    EXPECT_EQ(w->sbStatus->SimpleText().right(1), QStringLiteral("0")) << w->sbStatus->SimpleText().toStdString();
    Click(w->chkMatchCase);

    TypeInto(w->cboReplace, QStringLiteral("Гильза"));
    // While it runs no start button of the frame can be pressed.
    bool bStartsShut = false;
    // Armed before the click, because Click returns only when the run is over. The callback gets
    // its turn when the run lets events through, and bBusy in the condition proves that it came
    // during the run.
    QTimer::singleShot(0, w, [&] {
        bStartsShut = !w->cmdFindReplace[0]->isEnabled() && !w->cmdFindReplace[1]->isEnabled()
                      && !w->cmdCompRefToAllConfigs->isEnabled() && bBusy;
    });
    Click(w->cmdFindReplace[1]);
    EXPECT_TRUE(bStartsShut);
    // The new word takes slot 0 and the older one moves to slot 1.
    EXPECT_EQ(Stored("MiscReplace0"), QStringLiteral("Гильза"));
    EXPECT_EQ(Stored("MiscReplace1"), QStringLiteral("Прежняя"));
    EXPECT_TRUE(TopNames().contains(QStringLiteral("АБВГ.713161.004 Гильза-2"))) << TopNames().join(u'|').toStdString();
    EXPECT_FALSE(bBusy);
    EXPECT_TRUE(w->fraTab[2]->isEnabled());
    EXPECT_TRUE(w->cmdFindReplace[0]->isEnabled());
    // The controls come back according to the mode, not all at once: with find and replace still
    // chosen, the naming button stays disabled.
    EXPECT_FALSE(w->cmdRenOccu->isEnabled());
}

// A stop pressed while the naming runs: the run ends early, the button
// reads its caption again and the counts show how far it came; run through,
// the components take their BOM part numbers back.
TEST_F(MiscComponentNamesTest, TheNamingRunStopsAtTheStopPressAndGivesThePartNumbersBack)
{
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    const QStringList before = TopNames();
    Click(w->optRenOccu[1]);
    TypeInto(w->cboFind, QStringLiteral("АБВГ."));
    TypeInto(w->cboReplace, QStringLiteral("Х-"));
    // Spoils the names first, so that the naming run has something to restore: "АБВГ.741124.002
    // Основание-1" becomes "Х-741124.002 Основание-1".
    Click(w->cmdFindReplace[1]);
    const QStringList replaced = TopNames();
    ASSERT_EQ(replaced.first(), QStringLiteral("Х-741124.002 Основание-1"));
    Click(w->optRenOccu[0]);

    // Polls instead of firing once, because the stop has to fall at a known place. The blank after
    // the 3 in the awaited text keeps a count such as 30 from matching.
    QTimer stopper;
    bool bOthersDisabled = false;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (!w->sbStatus->SimpleText().contains(QStringLiteral("Просмотр...3 ")))
            return;
        // Stopped before the press, so that events handled during the press cannot send a second
        // one.
        stopper.stop();
        bOthersDisabled = w->cmdRenOccu->text() == u"Остановить" && !w->cmdCompRefToAllConfigs->isEnabled()
                          && !w->fraTab[2]->isEnabled();
        QTest::mouseClick(w->cmdRenOccu, Qt::LeftButton);
    });
    stopper.start(0);
    Click(w->cmdRenOccu);
    EXPECT_TRUE(bOthersDisabled);
    EXPECT_EQ(w->cmdRenOccu->text(), QStringLiteral("Переи&меновать"));
    // Three components were counted but two renamed: the stop took hold at the third before its
    // name changed. From index 2 on the spoilt names therefore still stand.
    EXPECT_EQ(w->chkResolved->text(), TagOf(w->chkResolved) + QStringLiteral("(3)"));
    EXPECT_TRUE(w->cmdCompRefToAllConfigs->isEnabled());
    EXPECT_FALSE(bBusy);
    bCancel = false;
    // The two components passed before the stop have their names back.
    EXPECT_EQ(TopNames().mid(0, 2), before.mid(0, 2));
    EXPECT_EQ(TopNames().mid(2), replaced.mid(2));

    // The second run goes through to the end and restores what the stopped one left.
    Click(w->cmdRenOccu);
    EXPECT_TRUE(w->sbStatus->SimpleText().contains(QStringLiteral("Переименовано: ")))
        << w->sbStatus->SimpleText().toStdString();
    // The virtual component's name keeps its assembly, so it is left out.
    EXPECT_EQ(TopNames().mid(0, before.size() - 1), before.mid(0, before.size() - 1));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(MiscComponentNamesTest, TheNamePreferenceAsksBeforeItStaysTicked)
{
    tovrin.SetExtRefUpdateCompNames(true);
    // The preference is already on, so the question comes while the window opens and its answer
    // must be waiting before OnAssembly.
    sink.answers = {vbNo};
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].prompt.startsWith(QStringLiteral("После переименования компоненты\r\n\r\n")));
    EXPECT_TRUE(sink.messages[0].prompt.endsWith(QStringLiteral("ссылки - Сборки\r\n\r\nОставить метку?")));
    EXPECT_EQ(sink.messages[0].style & vbYesNo, vbYesNo);
    EXPECT_EQ(w->chkUpdateCompNames->checkState(), Qt::Unchecked);
    // No at the opening unticks only the box; the application's preference stays on.
    EXPECT_EQ(tovrin.GetExtRefUpdateCompNames(), 1);
    EXPECT_EQ(ForeColor(w->chkUpdateCompNames), Colour(Colors::vbWindowText));

    // A user's tick: the question, Yes, and the preference follows the box.
    sink.answers = {vbYes};
    Click(w->chkUpdateCompNames);
    EXPECT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(w->chkUpdateCompNames->checkState(), Qt::Checked);
    EXPECT_EQ(ForeColor(w->chkUpdateCompNames), Colour(Colors::vbRed));
    Click(w->chkUpdateCompNames);
    EXPECT_EQ(tovrin.GetExtRefUpdateCompNames(), 0);
    EXPECT_EQ(w->chkUpdateCompNames->checkState(), Qt::Unchecked);
    // The space key lets go on the box as the button does.
    sink.answers = {vbNo};
    w->chkUpdateCompNames->setFocus();
    QTest::keyClick(w->chkUpdateCompNames, Qt::Key_Space);
    EXPECT_EQ(w->chkUpdateCompNames->checkState(), Qt::Unchecked);
    EXPECT_EQ(tovrin.GetExtRefUpdateCompNames(), 0);

    QTest::mouseClick(w->lblHelp, Qt::LeftButton);
    // The fourth message: one at the opening, one for the tick, one for the space key, one for the
    // help label. Unticking asked nothing.
    ASSERT_EQ(sink.messages.size(), 4);
    EXPECT_TRUE(sink.messages[3].prompt.endsWith(QStringLiteral("ссылки - Сборки")));
}

// A preference the CAD application does not take is told, and the box
// shows it greyed: its state is not known.
TEST_F(MiscComponentNamesTest, ThePreferenceThatCannotBeSetIsTold)
{
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    ASSERT_EQ(w->chkUpdateCompNames->checkState(), Qt::Unchecked);
    sink.messages.clear();
    InjectFailure(QStringLiteral("Application.SetUserPreferenceToggle"), FailMode::Raise, -1,
                  QStringLiteral("Сбой записи"));
    Click(w->chkUpdateCompNames);
    // Cleared right after the click, so that the checks below read from an application that obeys
    // again.
    ClearFailures();
    // The full list is compared: the failure stands alone, so the question was not asked after it.
    EXPECT_EQ(sink.Prompts(), QStringList{"chkUpdateCompNames_MouseUp: Сбой записи"});
    EXPECT_EQ(w->chkUpdateCompNames->checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(tovrin.GetExtRefUpdateCompNames(), 0);
}

TEST_F(MiscComponentNamesTest, TheReferenceCopyRunsAndStopsFromItsButton)
{
    tovrin.nPauseMs = 0;
    frmMiscSW* w = OnAssembly();
    ASSERT_TRUE(w);
    const QString sTag = TagOf(w->cmdCompRefToAllConfigs);
    // The status texts as the run shows them.
    QStringList shown;
    // Samples the status bar whenever the run lets events through and keeps each change once. A
    // text shown only in passing would be gone by the time Click returns.
    QTimer watcher;
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (shown.isEmpty() || shown.last() != w->sbStatus->SimpleText())
            shown << w->sbStatus->SimpleText();
    });
    watcher.start(0);
    Click(w->cmdCompRefToAllConfigs);
    EXPECT_TRUE(shown.contains(QStringLiteral("Выполнено"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(w->cmdCompRefToAllConfigs->text(), sTag);

    // Pressed again while it runs: it stops, and the naming stayed shut meanwhile.
    shown.clear();
    bool bNamingShut = false;
    // The button that starts the copy also stops it, under another caption, so it is pressed again
    // from inside its own run. The watcher is still active and catches the closing status text.
    QTimer::singleShot(0, w, [&] {
        bNamingShut = !w->cmdRenOccu->isEnabled() && w->cmdCompRefToAllConfigs->text() == u"Остановить";
        QTest::mouseClick(w->cmdCompRefToAllConfigs, Qt::LeftButton);
    });
    Click(w->cmdCompRefToAllConfigs);
    EXPECT_TRUE(bNamingShut);
    EXPECT_TRUE(shown.contains(QStringLiteral("Остановлено"))) << shown.join(u'|').toStdString();
    EXPECT_EQ(w->cmdCompRefToAllConfigs->text(), sTag);
    EXPECT_TRUE(w->cmdRenOccu->isEnabled());
    EXPECT_FALSE(bBusy);
    // The stop request is shared state and would otherwise carry over into a later run.
    bCancel = false;
}
