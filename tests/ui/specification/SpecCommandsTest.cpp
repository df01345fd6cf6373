#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>

#include "LoadedForms.h"
#include "TestSupport.h"
#include "app/Commun.h"
#include "app/FileHelpers.h"
#include "app/PathHelpers.h"
#include "app/widgets/FormRegistry.h"
#include "cad/clsTovrin.h"
#include "specification/OccuArray.h"
#include "specification/OccuTestHelpers.h"
#include "ui/launcher/frmAbout.h"
#include "ui/specification/SpecWindowFixture.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/TwipsGeometry.h"

// What a stand-in window saw when it was shown.
struct Seen {
    QString name;
    // This and the visibility are read while the other window is being shown, since the command
    // restores the on-top state before a test gets control back.
    bool bSpecOnTop = false;
    bool bSpecVisible = false;
    bool bModal = false;
    // A copy of the global sSectToShow at that moment. It keeps its last value when other windows
    // open, so it has meaning for "frmSect" only.
    QString sSect;
    // The three variants come from dynamic properties that the command sets on the window before
    // showing it; one that was not set reads as an invalid QVariant.
    QVariant proj;
    QVariant dirProj;
    QVariant owner;
};

namespace {

// Stands in for a window the commands open; a dialog or a modal window
// closes itself once shown, after the optional action.
class StandIn : public QDialog {
public:
    StandIn(QString name, QList<Seen>& seen, const QWidget* spec, std::function<void()> act = {})
        : m_name(std::move(name)), m_seen(seen), m_spec(spec), m_act(std::move(act))
    {
    }

protected:
    void showEvent(QShowEvent*) override
    {
        // The state is noted before the action runs, so nothing the action changes can show up in
        // it. A window counts as modal by its own flag, by being the active modal one or by its
        // modality.
        m_seen.append({m_name, bool(m_spec->windowFlags() & Qt::WindowStaysOnTopHint), m_spec->isVisible(),
                       isModal() || QApplication::activeModalWidget() == this || windowModality() != Qt::NonModal,
                       sSectToShow, property("PROJ"), property("dirProj"), property("FormOwner")});
        if (m_act)
            m_act();
        // The close is queued and not done here, so that showing finishes first and a modal loop,
        // once running, is ended by it. The sections window stays open, as it is modeless.
        if (m_name != QLatin1String("frmSect"))
            QTimer::singleShot(0, this, &QWidget::close);
    }

private:
    QString m_name;
    QList<Seen>& m_seen;
    const QWidget* m_spec;
    std::function<void()> m_act;
};

} // namespace

// A specification window with three details loaded, form A, on top; the
// section, title-block and settings windows stood in for.
class SpecCommands : public SpecWindowFixture {
protected:
    void SetUp() override
    {
        SpecWindowFixture::SetUp();
        Add({{"3", "АБВГ.711.001 Корпус"}, {"3", "АБВГ.711.002 Ось"}, {"3", "АБВГ.711.003 Втулка"}});
        SetUpWindow(form);
        form.FillingSpecAndOccu(true, QString(), false, true, 0);
        form.SetPROJ(QStringLiteral("КР-12"));
        form.show();
        // This switches staying on top on. Tests rely on it as the starting state and check that
        // commands return to it.
        form.mnuViewWtop_Click();
        // The factory reads options when the window is loaded, so a test may assign it at any time
        // before the command. The captured name points to a string literal and stays valid after
        // the loop.
        for (const char* name : {"frmSect", "frmTitle1", "frmOptions"})
            Forms::Register(QString::fromLatin1(name),
                            [this, name] { return new StandIn(QString::fromLatin1(name), seen, &form, options); });
        // The about window closes itself too.
        QObject::connect(&modals, &QTimer::timeout, [this] {
            if (auto* about = qobject_cast<frmAbout*>(QApplication::activeModalWidget())) {
                Seen about_;
                about_.name = QStringLiteral("frmAbout");
                about_.bSpecOnTop = OnTop();
                seen.append(about_);
                about->reject();
            }
        });
        modals.start(10);
    }
    void TearDown() override
    {
        // The timer stops and the windows go while seen and form still exist. The section name is
        // a global and would otherwise carry over into the next test.
        modals.stop();
        UnloadForms();
        sSectToShow.clear();
        SpecWindowFixture::TearDown();
    }

    QStringList Opened() const
    {
        // An entry is the window's name, followed by the section for the sections window only:
        // "frmSect Комплекты" but plain "frmTitle1".
        QStringList names;
        for (const Seen& s : seen)
            names.append(s.name
                         + (s.sSect.isEmpty() || s.name != QLatin1String("frmSect") ? QString() : u' ' + s.sSect));
        return names;
    }
    bool OnTop() const { return form.windowFlags() & Qt::WindowStaysOnTopHint; }

