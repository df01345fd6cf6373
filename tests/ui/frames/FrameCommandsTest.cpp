#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

#include "WindowManagerClose.h"
#include "app/Commun.h"
#include "ui/WidgetTestHelpers.h"
#include "ui/frames/FrameWindowFixture.h"
#include "ui/widgets/StatusBar.h"

using cadhost::FailMode;
using cadhost::InjectFailure;

namespace {

// The format chosen with the lists, as a user picks it.
void ChooseWithLists(frmFrame* frame, const char* sSize, const char* sOrient)
{
    frame->cboSize->setCurrentIndex(frame->cboSize->findText(QString::fromUtf8(sSize)));
    frame->cboOrient->setCurrentIndex(frame->cboOrient->findText(QString::fromUtf8(sOrient)));
}

QString Shown(const frmFrame* frame)
{
    return frame->sFormatSize + frame->sFormatOrient + frame->sFormatTitle;
}

QString SizeOf(const cadhost::Sheet* sheet)
{
    double w = 0, h = 0;
    sheet->GetSize(w, h);
    return QStringLiteral("%1 x %2").arg(w).arg(h);
}

// What the window gives back after every command: on top as the user chose
// it (the menu's check mark), the commands enabled, the status panel clear
// but for what the reading of the active sheet says.
void ExpectGivenBack(const frmFrame* frame, bool bOnTopChecked, const QString& sStatus = QString())
{
    EXPECT_EQ(OnTop(frame), bOnTopChecked);
    EXPECT_EQ(frame->mnuViewWtop->isChecked(), bOnTopChecked);
    for (const QWidget* button : {frame->cmdInsert, frame->cmdAdd, frame->cmdDel})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    for (const QAction* item : {frame->mnuFileInsert, frame->mnuFileAdd, frame->mnuFileDelete})
        EXPECT_TRUE(item->isEnabled()) << item->objectName().toStdString();
    EXPECT_EQ(frame->sbStatus->Panel(1)->Text(), sStatus);
    EXPECT_EQ(frame->chkSaveFile->text(), QStringLiteral("&Сохранить по вставке"));
}

// What the window shows while a command works, taken as a message shows.
struct FrameWhileWorking {
    bool bOnTop = false;
    bool bCommandsEnabled = true;
    QString sSaveCaption;
    QString sStatus;
};

FrameWhileWorking WhileWorking(const frmFrame* frame)
{
    return {OnTop(frame),
            frame->cmdInsert->isEnabled() || frame->cmdAdd->isEnabled() || frame->cmdDel->isEnabled()
                || frame->mnuFileInsert->isEnabled() || frame->mnuFileAdd->isEnabled()
                || frame->mnuFileDelete->isEnabled(),
            frame->chkSaveFile->text(), frame->sbStatus->Panel(1)->Text()};
}

} // namespace

TEST_F(FrameCommandsTest, InsertPutsTheChosenFormatOnTheSheetAndSavesWhenTicked)
{
    Settings::SaveWindowTopMost(QStringLiteral("frmFrame"), true);
    for (const bool bSave : {true, false}) {
        SCOPED_TRACE(bSave ? "saved" : "not saved");
        UnloadForms();
        Forms::RegisterForms();
        cfgSaveFileFR = bSave;
        const QString name = bSave ? QStringLiteral("S.SLDDRW") : QStringLiteral("N.SLDDRW");
        OpenDrawing(name, {{"ESKD_A4v1", 0.21, 0.297}});
        frmFrame* frame = FromLauncher();
        ASSERT_TRUE(frame);
        ASSERT_TRUE(OnTop(frame));
        ChooseWithLists(frame, "A3", "Альбом");
        QTest::mouseClick(frame->cmdInsert, Qt::LeftButton);

        const auto drawing = ActiveDrawing();
        const cadhost::Sheet* sheet = drawing->GetCurrentSheet();
        EXPECT_EQ(TemplateOf(sheet).toUpper(), QStringLiteral("ESKD_A3H1"));
        EXPECT_EQ(SizeOf(sheet), QStringLiteral("0.42 x 0.297"));
        EXPECT_EQ(Shown(frame), QStringLiteral("A3h1"));
        EXPECT_EQ(SavedSheets(name), QStringList{bSave ? QStringLiteral("Лист1 ESKD_A3H1") : "Лист1 ESKD_A4V1"});
        EXPECT_EQ(drawing->GetSaveFlag(), !bSave);
        EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
        ExpectGivenBack(frame, true);
    }

    // A save that fails: the message comes once the command has ended and
    // let its turn go, the window on top and itself again.
    frmFrame* frame = qobject_cast<frmFrame*>(Forms::Find(QStringLiteral("frmFrame")));
    QTest::mouseClick(frame->chkSaveFile, Qt::LeftButton);
    ASSERT_TRUE(frame->chkSaveFile->isChecked());
    InjectFailure(QStringLiteral("ModelDoc.Save"), FailMode::Fail);
    FrameWhileWorking meanwhile;
    sink.onShow = [&](const RecordingMessageSink::Message&) { meanwhile = WhileWorking(frame); };
    QTest::mouseClick(frame->cmdInsert, Qt::LeftButton);
    sink.onShow = nullptr;
    EXPECT_TRUE(sink.LastPrompt().startsWith(QStringLiteral("Не могу автосохранить...")))
        << sink.LastPrompt().toStdString();
    EXPECT_EQ(meanwhile.sSaveCaption, QStringLiteral("&Сохранить по вставке"));
    EXPECT_TRUE(meanwhile.bOnTop);
    EXPECT_TRUE(meanwhile.bCommandsEnabled);
    ExpectGivenBack(frame, true);
}

