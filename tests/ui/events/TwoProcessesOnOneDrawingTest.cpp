#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <unistd.h>

#include "UserTyping.h"
#include "app/SettingsLoader.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "platform/cadhost/Sheet.h"
#include "platform/cadhost/TableAnnotation.h"
#include "ui/events/CadEventSinks.h"
#include "ui/frames/frmFrame.h"
#include "ui/launcher/frmSelect.h"
#include "ui/scale/frmScaleSW.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/VbColor.h"

namespace {

const QString kSharedModel = QStringLiteral("АБВГ.301318.001 Кронштейн поворотный.SLDASM");
const QString kSharedDrawing = QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");
const QString kSharedInspector = QStringLiteral("Петрова");
const QString kSharedDesigner = QStringLiteral("Волков");
const QString kSharedPoint = QStringLiteral("Маркировать шрифтом 5");

// What a process does to the demo assembly drawing: a window's command (the
// title-block window's of the inspector or of the designer), a batch run of
// the program, or the host tool's save after a TT «Ввод» the window only
// handed over.
enum class SharedCommand { Title, TitleDesigner, FrameAdd, FrameDelete, TT, Scale, Bom, HostSave };

const char* SharedCommandName(SharedCommand command)
{
    switch (command) {
    case SharedCommand::Title: return "title-block «Ввод»";
    case SharedCommand::TitleDesigner: return "title-block «Ввод» of «Разраб.»";
    case SharedCommand::FrameAdd: return "frame «Добавить»";
    case SharedCommand::FrameDelete: return "frame «Удалить»";
    case SharedCommand::TT: return "TT «Ввод»";
    case SharedCommand::Scale: return "scale «Принять»";
    case SharedCommand::Bom: return "tovrin -bom";
    case SharedCommand::HostSave: return "TT «Ввод» handed over, then tovrin-host cad save";
    }
    return "";
}

qsizetype SharedDrawingTables(const cadhost::DrawingDoc& drawing)
{
    qsizetype n = 0;
    for (const QString& sheet : drawing.GetSheetNames())
        n += drawing.GetSheet(sheet)->SheetView()->GetTableAnnotations().size();
    return n;
}

// The drawing as it was laid out for a row.
struct SharedDrawingBefore {
    QStringList sheets;
    qsizetype tables = 0;
};

// Two processes of the program on one drawing: another process does the
// first command of a row while this one's window has read the drawing, then
// this one's window does the second. The other process is this test run
// again as a child, the program itself, or the host tool.
class TwoProcessesOnOneDrawing : public TitleLauncherDemoTest {
protected:
    void SetUp() override
    {
        TitleLauncherDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        Commun::GetSettingReg();
        // The frame window's formats come from the project's master formats
        // drawing.
        cfgFormatsFolder = PathOf(QStringLiteral("Форматы"));
        ASSERT_TRUE(QDir().mkpath(cfgFormatsFolder));
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/cad/Форматы/Форматы ЕСКД.SLDDRW")),
                                cfgFormatsFolder + QStringLiteral("/Форматы ЕСКД.SLDDRW")));
    }
    // What the user was told, but the question before a delete, which he
    // answers.
    QStringList Told() const
    {
        QStringList told = sink.Prompts();
        told.removeIf([](const QString& prompt) {
            return prompt.startsWith(QStringLiteral("Вы действительно хотите удалить выбранный лист?"));
        });
        return told;
    }
    void TearDown() override
    {
        oEventSW.SetSwApp(nullptr);
        TitleLauncherDemoTest::TearDown();
    }

    // A fresh copy of the demo for a row, its drawing active, no window
    // open, the application's events followed; the drawing's path and how
    // it was laid out.
    void FreshDemo(int nRow, QString& path, SharedDrawingBefore& before)
    {
        UnloadForms();
        Forms::RegisterForms();
        for (const cadhost::ModelDocPtr& doc : tovrin.m_swApp->GetDocuments())
            tovrin.m_swApp->CloseDoc(doc);
        const QString folder = QStringLiteral("row%1/").arg(nRow);
        CopyDemoDocuments(folder);
        Open(folder + kSharedModel);
        Open(folder + kSharedDrawing);
        path = PathOf(folder + kSharedDrawing);
        const auto drawing =
            std::dynamic_pointer_cast<cadhost::DrawingDoc>(tovrin.m_swApp->GetOpenDocumentByName(path));
        ASSERT_TRUE(drawing);
        before = {drawing->GetSheetNames(), SharedDrawingTables(*drawing)};
        ASSERT_TRUE(tovrin.m_swApp->WriteBack());
        oEventSW.SetSwApp(tovrin.m_swApp);
    }

    // The command's window opened as the user opens it, the drawing read.
    QWidget* OpenWindow(SharedCommand command)
    {
        switch (command) {
        case SharedCommand::Title:
        case SharedCommand::TitleDesigner: return TitleFromLauncher({});
        case SharedCommand::FrameAdd:
        case SharedCommand::FrameDelete: return FromLauncher(&frmSelect::mnuFrame, "frmFrame");
        case SharedCommand::TT:
        case SharedCommand::HostSave: {
            auto* tt = qobject_cast<frmTT*>(Forms::Load(QStringLiteral("frmTT")));
            tt->show();
            return QTest::qWaitForWindowExposed(tt) ? tt : nullptr;
        }
        case SharedCommand::Scale: return FromLauncher(&frmSelect::mnuScale, "frmScaleSW");
        case SharedCommand::Bom: return nullptr;
        }
        return nullptr;
    }
    static void SaveTicked(QCheckBox* box, bool bSave)
    {
        if (box->isChecked() != bSave)
            box->click();
    }
    // What the user does in the window, then the command's button.
    void RunInWindow(SharedCommand command, QWidget* w, bool bSave)
    {
        switch (command) {
        case SharedCommand::Title:
        case SharedCommand::TitleDesigner: {
            auto* title = qobject_cast<frmTitle1*>(w);
            SaveTicked(title->chkSaveFile, bSave);
            if (command == SharedCommand::Title)
                InspectorTyped(title, kSharedInspector);
            else
                TypedInto(title, title->txtDesi, kSharedDesigner);
            QTest::mouseClick(title->cmdInput, Qt::LeftButton);
            return;
        }
        case SharedCommand::FrameAdd:
        case SharedCommand::FrameDelete: {
            auto* frame = qobject_cast<frmFrame*>(w);
            SaveTicked(frame->chkSaveFile, bSave);
            sink.answers = {vbYes};
            QTest::mouseClick(command == SharedCommand::FrameAdd ? frame->cmdAdd : frame->cmdDel, Qt::LeftButton);
            return;
        }
        case SharedCommand::TT:
        case SharedCommand::HostSave: {
            auto* tt = qobject_cast<frmTT*>(w);
            SaveTicked(tt->chkSaveFile, bSave);
            tt->activateWindow();
            tt->mnuTextAddEmpty->trigger();
            ASSERT_EQ(QApplication::focusWidget(), tt->txtPoint);
            SelectAllText();
            QTest::keyClick(tt->txtPoint, Qt::Key_Backspace);
            TypeText(kSharedPoint);
            QTest::mouseClick(tt->cmdInsert, Qt::LeftButton);
            return;
        }
        case SharedCommand::Scale: {
            auto* scale = qobject_cast<frmScaleSW*>(w);
            const QList<QListWidgetItem*> rows =
                scale->lstBaseScale->findItems(QStringLiteral("    1 : 5"), Qt::MatchExactly);
            ASSERT_EQ(rows.size(), 1);
            QTest::mouseClick(scale->lstBaseScale->viewport(), Qt::LeftButton, {},
                              scale->lstBaseScale->visualItemRect(rows.first()).center());
            QTest::mouseClick(scale->cmdAplay, Qt::LeftButton);
            return;
        }
        case SharedCommand::Bom: return;
        }
    }
    // Whether the drawing holds what the command changed.
    static bool Holds(SharedCommand command, cadhost::DrawingDoc& drawing, const SharedDrawingBefore& before)
    {
        switch (command) {
        case SharedCommand::Title:
        case SharedCommand::TitleDesigner: {
            const bool bInspector = command == SharedCommand::Title;
            QString raw, value;
            drawing.GetCustomPropertyManager(QString())->Get(
                bInspector ? QStringLiteral("Н. контр.") : QStringLiteral("Разраб."), raw, value);
            return value == (bInspector ? kSharedInspector : kSharedDesigner);
        }
        case SharedCommand::FrameAdd: return drawing.GetSheetCount() == before.sheets.size() + 1;
        case SharedCommand::FrameDelete:
            return drawing.GetSheetCount() == before.sheets.size() - 1
                   && !drawing.GetSheetNames().contains(before.sheets.first());
        case SharedCommand::TT:
        case SharedCommand::HostSave:
            return QString::fromUtf8(QJsonDocument(cadhost::DocumentToJson(drawing)).toJson())
                .contains(QStringLiteral("Маркировать"));
        case SharedCommand::Scale: {
            const cadhost::Sheet* sheet = drawing.GetSheet(drawing.GetSheetNames().value(0));
            return sheet && sheet->ScaleNumerator() == 1 && sheet->ScaleDenominator() == 5;
        }
        case SharedCommand::Bom: return SharedDrawingTables(drawing) == before.tables + 1;
        }
        return false;
    }

    // The drawing as the running instance holds it, and as its file does.
    std::shared_ptr<cadhost::DrawingDoc> InInstance(const QString& path) const
    {
        for (const cadhost::InstanceState::Entry& entry : ReadInstance().documents)
            if (entry.path == path)
                return std::dynamic_pointer_cast<cadhost::DrawingDoc>(
                    entry.modified ? cadhost::DocumentAtPath(entry.document, cadhost::DocDrawing, path, nullptr)
                                   : cadhost::ReadDocumentFile(path, nullptr));
        return nullptr;
    }
    static std::shared_ptr<cadhost::DrawingDoc> InFile(const QString& path)
    {
        return std::dynamic_pointer_cast<cadhost::DrawingDoc>(cadhost::ReadDocumentFile(path, nullptr));
    }

    // The child's side: attached to the parent's instance, the window's
    // command done as the user does it; what it was told, then "done".
    void RunAsTheOtherProcess(const QString& sInstance)
    {
        qputenv("TOVRIN_CAD_INSTANCE", sInstance.toUtf8());
        ASSERT_TRUE(tovrin.IsSWOpen(false, nullptr));
        oEventSW.SetSwApp(tovrin.m_swApp);
        const auto command = static_cast<SharedCommand>(qEnvironmentVariableIntValue("TOVRIN_TEST_COMMAND"));
        QWidget* w = OpenWindow(command);
        ASSERT_TRUE(w);
        RunInWindow(command, w, qEnvironmentVariableIntValue("TOVRIN_TEST_SAVES") == 1);
        for (const QString& prompt : Told())
            std::cout << "told: " << prompt.toStdString() << std::endl;
        std::cout << "done" << std::endl;
    }

    // Runs a program to its end with the instance and a home of the
    // test's own; empty when it ended with 0, else why and its output.
    QString Run(const QString& program, const QStringList& arguments) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOVRIN_CAD_INSTANCE"), instancePath);
        env.insert(QStringLiteral("HOME"), PathOf(QStringLiteral("home")));
        env.insert(QStringLiteral("TOVRIN_MESSAGE_LOG"), PathOf(QStringLiteral("messages.log")));
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        if (!process.waitForFinished(120000))
            return QStringLiteral("not ended");
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
            return QStringLiteral("ended with %1: ").arg(process.exitCode()) + QString::fromUtf8(process.readAll());
        return {};
    }
    // The first command of the row, done by another process; empty when it
    // was done and told nothing.
    QString RunOtherProcess(SharedCommand command, bool bSave, const QString& path)
    {
        if (command == SharedCommand::Bom) {
            const QString sProblem = Run(PathOf(QStringLiteral("bin/tovrin")), {QStringLiteral("-bom")});
            return sProblem + QString::fromUtf8(ReadFileBytes(PathOf(QStringLiteral("messages.log"))));
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TOVRIN_TEST_SHARED_INSTANCE"), instancePath);
        env.insert(QStringLiteral("TOVRIN_TEST_COMMAND"), QString::number(int(command)));
        env.insert(QStringLiteral("TOVRIN_TEST_SAVES"), bSave && command != SharedCommand::HostSave ? "1" : "0");
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=%1.%2").arg(test->test_suite_name(), test->name())});
        if (!child.waitForFinished(120000))
            return QStringLiteral("not ended");
        QString told;
        bool bDone = false;
        for (const QString& line : QString::fromUtf8(child.readAll()).split(u'\n')) {
            bDone = bDone || line == QLatin1String("done");
            if (line.startsWith(QLatin1String("told: ")))
                told += line + u'\n';
        }
        if (!bDone || child.exitCode() != 0)
            return QStringLiteral("the child failed: ") + told;
        if (command == SharedCommand::HostSave && told.isEmpty())
            return Run(BinaryPath(QStringLiteral("tools/tovrin-host/tovrin-host")),
                       {QStringLiteral("cad"), QStringLiteral("save"), path});
        return told;
    }
    // The program beside the test's database, with the BOM template -bom
    // inserts from.
    void InstallProgram()
    {
        const QString bin = PathOf(QStringLiteral("bin"));
        ASSERT_TRUE(QDir().mkpath(bin + QStringLiteral("/TovrinDocumentTemplates")));
        ASSERT_TRUE(QDir().mkpath(PathOf(QStringLiteral("home"))));
        const QByteArray program = BinaryPath(QStringLiteral("tovrin")).toLocal8Bit();
        const QByteArray linked = (bin + QStringLiteral("/tovrin")).toLocal8Bit();
        if (::link(program.constData(), linked.constData()) != 0) {
            ASSERT_TRUE(QFile::copy(BinaryPath(QStringLiteral("tovrin")), bin + QStringLiteral("/tovrin")));
        }
        ASSERT_TRUE(QFile::copy(SourcePath(QStringLiteral("data/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt")),
                                bin + QStringLiteral("/TovrinDocumentTemplates/TovrinBomTable.sldbomtbt")));
        ASSERT_TRUE(QFile::copy(DbPath(), bin + QStringLiteral("/BAZA.db")));
    }
};

} // namespace

