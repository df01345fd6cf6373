/*
 * Presses the window's repair commands (correcting broken references, copying Toolbox parts out)
 * and checks what they did to the files on disk and to the tree. A test loads an assembly,
 * triggers a button or menu action, then compares the references and JSON read back with the nodes
 * that are red or carry a Toolbox image. A command that asks for a folder blocks inside its
 * dialog, so the answer has to be armed before the command is triggered. Messages to the user
 * collect in the sink, and several tests end by requiring it to be empty.
 */
#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "app/MsgBox.h"
#include "ui/project/ProjectWindowFixture.h"
#include "ui/widgets/ControlColors.h"

// The demo's second project "КР-15" laid out as the demo lays it out, its
// stand loaded into the window; the repairs are pressed as a user presses
// them and the files are read back.
class ProjectRepairCommandsTest : public ProjectWindowTest {
protected:
    void SetUp() override
    {
        ProjectWindowTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so it has to be
        // tested for here before anything is built on the fixture.
        if (HasFatalFailure())
            return;
        CopyDemoProjects();
        // The global and the saved setting get the same folder, so it does not matter which of the
        // two the window reads.
        cfgProjectsFolder = PathOf(QStringLiteral("РАЗРАБОТКА"));
        Settings::SaveSetting(QStringLiteral("ProjectsFolder"), cfgProjectsFolder);
        stand = PathOf(QStringLiteral("РАЗРАБОТКА/КР-15/АБВГ.301411.001 Стойка.SLDASM"));
        unit = PathOf(QStringLiteral("РАЗРАБОТКА/КР-15/АБВГ.301411.002 Узел/АБВГ.301411.002 Узел.SLDASM"));
        bolt = PathOf(QStringLiteral("SOLIDWORKS Data/browser/GOST/bolts/Болт М10-6gx30.58.019 ГОСТ 7798-70.SLDPRT"));
        bushing = PathOf(QStringLiteral("РАЗРАБОТКА/КР-12/АБВГ.713161.004 Втулка.SLDPRT"));
        // The stand refers to this path, where no file lies. It has the same file name as the
        // bushing above and differs only by the "Архив" folder, which is what lets a search by
        // name repair it.
        archived = PathOf(QStringLiteral("РАЗРАБОТКА/КР-12/Архив/АБВГ.713161.004 Втулка.SLDPRT"));
    }

    // Asks by file name and not through the tree, so a check on references does not depend on the
    // window having reloaded.
    QStringList References(const QString& ffn) { return tovrin.GetArrayDependens(ffn); }
    // Nodes are numbered from 1 to NodeCount inclusive. Keys come back in node order, so comparing
    // with a list checks the order as well as the content.
    static QStringList Keys(const frmProjSW* proj, const std::function<bool(const TreeNode*)>& which)
    {
        QStringList keys;
        for (int i = 1; i <= proj->tvTree->NodeCount(); ++i)
            if (which(proj->tvTree->Node(i)))
                keys.append(proj->tvTree->Node(i)->Key());
        return keys;
    }
    // A broken reference is recognised by the exact colour (255, 0, 0); a node in any other shade
    // of red would not be counted.
    static QStringList RedKeys(const frmProjSW* proj)
    {
        return Keys(proj, [](const TreeNode* node) { return node->ForeColor() == QColor(255, 0, 0); });
    }
    // Counts nodes, not references: the stand names the bolt twice and the unit once, yet the
    // tests below expect two keys and not three.
    static QStringList ToolboxKeys(const frmProjSW* proj)
    {
        return Keys(proj, [](const TreeNode* node) { return node->Image().contains(QStringLiteral("toolbox")); });
    }
    // Runs f on the modal window once it is up.
    void WhenModal(std::function<void(QWidget*)> f)
    {
        // The command under test sits in the dialog's own event loop, where timers still fire. The
        // poll repeats every 5 ms until a modal widget exists.
        modal.setInterval(5);
        // One test arms this timer twice. Without dropping the earlier connection, the old answer
        // would run on the second dialog along with the new one.
        QObject::disconnect(&modal, nullptr, nullptr, nullptr);
        QObject::connect(&modal, &QTimer::timeout, [this, f] {
            if (QWidget* shown = QApplication::activeModalWidget()) {
                // Stopped before f runs, so that an f which spins the event loop is not entered
                // again by the next tick.
                modal.stop();
                f(shown);
            }
        });
        modal.start();
    }
    // The folder dialog answered with the folder.
    void ChooseFolder(const QString& sFolder)
    {
        WhenModal([this, sFolder](QWidget* shown) {
            auto* picker = qobject_cast<QFileDialog*>(shown);
            ASSERT_NE(picker, nullptr);
            // Kept in a field because the dialog is closed by the time the triggered command
            // returns and the test can look at the title.
            pickerTitle = picker->windowTitle();
            picker->setDirectory(sFolder);
            // QFileDialog declares accept() protected while QDialog has it public. The call is
            // virtual, so the file dialog's own accept still runs.
            static_cast<QDialog*>(picker)->accept();
        });
    }

