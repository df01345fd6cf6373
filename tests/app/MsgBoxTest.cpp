#include <QCoreApplication>
#include <QProcess>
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
    // A box given no caption bears the program's name, not its file's.
    EXPECT_EQ(MsgBox("z", vbInformation), vbOK);
    EXPECT_EQ(sink.messages[3].caption, "Товрин");
}

// While work holds what others wait for, a question is asked at once and
// answered; a message that only tells answers OK and waits, to be shown in
// its order when the outermost holder ends, a nested one ending first.
TEST(Messages, WhatOnlyTellsIsShownAfterTheWork)
{
    RecordingMessageSink sink;
    sink.answers = {vbNo};
    {
        const MessagesAfterWork outer;
        EXPECT_EQ(MsgBox("Сделано", vbInformation), vbOK);
        {
            const MessagesAfterWork inner;
            EXPECT_EQ(Commun::MsgWarn("Удалить?", vbYesNo), vbNo);
            EXPECT_EQ(MsgBox("Отказано", vbExclamation, "Окно"), vbOK);
        }
        EXPECT_EQ(sink.Prompts(), QStringList{"Удалить?"});
    }
    EXPECT_EQ(sink.Prompts(), (QStringList{"Удалить?", "Сделано", "Отказано"}));
    EXPECT_EQ(sink.messages[2].style, vbExclamation);
    EXPECT_EQ(sink.messages[2].caption, "Окно");
    EXPECT_EQ(MsgBox("Сразу"), vbOK);
    EXPECT_EQ(sink.LastPrompt(), "Сразу");
}

TEST(Messages, DefaultAnswers)
{
    EXPECT_EQ(DefaultAnswer(vbOKOnly), vbOK);
    EXPECT_EQ(DefaultAnswer(vbYesNo + vbDefaultButton2), vbNo);
    EXPECT_EQ(DefaultAnswer(vbRetryCancel + vbExclamation), vbRetry);
    EXPECT_EQ(DefaultAnswer(vbYesNoCancel + vbDefaultButton3), vbCancel);
}

// Code below the windows runs without a dialog: a message takes the
// default button instead of waiting for one.
TEST(Messages, WithoutADialogTheDefaultButtonAnswers)
{
    EXPECT_EQ(MsgBox(QStringLiteral("Продолжить?"), vbYesNo + vbDefaultButton2), vbNo);
}

// A Retry that changes nothing brings the question back: an unattended run
// gives it up after three rounds, and the next question starts afresh.
TEST(Messages, WithoutADialogRetryIsBounded)
{
    EXPECT_EQ(MsgBox(QStringLiteral("Начало"), vbOKOnly), vbOK);
    const QString held = QStringLiteral("Не могу записать файл");
    QList<int> answers;
    for (int i = 0; i < 5; ++i)
        answers.append(MsgBox(held, vbRetryCancel + vbExclamation));
    EXPECT_EQ(answers, (QList<int>{vbRetry, vbRetry, vbRetry, vbCancel, vbRetry}));
    answers.clear();
    for (const QString& prompt : {held, held, QStringLiteral("Другой"), held, held, held})
        answers.append(MsgBox(prompt, vbRetryCancel));
    EXPECT_EQ(answers, (QList<int>{vbRetry, vbRetry, vbRetry, vbRetry, vbRetry, vbRetry}));
    for (int i = 0; i < 4; ++i)
        answers.append(MsgBox(QStringLiteral("Сбой"), vbAbortRetryIgnore + vbDefaultButton2));
    EXPECT_EQ(answers.mid(6), (QList<int>{vbRetry, vbRetry, vbRetry, vbAbort}));
    // Another kind of question in between starts the count again.
    EXPECT_EQ(MsgBox(QStringLiteral("Сбой"), vbOKOnly), vbOK);
    EXPECT_EQ(MsgBox(QStringLiteral("Сбой"), vbAbortRetryIgnore + vbDefaultButton2), vbRetry);
    EXPECT_EQ(MsgBox(QStringLiteral("Сбой"), vbOKOnly), vbOK);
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
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Messages.MessageLogWhenVariableIsSet"});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0);
    const QString text = QString::fromUtf8(ReadFileBytes(log));
    EXPECT_TRUE(text.contains("Сообщение в журнал")) << text.toStdString();
    EXPECT_TRUE(text.contains(Commun::ProgramTitleVersion()));
}
