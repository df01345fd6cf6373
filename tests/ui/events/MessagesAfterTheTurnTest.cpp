#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "InstanceTurns.h"
#include "UserTyping.h"
#include "app/SettingsLoader.h"
#include "platform/cadhost/DocumentJson.h"
#include "platform/cadhost/DrawingDoc.h"
#include "ui/events/CadEventSinks.h"
#include "ui/frames/frmFrame.h"
#include "ui/launcher/frmSelect.h"
#include "ui/title/TitleDocsWindowFixture.h"
#include "ui/title/frmTitle1.h"
#include "ui/tt/frmTT.h"

namespace {

const QString kTurnModel = QStringLiteral("АБВГ.301318.001 Кронштейн поворотный.SLDASM");
const QString kTurnDrawing = QStringLiteral("АБВГ.301318.001 СБ Кронштейн поворотный.SLDDRW");

// The demo assembly drawing active, the settings as the program loads them,
// the application's events followed as the program follows them, and no
// program that shows a PDF.
class MessagesAfterTheTurn : public TitleLauncherDemoTest {
protected:
    void SetUp() override
    {
        TitleLauncherDemoTest::SetUp();
        if (HasFatalFailure())
            return;
        OpenFollowingEvents({kTurnModel, kTurnDrawing});
        qputenv("TOVRIN_VIEW_LOG", PathOf(QStringLiteral("Нет/view.log")).toUtf8());
    }
    void TearDown() override
    {
        qputenv("TOVRIN_VIEW_LOG", viewLog.toUtf8());
        TitleLauncherDemoTest::TearDown();
    }
    // The drawing as its file holds it.
    cadhost::ModelDocPtr InFile() const { return cadhost::ReadDocumentFile(PathOf(kTurnDrawing), nullptr); }
    static void SaveTicked(QCheckBox* box)
    {
        if (!box->isChecked())
            box->click();
    }
};

} // namespace

// A message that only tells what a command did or refused shows once the
// command's work, its save included, has ended and its turn on the CAD
// instance is let go: while it is open another process gets the turn at
// once and finds the drawing saved. A question whose answer decides the
// work holds the turn while it waits. (Before, «PDF сохранён … но не
// открыт» of the TT and title-block windows' «Ввод + PDF» and the frame
// window's «Единственный лист не может быть удален» held the turn until
// the user closed them, and the drawing was saved only after OK.)
TEST_F(MessagesAfterTheTurn, AMessageThatOnlyTellsHoldsNothing)
{
    if (InstanceHolder::AskedAsChild())
        return;
    const QString sPid = QString::number(QCoreApplication::applicationPid());
    const QString sNotOpened = QStringLiteral("PDF сохранён в файле");
    const QString sOnlySheet = QStringLiteral("Единственный лист не может быть удален");
    const QString sDelete = QStringLiteral("Вы действительно хотите удалить выбранный лист?");
    const auto ttEntered = [&] {
        return QString::fromUtf8(QJsonDocument(cadhost::DocumentToJson(*InFile())).toJson())
            .contains(QStringLiteral("Маркировать"));
    };
    struct Row {
        const char* name;
        QString message;             // how the message looked at begins
        std::function<void()> act;   // the user's command, up to that message
        std::function<bool()> saved; // the command's change in the file, or nothing to save
        std::string turn;            // what another process asking meanwhile gets
    };
    const Row rows[] = {
        {"the TT window's «Ввод + PDF»", sNotOpened,
         [&] {
             auto* tt = qobject_cast<frmTT*>(Forms::Load(QStringLiteral("frmTT")));
             tt->show();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(tt));
             SaveTicked(tt->chkSaveFile);
             tt->activateWindow();
             tt->mnuTextAddEmpty->trigger();
             ASSERT_EQ(QApplication::focusWidget(), tt->txtPoint);
             SelectAllText();
             QTest::keyClick(tt->txtPoint, Qt::Key_Backspace);
             TypeText(QStringLiteral("Маркировать шрифтом 5"));
             QTest::mouseClick(tt->cmdInsertAndPDF, Qt::LeftButton);
         },
         ttEntered, "had"},
        {"the title-block window's «Ввод + PDF»", sNotOpened,
         [&] {
             frmTitle1* title = TitleFromLauncher({});
             ASSERT_TRUE(title);
             SaveTicked(title->chkSaveFile);
             InspectorTyped(title, QStringLiteral("Петрова"));
             QTest::mouseClick(title->cmdInputAndPDF, Qt::LeftButton);
         },
         [&] { return Property(InFile(), QStringLiteral("Н. контр.")) == QStringLiteral("Петрова"); }, "had"},
        {"the frame window's question before «Удалить»", sDelete,
         [&] {
             auto* frame = qobject_cast<frmFrame*>(FromLauncher(&frmSelect::mnuFrame, "frmFrame"));
             ASSERT_TRUE(frame);
             sink.answers = {vbNo};
             QTest::mouseClick(frame->cmdDel, Qt::LeftButton);
         },
         [] { return true; }, "refused " + sPid.toStdString()},
        {"the frame window's «Единственный лист не может быть удален»", sOnlySheet,
         [&] {
             auto* frame = qobject_cast<frmFrame*>(FromLauncher(&frmSelect::mnuFrame, "frmFrame"));
             ASSERT_TRUE(frame);
             sink.answers = {vbYes};
             QTest::mouseClick(frame->cmdDel, Qt::LeftButton);
             ASSERT_EQ(std::dynamic_pointer_cast<cadhost::DrawingDoc>(
                           tovrin.m_swApp->GetOpenDocumentByName(PathOf(kTurnDrawing)))
                           ->GetSheetCount(),
                       1);
             QTest::mouseClick(frame->cmdDel, Qt::LeftButton);
         },
         [] { return true; }, "had"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UnloadForms();
        Forms::RegisterForms();
        sink.messages.clear();
        bool bShown = false;
        std::string sTurn;
        bool bSaved = false;
        sink.onShow = [&](const RecordingMessageSink::Message& message) {
            if (!message.prompt.startsWith(row.message))
                return;
            bShown = true;
            sTurn = InstanceHolder::AnotherProcessAsks(instancePath);
            bSaved = row.saved();
        };
        row.act();
        sink.onShow = nullptr;
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(bShown) << sink.Prompts().join(u'|').toStdString();
        EXPECT_EQ(sTurn, row.turn);
        EXPECT_TRUE(bSaved) << "the drawing saved while the message is open";
    }
}