// Another process does a command on the demo assembly drawing, saving it or
// only handing it over, while this process's window has read the drawing;
// then this window does its command, saving or not. Whatever either saved
// or handed over is in the drawing the instance holds afterwards, and each
// saved change in its file; nobody is refused. A title-block window shows
// afterwards what the drawing holds but what its user typed. Before, a
// change the other process saved left the drawing's entry as it was, so
// this process kept its older copy and its command handed it over or saved
// it, undoing the saved change without a word; and the title-block window
// wrote every field it had read over what the other process changed since
// («Разраб.» back to what it read), and showed the sheet count it had read.
TEST_F(TwoProcessesOnOneDrawing, WhatEitherSavedOrHandedOverIsKept)
{
    if (const QString sShared = qEnvironmentVariable("TOVRIN_TEST_SHARED_INSTANCE"); !sShared.isEmpty())
        return RunAsTheOtherProcess(sShared);
    InstallProgram();
    if (HasFatalFailure())
        return;
    using C = SharedCommand;
    const struct {
        SharedCommand first;
        SharedCommand second;
    } pairs[] = {{C::Title, C::FrameAdd},    {C::FrameAdd, C::Title},     {C::TT, C::Scale},       {C::Title, C::TT},
                 {C::TT, C::Title},          {C::Scale, C::FrameDelete},  {C::FrameDelete, C::TT}, {C::Bom, C::Title},
                 {C::HostSave, C::FrameAdd}, {C::TitleDesigner, C::Title}};
    int nRow = 0;
    for (const auto& pair : pairs) {
        // Neither a batch run nor the host tool's save has a saving to
        // choose, nor has the scale window.
        const bool bFirstChooses = pair.first != C::Bom && pair.first != C::HostSave && pair.first != C::Scale;
        const bool bSecondChooses = pair.second != C::Scale;
        for (const bool bFirstSaves : {true, false}) {
            if (!bFirstChooses && !bFirstSaves)
                continue;
            for (const bool bSecondSaves : {true, false}) {
                if (!bSecondChooses && !bSecondSaves)
                    continue;
                const bool bFirstSaved = (bFirstChooses && bFirstSaves) || pair.first == C::HostSave;
                const bool bSecondSaved = bSecondChooses && bSecondSaves;
                SCOPED_TRACE(QStringLiteral("%1 (%2), then %3 (%4)")
                                 .arg(QString::fromUtf8(SharedCommandName(pair.first)),
                                      bFirstSaved ? QStringLiteral("saved") : QStringLiteral("handed over"),
                                      QString::fromUtf8(SharedCommandName(pair.second)),
                                      bSecondSaved ? QStringLiteral("saved") : QStringLiteral("handed over"))
                                 .toStdString());
                QString path;
                SharedDrawingBefore before;
                FreshDemo(++nRow, path, before);
                if (HasFatalFailure())
                    return;

                QWidget* window = OpenWindow(pair.second);
                ASSERT_TRUE(window);
                sink.messages.clear();
                EXPECT_EQ(RunOtherProcess(pair.first, bFirstSaves, path), QString());
                RunInWindow(pair.second, window, bSecondSaves);
                EXPECT_TRUE(Told().isEmpty()) << Told().join(u'|').toStdString();

                const auto inInstance = InInstance(path);
                const auto inFile = InFile(path);
                ASSERT_TRUE(inInstance);
                ASSERT_TRUE(inFile);
                EXPECT_TRUE(Holds(pair.first, *inInstance, before)) << "the first change in the instance";
                EXPECT_TRUE(Holds(pair.second, *inInstance, before)) << "the second change in the instance";
                EXPECT_EQ(Holds(pair.first, *inFile, before), bFirstSaved || bSecondSaved)
                    << "the first change in the file";
                EXPECT_EQ(Holds(pair.second, *inFile, before), bSecondSaved) << "the second change in the file";
                if (pair.second == C::Title) {
                    auto* title = qobject_cast<frmTitle1*>(window);
                    EXPECT_EQ(title->txtDesi->text(), Property(inInstance, QStringLiteral("Разраб.")))
                        << "the window shows what the drawing holds";
                    EXPECT_EQ(title->txtPags->text(), QString::number(inInstance->GetSheetCount()));
                }
            }
        }
    }
}