    QString stand, unit, bolt, bushing, archived;
    QString pickerTitle;
    // A member, so that it goes on polling after WhenModal has returned and the command has
    // started.
    QTimer modal;
};

// Goes through the correction three times: with the search limited to the project's folder, where
// nothing may change; with the advanced search on, where the reference is repaired; and with
// nothing left to repair.
TEST_F(ProjectRepairCommandsTest, CorrectionPointsTheMissingBushingAtTheOneOfTheOtherProject)
{
    frmProjSW* proj = OpenLoaded(stand);
    ASSERT_TRUE(proj);
    EXPECT_EQ(RedKeys(proj), QStringList{archived});
    const QString sTag = QStringLiteral("Исправить& ссылки");
    EXPECT_EQ(proj->cmdRefCorrect->text(), sTag);
    EXPECT_TRUE(proj->chkAdvancedSearch->isChecked());
    EXPECT_EQ(proj->chkAdvancedSearch->toolTip(), cfgProjectsFolder);

    // The project's own folder does not hold the bushing.
    Click(proj->chkAdvancedSearch);
    // The click is stored in the settings at once, before any correction is run.
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("AdvancedSearch")), QStringLiteral("0"));
    Click(proj->cmdRefCorrect);
    EXPECT_EQ(RedKeys(proj), QStringList{archived});
    EXPECT_TRUE(References(stand).contains(archived));

    Click(proj->chkAdvancedSearch);
    EXPECT_EQ(Settings::GetSetting(QStringLiteral("AdvancedSearch")), QStringLiteral("1"));
    QString sCaptionMeanwhile;
    // A zero timer fires the next time events are processed, which is while the command is
    // working. It catches the busy caption, which is already put back when Click returns.
    QTimer::singleShot(0, proj, [&] { sCaptionMeanwhile = proj->cmdRefCorrect->text(); });
    Click(proj->cmdRefCorrect);
    EXPECT_EQ(sCaptionMeanwhile, QStringLiteral("И С П Р А В Л Е Н И Е"));
    EXPECT_TRUE(References(stand).contains(bushing));
    EXPECT_FALSE(References(stand).contains(archived));
    // The stand's file still names its parts from its folder, the bushing too.
    QStringList files;
    // Read from the raw JSON, since References gives full paths and would not show how the path is
    // written in the file.
    for (const QJsonValue& component :
         QJsonDocument::fromJson(ReadFileBytes(stand)).object().value("components").toArray())
        files << component.toObject().value("file").toString();
    // The stand lies in РАЗРАБОТКА/КР-15, so the first ".." gives РАЗРАБОТКА and the second the
    // folder that holds both it and "SOLIDWORKS Data".
    const QString sBolt =
        QStringLiteral("../../SOLIDWORKS Data/browser/GOST/bolts/Болт М10-6gx30.58.019 ГОСТ 7798-70.SLDPRT");
    // The third entry is the repaired one. The others keep their place and text, and the bolt is
    // still named twice: the correction must not reorder or merge components.
    EXPECT_EQ(files, (QStringList{QStringLiteral("АБВГ.301411.002 Узел/АБВГ.301411.002 Узел.SLDASM"),
                                  QStringLiteral("../КР-12/АБВГ.715432.003 Ось.SLDPRT"),
                                  QStringLiteral("../КР-12/АБВГ.713161.004 Втулка.SLDPRT"), sBolt, sBolt}));
    EXPECT_TRUE(RedKeys(proj).isEmpty());
    ASSERT_TRUE(proj->tvTree->Node(bushing));
    EXPECT_EQ(proj->tvTree->Node(bushing)->Parent()->Key(), stand);
    EXPECT_EQ(proj->cmdRefCorrect->text(), sTag);
    // Saves a picture only when TOVRIN_GRAB names a folder; the outcome of the test does not
    // depend on it.
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        proj->grab().save(sGrabs + QStringLiteral("/project-window-corrected.png"));

    // Nothing red: it ends at once, the tree is not loaded again.
    proj->tvTree->Node(1)->SetText(QStringLiteral("не загружено снова"));
    proj->mnuActRefCorrect->trigger();
    EXPECT_EQ(proj->tvTree->Node(1)->Text(), QStringLiteral("не загружено снова"));
    EXPECT_EQ(proj->cmdRefCorrect->text(), sTag);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// A file reached through a link is pointed at by its real path, which
