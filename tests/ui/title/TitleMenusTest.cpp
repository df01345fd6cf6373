/*
 * Drives the title-block window through its menus and toolbar: outside programs, the about and
 * settings windows, switches to other windows, and exports. The fixture lays out a program folder,
 * points the global record at its own and loads the window by name. Commands that open a modal
 * window block inside trigger(), so a polling timer has to be armed beforehand to look at that
 * window and close it. Results are read from the captured messages, the log, the form registry and
 * the files the commands leave behind.
 */
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

#include "LoadedForms.h"
#include "WindowTestFixture.h"
#include "app/Commun.h"
#include "app/Globals.h"
#include "app/PathHelpers.h"
#include "app/SettingsStore.h"
#include "app/widgets/FormRegistry.h"
#include "attributes/clsAttDoc.h"
#include "cad/TitleDocsFixture.h"
#include "ui/FormCatalog.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/launcher/frmAbout.h"
#include "ui/launcher/frmSelect.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/Toolbar.h"

namespace {

// Runs f on the modal window once it is up; the timer is the fixture's.
void WhenModal(QTimer& timer, std::function<void(QWidget*)> f)
{
    // The caller is about to block in a modal event loop, so the window is looked for by a timer
    // that this loop keeps running.
    timer.setInterval(5);
    // The timer is used again from pass to pass. A handler left from an earlier call would run on
    // captured locals that are gone.
    QObject::disconnect(&timer, nullptr, nullptr, nullptr);
    QObject::connect(&timer, &QTimer::timeout, [&timer, f] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            // Stopped before f runs, since f may process events and would otherwise be entered a
            // second time.
            timer.stop();
            f(modal);
        }
    });
    timer.start();
}

} // namespace

// The demo documents in a running CAD stand-in, the program folder with
// its settings store and log, and the windows of the catalogue.
class TitleMenusTest : public WindowTest<TitleDocsTest> {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        if (HasFatalFailure())
            return;
        CopyDemoDocuments();
        sAppPath = PathOf(QStringLiteral("program"));
        ASSERT_TRUE(QDir().mkpath(sAppPath));
        // The global points into the fixture, so what the window reads and enters lands in the
        // record the test holds.
        oAttDoc = &record;
    }
    void TearDown() override
    {
        // Stopped before the base takes the windows down, so that no late tick calls a handler
        // whose captures have ended with the test body.
        modal.stop();
        WindowTest::TearDown();
    }

    frmTitle1* Shown()
    {
        auto* title = qobject_cast<frmTitle1*>(Forms::Load(QStringLiteral("frmTitle1")));
        title->show();
        // The activation's own reading runs here, before the test acts.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        return title;
    }
    QStringList Prompts() const
    {
        // The prompts in the order they came; an empty list stands for silence.
        QStringList prompts;
        for (const auto& m : sink.messages)
            prompts.append(m.prompt);
        return prompts;
    }
    QString LogText() const { return QString::fromUtf8(ReadFileBytes(sAppPath + QStringLiteral("/tovrin.log"))); }

    // A drawing of one A4 sheet in the format of that template.
    QString FormatDrawing(const QString& name, const QString& sTemplate)
    {
        // Sizes are in metres, 0.21 by 0.297.
        const QJsonObject sheet{{"name", "Лист1"}, {"width", 0.21}, {"height", 0.297}, {"template", sTemplate}};
        return Write(name, QJsonObject{{"sheets", QJsonArray{sheet}}});
    }
    // A program in the program folder that notes the count of its
    // arguments in "<program>.started" at every start, then stays a while.
    void PutProgram(const QString& name, bool bExecutable)
    {
        const QString path = Commun::PathJoin(sAppPath, name);
        // The shell expands $0 to the script's own path, which puts the mark beside the program,
        // and >> adds a line at a start: one start without arguments leaves "0\n", a second one
        // would make it "0\n0\n".
        ASSERT_TRUE(WriteFileBytes(path, "#!/bin/sh\necho $# >> \"$0.started\"\nsleep 3\n"));
        // Without the execute bit the file exists but cannot be started, which is a case of its
        // own beside a missing file.
        QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
        if (bExecutable)
            permissions |= QFile::ExeOwner;
        ASSERT_TRUE(QFile::setPermissions(path, permissions));
    }
    QString Starts(const QString& name) const
    {
        // An empty text is taken to mean that the program has not started yet.
        return QString::fromUtf8(ReadFileBytes(Commun::PathJoin(sAppPath, name) + QStringLiteral(".started")));
    }

    clsAttDoc record;
    // A member and not a local, because the handler made by WhenModal keeps a reference to it
    // after that function has returned.
    QTimer modal;
};

