/*
 * Drives the frame window through its menus, shortcuts and buttons, and checks what each action
 * does to the window, the drawing and the stored settings. Each test first writes and opens a
 * drawing, then opens the window through the launcher, so a global or stored setting that the
 * window must pick up on loading has to be set before that. Messages go to the fixture's sink,
 * where a test reads the last prompt or queues an answer beforehand. Modal windows block the call
 * that opens them, so a timer started earlier inspects and closes them.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/Commun.h"
#include "app/PathHelpers.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/frames/FrameWindowFixture.h"
#include "ui/launcher/frmEnd.h"

// Walks a table of pointers to the window's action members, so a new menu item needs just one more
// row. Two rows expect a hidden item that still carries its caption and shortcut.
TEST_F(FrameCommandsTest, MenusCaptionsShortcutsAndVisibility)
{
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A3h1", 0.42, 0.297}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    const struct {
        QAction* frmFrame::*item;
        const char* caption;
        const char* shortcut;
        bool bVisible;
    } items[] = {
        {&frmFrame::mnuFileInsert, "&Вставить (заменить) рамку", "Ctrl+I", true},
        {&frmFrame::mnuFileAdd, "&Добавить лист с рамкой", "Ctrl+Ins", true},
        {&frmFrame::mnuFileDelete, "&Удалить лист", "Del", true},
        {&frmFrame::mnuFileExit, "В&ыход", "", true},
        {&frmFrame::mnuViewWtop, "&Поверх всех окон", "Ctrl+W", true},
        {&frmFrame::mnuViewRefresh, "&Обновить", "F5", true},
        {&frmFrame::mnuSettOpt, "&Параметры...", "Ctrl+O", true},
        {&frmFrame::mnuHelpManual, "&Руководство пользователя", "F1", true},
        {&frmFrame::mnuHelpAbout, "О &программе...", "Ctrl+A", true},
        {&frmFrame::mnuProj, "Про&ект", "Ctrl+P", true},
        {&frmFrame::mnuTitle, "&ОН", "Ctrl+M", true},
        {&frmFrame::mnuSpec, "&Сп", "Ctrl+S", true},
        {&frmFrame::mnuTT, "&ТТ", "Ctrl+T", true},
        {&frmFrame::mnuScale, "&1:1", "Ctrl+Z", true},
        {&frmFrame::mnuFind, "&Поиск", "Ctrl+F", true},
        {&frmFrame::mnuSyms, "С&имволы", "Ctrl+Y", false},
        {&frmFrame::mnuRen, "&Надписи", "Ctrl+Q", false},
        {&frmFrame::mnuMisc, "Р&азное", "Ctrl+H", true},
        {&frmFrame::mnuSTEP, "&STEP", "", true},
        {&frmFrame::mnuDWG, "&DWG", "", true},
        {&frmFrame::mnuDXF, "D&XF", "", true},
        {&frmFrame::mnuJPG, "&JPG", "", true},
        {&frmFrame::mnuPDF, "&PDF", "", true},
    };
    for (const auto& i : items) {
        const QAction* item = frame->*i.item;
        SCOPED_TRACE(i.caption);
        // Captions hold Cyrillic text and need UTF-8 decoding, while the shortcuts are plain
        // ASCII. An empty shortcut string gives an empty key sequence, which equals that of an
        // action without a shortcut.
        EXPECT_EQ(item->text(), QString::fromUtf8(i.caption));
        EXPECT_EQ(item->shortcut(), QKeySequence(QString::fromLatin1(i.shortcut)));
        EXPECT_EQ(item->isVisible(), i.bVisible);
    }
}

// Two attempts with the same menu item: a factory returning null must leave the frame window
// registered and visible, then a working one must replace it. The end form is loaded first so that
// the spy is already listening when the frame window unloads.
TEST_F(FrameCommandsTest, ScaleSwitchUnloadsThisWindowWithoutEndingTheProgram)
{
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A3h1", 0.42, 0.297}});
    auto* end = qobject_cast<frmEnd*>(Forms::Load(QStringLiteral("frmEnd")));
    ASSERT_TRUE(end);
    QSignalSpy ended(end, &frmEnd::ProgramEnd);
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    // First a scale window that cannot be had.
    Forms::Register(QStringLiteral("frmScaleSW"), [] { return nullptr; });
    frame->mnuScale->trigger();
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Форма не найдена"));
    EXPECT_EQ(Forms::Find(QStringLiteral("frmFrame")), frame);
    EXPECT_TRUE(frame->isVisible());

    // Registering the name again replaces the null factory. A plain widget will do, as the test
    // looks the form up by its registered name and checks its visibility.
    Forms::Register(QStringLiteral("frmScaleSW"), [] { return new QWidget; });
    frame->mnuScale->trigger();
    QWidget* scale = Forms::Find(QStringLiteral("frmScaleSW"));
    ASSERT_TRUE(scale);
    EXPECT_TRUE(scale->isVisible());
    // The registry has let go of the frame window, so the frame pointer must not be used after the
    // switch.
    EXPECT_EQ(Forms::Find(QStringLiteral("frmFrame")), nullptr);
    EXPECT_EQ(ended.count(), 0);
}

// The stored setting makes the window open on top. While the modal settings window is up the frame
// window has to step down, and afterwards return to the top and show the standard file of the
// folder chosen meanwhile.
TEST_F(FrameCommandsTest, SettingsOpenOwnedAndModalTheStandardTipFollows)
{
    Settings::SaveWindowTopMost(QStringLiteral("frmFrame"), true);
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A3h1", 0.42, 0.297}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    // First a settings window that cannot be had.
    Forms::Register(QStringLiteral("frmOptions"), [] { return nullptr; });
    frame->mnuSettOpt->trigger();
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Форма не найдена"));

    const QString standard = PathOf(QStringLiteral("Стандарт"));
    ASSERT_TRUE(QDir().mkpath(standard));
    // The content is a mere placeholder, because this test checks the file's path in the tool tip
    // and does not load the standard.
    ASSERT_TRUE(WriteFileBytes(standard + QStringLiteral("/Стандарт ЕСКД.SLDSTD"), "{}"));
    Forms::Register(QStringLiteral("frmOptions"), [] { return new QDialog; });
    QWidget* owner = nullptr;
    // Both start at the value the checks reject, so the test fails if the timer never meets a
    // modal window.
    bool bModal = false, bOnTopMeanwhile = true;
    QTimer modal;
    modal.setInterval(5);
    QObject::connect(&modal, &QTimer::timeout, [&] {
        if (QWidget* options = QApplication::activeModalWidget()) {
            // Stopped before closing, so that no further tick runs the handler again during the
            // close.
            modal.stop();
            owner = options->parentWidget();
            bModal = options->isModal();
            bOnTopMeanwhile = OnTop(frame);
            // The settings window's own work: another standard folder.
            cfgDrafStdFolder = standard;
            options->close();
        }
    });
    modal.start();
    frame->mnuSettOpt->trigger();
    // If no modal window appeared the timer is still running, and a later tick could close some
    // other window.
    modal.stop();
    EXPECT_EQ(owner, frame);
    EXPECT_TRUE(bModal);
    EXPECT_FALSE(bOnTopMeanwhile);
    EXPECT_TRUE(OnTop(frame));
    EXPECT_EQ(frame->cmdLoadDrafStd->toolTip(),
              QDir::toNativeSeparators(standard + QStringLiteral("/Стандарт ЕСКД.SLDSTD")));
}

// The sheet is A3 and the list is set to A1, so a re-read of the sheet during the switch would
// show up as A3.
TEST_F(FrameCommandsTest, TheOnTopSwitchIsStoredAndKeepsTheChoice)
{
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A3h1", 0.42, 0.297}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    frame->cboSize->setCurrentIndex(frame->cboSize->findText(QStringLiteral("A1")));
    frame->mnuViewWtop->trigger();
    EXPECT_TRUE(OnTop(frame));
    EXPECT_EQ(frame->mnuView->title(), QStringLiteral("&ВИД"));
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("frmFrame")), QStringLiteral("LoadTopMost"));
    EXPECT_EQ(frame->sFormatSize, QStringLiteral("A1"));
    frame->mnuViewWtop->trigger();
    EXPECT_FALSE(OnTop(frame));
    // The default "none" would come back if the entry were missing; an empty result therefore
    // means that switching off stores an empty value.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("frmFrame"), QStringLiteral("none")), QString());
    EXPECT_EQ(frame->sFormatSize, QStringLiteral("A1"));
}

TEST_F(FrameCommandsTest, RefreshClearsTheRecordAndReadsTheSheetAgain)
{
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A3h1", 0.42, 0.297}}, 2);
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    record.set_aOboz(QStringLiteral("АБВГ.000000.001"));
    frame->cboSize->setCurrentIndex(frame->cboSize->findText(QStringLiteral("A1")));
    // Added behind the window's back: the two layers written with the drawing and this one give
    // the 3 expected on the button after the refresh.
    ActiveDrawing()->Layers().AddLayer(QStringLiteral("Слой3"));
    frame->mnuViewRefresh->trigger();
    EXPECT_EQ(record.aOboz(), QString());
    EXPECT_EQ(frame->sFormatSize, QStringLiteral("A3"));
    EXPECT_EQ(frame->cmdLayersDelete->text(), QStringLiteral("&Удалить все слои (3)"));
}

TEST_F(FrameCommandsTest, LayersStandardAndTheSaveOptionStoredWhileShown)
{
    cfgSaveFileFR = true;
    const QString standard = PathOf(QStringLiteral("Стандарт"));
    ASSERT_TRUE(QDir().mkpath(standard));
    // A real standard file is needed here, since the button loads it into the drawing.
    ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/cad/Стандарт/Стандарт ЕСКД.SLDSTD")),
                            standard + QStringLiteral("/Стандарт ЕСКД.SLDSTD")));
    cfgDrafStdFolder = standard;
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A3h1", 0.42, 0.297}}, 3);
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    // The set-up ticked the box and stored nothing.
    EXPECT_TRUE(frame->chkSaveFile->isChecked());
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("SaveFileFR"), QStringLiteral("none")), QStringLiteral("none"));

    QTest::mouseClick(frame->cmdLayersDelete, Qt::LeftButton);
    EXPECT_EQ(ActiveDrawing()->Layers().GetCount(), 0);
    EXPECT_FALSE(frame->cmdLayersDelete->isEnabled());
    EXPECT_EQ(frame->cmdLayersDelete->text(), QStringLiteral("&Удалить все слои (0)"));
    EXPECT_TRUE(sink.messages.isEmpty());
    QTest::mouseClick(frame->cmdLoadDrafStd, Qt::LeftButton);
    EXPECT_EQ(ActiveDrawing()->DraftingStandard(), QStringLiteral("Стандарт ЕСКД"));

    // The box starts ticked, so the first click clears it and stores "0", and the second ticks it
    // and stores "1". The global must follow each time.
    for (const char* stored : {"0", "1"}) {
        QTest::mouseClick(frame->chkSaveFile, Qt::LeftButton);
        EXPECT_EQ(Settings::GetSetting(QStringLiteral("SaveFileFR")), QString::fromLatin1(stored));
        EXPECT_EQ(cfgSaveFileFR, *stored == '1');
    }
}

// Unlike the settings window, the about box leaves the frame window on top while it is open.
// Closing it activates the frame window again, which drops the unsaved A1 choice in favour of the
// sheet's A3.
TEST_F(FrameCommandsTest, AboutLeavesTheTopAloneAndTheSheetIsReadAfterIt)
{
    Settings::SaveWindowTopMost(QStringLiteral("frmFrame"), true);
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A3h1", 0.42, 0.297}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    frame->cboSize->setCurrentIndex(frame->cboSize->findText(QStringLiteral("A1")));
    QString sAbout;
    bool bOnTopMeanwhile = false;
    QTimer modal;
    modal.setInterval(5);
    QObject::connect(&modal, &QTimer::timeout, [&] {
        if (QWidget* about = QApplication::activeModalWidget()) {
            modal.stop();
            sAbout = about->objectName();
            bOnTopMeanwhile = OnTop(frame);
            about->close();
        }
    });
    modal.start();
    frame->mnuHelpAbout->trigger();
    modal.stop();
    EXPECT_EQ(sAbout, QStringLiteral("frmAbout"));
    EXPECT_TRUE(bOnTopMeanwhile);
    EXPECT_TRUE(OnTop(frame));
    // Active again: the sheet's format is read back.
    EXPECT_EQ(frame->sFormatSize, QStringLiteral("A3"));

    // The fixture's program folder holds no manual, so the message must name the full path that
    // was looked for.
    frame->mnuHelpManual->trigger();
    EXPECT_EQ(sink.LastPrompt(),
              QStringLiteral("Не найден файл ")
                  + Commun::PathJoin(sAppPath, Commun::ProgramTitleMajorMinor() + QStringLiteral(".docx")));
}

// The second sheet is the active one, so its title block 2 is kept: moving the size up from A4 to
// A3 and pressing Return inserts ESKD_A3v2. The window must be active first, or setFocus would not
// give the list the keyboard focus.
TEST_F(FrameCommandsTest, EnterInsertsUnlessAnotherButtonHasTheFocus)
{
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A4v1", 0.21, 0.297}, {"ESKD_A4v2", 0.21, 0.297}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
    frame->cboSize->setFocus();
    QTest::keyClick(frame->cboSize, Qt::Key_Up);
    ASSERT_EQ(frame->sFormatSize, QStringLiteral("A3"));
    frame->cboSize->setFocus();
    QTest::keyClick(frame->cboSize, Qt::Key_Return);
    EXPECT_EQ(ActiveDrawing()->GetCurrentSheet()->GetSheetFormatName().toUpper(), QStringLiteral("ESKD_A3V2"));

    // Queued before the key press, because the question is asked while the key is being handled;
    // "No" leaves the sheet in place. The prompt proves that Enter reached the focused delete
    // button instead of inserting.
    sink.answers = {vbNo};
    frame->cmdDel->setFocus();
    QTest::keyClick(frame->cmdDel, Qt::Key_Enter);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Вы действительно хотите удалить выбранный лист?\r\n\r\n"
                                                "Лист «Лист2» чертежа «D.SLDDRW»"));
}