namespace {

// Runs its callback when the watched window is hidden.
class SavedAtHide : public QObject {
public:
    SavedAtHide(QWidget* window, std::function<void()> onHide) : m_onHide(std::move(onHide))
    {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            m_onHide();
        return false;
    }

private:
    std::function<void()> m_onHide;
};

} // namespace

// Esc, Enter (the focus gone on from the disabled commands to «Выход») and
// the window manager's close, while Insert lets events run: the window
// stays until the command has inserted and saved, then the close comes.
TEST_F(FrameCommandsTest, NothingClosesTheWindowUnderAWorkingCommand)
{
    cfgSaveFileFR = true;
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A4v1", 0.21, 0.297}});
    QPointer<frmFrame> frame = FromLauncher();
    ASSERT_TRUE(frame);
    ChooseWithLists(frame, "A3", "Альбом");
    bool bExitEnabled = true;
    QTimer::singleShot(0, [&] {
        bExitEnabled = frame->cmdExit->isEnabled() || frame->mnuFileExit->isEnabled();
        frame->cmdExit->setFocus();
        for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return})
            QTest::keyClick(frame, key);
        CloseAsTheWindowManagerDoes(frame);
    });
    // What the file held when the window went: the close may come at any
    // pass of the event loop once the command has ended, even before the
    // click's handler returns on a slow machine.
    std::optional<QStringList> savedAtClose;
    SavedAtHide watch(frame, [&] { savedAtClose = SavedSheets(QStringLiteral("D.SLDDRW")); });
    QTest::mouseClick(frame->cmdInsert, Qt::LeftButton);
    ASSERT_TRUE(frame);
    EXPECT_FALSE(bExitEnabled);
    EXPECT_EQ(SavedSheets(QStringLiteral("D.SLDDRW")), QStringList{"Лист1 ESKD_A3H1"});
    EXPECT_TRUE(frame->cmdExit->isEnabled());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !frame || !frame->isVisible(); }));
    EXPECT_EQ(savedAtClose, QStringList{"Лист1 ESKD_A3H1"});
}

TEST_F(FrameCommandsTest, InsertOnEverySheetGivesEachItsOwnFormatAgain)
{
    cfgSaveFileFR = true;
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A4v1", 0.21, 0.297}, {"ESKD_A3h2", 0.42, 0.297}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    ChooseWithLists(frame, "A2", "Альбом");
    QTest::mouseClick(frame->chkUpdateAllFormats, Qt::LeftButton);
    EXPECT_TRUE(frame->chkUpdateAllFormats->font().bold());
    QTest::mouseClick(frame->cmdInsert, Qt::LeftButton);

    const auto drawing = ActiveDrawing();
    const QString expected[][2] = {{"ESKD_A4V1", "0.21 x 0.297"}, {"ESKD_A3H2", "0.42 x 0.297"}};
    ASSERT_EQ(drawing->GetSheetCount(), 2);
    for (int i = 0; i < 2; ++i) {
        const cadhost::Sheet* sheet = drawing->Sheets().At(i);
        EXPECT_EQ(TemplateOf(sheet).toUpper(), expected[i][0]);
        EXPECT_EQ(SizeOf(sheet), expected[i][1]);
        EXPECT_FALSE(sheet->Format().IsEmpty()) << i;
    }
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист2"));
    EXPECT_EQ(Shown(frame), QStringLiteral("A3h2"));
    EXPECT_FALSE(drawing->GetSaveFlag());
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();

    QTest::mouseClick(frame->chkUpdateAllFormats, Qt::LeftButton);
    EXPECT_FALSE(frame->chkUpdateAllFormats->font().bold());
}