TEST_F(TitleMenusTest, ProgramsStartOnlyWhereTheyMayAndOtherwiseSaySo)
{
    const QString sRegistrar = QStringLiteral("Registrar.exe");
    const QString sEco = QStringLiteral("eco.exe");
    // Whether the menu items show is settled while the window is set up, so both programs have to
    // be in place before Shown().
    PutProgram(sRegistrar, true);
    PutProgram(sEco, true);
    // The two templates differ in the case of their prefix alone; the upper-case one counts as the
    // program's own format.
    FormatDrawing(QStringLiteral("upper.SLDDRW"), QStringLiteral("ESKD_A4v1.SLDDRT"));
    FormatDrawing(QStringLiteral("lower.SLDDRW"), QStringLiteral("eskd_a4v1.SLDDRT"));
    frmTitle1* title = Shown();

    enum Program { Present, NotExecutable, Missing };
    const QString sNoRegistrar = QStringLiteral("Регистратор обозначений не доступен");
    const QString sNoEco = QStringLiteral("Генератор извещений не доступен");
    const struct {
        // Pointers to members let the table name menu items without a window; title->*c.item picks
        // the action later.
        QAction* frmTitle1::*item;
        QString program;
        QString document;
        Program state;
        QString message;
    } cases[] = {
        // The registrar serves drawings in the program's own formats only.
        {&frmTitle1::mnuRegistrar, sRegistrar, kPart, Present, {}},
        {&frmTitle1::mnuRegistrar, sRegistrar, QStringLiteral("lower.SLDDRW"), Present, {}},
        {&frmTitle1::mnuRegistrar, sRegistrar, QStringLiteral("upper.SLDDRW"), Missing, sNoRegistrar},
        {&frmTitle1::mnuRegistrar, sRegistrar, QStringLiteral("upper.SLDDRW"), NotExecutable, sNoRegistrar},
        {&frmTitle1::mnuRegistrar, sRegistrar, QStringLiteral("upper.SLDDRW"), Present, {}},
        {&frmTitle1::mnuEco, sEco, kPart, Missing, sNoEco},
        {&frmTitle1::mnuEco, sEco, kPart, NotExecutable, sNoEco},
        {&frmTitle1::mnuEco, sEco, kPart, Present, {}},
    };
    // The first two rows expect silence although the program is present, because the document does
    // not qualify. The single registrar start counted at the end therefore belongs to the fifth
    // row.
    for (const auto& c : cases) {
        SCOPED_TRACE((c.program + u' ' + c.document + u' ' + QString::number(c.state)).toStdString());
        Open(c.document);
        // The program goes but its .started mark stays, so the starts add up over the rows.
        QFile::remove(Commun::PathJoin(sAppPath, c.program));
        if (c.state != Missing)
            PutProgram(c.program, c.state == Present);
        sink.messages.clear();
        QElapsedTimer timer;
        timer.start();
        (title->*c.item)->trigger();
        // The command does not wait for the program, which stays 3 s.
        EXPECT_LT(timer.elapsed(), 2000);
        EXPECT_EQ(Prompts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        // Shown by the set-up: the item stays when the file has gone.
        EXPECT_TRUE((title->*c.item)->isVisible());
    }
    // Each program started once, without arguments.
    for (const QString& program : {sRegistrar, sEco}) {
        // The program runs on its own and may write its mark after the command has returned, hence
        // the wait of up to 5 s.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !Starts(program).isEmpty(); }, 5000)) << program.toStdString();
        // A further pause gives an unwanted second start time to add its line.
        QTest::qWait(200);
        EXPECT_EQ(Starts(program), "0\n") << program.toStdString();
    }
}

TEST_F(TitleMenusTest, AboutLiftsOnTopMeanwhileAndItsOkButtonSparesTheNextReading)
{
    Open(kDrawing);
    // Stored before the window is loaded, which takes its on-top state from this setting.
    ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("frmTitle1"), QStringLiteral("LoadTopMost")));
    for (const bool bByOk : {true, false}) {
        SCOPED_TRACE(bByOk ? "OK" : "close box");
        frmTitle1* title = Shown();
        ASSERT_EQ(title->txtOboz->text(), "АБВГ.741124.002");
        ASSERT_TRUE(OnTop(title));
        // A number the drawing does not have serves as a probe: it survives if no reading follows
        // and gives way to the drawing's number if one does.
        title->txtOboz->setText(QStringLiteral("АБВГ.000000.000"));

        // Starts as true, the opposite of what is expected, so the test also fails when the
        // handler does not run.
        bool bOnTopMeanwhile = true;
        QString sViewMeanwhile;
        WhenModal(modal, [&](QWidget* w) {
            auto* about = qobject_cast<frmAbout*>(w);
            ASSERT_NE(about, nullptr);
            EXPECT_EQ(about->parentWidget(), title);
            bOnTopMeanwhile = OnTop(title);
            sViewMeanwhile = title->mnuView->title();
            if (bByOk)
                about->cmdOK->click();
            else
                about->close();
        });
        // Returns once the about window has closed, so the locals captured by reference above are
        // still alive in the handler.
        title->mnuHelpAbout->trigger();
        EXPECT_FALSE(bOnTopMeanwhile);
        EXPECT_EQ(sViewMeanwhile, "&Вид");
        EXPECT_TRUE(OnTop(title));
        // The menu title mirrors the state: capitals while the window is on top, ordinary case
        // while it is lowered.
        EXPECT_EQ(title->mnuView->title(), "&ВИД");
        // Lowering the window for a while must not change the stored choice.
        EXPECT_EQ(Settings::GetSetting(QStringLiteral("frmTitle1")), "LoadTopMost");
        // After OK the return to the window skips its reading and the typed number stays; after
        // the close box the drawing is read again.
        EXPECT_EQ(title->txtOboz->text(), bByOk ? "АБВГ.000000.000" : "АБВГ.741124.002");
        // Left up, this flag would make the next activation skip its reading.
        EXPECT_FALSE(bChildWindowClosed);
        title->close();
    }
}

