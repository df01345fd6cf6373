/*
 * Opens the frmTT window against a test drawing, database and settings store, drives it with menu
 * triggers, clicks and keys, and checks what it shows, stores and reports. A test first prepares
 * the data that the load will read, then opens the window, usually through Opened(), acts on its
 * widgets and compares the result. Messages go to the fixture's sink, so an empty sink is the
 * proof that a load went through quietly. Tests that open the window in rounds unload the forms
 * and register them again after each round, because the window, the settings and the marker file
 * would otherwise carry over into the next one.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "LoadedForms.h"
#include "TTWindowFixture.h"
#include "UserTyping.h"
#include "WindowManagerClose.h"
#include "app/Commun.h"
#include "app/PathHelpers.h"
#include "app/SettingsLoader.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "cad/DemoProjectFixture.h"
#include "platform/cadhost/CadError.h"
#include "ui/FormCatalog.h"
#include "ui/PanelAtMessages.h"
#include "ui/launcher/frmAbout.h"
#include "ui/launcher/frmEnd.h"
#include "ui/launcher/frmSelect.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/VScrollBar.h"

// A dialog that notes how it was shown and closes at once.
class TTOptionsProbe : public QDialog {
public:
    // Modality and parent are read while the dialog is showing, the moment when both are settled.
    // The accept is queued rather than called here, so it runs from the dialog's own event loop
    // and ends a blocking exec(); without it the menu action that opened the dialog would not
    // return to the test.
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        bModal = isModal();
        owner = parentWidget();
        QTimer::singleShot(0, this, &QDialog::accept);
    }
    // Static because the form factory makes the instance and the test has no pointer to it; the
    // values must still be readable after the dialog has closed. A test has to reset them before
    // use.
    static inline bool bModal = false;
    static inline QWidget* owner = nullptr;
};

// Adds nothing to the base fixture; the derived class gives these tests a suite name of their own.
class frmTTStartTest : public TTWindowTest {};

TEST_F(frmTTStartTest, TheStartUpFillsTheGroupsThePointsAndTheCaptionFromTheLauncherToo)
{
    // Both texts are set before any window opens, because the load copies them into the status
    // bar, where panel 3 is checked below.
    sDBPanelText = QStringLiteral("BAZA.db");
    sDBPanelTip = QStringLiteral("Путь к базе");
    OpenDemoDrawing();
    const QString sBase = Commun::CaptionWithVersion(QStringLiteral("Технические требования"));
    // The window is reached in two ways, by its name and through the launcher's menu item, and
    // both rounds must pass the same checks.
    for (const bool bLauncher : {false, true}) {
        SCOPED_TRACE(bLauncher ? "launcher" : "by name");
        frmTT* tt = nullptr;
        if (bLauncher) {
            Commun::GetSettingReg();
            auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
            launcher->show();
            launcher->mnuTT->trigger();
            // Runs the events still pending after the trigger, so the lookup that follows finds
            // the window in its final state.
            QApplication::processEvents();
            tt = qobject_cast<frmTT*>(Forms::Find(QStringLiteral("frmTT")));
        } else {
            tt = Opened();
        }
        ASSERT_NE(tt, nullptr);
        EXPECT_TRUE(tt->isVisible());
        EXPECT_FALSE(tt->mbLoad);
        EXPECT_FALSE(tt->windowIcon().isNull());
        EXPECT_EQ(tt->windowTitle(), sBase + QStringLiteral("  [") + kDemoDrawing + u']' + tovrin.SWVersion(QString()));

        TreeView* tree = tt->tvGroupsDB;
        // A node's key is an underscore and the group number, and the dots give the nesting: 01.3
        // hangs under 01. Group 05.2 has no group 05 above it and so falls to the root instead of
        // being dropped.
        ASSERT_EQ(tree->NodeCount(), 6);
        const TreeNode* root = tree->Node(QStringLiteral("_0"));
        EXPECT_EQ(root->Text(), QStringLiteral("Все"));
        EXPECT_EQ(root->Image(), QStringLiteral("tt"));
        EXPECT_TRUE(root->Expanded());
        EXPECT_EQ(tree->Node(QStringLiteral("_01.3"))->Parent(), tree->Node(QStringLiteral("_01")));
        EXPECT_EQ(tree->Node(QStringLiteral("_01.3"))->Image(), QStringLiteral("mat_prop"));
        EXPECT_EQ(tree->Node(QStringLiteral("_05.2"))->Parent(), root);
        // The chooser holds only groups without sub-groups, each under its full path: 01.3.1 is
        // listed as three names joined by backslashes, while 01 and 01.3 are left out.
        EXPECT_EQ(ChooserItems(tt),
                  (QStringList{"_01.3.1=Материал\\Свойства\\Электрические", "_02=Размеры", "_05.2=Без родителя"}));
        EXPECT_EQ(tt->icGroupsDB->ItemImage(0), QStringLiteral("mat_prop_elec"));
        EXPECT_FALSE(tt->icGroupsDB->isEnabled());

        ASSERT_EQ(tt->arrPointsDB.RowCount(), 2);
        // The first index is the field and the second the row, so these three lines read different
        // fields of one point; field 2 is the number of its group.
        EXPECT_EQ(tt->arrPointsDB(0, 1), QStringLiteral("12"));
        EXPECT_EQ(tt->arrPointsDB(2, 1), QStringLiteral("01.3.1"));
        EXPECT_EQ(tt->arrPointsDB(3, 1), QStringLiteral("проверять"));

        EXPECT_EQ(tt->sbStatus->Panel(3)->Text(), QStringLiteral("BAZA.db"));
        EXPECT_EQ(tt->sbStatus->Panel(3)->toolTip(), QStringLiteral("Путь к базе"));
        // The drawing's TT was read: its two points.
        EXPECT_EQ(tt->lblTT->text(), QStringLiteral("Т&ехнические требования (2) :"));
        EXPECT_FALSE(tt->mnuPopUp->menuAction()->isVisible());
        // The root is clicked: the list holds the whole database.
        EXPECT_EQ(tt->tvGroupsDB->SelectedNode(), root);
        ASSERT_EQ(tt->lvPointsDB->ItemCount(), 2);
        EXPECT_EQ(tt->lvPointsDB->Item(1)->Text(), QStringLiteral("* Размеры для справок."));
        EXPECT_EQ(tt->lblFindCount->text(), QStringLiteral("0/0"));
        EXPECT_EQ(tt->lblPointsCount->text(), QStringLiteral("0/0"));
        EXPECT_FALSE(tt->fraDB->isVisible());
        // The last prompt is printed on failure, which tells at once what the load complained
        // about.
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
        UnloadForms();
        Forms::RegisterForms();
    }
}

// The close events a window gets: whether the window system or the program
// sent each, and whether the window was loading then.
class CloseRecorder : public QObject {
public:
    // The state is asked through a callback at each close event, because it may change between one
    // event and the next.
    explicit CloseRecorder(std::function<bool()> loading) : m_loading(std::move(loading)) {}
    // Notes the close before the window handles it and then returns the base result, which is
    // false, so the event still reaches the window and the recorder changes nothing in its
    // behaviour.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            seen << QStringLiteral("%1, %2").arg(event->spontaneous() ? "system" : "program",
                                                 m_loading() ? "loading" : "loaded");
        return QObject::eventFilter(watched, event);
    }
    QStringList seen;

private:
    std::function<bool()> m_loading;
};

// The window manager's close (the title bar's cross) that comes while the
// window loads, as soon as it shows, waits for the load: the load runs to
// its end on a window that is still there, then the window closes.
TEST_F(frmTTStartTest, ACloseThatComesWhileTheWindowLoadsWaitsForTheLoad)
{
    OpenDemoDrawing();
    Commun::GetSettingReg();
    std::unique_ptr<CloseRecorder> recorder;
    QPointer<frmTT> tt;
    // Declared after the recorder and the pointer, so it is destroyed before them and its slot
    // can't run on objects that are gone.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* w = qobject_cast<frmTT*>(Forms::Find(QStringLiteral("frmTT")));
        // The slot acts once: a recorder that exists means the close was already sent. Until then
        // it waits for a window that is found, visible and has a native handle, since a close from
        // the window system needs a window known to that system.
        if (recorder || !w || !w->isVisible() || !w->windowHandle())
            return;
        tt = w;
        // The filter goes in before the close is sent, or the first event would be missed. Holding
        // the plain pointer is enough, as the callback runs only while that window receives an
        // event.
        recorder = std::make_unique<CloseRecorder>([w] { return w->mbLoad; });
        w->installEventFilter(recorder.get());
        CloseAsTheWindowManagerDoes(w);
    });
    // Started before the switch, with a zero interval, so that it fires whenever events are
    // processed inside the load. Started afterwards, it would meet a window already loaded.
    closer.start(0);
    Commun::FormSwitch(QStringLiteral("frmTT"), nullptr);
    // Waits up to 100 times 20 ms, about two seconds, and stops as soon as the QPointer clears.
    // Deferred deletes are sent by hand so that a window released with deleteLater really goes
    // within the loop.
    for (int i = 0; i < 100 && tt; ++i) {
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    ASSERT_TRUE(recorder);
    // Exactly two events are expected: the one from the window system during the load, which is
    // held back, and then one the program sends itself once the load flag is down.
    EXPECT_EQ(recorder->seen, (QStringList{"system, loading", "program, loaded"}));
    EXPECT_FALSE(tt);
}

// The table of points damaged on disk (its first page overwritten): the
// window opens with one message saying the database is damaged, and shows
// what the other tables and the drawing hold; the file stays as it was.
TEST_F(frmTTStartTest, ADamagedDatabaseIsToldOnceAndTheWindowShowsWhatItCouldRead)
{
    // Forty named slots, as a working database has.
    RunSql(R"(
UPDATE TTS SET ST00 = 1 WHERE TT_ID = 12;
INSERT INTO TTSTORS VALUES ('ST00', 'Общие'), ('ST01', 'Корпуса');
WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 39)
 INSERT INTO TTSTORS SELECT printf('ST%02d', i), printf('Ячейка %d', i) FROM n;
INSERT INTO DOCUS (OBOZ, NAIM, MATE, DOCUS_TT) VALUES ('ВГДЕ.301318.002', 'Кронштейн', '', 'Пункт другого чертежа');
)");
    QString error;
    ASSERT_TRUE(Db::DamageTable(sDb, QStringLiteral("TTS"), &error)) << error.toStdString();
    // Read after the damage is done and before the window opens, so the comparison at the end
    // covers just what the window does to the file.
    const QByteArray before = ReadFileBytes(sDb);
    OpenDemoDrawing();

    frmTT* tt = Opened();
    // The whole list of prompts is compared, so a second message about the same damage fails the
    // test as much as a missing one.
    EXPECT_EQ(sink.Prompts(),
              QStringList{QStringLiteral("Файл базы данных поврежден: %1\r\nЗаписи из поврежденной части "
                                         "не прочитаны и не изменены. Восстановите файл из резервной "
                                         "копии.")
                              .arg(QDir::toNativeSeparators(sDb))});
    ASSERT_TRUE(tt->isVisible());
    EXPECT_FALSE(tt->mbLoad);
    // Nothing of the damaged table: no group, no point, no slot content.
    EXPECT_EQ(tt->tvGroupsDB->NodeCount(), 1);
    // The points list depends on the damaged table alone, so it is empty, and the group tree above
    // keeps nothing but its root.
    EXPECT_EQ(tt->lvPointsDB->ItemCount(), 0);
    // The slots' names, the TT of other drawings and the drawing's own TT.
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("ST00"))->Text(), QStringLiteral("Общие"));
    // Which point sits in which slot is kept in the ST columns of TTS, the damaged table. ST00
    // therefore has its name but no child, although point 12 was put into it above.
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("ST00"))->Children(), 0);
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("ST01"))->Text(), QStringLiteral("Корпуса"));
    // The recursive insert starts at 2 and stops at 39. With ST00 and ST01 inserted by hand that
    // makes 2 + 38 = 40 slots, the last being ST39.
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("ST39"))->Text(), QStringLiteral("Ячейка 39"));
    EXPECT_EQ(tt->tvDrawing->Node(QStringLiteral("naim"))->Text(), QStringLiteral("Наименования (1)"));
    // These two points come from the drawing and not from the database, so the damage doesn't
    // touch them.
    EXPECT_EQ(tt->lblTT->text(), QStringLiteral("Т&ехнические требования (2) :"));
    EXPECT_EQ(PointTexts(tt).size(), 2);
    EXPECT_EQ(ReadFileBytes(sDb), before);
}

TEST_F(frmTTStartTest, StoredOptionsAreShownAndOnlyTheFirstOffsetIsStoredByTheLoad)
{
    // One stored option and what the window must make of it. With bMarker set, the file Sorvek.txt
    // lies in the program folder while the window loads.
    struct Case {
        const char* key;
        const char* stored;
        bool bMarker;
        std::function<void(frmTT*)> expect;
    };
    // Tabs are counted from 1 and the array from 0, hence i + 1: a stored 3 must show panes[2] and
    // hide the other four. The stored values 0, 6 and empty name no tab and fall back to the
    // first.
    const auto tabShown = [](int nTab) {
        return [nTab](frmTT* tt) {
            EXPECT_EQ(tt->TabStrip1->SelectedItem(), nTab);
            const QWidget* panes[] = {tt->tvGroupsDB, tt->tvStorage, tt->tvDrawing, tt->tvFavorDB, tt->lvItems};
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(panes[i]->isVisible(), i + 1 == nTab) << i;
        };
    };
    // Checks that the box, the store and the window's number agree after the load. A negative or
    // non-numeric value becomes 0, 2500 is cut to 250, and 12 stays. The pointers may be captured
    // by value because they point at string literals, which live as long as the program.
    const auto offsetShown = [](const char* text, const char* stored) {
        return [=](frmTT* tt) {
            EXPECT_EQ(tt->txtFirstXoffset1->text(), QString::fromLatin1(text));
            EXPECT_EQ(Setting("TTFirstXOffset1"), QString::fromLatin1(stored));
            EXPECT_EQ(tt->dFirstXOffset1, QString::fromLatin1(text).toDouble());
        };
    };
    const Case cases[] = {
        {"TTLastTab", "0", false, tabShown(1)},
        {"TTLastTab", "6", false, tabShown(1)},
        {"TTLastTab", "", false, tabShown(1)},
        {"TTLastTab", "3", false, tabShown(3)},
        {"TtWinFontSize", "11", false,
         [](frmTT* tt) {
             // The stored size is not applied as it stands: 11 gives 10 to the search box and the
             // list and 12 to the box with the point's text.
             EXPECT_EQ(tt->txtFind->font().pointSize(), 10);
             EXPECT_EQ(tt->lvPointsDB->font().pointSize(), 10);
             EXPECT_EQ(tt->txtPoint->font().pointSize(), 12);
             EXPECT_TRUE(tt->mnuViewFont[2]->isChecked());
             EXPECT_FALSE(tt->mnuViewFont[1]->isChecked() || tt->mnuViewFont[3]->isChecked());
         }},
        {"TTLineSpacing", "0", false,
         [](frmTT* tt) {
             // A stored 0 is replaced by 1 in the box and in memory only; the store keeps the 0,
             // in contrast to the first offset, which is written back.
             EXPECT_EQ(tt->cboLineSpacing->currentText(), QStringLiteral("1"));
             EXPECT_EQ(cfgTTLineSpacing, 1);
             EXPECT_EQ(Setting("TTLineSpacing"), QStringLiteral("0"));
         }},
        {"TTLineSpacing", "3", false,
         [this](frmTT* tt) {
             // 3 falls back to 1 as well, and here the user must also be told that the value is
             // out of range.
             EXPECT_EQ(tt->cboLineSpacing->currentText(), QStringLiteral("1"));
             EXPECT_EQ(cfgTTLineSpacing, 1);
             EXPECT_TRUE(sink.LastPrompt().contains(QStringLiteral("выходит за допустимые пределы")));
         }},
        {"TTLineSpacing", "1,1", false,
         [](frmTT* tt) {
             // 1,1 is a valid spacing that the list doesn't offer: nothing is selected, yet the
             // value is used. The comma is read as the decimal separator.
             EXPECT_EQ(tt->cboLineSpacing->currentIndex(), -1);
             EXPECT_EQ(cfgTTLineSpacing, 1.1);
         }},
        {"TTLineSpacing", "1,5", false,
         [](frmTT* tt) { EXPECT_EQ(tt->cboLineSpacing->currentText(), QStringLiteral("1,5")); }},
        {"TTFirstXOffset1", "-5", false, offsetShown("0", "0")},
        {"TTFirstXOffset1", "abc", false, offsetShown("0", "0")},
        {"TTFirstXOffset1", "2500", false, offsetShown("250", "250")},
        {"TTFirstXOffset1", "12", false, offsetShown("12", "12")},
        {"TTFirstXOffset1ForA4Only", "x", false,
         [](frmTT* tt) {
             // The text x counts as switched on, while 0 in the next case counts as off.
             EXPECT_TRUE(tt->chkFirstXOffsetA4->isChecked());
             EXPECT_TRUE(tt->bFirstXOffsetA4Only);
         }},
        {"TTFirstXOffset1ForA4Only", "0", false, [](frmTT* tt) { EXPECT_FALSE(tt->chkFirstXOffsetA4->isChecked()); }},
        {"PlaceTT", "2", false, [](frmTT* tt) { EXPECT_TRUE(tt->optPlaceTT[1]->isChecked()); }},
        {"PlaceTT", "0", false, [](frmTT* tt) { EXPECT_TRUE(tt->optPlaceTT[0]->isChecked()); }},
        {"PlaceTT", "1", true,
         [](frmTT* tt) {
             // Under the marker the place is fixed: even with 1 stored the first button is
             // checked, and the frame is disabled so that it can't be changed.
             EXPECT_TRUE(tt->optPlaceTT[0]->isChecked());
             EXPECT_FALSE(tt->fraPlaceTT->isEnabled());
         }},
        {"SheetViewTT", "Background View", false, [](frmTT* tt) { EXPECT_TRUE(tt->optSheetView[0]->isChecked()); }},
        {"AstericsControlTT", "0", false,
         [](frmTT* tt) {
             // Bold type marks this check as switched off. Only its own key is stored here, so the
             // other two boxes show the state they take without a stored value, which is on.
             EXPECT_FALSE(tt->chkAstControl->isChecked());
             EXPECT_TRUE(tt->chkAstControl->font().bold());
             EXPECT_TRUE(tt->chkFindRefTT->isChecked());
             EXPECT_FALSE(tt->chkFindRefTT->font().bold());
             EXPECT_TRUE(tt->chkSaveFile->isChecked());
         }},
        {"TTPointsWithPoints", "1", false,
         [](frmTT* tt) {
             EXPECT_TRUE(tt->chkPointsWithPointsTT->isChecked());
             EXPECT_FALSE(tt->chkIndentedLineTT->isChecked());
         }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.stored + (c.bMarker ? " with the marker" : ""));
        // A settings file of its own for each case keeps the option stored by one case out of the
        // next.
        UseSettings(QStringLiteral("case%1.ini").arg(++n));
        Settings::SaveSetting(QString::fromLatin1(c.key), QString::fromUtf8(c.stored));
        if (c.bMarker) {
            // The marker works by being there; the file is empty. It is written before the
            // settings are read and the window loads.
            ASSERT_TRUE(WriteFileBytes(sAppPath + QStringLiteral("/Sorvek.txt"), QByteArray()));
        }
        Commun::GetSettingReg();
        // Taken after the settings were read, so that whatever that call stores isn't blamed on
        // the window's load.
        QMap<QString, QString> before = Stored();
        frmTT* tt = Opened();
        c.expect(tt);
        QMap<QString, QString> after = Stored();
        // The first offset is the one key the load may write, so it is taken out of both copies
        // before they are compared. It is then checked on its own, as it must be present even when
        // the case stored another key.
        after.remove(QStringLiteral("TTFirstXOffset1"));
        before.remove(QStringLiteral("TTFirstXOffset1"));
        EXPECT_EQ(after, before);
        EXPECT_FALSE(Setting("TTFirstXOffset1").isEmpty());
        UnloadForms();
        Forms::RegisterForms();
        // Removed here, or the following cases would run under the marker too.
        QFile::remove(sAppPath + QStringLiteral("/Sorvek.txt"));
    }
}

TEST_F(frmTTStartTest, OptionsClickedAreStoredAtOnceWithTheirLook)
{
    frmTT* tt = Opened();
    // The click goes near the left edge, on the check mark. A click at the widget's centre, the
    // default, can miss the active area when the widget is wider than its text.
    QTest::mouseClick(tt->chkAstControl, Qt::LeftButton, {}, QPoint(6, tt->chkAstControl->height() / 2));
    EXPECT_FALSE(tt->chkAstControl->isChecked());
    EXPECT_EQ(ForeColor(tt->chkAstControl), QColor(0, 0, 255));
    EXPECT_TRUE(tt->chkAstControl->font().bold());
    EXPECT_EQ(Setting("AstericsControlTT"), QStringLiteral("0"));
    EXPECT_FALSE(cfgAstericsControlTT);
    // The second click has to undo the first completely: colour, weight, stored value and
    // variable.
    QTest::mouseClick(tt->chkAstControl, Qt::LeftButton, {}, QPoint(6, tt->chkAstControl->height() / 2));
    EXPECT_NE(ForeColor(tt->chkAstControl), QColor(0, 0, 255));
    EXPECT_FALSE(tt->chkAstControl->font().bold());
    EXPECT_EQ(Setting("AstericsControlTT"), QStringLiteral("1"));
    EXPECT_TRUE(cfgAstericsControlTT);

    struct Click {
        QAbstractButton* button;
        const char* key;
        const char* stored;
    } const clicks[] = {
        {tt->chkFindRefTT, "FindReferencesTT", "0"},
        {tt->chkSaveFile, "SaveFileTT", "0"},
        {tt->chkPointsWithPointsTT, "TTPointsWithPoints", "1"},
        {tt->chkIndentedLineTT, "TTIndentedLine", "1"},
        {tt->chkFirstXOffsetA4, "TTFirstXOffset1ForA4Only", "1"},
        {tt->optPlaceTT[1], "PlaceTT", "1"},
    };
    // The expected values rest on the starting states: the first two boxes start checked, so a
    // click stores 0, and the others start clear and store 1.
    for (const Click& c : clicks) {
        QTest::mouseClick(c.button, Qt::LeftButton, {}, QPoint(6, c.button->height() / 2));
        EXPECT_EQ(Setting(c.key), QString::fromLatin1(c.stored)) << c.key;
    }
    EXPECT_TRUE(cfgTTPointsWithPoints && cfgTTIndentedLine && tt->bFirstXOffsetA4Only);
    EXPECT_FALSE(cfgFindReferencesTT || cfgSaveFileTT);

    // A selection made by code has to be stored like one made by hand. The store gets the text
    // with a comma, 0,75, and the variable gets the number 0.75.
    tt->cboLineSpacing->setCurrentIndex(1);
    EXPECT_EQ(Setting("TTLineSpacing"), QStringLiteral("0,75"));
    EXPECT_EQ(cfgTTLineSpacing, 0.75);

    // The offset: typed, cut, emptied and invalid.
    struct Typed {
        const char* text;
        const char* shown;
        bool bRed;
        const char* stored;
    } const typed[] = {{"7", "7", false, "7"}, {"-5", "-5", true, "7"}, {"x", "x", true, "7"}, {"", "0", false, "0"}};
    // The rows build on each other. 7 is stored; -5 and x stay in the box in red while the store
    // keeps that 7; deleting the text turns the box into 0, which is valid and is stored.
    for (const Typed& t : typed) {
        // With everything selected, the first key replaces the old text rather than adding to it.
        tt->txtFirstXoffset1->selectAll();
        if (*t.text)
            QTest::keyClicks(tt->txtFirstXoffset1, QString::fromLatin1(t.text));
        else
            QTest::keyClick(tt->txtFirstXoffset1, Qt::Key_Delete);
        EXPECT_EQ(tt->txtFirstXoffset1->text(), QString::fromLatin1(t.shown)) << t.text;
        EXPECT_EQ(ForeColor(tt->txtFirstXoffset1) == QColor(255, 0, 0), t.bRed) << t.text;
        EXPECT_EQ(Setting("TTFirstXOffset1"), QString::fromLatin1(t.stored)) << t.text;
    }
}

TEST_F(frmTTStartTest, UnderTheMarkerOnlyListedLoginsGetTheStorageAndTypicalPointItems)
{
    // Under the marker a login needs to be on the list: Ivanov matches ivanov, so case doesn't
    // matter, and sidorov is refused. Without the marker the list isn't applied and even an empty
    // login has the rights.
    struct Case {
        bool bMarker;
        const char* user;
        bool bEnabled;
    } const cases[] = {{true, "Ivanov", true}, {true, "sidorov", false}, {false, "sidorov", true}, {false, "", true}};
    // Without a slot the slot menu is closed to everyone.
    RunSql("INSERT INTO TTSTORS (STOR_NUMB, STOR_NAME) VALUES ('ST00', 'Первая');");
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + (c.bMarker ? " with the marker" : ""));
        UseSettings(QStringLiteral("rights%1.ini").arg(++n));
        Settings::SaveSetting(QStringLiteral("TTEditLogins"), QStringLiteral("ivanov, petrov"));
        if (c.bMarker) {
            ASSERT_TRUE(WriteFileBytes(sAppPath + QStringLiteral("/Sorvek.txt"), QByteArray()));
        }
        Commun::GetSettingReg();
        sUserName = QString::fromLatin1(c.user);
        auto* tt = qobject_cast<frmTT*>(Forms::Load(QStringLiteral("frmTT")));
        tt->show();
        EXPECT_EQ(tt->TTEditRights(), c.bEnabled);
        // The rights are checked twice, as the window's answer and as the state of the five menu
        // items that depend on them.
        for (const QAction* item : {tt->mnuTextPlace->menuAction(), tt->mnuTextFavorites[0], tt->mnuTextFavorites[1],
                                    tt->mnuPointFavor[0], tt->mnuPointFavor[1]})
            EXPECT_EQ(item->isEnabled(), c.bEnabled) << item->text().toStdString();
        UnloadForms();
        Forms::RegisterForms();
        QFile::remove(sAppPath + QStringLiteral("/Sorvek.txt"));
    }
}

TEST_F(frmTTStartTest, ExitEscapeAndTheCloseBoxStoreThePlaceAndEndTheProgram)
{
    // Five ways out of the window, which must all have the same effect. Escape needs the window
    // made active first, because Qt matches shortcuts against the active window.
    const std::function<void(frmTT*)> closings[] = {
        [](frmTT* tt) { tt->mnuFileExit->trigger(); },
        [](frmTT* tt) { QTest::mouseClick(tt->cmdExit, Qt::LeftButton); },
        [](frmTT* tt) {
            QApplication::setActiveWindow(tt);
            QTest::keyClick(tt, Qt::Key_Escape);
        },
        [](frmTT* tt) { tt->cmdEnd->click(); },
        [](frmTT* tt) { tt->close(); },
    };
    int n = 0;
    for (const auto& closing : closings) {
        // Advances n as well, so the settings file named on the next line gets the new number.
        SCOPED_TRACE(++n);
        UseSettings(QStringLiteral("exit%1.ini").arg(n));
        auto* end = qobject_cast<frmEnd*>(Forms::Load(QStringLiteral("frmEnd")));
        ASSERT_TRUE(end);
        // The spy is attached before the window opens, so no signal can come before it listens.
        // The count is later compared with exactly 1, which also catches a closing that ends the
        // program twice.
        QSignalSpy ended(end, &frmEnd::ProgramEnd);
        frmTT* tt = Opened();
        // Shows that the place is not yet stored after opening, so the value found later must come
        // from the closing.
        EXPECT_TRUE(Setting("TtWinPos").isEmpty());
        closing(tt);
        EXPECT_EQ(ended.count(), 1);
        EXPECT_FALSE(Setting("TtWinPos").isEmpty());
        UnloadForms();
        Forms::RegisterForms();
    }
}

TEST_F(frmTTStartTest, TheTitleBlockSwitchesUnloadThisWindowAndTheProgramGoesOn)
{
    const std::function<void(frmTT*)> switches[] = {
        [](frmTT* tt) { tt->mnuTitle->trigger(); },
        [](frmTT* tt) { QTest::mouseClick(tt->cmdTitle, Qt::LeftButton); },
    };
    for (const auto& switching : switches) {
        // A plain QWidget stands for the target window; the switch only needs a form that loads
        // under this name.
        Forms::Register(QStringLiteral("frmTitle1"), [] { return new QWidget; });
        auto* end = qobject_cast<frmEnd*>(Forms::Load(QStringLiteral("frmEnd")));
        QSignalSpy ended(end, &frmEnd::ProgramEnd);
        frmTT* tt = Opened();
        switching(tt);
        // Pending events are run first, so that the old window has gone by the time it is looked
        // up.
        QApplication::processEvents();
        EXPECT_EQ(Forms::Find(QStringLiteral("frmTT")), nullptr);
        ASSERT_NE(Forms::Find(QStringLiteral("frmTitle1")), nullptr);
        EXPECT_TRUE(Forms::Find(QStringLiteral("frmTitle1"))->isVisible());
        // Unloading frmTT normally ends the program, as the test above shows; a switch to another
        // window must not send that signal.
        EXPECT_EQ(ended.count(), 0);
        UnloadForms();
        Forms::RegisterForms();
    }

    // No such window: said, and this one stays.
    frmTT* tt = Opened();
    // Cleared once the window is open: frmTT itself stays loaded, but the name of the target can
    // no longer be resolved.
    Forms::ClearRegistrations();
    QTest::mouseClick(tt->cmdTitle, Qt::LeftButton);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Форма не найдена"));
    EXPECT_TRUE(tt->isVisible());
    EXPECT_EQ(Forms::Find(QStringLiteral("frmTT")), tt);
}

TEST_F(frmTTStartTest, SettingsOpenModallyOwnedHelpAndAboutShowAndTheRefreshKeepsOneTitle)
{
    Forms::Register(QStringLiteral("frmOptions"), [] { return new TTOptionsProbe; });
    // The probe's results are static, so they are reset lest an earlier showing pass for this one.
    TTOptionsProbe::bModal = false;
    TTOptionsProbe::owner = nullptr;
    OpenDemoDrawing();
    frmTT* tt = Opened();
    // Returns once the probe has closed itself, so its results can be read straight away.
    tt->mnuSettOpt->trigger();
    EXPECT_TRUE(TTOptionsProbe::bModal);
    EXPECT_EQ(TTOptionsProbe::owner, tt);

    // The manual is looked for in the program folder; the about window
    // opens beside this one.
    sink.messages.clear();
    QApplication::setActiveWindow(tt);
    QTest::keyClick(tt, Qt::Key_F1);
    // The program folder holds no manual here, so F1 ends in a message with the full path that was
    // tried, the file being named after the program's title and version.
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не найден файл ")
                                     + Commun::PathJoin(sAppPath, Commun::ProgramTitleMajorMinor() + ".docx"));
    tt->mnuHelpAbout->trigger();
    // Found as a child of frmTT, which proves the ownership. As it isn't modal, the trigger
    // returns while it is still on screen.
    auto* about = tt->findChild<frmAbout*>();
    ASSERT_NE(about, nullptr);
    EXPECT_TRUE(about->isVisible());
    EXPECT_FALSE(about->isModal());
    about->close();

    // F5 shows the drawing's name once, the CAD version after it.
    const QString sShown = Commun::CaptionWithVersion(QStringLiteral("Технические требования")) + QStringLiteral("  [")
                           + kDemoDrawing + u']' + tovrin.SWVersion(QString());
    EXPECT_EQ(tt->windowTitle(), sShown);
    // F5 is pressed twice because a refresh that appended the drawing's name to the current title,
    // instead of building it afresh, would make it longer each time.
    for (int i = 0; i < 2; ++i) {
        QApplication::setActiveWindow(tt);
        QTest::keyClick(tt, Qt::Key_F5);
        EXPECT_EQ(tt->windowTitle(), sShown);
        EXPECT_FALSE(tt->bRefreshing);
    }
}

TEST_F(frmTTStartTest, LoadingAgainShowsANewGroupAndAGoneDatabaseLeavesTheRootAndOneMessage)
{
    frmTT* tt = Opened();
    // Added behind the open window's back, so only a new read of the database can bring the group
    // into the tree.
    RunSql("INSERT INTO TTS (TT_ID, GRP_NUMB, GRP_NAME) VALUES (105, '02.1', 'Допуски');");
    QApplication::setActiveWindow(tt);
    QTest::keyClick(tt, Qt::Key_L, Qt::ControlModifier);
    ASSERT_NE(tt->tvGroupsDB->Node(QStringLiteral("_02.1")), nullptr);
    EXPECT_EQ(tt->tvGroupsDB->Node(QStringLiteral("_02.1"))->Parent(), tt->tvGroupsDB->Node(QStringLiteral("_02")));
    // 02 has a sub-group now and leaves the chooser.
    EXPECT_EQ(ChooserItems(tt), (QStringList{"_01.3.1=Материал\\Свойства\\Электрические", "_02.1=Размеры\\Допуски",
                                             "_05.2=Без родителя"}));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    ASSERT_TRUE(QFile::remove(sDb));
    tt->mnuFileLoad->trigger();
    // A load that fails clears what the earlier one had read: the tree keeps its root, and the
    // chooser and the points are emptied, so no stale data stays on show.
    EXPECT_EQ(tt->tvGroupsDB->NodeCount(), 1);
    EXPECT_EQ(tt->tvGroupsDB->Node(QStringLiteral("_0"))->Text(), QStringLiteral("Все"));
    EXPECT_EQ(tt->icGroupsDB->count(), 0);
    EXPECT_EQ(tt->arrPointsDB.RowCount(), 0);
    // The sink was empty before the file was removed, so the single message belongs to this load.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Нет связи с базой данных технических требований"));
    EXPECT_TRUE(tt->isVisible());
}

TEST_F(frmTTStartTest, AClickedTabShowsOnlyItsPaneAndIsStored)
{
    frmTT* tt = Opened();
    // tabRect counts from 0 and the store from 1, so the tab with index 3 is stored as 4.
    QTest::mouseClick(tt->TabStrip1, Qt::LeftButton, {}, tt->TabStrip1->tabRect(3).center());
    EXPECT_TRUE(tt->tvFavorDB->isVisible());
    EXPECT_FALSE(tt->tvGroupsDB->isVisible());
    EXPECT_EQ(Setting("TTLastTab"), QStringLiteral("4"));
}

TEST_F(frmTTStartTest, OnTheDemoDatabaseTheGroupsNestAndEveryPointIsRead)
{
    DemoDatabase();
    // A fatal assertion inside a helper leaves only the helper, so the test has to stop itself
    // when the demo database could not be set up.
    if (HasFatalFailure())
        return;
    Open(QStringLiteral("АБВГ.741124.002 Основание.SLDDRW"));
    frmTT* tt = Opened();
    const TreeView* tree = tt->tvGroupsDB;
    EXPECT_EQ(tree->Node(QStringLiteral("_01"))->Parent(), tree->Node(QStringLiteral("_0")));
    EXPECT_EQ(tree->Node(QStringLiteral("_01.3"))->Parent(), tree->Node(QStringLiteral("_01")));
    const int leaf = tt->icGroupsDB->IndexOfKey(QStringLiteral("_01.3.1"));
    ASSERT_GE(leaf, 0);
    EXPECT_EQ(tt->icGroupsDB->itemText(leaf),
              QStringLiteral("Материал, заготовка, термообработка\\Свойства материала\\Электрические свойства"));
    // A negative index means the key isn't in the list: 01.3 has a sub-group and is no leaf.
    EXPECT_LT(tt->icGroupsDB->IndexOfKey(QStringLiteral("_01.3")), 0);
    EXPECT_EQ(tt->arrPointsDB.RowCount(), 13);
    EXPECT_TRUE(tt->windowTitle().contains(QStringLiteral("  [АБВГ.741124.002 Основание.SLDDRW]")));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    // A picture of the window is saved only when the environment variable names a folder;
    // otherwise the test writes none.
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-demo-start.png"));

    // The part drawing's TT as the entry wrote it: three points.
    QStringList shown;
    QStringList typed;
    int rows1 = 0;
    int rows2 = 0;
    int rows3 = 0;
    clsTovrin::TTOffsets offsets{};
    QString place;
    QString title;
    // Reads the drawing a second time, past the window, to compare the points themselves with what
    // was entered. Points and rows are counted apart: three points, one of them taking a second
    // row, give 3 + 1 = 4 rows.
    EXPECT_TRUE(tovrin.TT_Read(shown, typed, false, rows1, rows2, rows3, offsets, &panel, place, title));
    EXPECT_EQ(shown.size(), 3);
    EXPECT_EQ(shown.value(2), QStringLiteral("Покрытие: Ц9.хр."));
    // The first point goes on in a second row.
    EXPECT_EQ(rows1, 4);
}

TEST_F(frmTTStartTest, OnTheDemoEnvironmentTwoEmptyPointsAreAddedAndTyped)
{
    DemoDatabase();
    if (HasFatalFailure())
        return;
    Open(QStringLiteral("АБВГ.741124.002 Основание.SLDDRW"));
    frmTT* tt = Opened();
    // Focus exists only in an active window, and the loop below relies on the focused widget.
    tt->activateWindow();
    const QStringList typed{QStringLiteral("Острые кромки притупить"), QStringLiteral("Маркировать шрифтом 5")};
    for (const QString& sText : typed) {
        tt->mnuTextAddEmpty->trigger();
        ASSERT_EQ(QApplication::focusWidget(), tt->txtPoint);
        // Selecting all and deleting clears whatever the new point starts with. The text is then
        // typed with three leading spaces, which must not show in the list.
        SelectAllText();
        QTest::keyClick(tt->txtPoint, Qt::Key_Backspace);
        TypeText(QStringLiteral("   ") + sText);
    }
    // The drawing's three points were read, the first selected: each empty
    // point goes below the selected one.
    ASSERT_EQ(tt->lvPointsTT->ItemCount(), 5);
    for (int i = 0; i < 2; ++i) {
        // Items count from 1. The drawing's first point is item 1, so the first new point becomes
        // item 2; it is then the selected one, and the second goes below it as item 3.
        EXPECT_EQ(tt->lvPointsTT->Item(i + 2)->SubItem(2), typed[i]);
        EXPECT_EQ(tt->lvPointsTT->Item(i + 2)->ToolTipText(), typed[i]);
    }
    EXPECT_EQ(tt->lblTT->text(), QStringLiteral("Т&ехнические требования (5) :"));
    // The slot CURR follows the list as it grows: three points read and two added make five
    // children.
    EXPECT_EQ(tt->tvStorage->Node(QStringLiteral("CURR"))->Children(), 5);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        tt->grab().save(sGrabs + QStringLiteral("/tt-demo-points.png"));
}

TEST_F(frmTTStartTest, ToolItemsSwitchToTheirWindowsAndExportsReportInTheFirstPanel)
{
    // The table holds pointers to members, not actions, because each round opens a new window with
    // actions of its own.
    struct Switch {
        QAction* frmTT::*item;
        const char* target;
    } const switches[] = {
        {&frmTT::mnuProj, "frmProjSW"}, {&frmTT::mnuFrame, "frmFrame"},   {&frmTT::mnuTitle, "frmTitle1"},
        {&frmTT::mnuSpec, "frmLoad"},   {&frmTT::mnuScale, "frmScaleSW"}, {&frmTT::mnuFind, "frmFindSW"},
        {&frmTT::mnuMisc, "frmMiscSW"},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.target);
        const QString sTarget = QString::fromLatin1(s.target);
        Forms::Register(sTarget, [] { return new QWidget; });
        frmTT* tt = Opened();
        (tt->*s.item)->trigger();
        QApplication::processEvents();
        EXPECT_EQ(Forms::Find(QStringLiteral("frmTT")), nullptr);
        ASSERT_NE(Forms::Find(sTarget), nullptr);
        EXPECT_TRUE(Forms::Find(sTarget)->isVisible());
        UnloadForms();
        Forms::RegisterForms();
    }

    // No document is open: each export says so while its progress shows.
    frmTT* tt = Opened();
    // The progress text is gone once an export returns, so it is noted at the moment each message
    // is shown. Afterwards the panel must be empty again.
    PanelAtMessages seen;
    seen.panel = tt->sbStatus->Panel(1);
    tt->mnuDXF->trigger();
    tt->mnuPDF->trigger();
    EXPECT_EQ(seen.panelTexts, (QStringList{"Создание DXF-файла...", "Создание PDF-файла..."}));
    EXPECT_TRUE(tt->sbStatus->Panel(1)->Text().isEmpty());
    EXPECT_TRUE(tt->isVisible());
}

TEST_F(frmTTStartTest, TheNumberBoxCheckSetsOrDisablesItsSpinner)
{
    frmTT* tt = Opened();
    struct Case {
        const char* text;
        bool bValid;
        int value;
    } const cases[] = {{"7", true, 7}, {"200", false, 7}, {"abc", false, 7}, {"12,", true, 12}, {"-1", false, 12}};
    // The order matters, because a refused text leaves the spinner at the last good value: 200 and
    // abc keep the 7, and -1 keeps the 12. A trailing comma is accepted, so 12, reads as 12.
    for (const Case& c : cases) {
        tt->txtHor1->setText(QString::fromLatin1(c.text));
        EXPECT_EQ(tt->OffsetBoxCheck(tt->txtHor1, tt->scrHor1), c.bValid) << c.text;
        EXPECT_EQ(ForeColor(tt->txtHor1), c.bValid ? QColor(0, 0, 0) : QColor(255, 0, 0)) << c.text;
        EXPECT_EQ(tt->scrHor1->isEnabled(), c.bValid) << c.text;
        EXPECT_EQ(tt->scrHor1->Value(), c.value) << c.text;
    }
    // An empty box becomes "0", a long one is cut; the new text is checked
    // when it changes.
    for (const char* text : {"", "1234"}) {
        {
            // With signals blocked, setting the text can't start a check by itself, so the call
            // below is the first to see it. The block ends before that call, since the corrected
            // text has to announce its change.
            const QSignalBlocker quiet(tt->txtHor1);
            tt->txtHor1->setText(QString::fromLatin1(text));
        }
        // False is returned for the text as it was found, though the box is then corrected. After
        // 1234 it holds 123, and the check started by that change moves the spinner to 123.
        EXPECT_FALSE(tt->OffsetBoxCheck(tt->txtHor1, tt->scrHor1)) << text;
    }
    EXPECT_EQ(tt->txtHor1->text(), QStringLiteral("123"));
    EXPECT_EQ(tt->scrHor1->Value(), 123);
}

// A CAD error raised while the window loads, after it shows (here out of
// the message that tells the drawing's title could not be read), is told by
// the trap of the command that opened the window, and the window's load flag
// goes with it: the window manager's close then closes the window rather
// than wait for a load that has ended.
TEST_F(frmTTStartTest, AWindowWhoseLoadRaisedClosesByTheWindowManager)
{
    OpenDemoDrawing();
    Commun::GetSettingReg();
    // Makes the title unreadable, which brings up the message that the hook below waits for.
    cadhost::InjectFailure(QStringLiteral("ModelDoc.GetTitle"), cadhost::FailMode::Raise, -1,
                           QStringLiteral("Сбой CAD"));
    bool bRaised = false;
    // Throws from inside the message, thus in the middle of the load. The flag limits this to one
    // throw, so that the trap can show its own message through the same sink.
    sink.onShow = [&](const RecordingMessageSink::Message& message) {
        if (!bRaised && message.prompt.startsWith(QStringLiteral("TT_Read:"))) {
            bRaised = true;
            throw cadhost::CadError(QStringLiteral("Документ закрыт"));
        }
    };
    Events::Trapped([] { Commun::FormSwitch(QStringLiteral("frmTT"), nullptr); });
    // Both the failure and the hook are removed before the close, which must run undisturbed. The
    // hook also refers to a local variable of this test and must not outlive it.
    cadhost::ClearFailures();
    sink.onShow = nullptr;
    ASSERT_TRUE(bRaised);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Документ закрыт"));
    // The window has survived the failed load and is still shown; the close below needs it there.
    const QPointer<frmTT> tt = qobject_cast<frmTT*>(Forms::Find(QStringLiteral("frmTT")));
    ASSERT_TRUE(tt && tt->isVisible());

    CloseAsTheWindowManagerDoes(tt);
    // Waits up to 20 times 20 ms, 400 ms in all, for the window to be deleted. With the load flag
    // still up the close would be put off and the pointer would stay set.
    for (int i = 0; i < 20 && tt; ++i) {
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_FALSE(tt);
}