TEST_F(FrameCommandsTest, InsertWithNoDocumentMakesADrawingOfTheChosenFormatUnsaved)
{
    cfgSaveFileFR = true;
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    // As in the program: the new drawing, made active, reloads the window
    // while the command works.
    oEventSW.SetSwApp(tovrin.m_swApp);
    ChooseWithLists(frame, "A2", "Альбом");
    QTest::mouseClick(frame->chkUpdateAllFormats, Qt::LeftButton);
    QTest::mouseClick(frame->cmdInsert, Qt::LeftButton);

    const auto drawing = ActiveDrawing();
    ASSERT_TRUE(drawing);
    ASSERT_EQ(drawing->GetSheetCount(), 1);
    EXPECT_EQ(TemplateOf(drawing->GetCurrentSheet()).toUpper(), QStringLiteral("ESKD_A2H1"));
    EXPECT_EQ(SizeOf(drawing->GetCurrentSheet()), QStringLiteral("0.594 x 0.42"));
    EXPECT_EQ(drawing->GetPathName(), QString());
    EXPECT_EQ(Shown(frame), QStringLiteral("A2h1"));
    // Never saved, so a save would have said it could not.
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    ExpectGivenBack(frame, false);
}

TEST_F(FrameCommandsTest, InsertThatLeavesTheSheetAsItWasSavesNothing)
{
    cfgSaveFileFR = true;
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A4v1", 0.21, 0.297}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    ChooseWithLists(frame, "A3", "Альбом");
    InjectFailure(QStringLiteral("DrawingDoc.SetupSheet"), FailMode::Fail);
    QTest::mouseClick(frame->cmdInsert, Qt::LeftButton);
    cadhost::ClearFailures();
    const auto drawing = ActiveDrawing();
    EXPECT_EQ(TemplateOf(drawing->GetCurrentSheet()), QStringLiteral("ESKD_A4v1"));
    EXPECT_TRUE(drawing->GetSaveFlag());
    EXPECT_EQ(SavedSheets(QStringLiteral("D.SLDDRW")), QStringList{"Лист1 ESKD_A4V1"});
    EXPECT_EQ(Shown(frame), QStringLiteral("A4v1"));
}

TEST_F(FrameCommandsTest, AddAppendsASheetTheActiveOneStays)
{
    Settings::SaveWindowTopMost(QStringLiteral("frmFrame"), true);
    cfgSaveFileFR = true;
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A3h1", 0.42, 0.297}, {"ESKD_A4v2", 0.21, 0.297}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    ChooseWithLists(frame, "A3", "Альбом");
    QTest::mouseClick(frame->cmdAdd, Qt::LeftButton);

    const auto drawing = ActiveDrawing();
    ASSERT_EQ(drawing->GetSheetCount(), 3);
    const cadhost::Sheet* added = drawing->Sheets().At(2);
    EXPECT_EQ(added->Name(), QStringLiteral("Лист3"));
    EXPECT_EQ(TemplateOf(added).toUpper(), QStringLiteral("ESKD_A3H2"));
    EXPECT_EQ(SizeOf(added), QStringLiteral("0.42 x 0.297"));
    EXPECT_EQ(drawing->GetCurrentSheet()->Name(), QStringLiteral("Лист2"));
    EXPECT_EQ(Shown(frame), QStringLiteral("A4v2"));
    EXPECT_EQ(SavedSheets(QStringLiteral("D.SLDDRW")),
              (QStringList{"Лист1 ESKD_A3H1", "Лист2 ESKD_A4V2", "Лист3 ESKD_A3H2"}));
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    ExpectGivenBack(frame, true);

    // With a part active nothing is made, nothing saved.
    Write(QStringLiteral("P.SLDPRT"), {{"type", 1}});
    const SwModelDoc part = tovrin.m_swApp->OpenDoc(PathOf(QStringLiteral("P.SLDPRT")), cadhost::DocPart, 0, QString());
    ASSERT_TRUE(part);
    part->MarkModified();
    const int nDocuments = tovrin.m_swApp->GetDocumentCount();
    frame->mnuFileAdd->trigger();
    EXPECT_EQ(tovrin.m_swApp->GetDocumentCount(), nDocuments);
    EXPECT_EQ(tovrin.m_swApp->ActiveDoc(), part);
    EXPECT_TRUE(part->GetSaveFlag());
    EXPECT_EQ(drawing->GetSheetCount(), 3);
    EXPECT_TRUE(sink.messages.isEmpty()) << sink.LastPrompt().toStdString();
    ExpectGivenBack(frame, true, QStringLiteral("Чертеж не доступен"));
}