    frmSpec form;
    QList<Seen> seen;
    std::function<void()> options;
    QTimer modals;
};

TEST_F(SpecCommands, ToolbarKeysAndMenusRunTheirCommands)
{
    // An empty last field means that the key opens nothing. The flag chooses between the button
    // handler and the handler of a button's menu items.
    const struct {
        QString key;
        bool bMenuItem;
        QString opened;
    } cases[] = {
        {"sect", false, "frmSect Документация"},
        {"doku", true, "frmSect Документация"},
        {"komt", true, "frmSect Комплекты"},
        {"note", true, "frmSect Примечание"},
        {"title", false, "frmTitle1"},
        {"sett", false, "frmOptions"},
        {"about", false, "frmAbout"},
        // Keys are compared exactly.
        {"Sect", false, {}},
        {"TITLE", true, {}},
        {"itemslock", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        seen.clear();
        if (c.bMenuItem)
            form.tbOccu_ButtonMenuClick(c.key);
        else
            form.tbOccu_ButtonClick(c.key);
        EXPECT_EQ(Opened(), c.opened.isEmpty() ? QStringList{} : QStringList{c.opened});
        // Every window saw this one off the top; it is back on top after.
        for (const Seen& s : seen)
            EXPECT_FALSE(s.bSpecOnTop);
        EXPECT_TRUE(OnTop());
        // The sections window stays loaded after its command. It is deleted so that the next case,
        // often the same window, loads a new one and adds its own entry.
        for (QWidget* w : Forms::Loaded())
            delete w;
    }

    // The button's own click runs the Documentation section; menus and the
    // pane's buttons reach the same commands.
    seen.clear();
    const std::function<void()> clicks[] = {
        [this] { form.tbOccu->Button("sect")->trigger(); },
        [this] { form.mnuSectKomt->trigger(); },
        [this] { form.cmdNote->click(); },
        [this] { form.cmdDoku->click(); },
        [this] { form.mnuTitle->trigger(); },
    };
    for (const auto& click : clicks) {
        click();
        for (QWidget* w : Forms::Loaded())
            delete w;
    }
    EXPECT_EQ(Opened(), QStringList({"frmSect Документация", "frmSect Комплекты", "frmSect Примечание",
                                     "frmSect Документация", "frmTitle1"}));

    // The toggles: on-top off and on again, automatic sorting follows its button.
    form.tbOccu->Button("wtop")->trigger();
    EXPECT_FALSE(OnTop());
    form.tbOccu->Button("wtop")->trigger();
    EXPECT_TRUE(OnTop());
    // The starting state is read from the button and not assumed, and the setting has to be its
    // opposite after one click.
    const bool bSorting = form.tbOccu->Button("autosort")->isChecked();
    form.tbOccu->Button("autosort")->trigger();
    EXPECT_EQ(cfgAutosorting, !bSorting);

    EXPECT_FALSE(form.tbOccu->Button("itemslock")->isEnabled());
    EXPECT_FALSE(form.mnuAsseItemsLock->isEnabled());
    EXPECT_FALSE(form.cmdAddItem->isEnabled());
}

TEST_F(SpecCommands, NothingOpensBeforeALoadOrInTheDatabaseView)
{
    const std::function<void()> commands[] = {
        [this] { form.mnuTitle_Click(); },
        [this] { form.mnuSectDoku_Click(); },
        [this] { form.mnuSectKomt_Click(); },
        [this] { form.mnuSectNote_Click(); },
        [this] { form.tbOccu_ButtonClick(QStringLiteral("sect")); },
    };
    // The pass with the emptied list comes first. The database view of the second pass stays on
    // for the settings check after the loop.
    for (const bool bDatabaseView : {false, true}) {
        SCOPED_TRACE(bDatabaseView);
        if (bDatabaseView)
            form.mnuViewEditData_Click();
        else
            form.lvOccu->ClearItems();
        // The stored value serves as a marker: a command that got far enough to save this setting
        // would replace it.
        Settings::SaveSetting(QStringLiteral("frmSpec"), QStringLiteral("unwritten"));
        for (const auto& command : commands)
            command();
        EXPECT_TRUE(seen.isEmpty());
        EXPECT_EQ(Settings::GetSetting(QStringLiteral("frmSpec")), "unwritten");
        EXPECT_TRUE(OnTop());
    }

    // The settings still open in the database view, the layout left alone.
    arrOccu = {arrOccu[0]};
    options = [] { cfgVariantSpec = QStringLiteral("1"); };
    const QString sLabel = form.lblVarSp->text();
    form.mnuSettOpt_Click();
    // In the component view variant "1" changes the label to "Вариант Б" and shows grid B. Here
    // the settings window opens all the same, but neither of these may happen.
    EXPECT_EQ(Opened(), QStringList{"frmOptions"});
    EXPECT_EQ(form.lblVarSp->text(), sLabel);
    EXPECT_TRUE(form.fgSpec[1]->isHidden());
    EXPECT_TRUE(OnTop());
}

TEST_F(SpecCommands, SectionsOpenModelessAndTheTitleBlockModallyWithTheProject)
{
    form.SetProjDir(QStringLiteral("/проекты/КР-12"));
    form.mnuSectKomt_Click();
    QWidget* sect = Forms::Find(QStringLiteral("frmSect"));
    ASSERT_NE(sect, nullptr);
    EXPECT_TRUE(sect->isVisible());
    EXPECT_FALSE(seen.last().bModal);
    EXPECT_FALSE(seen.last().bSpecOnTop);
    EXPECT_EQ(sSectToShow, "Комплекты");
    // The window is back on top although the sections window is still open, because the command
    // does not wait for it.
    EXPECT_TRUE(OnTop());

    form.mnuTitle_Click();
    ASSERT_EQ(seen.size(), 2);
    const Seen& title = seen.last();
    EXPECT_EQ(title.proj.toString(), "КР-12");
    EXPECT_EQ(title.dirProj.toString(), "/проекты/КР-12");
    EXPECT_TRUE(title.bModal);
    EXPECT_TRUE(title.bSpecVisible);
    // The command returned only after the modal window had closed, and by then it must also be
    // gone from the registry. No wait cursor may be left behind either.
    EXPECT_EQ(Forms::Find(QStringLiteral("frmTitle1")), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(OnTop());
}

TEST_F(SpecCommands, SettingsBringTheWindowInLineAndRefillOnlyOnAChange)
{
    // Variant "0" shows grid A, "1" grid B and "2" neither. A refill needs both components and a
    // change: case one changes the variant without components, case three changes nothing, and
    // case four changes only the recognition switch.
    const struct {
        const char* variant;
        bool bObozChange;
        bool bComponents;
        const char* label;
        bool bGridA;
        bool bGridB;
        bool bRefill;
    } cases[] = {
        {"1", false, false, "Вариант Б", false, true, false},
        {"2", false, true, "Вариант А", false, false, true},
        {"0", false, true, "Вариант А", true, false, false},
        {"0", true, true, "Вариант А", true, false, true},
    };
    // Kept aside because a case without components cuts arrOccu down to element 0, and the next
    // one needs the details back.
    const OccuArray loaded = arrOccu;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant);
        cfgVariantSpec = QStringLiteral("0");
        form.lblVarSp->setText(QStringLiteral("Вариант А"));
        arrOccu = c.bComponents ? loaded : OccuArray{loaded[0]};
        const bool bOboz = cfgObozRecognition;
        // The captures by reference are good for this pass only. The action runs inside
        // mnuSettOpt_Click and is replaced at the start of the next pass.
        options = [&] {
            cfgVariantSpec = QString::fromLatin1(c.variant);
            if (c.bObozChange)
                cfgObozRecognition = !bOboz;
        };
        // The last row chosen: a refill chooses the first row's name.
        form.lvOccu->SetSelectedItem(form.lvOccu->Item(form.lvOccu->ItemCount()));
        seen.clear();
        form.mnuSettOpt_Click();

        ASSERT_EQ(Opened(), QStringList{"frmOptions"});
        EXPECT_EQ(seen[0].owner.value<QObject*>(), &form);
        EXPECT_FALSE(seen[0].bSpecOnTop);
        EXPECT_EQ(form.lblVarSp->text(), c.label);
        // For variant "2" the tooltip is not compared; only the label is.
        if (QLatin1String(c.variant) != QLatin1String("2")) {
            EXPECT_EQ(form.lblVarSp->toolTip(), c.label);
        }
        EXPECT_EQ(!form.fgSpec[0]->isHidden(), c.bGridA);
        EXPECT_EQ(!form.fgSpec[1]->isHidden(), c.bGridB);
        // Row 3 of the three details was chosen before the command, so finding row 1 selected
        // means a refill, and finding it not selected means there was none.
        EXPECT_EQ(form.lvOccu->SelectedItem() == form.lvOccu->Item(1), c.bRefill);
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
        EXPECT_TRUE(OnTop());
        // The fourth case flips this global; it is put back so that the flip does not outlast the
        // pass.
        cfgObozRecognition = bOboz;
    }
}

