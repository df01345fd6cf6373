#include "app/MsgBox.h"

#include <QCoreApplication>
#include <QFile>
#include <QTextStream>
#include <QtGlobal>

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
        return DefaultAnswer(style);
    }

private:
    QString path_;
};

// Without a dialog the message goes to the error output and the default
// button is taken.
class ConsoleSink : public MessageSink {
public:
    int Show(const QString& prompt, int style, const QString& caption) override
    {
        qWarning("%s: %s", qPrintable(caption), qPrintable(prompt));
        return DefaultAnswer(style);
    }
};

MessageSink* g_sink = nullptr;
MessageSink* g_programSink = nullptr;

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

void SetMessageSink(MessageSink* sink) { g_sink = sink; }

void SetProgramMessageSink(MessageSink* sink) { g_programSink = sink; }

MessageSink* CurrentMessageSink() { return g_sink ? g_sink : ProgramSink(); }

int DefaultAnswer(int style)
{
    const QList<int> answers = AnswersOf(style);
    const int index = (style & 0x300) >> 8;
    return index < answers.size() ? answers[index] : answers.first();
}

int MsgBox(const QString& prompt, int style, const QString& caption)
{
    const QString title = caption.isEmpty() ? QCoreApplication::applicationName() : caption;
    return CurrentMessageSink()->Show(prompt, style, title);
}