// The user moved the window away: each sheet command leaves it there, the
// same window of the system all along, on top as the user chose. Before,
// every command made the system's window anew twice (on top while it
// worked, then off) and its reading afterwards put the window back in the
// middle of the screen.
TEST_F(FrameCommandsTest, EveryCommandLeavesTheWindowWhereTheUserPutIt)
{
    Settings::SaveWindowTopMost(QStringLiteral("frmFrame"), true);
    cfgSaveFileFR = true;
    OpenDrawing(QStringLiteral("D.SLDDRW"), {{"ESKD_A3h1", 0.42, 0.297}, {"ESKD_A3h2", 0.42, 0.297}});
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    ChooseWithLists(frame, "A3", "Альбом");
    const QWindow* window = frame->windowHandle();
    const WId id = frame->winId();
    frame->move(frame->pos() + QPoint(-120, 90));
    const QPoint at = frame->pos();
    const auto command = [&](const char* name, const std::function<void()>& run) {
        SCOPED_TRACE(name);
        run();
        EXPECT_EQ(frame->pos(), at);
        EXPECT_EQ(frame->windowHandle(), window);
        EXPECT_EQ(frame->winId(), id);
        EXPECT_TRUE(OnTop(frame));
    };
    command("Вставить", [&] { QTest::mouseClick(frame->cmdInsert, Qt::LeftButton); });
    command("Добавить", [&] { QTest::mouseClick(frame->cmdAdd, Qt::LeftButton); });
    command("Удалить", [&] {
        sink.answers = {vbYes};
        QTest::mouseClick(frame->cmdDel, Qt::LeftButton);
    });
    EXPECT_EQ(ActiveDrawing()->GetSheetCount(), 2);
    EXPECT_EQ(sink.messages.size(), 1) << sink.Prompts().join(u'|').toStdString();
}