// holds when the link goes: the link at the other project, named to come
// first, is not what the stand's file names.
TEST_F(ProjectRepairCommandsTest, CorrectionPointsAtTheFoundFilesRealPath)
{
    // The bushing can now be reached by two paths, and "0" sorts before "КР-12", so a walk in name
    // order meets the one through the link first.
    ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("РАЗРАБОТКА/КР-12")), PathOf(QStringLiteral("РАЗРАБОТКА/0"))));
    frmProjSW* proj = OpenLoaded(stand);
    ASSERT_TRUE(proj);
    Click(proj->cmdRefCorrect);
    // The bushing is the stand's third reference. value(2) gives an empty string if the list is
    // shorter, so the check then fails instead of stopping the program.
    EXPECT_EQ(References(stand).value(2), bushing);
    EXPECT_EQ(QJsonDocument::fromJson(ReadFileBytes(stand))
                  .object()
                  .value("components")
                  .toArray()
                  .at(2)
                  .toObject()
                  .value("file")
                  .toString(),
              QStringLiteral("../КР-12/АБВГ.713161.004 Втулка.SLDPRT"));
    EXPECT_TRUE(RedKeys(proj).isEmpty());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

// The search stays in the projects folder: a file only links out of it
// reach (another folder, the system's process folders) is not pointed at.
TEST_F(ProjectRepairCommandsTest, CorrectionFollowsNoLinkOutOfTheProjectsFolder)
{
    // The new projects folder holds nothing but the two links made below, so any bushing the
    // correction finds could only have come through one of them.
    cfgProjectsFolder = PathOf(QStringLiteral("Проекты"));
    ASSERT_TRUE(QDir().mkpath(cfgProjectsFolder));
    Settings::SaveSetting(QStringLiteral("ProjectsFolder"), cfgProjectsFolder);
    ASSERT_TRUE(QFile::link(PathOf(QStringLiteral("РАЗРАБОТКА/КР-12")), cfgProjectsFolder + QStringLiteral("/КР-12")));
    // Following this link would walk the system's live process tree, which has nothing to do with
    // projects.
    ASSERT_TRUE(QFile::link(QStringLiteral("/proc"), cfgProjectsFolder + QStringLiteral("/proc")));
    frmProjSW* proj = OpenLoaded(stand);
    ASSERT_TRUE(proj);
    // Comparing bytes also catches a file that was saved again with the same references but
    // different text.
    const QByteArray before = ReadFileBytes(stand);
    Click(proj->cmdRefCorrect);
    EXPECT_EQ(ReadFileBytes(stand), before);
    EXPECT_EQ(RedKeys(proj), QStringList{archived});
}

