#include "app/MsgBox.h"

#include "app/Commun.h"

#include <QFile>
#include <QTextStream>
#include <QtGlobal>

#include <cstdio>
#include <utility>

QList<int> AnswersOf(int style)
{
    switch (style & 7) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

namespace {

// Nobody answers a logged or console run: the default button is taken. A
// Retry that changes nothing brings the same question straight back, so
// after a few rounds of one question the run gives it up (Cancel, else
// Abort) instead of asking without end.
class UnattendedAnswers {
public:
    int Answer(const QString& prompt, int style)
    {
        const int answer = DefaultAnswer(style);
        if (answer != vbRetry) {
            m_last.clear();
            m_retries = 0;
            return answer;
        }
        m_retries = prompt == m_last ? m_retries + 1 : 1;
        m_last = prompt;
        if (m_retries <= kMaxRetries)
            return vbRetry;
        m_last.clear();
        m_retries = 0;
        return AnswersOf(style).contains(vbCancel) ? vbCancel : vbAbort;
    }

private:
    static constexpr int kMaxRetries = 3;
    QString m_last;
    int m_retries = 0;
};

// Appends each message to the file named by TOVRIN_MESSAGE_LOG and takes the
// default button, so that end-to-end runs never block on a dialog.
class MessageLogSink : public MessageSink {
public:
    explicit MessageLogSink(QString path) : path_(std::move(path)) {}
    int Show(const QString& prompt, int style, const QString& caption) override
    {
        QFile file(path_);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
            QTextStream out(&file);
            out << "--- " << caption << " (" << style << ")\n" << prompt << "\n";
        }
        return answers_.Answer(prompt, style);
    }

private:
    QString path_;
    UnattendedAnswers answers_;
};

// The name of an answer's button, as the dialog shows it.
const char* AnswerName(int answer)
{
    switch (answer) {
    case vbCancel: return "Отмена";
    case vbAbort: return "Прервать";
    case vbRetry: return "Повторить";
    case vbIgnore: return "Пропустить";
    case vbYes: return "Да";
    case vbNo: return "Нет";
    default: return "ОК";
    }
}

// Without a dialog the message goes to the error output and the default
// button is taken; a question is written with the answer it got.
class ConsoleSink : public MessageSink {
public:
    int Show(const QString& prompt, int style, const QString& caption) override
    {
        const int answer = answers_.Answer(prompt, style);
        QString text =
            caption + QStringLiteral(": ") + QString(prompt).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(u'\r', u'\n');
        if (AnswersOf(style).size() > 1)
            text += QStringLiteral("\nОтвет: ") + QString::fromUtf8(AnswerName(answer));
        std::fputs((text + u'\n').toUtf8().constData(), stderr);
        std::fflush(stderr);
        return answer;
    }

private:
    UnattendedAnswers answers_;
};

MessageSink* g_sink = nullptr;
MessageSink* g_programSink = nullptr;

// The messages that wait for the work's end, and how many hold them.
struct Waiting {
    QString prompt;
    int style = 0;
    QString caption;
};
int g_nHolding = 0;
QList<Waiting> g_waiting;

MessageSink* ProgramSink()
{
    static ConsoleSink console;
    static const QString logPath = qEnvironmentVariable("TOVRIN_MESSAGE_LOG");
    static MessageLogSink logSink(logPath);
    if (!logPath.isEmpty())
        return &logSink;
    return g_programSink ? g_programSink : &console;
}

} // namespace

void SetMessageSink(MessageSink* sink)
{
    g_sink = sink;
}

void SetProgramMessageSink(MessageSink* sink)
{
    g_programSink = sink;
}

MessageSink* CurrentMessageSink()
{
    return g_sink ? g_sink : ProgramSink();
}

int DefaultAnswer(int style)
{
    const QList<int> answers = AnswersOf(style);
    const int index = (style & 0x300) >> 8;
    return index < answers.size() ? answers[index] : answers.first();
}

int MsgBox(const QString& prompt, int style, const QString& caption)
{
    const QString title = caption.isEmpty() ? Commun::ProgramTitle() : caption;
    if (g_nHolding > 0 && AnswersOf(style).size() == 1) {
        g_waiting.append({prompt, style, title});
        return DefaultAnswer(style);
    }
    return CurrentMessageSink()->Show(prompt, style, title);
}

MessagesAfterWork::MessagesAfterWork()
{
    ++g_nHolding;
}

MessagesAfterWork::~MessagesAfterWork()
{
    if (--g_nHolding > 0)
        return;
    // Shown after the work: what they let run meanwhile tells its own.
    const QList<Waiting> waiting = std::exchange(g_waiting, {});
    for (const Waiting& message : waiting)
        CurrentMessageSink()->Show(message.prompt, message.style, message.caption);
}
