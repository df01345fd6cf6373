/*
 * Drives the find-and-replace window with real clicks and keystrokes and checks what the user
 * sees: sheet lists, counts per kind of object, start buttons, histories and printers. The tests
 * make a document active, and store settings where they matter, before the window is opened,
 * because the opening reads both and runs the count. After that they act on the window's own
 * controls and read back captions, colours and enabled states. Messages go to the sink, so a test
 * can tell a silent opening from one that complained.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "LoadedForms.h"
#include "RecordingMessageSink.h"
#include "UserTyping.h"
#include "app/Commun.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "platform/cadhost/PartDoc.h"
#include "ui/FormCatalog.h"
#include "ui/find/FindHistoryCombo.h"
#include "ui/find/FindWindowFixture.h"
#include "ui/find/frmFindSW.h"
#include "ui/launcher/frmSelect.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

using namespace cadhost;

// The three sheet options stand for all sheets, the current one and a typed list. The first number
// of a kind's caption follows the chosen option, the second stays the total of the drawing.
TEST_F(FindWindowTest, OpensOnTheDrawingCountedAndTheSheetChoiceFollowsTheUser)
{
    // Three sheets with 5, 3 and 4 dimensions, the second one active. All sheets give 12/12, the
    // current one 3/12, and the typed list "1, 3" gives 5 + 4 = 9/12.
    OpenCounted(QStringLiteral("D.SLDDRW"), {5, 3, 4}, 2);
    frmFindSW* find = Opened();
    ASSERT_TRUE(find);
    EXPECT_TRUE(sink.messages.isEmpty());
    EXPECT_TRUE(find->isVisible());
    EXPECT_TRUE(find->windowTitle().endsWith(QStringLiteral("   Найти и заменить")))
        << find->windowTitle().toStdString();
    EXPECT_EQ(find->lblAll->text(), QStringLiteral("1, 2, 3"));
    EXPECT_EQ(find->lblAll->toolTip(), QStringLiteral("1, 2, 3"));
    EXPECT_EQ(find->lblCurr->text(), QStringLiteral("2"));
    EXPECT_TRUE(find->optSheets[0]->isChecked());
    EXPECT_EQ(Dims(find), QStringLiteral("Размеры       12/12"));
    EXPECT_EQ(find->chkFindIn[0]->text(), QStringLiteral("Свойства черт.  1/1"));
    EXPECT_TRUE(find->sbStatus->Panel(1)->Text().startsWith(QStringLiteral("Выполнялось — ")));
    EXPECT_TRUE(find->cmdStart[2]->isEnabled());
    EXPECT_FALSE(find->cmdSkip->isVisible());
    // No kind is ticked yet, so a search cannot start, while the third start button does not wait
    // for one.
    EXPECT_FALSE(find->cmdStart[0]->isEnabled());
    Grab(find, QStringLiteral("find-small.png"));

    Click(find->optSheets[1]);
    EXPECT_EQ(Dims(find), QStringLiteral("Размеры       3/12"));
    EXPECT_FALSE(find->lblAll->isEnabled());
    EXPECT_TRUE(find->lblCurr->isEnabled());

    Click(find->optSheets[2]);
    EXPECT_TRUE(find->txtSheets->isEnabled());
    TypeInto(find->txtSheets, QStringLiteral("1, 3"));
    EXPECT_EQ(Dims(find), QStringLiteral("Размеры       9/12"));
    EXPECT_EQ(ForeColor(find->txtSheets), Colors::Color(Colors::vbWindowText));
    // Goes on typing in the focused box, which now holds "1, 3,". A list with a trailing comma
    // selects no sheet at all rather than its readable part, hence 0/12 and the red text.
    TypeText(QStringLiteral(","));
    EXPECT_EQ(Dims(find), QStringLiteral("Размеры       0/12"));
    EXPECT_EQ(ForeColor(find->txtSheets), QColor(255, 0, 0));
    // The drawing's properties belong to no sheet, so even an unreadable list leaves their count
    // alone.
    EXPECT_EQ(find->chkFindIn[0]->text(), QStringLiteral("Свойства черт.  1/1"));

    // Another drawing made active changes nothing until F5, which counts
    // it under the chosen option.
    TypeInto(find->txtSheets, QStringLiteral("1"));
    OpenCounted(QStringLiteral("E.SLDDRW"), {7}, 1);
    // Still sheet 1 of the first drawing, 5 of its 12, although the drawing now active has 7 on
    // its only sheet.
    EXPECT_EQ(Dims(find), QStringLiteral("Размеры       5/12"));
    find->mnuViewUpdate->trigger();
    EXPECT_EQ(Dims(find), QStringLiteral("Размеры       7/7"));
    EXPECT_EQ(find->lblAll->text(), QStringLiteral("1"));
    EXPECT_TRUE(find->optSheets[2]->isChecked());

    Click(find->cmdMore);
    Grab(find, QStringLiteral("find-large.png"));
}

TEST_F(FindWindowTest, OpenedWithAPartSaysSoOnceAndShowsNoCounts)
{
    PartDoc part(QStringLiteral("P.SLDPRT"));
    Save(part, QStringLiteral("P.SLDPRT"));
    ASSERT_TRUE(tovrin.m_swApp->OpenDoc(PathOf(QStringLiteral("P.SLDPRT")), DocPart, 0, QString()));
    frmFindSW* find = Opened();
    ASSERT_TRUE(find);
    // Exactly one message: a second reading of the active document during the opening would show
    // up here as a repeat.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, QStringLiteral("Должен быть активным чертеж"));
    EXPECT_EQ(find->FormWidth(), 7680);
    EXPECT_EQ(find->FormHeight(), 6120);
    EXPECT_TRUE(find->lblAll->text().isEmpty());
    EXPECT_TRUE(find->lblCurr->text().isEmpty());
    // The Tag property holds a kind's caption without numbers, so equality with it means that no
    // count was appended, not even a zero.
    for (const QCheckBox* kind : find->chkFindIn)
        EXPECT_EQ(kind->text(), kind->property("Tag").toString());
    EXPECT_EQ(find->sbStatus->Panel(1)->Text(), QStringLiteral("Выполнялось — < 1 c"));
    EXPECT_FALSE(find->optSheets[0]->isChecked());
    EXPECT_TRUE(find->fraPlace->isEnabled());
}

// Every menu of the bar is on it, none behind its overflow button.
static QStringList MenusOutOfSight(frmFindSW* find)
{
    // Lets pending layout and resize events through first, otherwise the geometry read below could
    // be that of the size before.
    QApplication::processEvents();
    QMenuBar* bar = find->menuBar();
    QStringList hidden;
    for (QAction* menu : bar->actions()) {
        const QRect at = bar->actionGeometry(menu);
        // An action that the bar has not laid out has an empty rectangle. The right edge is
        // inclusive: in a bar 200 wide the last visible pixel is 199, so 200 is already outside.
        if (menu->isVisible() && (at.isEmpty() || at.right() >= bar->width()))
            hidden << menu->text();
    }
    return hidden;
}

TEST_F(FindWindowTest, MoreAndLessKeepTheCentre)
{
    OpenCounted(QStringLiteral("D.SLDDRW"), {1}, 1);
    frmFindSW* find = Opened();
    ASSERT_TRUE(find);
    EXPECT_EQ(MenusOutOfSight(find), QStringList());
    // Taken with the window frame included, and kept for both checks below, so that a drift adding
    // up over the two resizes would be noticed.
    const QPoint centre = find->frameGeometry().center();
    Click(find->cmdMore);
    EXPECT_EQ(find->FormWidth(), 14700);
    EXPECT_EQ(find->FormHeight(), 7455);
    EXPECT_EQ(find->cmdMore->text(), QStringLiteral("<<"));
    // Halving an odd width or height rounds by a pixel, so a small shift is allowed on both axes
    // together.
    EXPECT_LE((find->frameGeometry().center() - centre).manhattanLength(), 2);
    EXPECT_TRUE(find->cboPrinter[4]->isVisible());
    Click(find->cmdMore);
    EXPECT_EQ(find->FormWidth(), 7680);
    EXPECT_EQ(find->FormHeight(), 6120);
    EXPECT_EQ(find->cmdMore->text(), QStringLiteral(">>"));
    EXPECT_LE((find->frameGeometry().center() - centre).manhattanLength(), 2);
    EXPECT_EQ(MenusOutOfSight(find), QStringList());
    Grab(find, QStringLiteral("find-small.png"));
}

TEST_F(FindWindowTest, SkipDuringTheCountLeavesTheKindsBare)
{
    OpenCounted(QStringLiteral("D.SLDDRW"), {5, 3, 4}, 2);
    // Pressed as soon as the button shows, while the count lets events run;
    // F5 first, which does nothing while a count runs.
    QTimer presser;
    // With a zero interval the timer fires whenever the event loop runs, which here happens inside
    // the opening, while the call to Opened has not yet returned.
    presser.setInterval(0);
    QObject::connect(&presser, &QTimer::timeout, [&presser] {
        // The window is searched for among the top-level widgets because the test has no pointer
        // to it until the opening ends.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* find = qobject_cast<frmFindSW*>(w); find && find->cmdSkip->isVisible()) {
                find->mnuViewUpdate->trigger();
                QTest::mouseClick(find->cmdSkip, Qt::LeftButton);
                presser.stop();
            }
    });
    presser.start();
    frmFindSW* find = Opened();
    ASSERT_TRUE(find);
    // The timer is stopped only after the click, so an idle timer proves that the skip button did
    // show and was pressed. Without this check the test could pass on a count that was never
    // interrupted.
    EXPECT_FALSE(presser.isActive());
    EXPECT_TRUE(find->mbSkip);
    EXPECT_TRUE(find->lblAll->text().isEmpty());
    EXPECT_TRUE(find->lblCurr->text().isEmpty());
    // Skipping drops the numbers altogether: the caption is the bare one from Tag, with no partial
    // count left in it.
    EXPECT_EQ(Dims(find), find->chkFindIn[KindIndex(FindKind::DispDim)]->property("Tag").toString());
    EXPECT_FALSE(find->cmdSkip->isVisible());
}

TEST_F(FindWindowTest, StartButtonsFollowTextsAndKinds)
{
    OpenCounted(QStringLiteral("D.SLDDRW"), {1}, 1);
    frmFindSW* find = Opened();
    ASSERT_TRUE(find);
    QLineEdit* findBox = find->cbFind[0]->lineEdit();
    QLineEdit* replaceBox = find->cbFind[1]->lineEdit();
    // One kind is ticked first, so that from here on the texts alone decide which buttons are
    // enabled.
    Click(find->chkFindIn[KindIndex(FindKind::DispDim)]);
    // Spaces alone count as no text, for the find box here and for the replace box below.
    // Searching needs the find text, replacing needs both.
    TypeInto(findBox, QStringLiteral("   "));
    EXPECT_FALSE(find->cmdStart[0]->isEnabled());
    TypeInto(findBox, QStringLiteral("Сталь"));
    TypeInto(replaceBox, QStringLiteral("  "));
    EXPECT_TRUE(find->cmdStart[0]->isEnabled());
    EXPECT_FALSE(find->cmdStart[1]->isEnabled());
    TypeInto(replaceBox, QStringLiteral("Ст3"));
    EXPECT_TRUE(find->cmdStart[1]->isEnabled());

    // Swapped: an empty find text disables both.
    TypeInto(findBox, QString());
    EXPECT_FALSE(find->cmdStart[0]->isEnabled());
    // A marker is put in the panel so that the empty text checked after the swap shows that the
    // swap cleared it.
    find->sbStatus->Panel(1)->SetText(QStringLiteral("x"));
    // The find box was empty and the replace box held a text. After the swap it is the other way
    // round, so searching becomes possible and replacing does not.
    Click(find->cmdChange);
    EXPECT_EQ(find->cbFind[0]->currentText(), QStringLiteral("Ст3"));
    EXPECT_EQ(find->cbFind[1]->currentText(), QString());
    EXPECT_TRUE(find->cmdStart[0]->isEnabled());
    EXPECT_FALSE(find->cmdStart[1]->isEnabled());
    EXPECT_TRUE(find->sbStatus->Panel(1)->Text().isEmpty());

    // No kind: nothing to start.
    Click(find->chkFindIn[KindIndex(FindKind::DispDim)]);
    EXPECT_FALSE(find->cmdStart[0]->isEnabled());

    // Found text marked red: both texts show red and bold.
    Click(find->chkSelFoundText);
    EXPECT_EQ(ForeColor(find->cbFind[1]), QColor(255, 0, 0));
    EXPECT_TRUE(find->cbFind[0]->font().bold());
    EXPECT_EQ(ForeColor(find->chkSelFoundText), QColor(255, 0, 0));
    Click(find->chkSelFoundText);
    EXPECT_EQ(ForeColor(find->cbFind[1]), Colors::Color(Colors::vbWindowText));
    EXPECT_FALSE(find->cbFind[0]->font().bold());
}

TEST_F(FindWindowTest, AllObjectsBoxFollowsTheSheetKindsAndSetsThem)
{
    OpenCounted(QStringLiteral("D.SLDDRW"), {1}, 1);
    frmFindSW* find = Opened();
    ASSERT_TRUE(find);
    TypeInto(find->cbFind[0]->lineEdit(), QStringLiteral("a"));
    // Ticked by hand before the common box is used, to show that the box neither sets nor clears
    // kinds 0 and 1. The loops below therefore start at 2.
    Click(find->chkFindIn[1]);
    Click(find->chkAll);
    for (int k = 2; k < kFindKindCount; ++k)
        EXPECT_TRUE(find->chkFindIn[k]->isChecked()) << k;
    EXPECT_FALSE(find->chkFindIn[0]->isChecked());
    EXPECT_TRUE(find->chkFindIn[1]->isChecked());
    EXPECT_TRUE(find->cmdStart[0]->isEnabled());

    // Unticks one of the kinds that the common box governs, which leaves it neither full nor
    // empty.
    Click(find->chkFindIn[7]);
    EXPECT_EQ(find->chkAll->checkState(), Qt::PartiallyChecked);
    // From grey a click checks them all again; kinds 0 and 1 stay.
    Click(find->chkAll);
    EXPECT_EQ(find->chkAll->checkState(), Qt::Checked);
    EXPECT_TRUE(find->chkFindIn[7]->isChecked());
    EXPECT_FALSE(find->chkFindIn[0]->isChecked());
    EXPECT_TRUE(find->chkFindIn[1]->isChecked());

    Click(find->chkAll);
    for (int k = 2; k < kFindKindCount; ++k)
        EXPECT_FALSE(find->chkFindIn[k]->isChecked()) << k;
    EXPECT_TRUE(find->chkFindIn[1]->isChecked());
    // Kind 1 is still ticked and a find text is present, which is enough for a search even with
    // the sheet kinds cleared.
    EXPECT_TRUE(find->cmdStart[0]->isEnabled());
}

TEST_F(FindWindowTest, HistoriesAndPrintersComeFromTheSettings)
{
    // Stored before the window opens, since it fills its lists then. Entries are numbered from 0,
    // and entry 0 is the one shown at first.
    Settings::SaveSetting(QStringLiteral("FindFind0"), QStringLiteral("abc"));
    Settings::SaveSetting(QStringLiteral("FindFind1"), QStringLiteral("def"));
    Settings::SaveSetting(QStringLiteral("FindReplace0"), QStringLiteral("где"));
    Settings::SaveSetting(QStringLiteral("PrnterName3"), QStringLiteral("Нет такого принтера"));
    OpenCounted(QStringLiteral("D.SLDDRW"), {1}, 1);
    frmFindSW* find = Opened();
    ASSERT_TRUE(find);
    EXPECT_EQ(find->cbFind[0]->currentText(), QStringLiteral("abc"));
    EXPECT_EQ(find->cbFind[1]->currentText(), QStringLiteral("где"));
    // The stored printer is not installed: nothing chosen, nothing stored.
    EXPECT_EQ(find->cboPrinter[3]->currentIndex(), -1);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("PrnterName3")), QStringLiteral("Нет такого принтера"));
    // With no printer stored the empty first item is selected, index 0. That differs from a stored
    // but missing printer, which gives -1.
    EXPECT_EQ(find->cboPrinter[0]->currentIndex(), 0);
    EXPECT_EQ(find->cboPrinter[0]->itemText(0), QString());

    // An entry chosen from the history re-evaluates the start buttons.
    Click(find->chkFindIn[KindIndex(FindKind::Property)]);
    // Clearing the text leaves the list on its first entry, so the Down key moves on to the second
    // one, "def".
    TypeInto(find->cbFind[0]->lineEdit(), QString());
    EXPECT_FALSE(find->cmdStart[0]->isEnabled());
    QTest::keyClick(find->cbFind[0], Qt::Key_Down);
    EXPECT_EQ(find->cbFind[0]->currentText(), QStringLiteral("def"));
    EXPECT_TRUE(find->cmdStart[0]->isEnabled());
    // What is typed is what is looked for: the history completes nothing
    // in place.
    for (const int i : {0, 1}) {
        TypeInto(find->cbFind[i]->lineEdit(), QString());
        // Both texts are beginnings of stored entries, "abc" and "где", so a completing box would
        // have extended them. Tab then leaves the box, to cover completion on losing the focus
        // too.
        TypeText(find->cbFind[i]->lineEdit(), i == 0 ? QStringLiteral("ab") : QStringLiteral("г"));
        QTest::keyClick(find->cbFind[i]->lineEdit(), Qt::Key_Tab);
        EXPECT_EQ(find->cbFind[i]->currentText(), i == 0 ? QStringLiteral("ab") : QStringLiteral("г"));
    }

    // The printer lists belong to the enlarged form, and a list has to be visible to take the
    // keyboard focus.
    Click(find->cmdMore);
    find->cboPrinter[3]->setFocus();
    QTest::keyClick(find->cboPrinter[3], Qt::Key_Home);
    EXPECT_EQ(find->cboPrinter[3]->currentIndex(), 0);
    // The default "-" would come back if nothing were stored, so an empty result means that the
    // empty choice itself was written over the old name.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("PrnterName3"), QStringLiteral("-")), QString());
    EXPECT_FALSE(find->lblSize[3]->font().bold());
}

TEST_F(FindWindowTest, InertControlsAreShownDisabled)
{
    OpenCounted(QStringLiteral("D.SLDDRW"), {1}, 1);
    frmFindSW* find = Opened();
    ASSERT_TRUE(find);
    const QWidget* const inert[] = {find->chkToPrint, find->Check5, find->Check6,      find->Check7,      find->Label4,
                                    find->Label5,     find->Label6, find->fraFindRefs, find->chkWholeWord};
    for (const QWidget* w : inert)
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    // Asks whether the control itself was hidden. A visibility check would also pass for one that
    // is merely inside a hidden parent.
    EXPECT_TRUE(find->chkOnlySelected->isHidden());
    EXPECT_TRUE(find->cmdStopToPDF->isHidden());
}

TEST_F(FindWindowDemoTest, FromTheLauncherOnTheAssemblyDrawing)
{
    ASSERT_TRUE(OpenDemoDrawing());
    auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
    ASSERT_TRUE(launcher);
    launcher->show();
    launcher->mnuFind->trigger();
    // Only looks the window up, without loading it, so a result proves that the menu command
    // opened it.
    auto* find = qobject_cast<frmFindSW*>(Forms::Find(QStringLiteral("frmFindSW")));
    ASSERT_TRUE(find);
    EXPECT_TRUE(find->isVisible());
    // The launcher has left the registry by now, so its pointer must not be used below this point.
    EXPECT_EQ(Forms::Find(QStringLiteral("frmSelect")), nullptr);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    EXPECT_EQ(find->windowTitle(), Commun::CaptionWithVersion(QStringLiteral("Найти и заменить")));
    EXPECT_TRUE(find->windowTitle().contains(QStringLiteral("1.00"))) << find->windowTitle().toStdString();
    EXPECT_EQ(find->lblAll->text(), QStringLiteral("1, 2"));
    EXPECT_TRUE(find->optSheets[0]->isChecked());
    // The first option covers both sheets of the drawing, so the two numbers agree.
    EXPECT_EQ(find->chkFindIn[KindIndex(FindKind::Balloon)]->text(), QStringLiteral("Номера позиций  4/4"));
    // Pictures are taken only when the variable names a folder. It has to exist already, since
    // saving does not create it and a failed save goes unreported.
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty()) {
        find->grab().save(sGrabs + QStringLiteral("/find-demo-small.png"));
        find->cmdMore->click();
        find->grab().save(sGrabs + QStringLiteral("/find-demo-large.png"));
    }
}