// A stand that cannot be written keeps its file and its broken reference,
// and the user is told which file was not saved and why.
TEST_F(ProjectRepairCommandsTest, AReadOnlyAssemblyIsLeftAsItWasAndNamed)
{
    frmProjSW* proj = OpenLoaded(stand);
    ASSERT_TRUE(proj);
    // Write permission is taken away only after loading, so the refusal is met when the correction
    // comes to save.
    ASSERT_TRUE(QFile::setPermissions(stand, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    const QByteArray before = ReadFileBytes(stand);
    Click(proj->cmdRefCorrect);
    EXPECT_EQ(ReadFileBytes(stand), before);
    EXPECT_EQ(RedKeys(proj), QStringList{archived});
    // The whole list of prompts is compared, so a second message besides this one would fail the
    // test too.
    EXPECT_EQ(sink.Prompts(), QStringList{QStringLiteral("Не сохранен, ссылки не исправлены: ") + stand
                                          + QStringLiteral(" (файл только для чтения)")});
}

// Both repairs check for open files first and stop with a warning that names the file; the stand's
// bytes are compared after each of them.
TEST_F(ProjectRepairCommandsTest, WithTheStandOpenInTheCadApplicationNothingChanges)
{
    frmProjSW* proj = OpenLoaded(stand);
    ASSERT_TRUE(proj);
    if (const QString sGrabs = qEnvironmentVariable("TOVRIN_GRAB"); !sGrabs.isEmpty())
        proj->grab().save(sGrabs + QStringLiteral("/project-window-kr15.png"));
    OutsideOpen(stand);
    const QByteArray before = ReadFileBytes(stand);
    // The shared start of both warnings. The file name without its folder follows it: the stand
    // for the correction, the unit for the Toolbox copy.
    const QString sWarning =
        QStringLiteral("Внимание! Перед исправлением ссылок\r\nвыгрузите все файлы из SOLIDWORKS\r\n\r\n");

    Click(proj->cmdRefCorrect);
    EXPECT_EQ(sink.LastPrompt(), sWarning + QStringLiteral("АБВГ.301411.001 Стойка.SLDASM"));
    EXPECT_EQ(ReadFileBytes(stand), before);
    EXPECT_EQ(RedKeys(proj), QStringList{archived});

    sink.messages.clear();
    // No answer is armed for a folder dialog here, so the command has to give its warning before
    // it would ask for a folder.
    proj->mnuActCopyToolbox->trigger();
    // The unit, whose bolt comes first, is open with the stand.
    EXPECT_EQ(sink.LastPrompt(), sWarning + QStringLiteral("АБВГ.301411.002 Узел.SLDASM"));
    EXPECT_EQ(ReadFileBytes(stand), before);
}

TEST_F(ProjectRepairCommandsTest, ToolboxCopyMakesOrdinaryPartsAndPointsBothUsersAtTheCopy)
{
    frmProjSW* proj = OpenLoaded(stand);
    ASSERT_TRUE(proj);
    EXPECT_EQ(ToolboxKeys(proj).size(), 2);
    const QString sFolder = PathOf(QStringLiteral("Копии"));
    ASSERT_TRUE(QDir().mkpath(sFolder));

    // The first run is cancelled in the dialog: no folder is made in the target and the unit still
    // names the original bolt.
    WhenModal([](QWidget* shown) { static_cast<QDialog*>(shown)->reject(); });
    proj->mnuActCopyToolbox->trigger();
    EXPECT_TRUE(QDir(sFolder).isEmpty());
    EXPECT_EQ(References(unit), QStringList{bolt});

    ChooseFolder(sFolder);
    proj->mnuActCopyToolbox->trigger();
    EXPECT_EQ(pickerTitle, QStringLiteral("Выберите папку"));
    // The path below "browser" is rebuilt in the chosen folder: SOLIDWORKS
    // Data/browser/GOST/bolts/… becomes Копии/GOST/bolts/….
    const QString copy = sFolder + QStringLiteral("/GOST/bolts/Болт М10-6gx30.58.019 ГОСТ 7798-70.SLDPRT");
    ASSERT_TRUE(QFile::exists(copy));
    const QJsonObject copied = QJsonDocument::fromJson(ReadFileBytes(copy)).object();
    // The copy's type is cleared to 0 while the original, checked next, keeps 1: the library's own
    // file must not be changed.
    EXPECT_EQ(copied.value(QStringLiteral("toolboxPartType")).toInt(), 0);
    EXPECT_EQ(QJsonDocument::fromJson(ReadFileBytes(bolt)).object().value(QStringLiteral("toolboxPartType")).toInt(),
              1);
    EXPECT_EQ(References(unit), QStringList{copy});
    EXPECT_TRUE(References(stand).contains(copy));
    // The stand names the bolt twice, so its absence here means that both entries were replaced.
    EXPECT_FALSE(References(stand).contains(bolt));
    EXPECT_TRUE(ToolboxKeys(proj).isEmpty());
    EXPECT_TRUE(proj->tvTree->Node(copy));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
}

TEST_F(ProjectRepairCommandsTest, APartWithoutAPlaceIsReportedAndTheNextIsCopied)
{
    // The washer lies directly in "SOLIDWORKS Data" and not below "browser" as the bolt does, so
    // there is no subfolder to give its copy.
    const QString loose = Part(QStringLiteral("SOLIDWORKS Data/Шайба.SLDPRT"));
    const QString top = Assembly(QStringLiteral("РАЗРАБОТКА/КР-15/Сборка.SLDASM"), {loose, bolt});
    frmProjSW* proj = OpenLoaded(top);
    ASSERT_TRUE(proj);
    // The order matters: the washer comes first, so the bolt is copied only if the command goes on
    // after a failure.
    ASSERT_EQ(ToolboxKeys(proj), (QStringList{loose, bolt}));
    const QString sFolder = PathOf(QStringLiteral("Копии"));
    ASSERT_TRUE(QDir().mkpath(sFolder));

    ChooseFolder(sFolder);
    proj->mnuActCopyToolbox->trigger();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("Не могу скопировать\r\n") + loose);
    const QString copy = sFolder + QStringLiteral("/GOST/bolts/Болт М10-6gx30.58.019 ГОСТ 7798-70.SLDPRT");
    // Only the bolt's reference moves. The washer keeps its old path and its place, and stays a
    // Toolbox node in the tree.
    EXPECT_EQ(References(top), (QStringList{loose, copy}));
    EXPECT_EQ(ToolboxKeys(proj), QStringList{loose});
}

TEST_F(ProjectRepairCommandsTest, ACopyThatCannotBeMadeOrdinaryIsReportedAndNotPointedAt)
{
    frmProjSW* proj = OpenLoaded(stand);
    ASSERT_TRUE(proj);
    const QString sFolder = PathOf(QStringLiteral("Копии"));
    ASSERT_TRUE(QDir().mkpath(sFolder));
    const QString copy = sFolder + QStringLiteral("/GOST/bolts/Болт М10-6gx30.58.019 ГОСТ 7798-70.SLDPRT");
    // Set after the stand is loaded. The file copy itself still succeeds; what fails is saving the
    // copy once its type is changed.
    cadhost::InjectFailure("ModelDoc.Save", cadhost::FailMode::Fail);

    ChooseFolder(sFolder);
    proj->mnuActCopyToolbox->trigger();
    EXPECT_TRUE(QFile::exists(copy));
    // One message, although the bolt has two nodes in the tree.
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.LastPrompt(), QStringLiteral("SetToolboxPartType:\r\n\r\n") + copy);
    // Neither user is pointed at a copy that is still a Toolbox part.
    EXPECT_EQ(References(unit), QStringList{bolt});
    EXPECT_TRUE(References(stand).contains(bolt));
    EXPECT_EQ(ToolboxKeys(proj).size(), 2);
}