TEST_F(TitleMenusTest, SettingsWindowIsOwnedAndModalAndTheManualIsLookedFor)
{
    ASSERT_TRUE(Settings::SaveSetting(QStringLiteral("frmTitle1"), QStringLiteral("LoadTopMost")));
    frmTitle1* title = Shown();
    // A bare dialog is enough, as the test is about how the caller opens it and what follows its
    // closing.
    Forms::Register(QStringLiteral("frmOptions"), [] { return new QDialog; });
    Open(kDrawing);
    // The drawing became active after the window was shown, so a reading on return would replace
    // this number with the drawing's own.
    title->txtOboz->setText(QStringLiteral("АБВГ.000000.000"));
    QWidget* owner = nullptr;
    bool bOnTopMeanwhile = true;
    WhenModal(modal, [&](QWidget* options) {
        owner = options->parentWidget();
        bOnTopMeanwhile = OnTop(title);
        // As the settings window closes.
        bChildWindowClosed = true;
        options->close();
    });
    title->mnuSettOpt->trigger();
    EXPECT_EQ(owner, title);
    EXPECT_FALSE(bOnTopMeanwhile);
    EXPECT_TRUE(OnTop(title));
    EXPECT_EQ(title->txtOboz->text(), "АБВГ.000000.000");
    // The activation on return has used the flag up in place of a reading.
    EXPECT_FALSE(bChildWindowClosed);
    EXPECT_EQ(title->mnuSettOpt->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));

    sink.messages.clear();
    EXPECT_EQ(title->mnuHelpManual->shortcut(), QKeySequence(Qt::Key_F1));
    title->mnuHelpManual->trigger();
    // The manual is looked for in the program folder under the program's title and version; it was
    // not put there, so the prompt has to name the full path.
    const QString sManual = Commun::PathJoin(sAppPath, Commun::ProgramTitleMajorMinor() + QStringLiteral(".docx"));
    EXPECT_EQ(Prompts(), QStringList{QStringLiteral("Не найден файл ") + sManual});
}

TEST_F(TitleMenusTest, OpeningTheSettingsMenuFinishesTheFieldEditFirst)
{
    frmTitle1* title = Shown();
    title->activateWindow();
    // Keyboard focus works in the active window, so the test cannot go on without it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(title));
    // A date field: its focus opens no value list over it.
    title->txtIzmd->setFocus();
    QTest::keyClicks(title->txtIzmd, "01.02.24");
    // Attached after the typing, so it counts only what the opening of the menu causes.
    QSignalSpy finished(title->txtIzmd, &QLineEdit::editingFinished);
    // Unlike exec(), popup() returns at once, which lets the checks run while the menu is open.
    title->mnuSett->popup(title->mapToGlobal(QPoint(0, 0)));
    EXPECT_EQ(finished.count(), 1);
    // Moving the focus to the button is what ends the edit, so the field's value is taken over
    // before a settings command can run.
    EXPECT_EQ(title->focusWidget(), title->cmdExit);
    title->mnuSett->close();
}

