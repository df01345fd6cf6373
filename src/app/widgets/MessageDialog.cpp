#include "app/widgets/MessageDialog.h"

#include <QApplication>
#include <QMessageBox>
#include <QWidget>

#include <algorithm>

#include "app/MsgBox.h"

namespace {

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

} // namespace

namespace Commun {

void InstallMessageDialog()
{
    static DialogSink dialog;
    SetProgramMessageSink(&dialog);
}

} // namespace Commun