TEST_F(ProjectRepairCommandsTest, HelpLabelsTellTheirLines)
{
    frmProjSW* proj = OpenLoaded(stand);
    ASSERT_TRUE(proj);
    for (QLabel* help : {proj->lblHelpRefCorrect, proj->lblHelpToolbox}) {
        EXPECT_EQ(help->text(), QStringLiteral("?"));
        EXPECT_EQ(help->cursor().shape(), Qt::WhatsThisCursor);
        // The labels are clicked in the order of the list, so message 0 belongs to the correction
        // and message 1 to the Toolbox.
        QTest::mouseClick(help, Qt::LeftButton);
    }
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[0].prompt,
              QStringLiteral("Исправить ссылки\r\n\r\nЗамена ссылок на не найденные файлы\r\nссылками на одноименные "
                             "файлы из папки проекта\r\n\r\nВнимание! Перед исправлением ссылок\r\nвыгрузите все файлы "
                             "из SOLIDWORKS"));
    // The low three bits of the style hold the button set and vbOKOnly is 0. An icon such as 64 is
    // masked out: 64 & 7 is 0.
    EXPECT_EQ(sink.messages[0].style & 7, vbOKOnly);
    EXPECT_TRUE(sink.messages[1].prompt.startsWith(QStringLiteral("Параметры - Настройки пользователя -\r\n")));
    EXPECT_TRUE(sink.messages[1].prompt.endsWith(
        QStringLiteral("из папки Toolbox.\r\n\r\nЕсли не отмечено, будут загружаться файлы по ссылке.")));
}