TEST_F(TitleMenusTest, SwitchesBringUpTheirWindowAndUnloadThisOneOnce)
{
    const struct {
        QAction* frmTitle1::*item;
        QString target;
    } cases[] = {
        {&frmTitle1::mnuProj, QStringLiteral("frmProjSW")},   {&frmTitle1::mnuFrame, QStringLiteral("frmFrame")},
        {&frmTitle1::mnuSpec, QStringLiteral("frmLoad")},     {&frmTitle1::mnuTT, QStringLiteral("frmTT")},
        {&frmTitle1::mnuScale, QStringLiteral("frmScaleSW")}, {&frmTitle1::mnuFind, QStringLiteral("frmFindSW")},
        {&frmTitle1::mnuMisc, QStringLiteral("frmMiscSW")},
    };
    // At first no target can be had, the catalogue's windows neither.
    for (const QString& sForm :
         {QStringLiteral("frmLoad"), QStringLiteral("frmFrame"), QStringLiteral("frmTT"), QStringLiteral("frmScaleSW"),
          QStringLiteral("frmFindSW"), QStringLiteral("frmProjSW"), QStringLiteral("frmMiscSW")})
        Forms::Register(sForm, [] { return nullptr; });
    // First round: a target that cannot be made gives a message, and this window must stay
    // registered and visible, or the user would be left with no window.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        frmTitle1* title = Shown();
        sink.messages.clear();
        (title->*c.item)->trigger();
        EXPECT_EQ(Prompts(), QStringList{"Форма не найдена"});
        EXPECT_EQ(Forms::Find(QStringLiteral("frmTitle1")), title);
        EXPECT_TRUE(title->isVisible());
    }
    // Unloading writes this word to the log, so its absence shows that the failed switches did not
    // unload the window in between.
    EXPECT_FALSE(LogText().contains("закрыто"));

    int nSwitches = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        // Replaces the failing factory of this one target; the others keep failing until their own
        // pass.
        Forms::Register(c.target, [] { return new QWidget; });
        frmTitle1* title = Shown();
        (title->*c.item)->trigger();
        ++nSwitches;
        QWidget* target = Forms::Find(c.target);
        ASSERT_NE(target, nullptr);
        EXPECT_TRUE(target->isVisible());
        EXPECT_EQ(Forms::Find(QStringLiteral("frmTitle1")), nullptr);
        // The log grows over the passes, so its count must equal the switches made so far: three
        // after the third, and more would mean a window unloaded twice.
        EXPECT_EQ(LogText().count("закрыто " + Commun::ProgramTitleVersion()), nSwitches);
        // Deleted here so that the window of one pass is not still open in the next.
        delete target;
    }
    // "&Сп" goes to the load window, never to the specification window.
    EXPECT_EQ(Forms::Find(QStringLiteral("frmSpec")), nullptr);
}