TEST_F(FrameCommandsTest, DeleteAsksAndDeletesTheActiveSheet)
{
    Settings::SaveWindowTopMost(QStringLiteral("frmFrame"), true);
    const QString sQuestion = QStringLiteral("Вы действительно хотите удалить выбранный лист?");
    const QString sRefused = QStringLiteral("Не могу удалить выбранный лист");
    struct Case {
        const char* name;
        int nSheets; // of a drawing, 0 for a part
        QList<int> answers;
        bool bRefused;       // the CAD application refuses the deletion
        QStringList prompts; // the messages, the CAD layer's tail cut off
        QStringList sheets;  // the drawing's sheets afterwards
        bool bSaved;
    } cases[] = {
        {"one sheet", 1, {}, false, {"Единственный лист не может быть удален"}, {"Лист1"}, false},
        {"answered No", 2, {vbNo}, false, {sQuestion}, {"Лист1", "Лист2"}, false},
        {"answered Yes", 3, {vbYes}, false, {sQuestion}, {"Лист1", "Лист2"}, true},
        {"refused", 2, {vbYes}, true, {sQuestion, "Лист не удален", sRefused}, {"Лист1", "Лист2"}, false},
        {"a part", 0, {}, false, {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UnloadForms();
        Forms::RegisterForms();
        cfgSaveFileFR = true;
        const QString name = QString::fromUtf8(c.name) + (c.nSheets ? ".SLDDRW" : ".SLDPRT");
        if (c.nSheets) {
            QList<std::tuple<const char*, double, double>> sheets;
            for (int i = 1; i <= c.nSheets; ++i)
                sheets.append({i == 1 ? "ESKD_A3h1" : "ESKD_A3h2", 0.42, 0.297});
            OpenDrawing(name, sheets);
        } else {
            Write(name, {{"type", 1}});
            ASSERT_TRUE(tovrin.m_swApp->OpenDoc(PathOf(name), cadhost::DocPart, 0, QString()));
        }
        const SwModelDoc doc = tovrin.m_swApp->ActiveDoc();
        doc->MarkModified();
        frmFrame* frame = FromLauncher();
        ASSERT_TRUE(frame);
        sink.messages.clear();
        sink.answers = c.answers;
        if (c.bRefused)
            InjectFailure(QStringLiteral("ModelDoc.DeleteSelection"), FailMode::Fail);
        FrameWhileWorking meanwhile;
        sink.onShow = [&](const RecordingMessageSink::Message& m) {
            if (m.prompt.startsWith(QStringLiteral("Лист не удален")))
                meanwhile = WhileWorking(frame);
        };
        QTest::mouseClick(frame->cmdDel, Qt::LeftButton);
        sink.onShow = nullptr;
        cadhost::ClearFailures();

        QStringList prompts;
        for (const RecordingMessageSink::Message& m : sink.messages)
            prompts << m.prompt.section(u'\r', 0, 0);
        EXPECT_EQ(prompts, c.prompts);
        if (!c.prompts.isEmpty() && c.prompts.first() == sQuestion) {
            EXPECT_EQ(sink.messages.first().style, vbYesNo + vbExclamation);
            EXPECT_EQ(sink.messages.first().caption, Commun::ProgramTitle());
        }
        // The refusal is told once the command has ended.
        if (c.bRefused) {
            EXPECT_EQ(sink.messages.last().caption, Commun::ProgramTitleVersion());
            EXPECT_TRUE(meanwhile.bOnTop);
            EXPECT_TRUE(meanwhile.bCommandsEnabled);
            EXPECT_EQ(meanwhile.sStatus, QString());
        }
        if (const auto drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(doc)) {
            EXPECT_EQ(drawing->GetSheetNames(), c.sheets);
            EXPECT_EQ(drawing->GetCurrentSheet()->Name(), c.bSaved ? QStringLiteral("Лист1") : c.sheets.last());
        }
        EXPECT_EQ(doc->GetSaveFlag(), !c.bSaved);
        // On top as the user chose, whatever the command did.
        EXPECT_TRUE(OnTop(frame));
        EXPECT_TRUE(frame->mnuViewWtop->isChecked());
    }
}

// The delete button's tip names Ctrl+D and the menu Del: both delete.
TEST_F(FrameCommandsTest, TheDeleteKeysOfTipAndMenuDeleteTheActiveSheet)
{
    OpenDrawing(QStringLiteral("D.SLDDRW"),
                {{"ESKD_A3h1", 0.42, 0.297}, {"ESKD_A3h2", 0.42, 0.297}, {"ESKD_A3h2", 0.42, 0.297}});
    const auto drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(tovrin.m_swApp->ActiveDoc());
    ASSERT_TRUE(drawing);
    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->cmdDel->toolTip(), QStringLiteral("Удалить лист   Ctrl+D"));
    frame->activateWindow();
    sink.answers = {vbYes, vbYes};
    QTest::keyClick(frame, Qt::Key_D, Qt::ControlModifier);
    EXPECT_EQ(drawing->GetSheetNames().size(), 2);
    QTest::keyClick(frame, Qt::Key_Delete);
    EXPECT_EQ(drawing->GetSheetNames().size(), 1);
    ASSERT_EQ(sink.messages.size(), 2);
    EXPECT_EQ(sink.messages[1].prompt,
              QStringLiteral("Вы действительно хотите удалить выбранный лист?\r\n\r\nЛист «Лист1» чертежа «D.SLDDRW»"));
}

// A drawing without sheets has no sheet to read or to put a format on: the
// window and its commands say so instead of a bare «object not set».
TEST_F(FrameCommandsTest, ADrawingWithoutSheetsIsNamedAsTheCause)
{
    cfgSaveFileFR = true;
    OpenDrawing(QStringLiteral("D.SLDDRW"), {});
    const QByteArray saved = ReadFileBytes(PathOf(QStringLiteral("D.SLDDRW")));
    // The procedures of the messages, each checked to name the cause.
    const auto procedures = [&] {
        QStringList names;
        for (const auto& m : sink.messages) {
            const QStringList lines = m.prompt.split(QStringLiteral("\r\n"));
            EXPECT_EQ(lines.value(2), QStringLiteral("В чертеже нет листов")) << m.prompt.toStdString();
            names << lines.value(0);
        }
        sink.messages.clear();
        return names;
    };

    frmFrame* frame = FromLauncher();
    ASSERT_TRUE(frame);
    EXPECT_EQ(procedures(), QStringList{"FR_FormatIsExist:"});
    for (QPushButton* command : {frame->cmdInsert, frame->cmdAdd}) {
        SCOPED_TRACE(command->objectName().toStdString());
        QTest::mouseClick(command, Qt::LeftButton);
        EXPECT_EQ(procedures().value(0), QStringLiteral("FR_FormatIsInsert:"));
    }
    EXPECT_EQ(ActiveDrawing()->GetSheetCount(), 0);
    EXPECT_EQ(ReadFileBytes(PathOf(QStringLiteral("D.SLDDRW"))), saved);
    ExpectGivenBack(frame, false);
}
