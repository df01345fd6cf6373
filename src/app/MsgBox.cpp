#include "app/MsgBox.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <QTextStream>
#include <QtGlobal>

#include <algorithm>

namespace {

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

QMessageBox::StandardButton ButtonOf(int answer)
{
    switch (answer) {
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    default: return QMessageBox::Ok;
    }
}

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

bool AnyWindowOnTop()
{
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* w) {
        return w->isVisible() && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
}

class DialogSink : public MessageSink {
public:
    int Show(const QString& prompt, int style, const QString& caption) override
    {
        auto* gui = qobject_cast<QApplication*>(QCoreApplication::instance());
        if (!gui) {
            qWarning("%s: %s", qPrintable(caption), qPrintable(prompt));
            return DefaultAnswer(style);
        }
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        switch (style & 0x70) {
        case vbCritical: icon = QMessageBox::Critical; break;
        case vbQuestion: icon = QMessageBox::Question; break;
        case vbExclamation: icon = QMessageBox::Warning; break;
        case vbInformation: icon = QMessageBox::Information; break;
        default: break;
        }
        // The box belongs to the program's active window, so that it opens
        // above it even when that window stays on top; without one, it stays
        // on top itself while a window of the program does.
        QWidget* owner = QApplication::activeWindow();
        QMessageBox box(icon, caption, prompt, QMessageBox::NoButton, owner);
        if (!owner && AnyWindowOnTop())
            box.setWindowFlag(Qt::WindowStaysOnTopHint);
        const QList<int> answers = AnswersOf(style);
        for (int answer : answers)
            box.addButton(ButtonOf(answer));
        box.setDefaultButton(ButtonOf(DefaultAnswer(style)));
        const int pressed = box.exec();
        for (int answer : answers)
            if (pressed == ButtonOf(answer))
                return answer;
        return answers.contains(vbCancel) ? int(vbCancel) : answers.first();
    }
};

MessageSink* g_sink = nullptr;

MessageSink* ProgramSink()
{
    static DialogSink dialog;
    static const QString logPath = qEnvironmentVariable("TOVRIN_MESSAGE_LOG");
    static MessageLogSink logSink(logPath);
    if (!logPath.isEmpty())
        return &logSink;
    return &dialog;
}

} // namespace

void SetMessageSink(MessageSink* sink) { g_sink = sink; }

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