TEST_F(TitleMenusTest, ExportsOfTheDemoDrawingFromTheWindowTheLauncherOpened)
{
    // As the demo lays it out: the part open, its drawing active; both
    // programs installed, so the menu bar is at its fullest.
    Open(kPart);
    Open(kDrawing);
    PutProgram(QStringLiteral("Registrar.exe"), true);
    PutProgram(QStringLiteral("eco.exe"), true);
    auto* launcher = qobject_cast<frmSelect*>(Forms::Load(QStringLiteral("frmSelect")));
    launcher->show();
    launcher->mnuTitle->trigger();
    // Looked up and not loaded, so that a launcher which failed to open the window is noticed.
    auto* title = qobject_cast<frmTitle1*>(Forms::Find(QStringLiteral("frmTitle1")));
    ASSERT_NE(title, nullptr);
    ASSERT_TRUE(title->isVisible());
    const StatusPanel* panel = title->sbStatus->Panel(1);

    // The PDF beside the drawing, the DXF of the part in a folder beside it.
    const QString sPdf = PathOf(QStringLiteral("АБВГ.741124.002 Основание.pdf"));
    // The file name is the drawing's number and name joined by a space.
    const QString sDxf = PathOf(QStringLiteral("DXF/АБВГ.741124.002 Основание.DXF"));
    const struct {
        QAction* frmTitle1::*item;
        QString progress;
        QString file;
        QString message;
    } cases[] = {
        {&frmTitle1::mnuPDF, QStringLiteral("Создание PDF-файла..."), sPdf, {}},
        {&frmTitle1::mnuDXF, QStringLiteral("Создание DXF-файла..."), sDxf, {}},
        {&frmTitle1::mnuDWG,
         QStringLiteral("Создание DWG-файла..."),
         {},
         QStringLiteral("Не удалось создать/обновить DWG-файл")},
    };
    // For PDF and DXF a file and no message are expected, for DWG one message and no file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress.toStdString());
        sink.messages.clear();
        // The first pause for window events comes while the work is on.
        QString sMeanwhile;
        // A zero timer fires at the first event processing inside trigger(), so it reads the panel
        // before the command clears it.
        QTimer::singleShot(0, [&] { sMeanwhile = panel->Text(); });
        (title->*c.item)->trigger();
        EXPECT_EQ(sMeanwhile, c.progress);
        EXPECT_EQ(panel->Text(), "");
        // No override cursor may be left, or the busy cursor would stay after the work, also after
        // the failed DWG.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        if (!c.file.isEmpty()) {
            EXPECT_TRUE(QFile::exists(c.file));
        }
        // Fatal, because the check below reads the last prompt and needs one to be there.
        ASSERT_EQ(sink.messages.size(), c.message.isEmpty() ? 0 : 1) << sink.LastPrompt().toStdString();
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(sink.LastPrompt().startsWith(c.message)) << sink.LastPrompt().toStdString();
        }
    }
    // Existence alone would accept an empty file; the signature shows that PDF content was
    // written.
    EXPECT_TRUE(ReadFileBytes(sPdf).startsWith("%PDF-"));
    // Of the three exports the PDF alone is handed to a viewer.
    EXPECT_EQ(Viewed(), QStringList{sPdf});

    // One row of items, none cut.
    QMenuBar* bar = title->menuBar();
    EXPECT_TRUE(title->mnuRegistrar->isVisible());
    // Equal tops mean that the bar has not wrapped into a second row, and the right edge shows
    // that the item is not cut off.
    EXPECT_EQ(bar->actionGeometry(title->mnuPDF).top(), bar->actionGeometry(title->mnuFile->menuAction()).top());
    EXPECT_LE(bar->actionGeometry(title->mnuPDF).right(), bar->width());
    // Without the variable no picture is made; with it the window and an open menu are saved to
    // the path it holds.
    if (const QString sShot = qEnvironmentVariable("TOVRIN_GRAB"); !sShot.isEmpty()) {
        const QRect item = bar->actionGeometry(title->mnuCreateMCAD->menuAction());
        title->mnuCreateMCAD->popup(bar->mapToGlobal(item.bottomLeft()));
        QMenu* menu = title->mnuCreateMCAD;
        // The menu is a window of its own with a position in screen coordinates, so it is mapped
        // into this window's before the two rectangles are united.
        const QRect menuRect(title->mapFromGlobal(menu->pos()), menu->size());
        QPixmap shot(title->rect().united(menuRect).size());
        // A new pixmap has undefined content, and the area beside the menu is not painted by
        // either picture.
        shot.fill(Qt::white);
        QPainter painter(&shot);
        painter.drawPixmap(0, 0, title->grab());
        painter.drawPixmap(menuRect.topLeft(), menu->grab());
        // The painter has to let go of the pixmap before it is saved.
        painter.end();
        shot.save(sShot);
        menu->close();
    }
}

// The toolbar's commands tell their own failures, as from the menus: the
// export its own, the about window's close box the reading that follows.
TEST_F(TitleMenusTest, TheToolbarsCommandsTellTheirOwnFailures)
{
    Open(kDrawing);
    const struct {
        // Each row pairs a toolbar button with the first line its failure message must have.
        const char* key;
        const char* procedure;
    } cases[] = {{"pdf", "CreatePDF"}, {"help", "TitleForSW:"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // The windows and their registrations are renewed, so that the second pass does not start
        // with what the first one's failure left.
        UnloadForms();
        Forms::RegisterForms();
        frmTitle1* title = Shown();
        sink.messages.clear();
        // Serves the help button, whose window would otherwise block the test. If no modal window
        // comes up, the timer is still running afterwards and is stopped below.
        WhenModal(modal, [](QWidget* w) { w->close(); });
        // Injected after the window is shown, so its first reading succeeds and the failure falls
        // to the command under test.
        cadhost::InjectFailure(QStringLiteral("Application.ActiveDoc"), cadhost::FailMode::Raise, -1,
                               QStringLiteral("Сбой"));
        title->tbSp->Button(QString::fromLatin1(c.key))->trigger();
        cadhost::ClearFailures();
        modal.stop();
        ASSERT_FALSE(sink.messages.isEmpty());
        // The message's first line, up to the line break, names the procedure that failed, and the
        // cause follows it.
        EXPECT_EQ(sink.messages[0].prompt.section(QStringLiteral("\r\n"), 0, 0), QString::fromLatin1(c.procedure));
        EXPECT_TRUE(sink.messages[0].prompt.contains(QStringLiteral("Сбой"))) << sink.messages[0].prompt.toStdString();
    }
}