TEST_F(SpecCommands, SettingsLayGridAOutAtTheFrameEdgeAndReportARefillFailureOnce)
{
    // Room right of grid A: the splitter goes where grid A ends 80 twips
    // before the frame's right edge.
    Twips::SetWidth(form.fgSpec[0], 3000);
    // With a frame 12000 twips wide, for example, the splitter belongs at 12000 - 3000 - 80 =
    // 8920.
    const double x = Twips::Width(form.fraOccu) - 3000 - 80;
    ASSERT_GT(x, Twips::Left(form.fgSpec[0]));
    form.mnuSettOpt_Click();
    // The tolerance of 15 twips is one pixel at 96 dpi, as positions are rounded to whole pixels.
    EXPECT_NEAR(Twips::Left(form.picSplitter), x, 15);

    // A change with the list emptied under the components.
    options = [] { cfgObozRecognition = !cfgObozRecognition; };
    // Only the list widget is emptied; arrOccu still holds the three details, so the change of
    // recognition does call for a refill, and that refill finds no rows.
    form.lvOccu->ClearItems();
    form.mnuSettOpt_Click();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].prompt, "mnuSettOpt_Click: Список компонентов пуст");
    EXPECT_EQ(sink.messages[0].style, vbOKOnly);
    EXPECT_EQ(sink.messages[0].caption, Commun::ProgramTitle());
    EXPECT_TRUE(OnTop());
}