namespace {

// The fields of the title-block window marked as differing from what the
// drawing held when it was read.
QStringList MarkedFields(const frmTitle1* title)
{
    QStringList marked;
    for (QWidget* w : title->findChildren<QWidget*>())
        if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))
            && w->objectName().startsWith(QLatin1String("txt"))
            && BackColor(w) == Colors::Color(TitleColors::kModified))
            marked << w->objectName();
    marked.sort();
    return marked;
}

} // namespace

// What the user typed into the title-block window and has not entered stays
// whenever the window reads the drawing again after another process
// changed it, by the CAD application's event or as the window is activated
// again: «Разраб.» typed, Tab; another process adds a sheet (saving it or
// only handing it over) or enters another inspector; once this process has
// taken that in, the window reads the drawing: it shows the new sheet count
// or inspector and still «Волков», marked as changed, no field the user
// left alone marked but those a reading marks itself; «Ввод» enters both.
// (Before, the reading put «Разраб.» back to the drawing's «Иванов» without
// a word, and «Ввод» wrote «Иванов».)
TEST_F(TwoProcessesOnOneDrawing, WhatTheUserTypedStaysThroughEveryReadingAgain)
{
    if (const QString sShared = qEnvironmentVariable("TOVRIN_TEST_SHARED_INSTANCE"); !sShared.isEmpty())
        return RunAsTheOtherProcess(sShared);
    using C = SharedCommand;
    enum class Reading { Event, Activation };
    const struct {
        SharedCommand other;
        bool bSaves;
        Reading reading;
    } rows[] = {{C::FrameAdd, true, Reading::Event},
                {C::FrameAdd, false, Reading::Activation},
                {C::Title, true, Reading::Event},
                {C::Title, false, Reading::Activation}};
    int nRow = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(QStringLiteral("%1 (%2), then %3")
                         .arg(QString::fromUtf8(SharedCommandName(row.other)),
                              row.bSaves ? QStringLiteral("saved") : QStringLiteral("handed over"),
                              row.reading == Reading::Event ? QStringLiteral("the CAD application's event")
                                                            : QStringLiteral("the window activated again"))
                         .toStdString());
        QString path;
        SharedDrawingBefore before;
        FreshDemo(++nRow, path, before);
        if (HasFatalFailure())
            return;
        auto* title = qobject_cast<frmTitle1*>(OpenWindow(C::Title));
        ASSERT_TRUE(title);
        // What a reading marks by itself (a mass or scale the drawing
        // states otherwise than the model gives).
        const QStringList readingMarks = MarkedFields(title);
        SaveTicked(title->chkSaveFile, false);
        TypedInto(title, title->txtDesi, kSharedDesigner);
        QTest::keyClick(title->cboFloat, Qt::Key_Tab);
        ASSERT_EQ(title->txtDesi->text(), kSharedDesigner);
        ASSERT_TRUE(MarkedFields(title).contains(QStringLiteral("txtDesi")));
        sink.messages.clear();

        EXPECT_EQ(RunOtherProcess(row.other, row.bSaves, path), QString());
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const auto copy =
                std::dynamic_pointer_cast<cadhost::DrawingDoc>(tovrin.m_swApp->GetOpenDocumentByName(path));
            return copy && Holds(row.other, *copy, before);
        })) << "this process takes the other's change in";
        if (row.reading == Reading::Event) {
            tovrin.m_swApp->ActiveDocChangeNotify.Raise();
        } else {
            // Another window of the program, then this one again.
            QWidget other;
            other.show();
            other.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
            title->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(title));
        }
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        const QString sSheets = QString::number(before.sheets.size() + (row.other == C::FrameAdd ? 1 : 0));
        EXPECT_EQ(title->txtPags->text(), sSheets) << "the window reads the drawing again";
        if (row.other == C::Title) {
            EXPECT_EQ(title->txtNcon->text(), kSharedInspector);
        }
        EXPECT_EQ(title->txtDesi->text(), kSharedDesigner);
        const QStringList marked = MarkedFields(title);
        EXPECT_TRUE(marked.contains(QStringLiteral("txtDesi")));
        for (const QString& field : marked)
            EXPECT_TRUE(field == QLatin1String("txtDesi") || readingMarks.contains(field)) << field.toStdString();

        QTest::mouseClick(title->cmdInput, Qt::LeftButton);
        EXPECT_TRUE(Told().isEmpty()) << Told().join(u'|').toStdString();
        const auto inInstance = InInstance(path);
        ASSERT_TRUE(inInstance);
        EXPECT_TRUE(Holds(row.other, *inInstance, before)) << "the other process's change in the instance";
        EXPECT_TRUE(Holds(C::TitleDesigner, *inInstance, before)) << "the typed name in the instance";
        EXPECT_EQ(title->txtDesi->text(), Property(inInstance, QStringLiteral("Разраб.")));
        EXPECT_EQ(title->txtPags->text(), QString::number(inInstance->GetSheetCount()));
    }
}