// A file found by the correction brings a missing file of its own: a
// second pass finds that one too.
TEST_F(ProjectRepairCommandsTest, FurtherPassesFollowWhileFoundFilesBringNewMissingOnes)
{
    // Both referred files are looked for in КР-15 but lie in КР-12/Узлы: the top assembly misses
    // "Найденная", which in turn misses "Глубокая".
    const QString deep = Part(QStringLiteral("РАЗРАБОТКА/КР-12/Узлы/Глубокая.SLDPRT"));
    const QString found = Assembly(QStringLiteral("РАЗРАБОТКА/КР-12/Узлы/Найденная.SLDASM"),
                                   {PathOf(QStringLiteral("РАЗРАБОТКА/КР-15/Глубокая.SLDPRT"))});
    const QString top = Assembly(QStringLiteral("РАЗРАБОТКА/КР-15/Сборка.SLDASM"),
                                 {PathOf(QStringLiteral("РАЗРАБОТКА/КР-15/Найденная.SLDASM"))});
    frmProjSW* proj = OpenLoaded(top);
    ASSERT_TRUE(proj);
    // Only the first gap shows at this point. The part missing below "Найденная" cannot appear
    // until the top assembly points at the found file.
    ASSERT_EQ(RedKeys(proj).size(), 1);

    // A single press has to cover both passes, and the second one writes to a file that was not in
    // the tree when the button was pressed.
    Click(proj->cmdRefCorrect);
    EXPECT_EQ(References(top), QStringList{found});
    EXPECT_EQ(References(found), QStringList{deep});
    EXPECT_TRUE(RedKeys(proj).isEmpty());
    EXPECT_TRUE(proj->tvTree->Node(deep));
}