TEST_F(SpecCommands, SiblingProgramsStartFromTheProgramFolderOrSaySoAndTheSwitchesLeave)
{
    // Writes a shell script under the program's name that appends its own path and the number of
    // its arguments to a file beside it, ending in ".started". An assert that fails in here leaves
    // only this lambda, not the test.
    const auto put = [](const QString& name) {
        const QString path = Commun::PathJoin(sAppPath, name);
        ASSERT_TRUE(WriteFileBytes(path, "#!/bin/sh\necho \"$0 $#\" >> \"$0.started\"\n"));
        ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    };
    const struct {
        // A pointer to member lets the table name the menu action without a window; it is joined
        // with form where it is triggered.
        QAction* frmSpec::*item;
        QString program;
        QString missing;
    } cases[] = {
        {&frmSpec::mnuEco, "eco.exe", "Генератор извещений не доступен"},
        {&frmSpec::mnuReg, "Registrar.exe", "Регистратор не доступен"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program.toStdString());
        const QString path = Commun::PathJoin(sAppPath, c.program);
        // The program must be absent for the first trigger, which has to report it, and present
        // for the second, which has to start it without a word.
        QFile::remove(path);
        sink.messages.clear();
        (form.*c.item)->trigger();
        ASSERT_EQ(sink.messages.size(), 1);
        EXPECT_EQ(sink.messages[0].prompt, c.missing);
        EXPECT_EQ(sink.messages[0].style, vbInformation);
        EXPECT_EQ(sink.messages[0].caption, Commun::ProgramTitleVersion());

        put(c.program);
        sink.messages.clear();
        (form.*c.item)->trigger();
        EXPECT_TRUE(sink.messages.isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path + ".started"); }, 5000));
        // The shell creates the file before echo writes to it, so its existence alone does not
        // mean that the line is there yet.
        QTest::qWait(100);
        // One line ending in " 0" means that the program was started once, by its full path and
        // without arguments.
        EXPECT_EQ(QString::fromUtf8(ReadFileBytes(path + ".started")), path + " 0\n");
    }

    // "&PDF" writes its progress into panel "rec" and empties it again; with
    // no CAD document open the export itself says so.
    clsTovrin tovrin;
    oTovrin = &tovrin;
    const StatusPanel* rec = form.sbOccu->Panel(QStringLiteral("rec"));
    QString sMeanwhile;
    // The timer can fire during the command only if that lets events run while it works, which it
    // must do for the text to appear on screen. Otherwise sMeanwhile would still be empty at the
    // check.
    QTimer::singleShot(0, [&] { sMeanwhile = rec->Text(); });
    form.mnuPDF->trigger();
    EXPECT_EQ(sMeanwhile, "Создание PDF-файла...");
    EXPECT_EQ(rec->Text(), "");
    // The global points to a local object and is reset before that object goes out of scope.
    oTovrin = nullptr;

    // "&ОН" hides this window before the title-block window loads, so that
    // one opens for the active drawing; this one is gone.
    form.mnuTitle1->trigger();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last().name, "frmTitle1");
    EXPECT_FALSE(seen.last().bSpecVisible);
    EXPECT_FALSE(seen.last().bModal);
    EXPECT_FALSE(form.isVisible());
}
