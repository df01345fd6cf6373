#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QTest>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "TestSupport.h"
#include "app/Commun.h"

TEST(Messages, MsgWarnAddsExclamationAndVersionCaption)
{
    RecordingMessageSink sink;
    sink.answers = {vbNo};
    EXPECT_EQ(Commun::MsgWarn("Вопрос?", vbYesNo), vbNo);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].style, vbYesNo + vbExclamation);
    EXPECT_EQ(sink.messages[0].caption, Commun::ProgramTitleVersion());
    EXPECT_EQ(Commun::MsgWarn2("x", vbExclamation), vbOK);
    EXPECT_EQ(sink.messages[1].style, 96);
    EXPECT_EQ(Commun::MsgPlain("y"), vbOK);
    EXPECT_EQ(sink.messages[2].caption, "Товрин");
}

TEST(Messages, DefaultAnswers)
{
    EXPECT_EQ(DefaultAnswer(vbOKOnly), vbOK);
    EXPECT_EQ(DefaultAnswer(vbYesNo + vbDefaultButton2), vbNo);
    EXPECT_EQ(DefaultAnswer(vbRetryCancel + vbExclamation), vbRetry);
    EXPECT_EQ(DefaultAnswer(vbYesNoCancel + vbDefaultButton3), vbCancel);
}

TEST(Messages, VersionTexts)
{
    EXPECT_EQ(Commun::TitleVersionText(3, 5, 12), "Товрин 3.05.12");
    EXPECT_EQ(Commun::TitleVersionText(2, 10, 0), "Товрин 2.10.0");
    EXPECT_EQ(Commun::TitleVersionText(2, 1, 0), "Товрин 2.01.0");
    EXPECT_TRUE(Commun::CaptionWithVersion("Окно").endsWith("   Окно"));
}

// The program's own sink writes to TOVRIN_MESSAGE_LOG instead of showing a
// dialog; run a child test process so the variable is read fresh.
TEST(Messages, MessageLogWhenVariableIsSet)
{
    if (qEnvironmentVariableIsSet("TOVRIN_MESSAGE_LOG")) {
        Commun::MsgWarn("Сообщение в журнал");
        return;
    }
    QTemporaryDir dir;
    const QString log = dir.filePath("messages.log");
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TOVRIN_MESSAGE_LOG", log);
    env.insert("TOVRIN_TEST_CHILD", "1");
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=Messages.MessageLogWhenVariableIsSet"});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0);
    const QString text = QString::fromUtf8(ReadFileBytes(log));
    EXPECT_TRUE(text.contains("Сообщение в журнал")) << text.toStdString();
    EXPECT_TRUE(text.contains(Commun::ProgramTitleVersion()));
}

// The program's own dialog opens over a window that stays on top: owned by
// the active window, else on top itself.
TEST(Messages, DialogOpensOverAWindowThatStaysOnTop)
{
    const struct {
        bool takesFocus;
        bool ownedByWindow;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        QWidget launcher(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
        launcher.setAttribute(Qt::WA_ShowWithoutActivating, !c.takesFocus);
        launcher.setWindowFlag(Qt::WindowDoesNotAcceptFocus, !c.takesFocus);
        launcher.show();
        if (c.takesFocus) {
            launcher.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&launcher));
        }
        QWidget* parent = &launcher;
        bool onTop = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            parent = box->parentWidget();
            onTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            box->button(QMessageBox::Ok)->click();
        });
        EXPECT_EQ(MsgBox(QStringLiteral("Готово"), vbOKOnly, QStringLiteral("Товрин")), vbOK);
        EXPECT_EQ(parent, c.ownedByWindow ? &launcher : nullptr);
        EXPECT_EQ(onTop, !c.ownedByWindow);
    }
}
