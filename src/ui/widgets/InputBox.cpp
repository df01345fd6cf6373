#include "ui/widgets/InputBox.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

#include "app/CrLf.h"

namespace {

// The room a window manager's title bar takes beside the title: the
// buttons and the margins.
constexpr int kTitleBarButtons = 120;

InputBoxAnswerer& Answerer()
{
    static InputBoxAnswerer answerer;
    return answerer;
}

} // namespace

QString InputBox(const QString& sTitle, const QString& sPrompt, const QString& sDefault)
{
    QInputDialog dialog(QApplication::activeWindow());
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setWindowTitle(sTitle);
    dialog.setLabelText(QString(sPrompt).replace(kCrLf, QStringLiteral("\n")));
    dialog.setTextValue(sDefault);
    dialog.setOkButtonText(QStringLiteral("OK"));
    dialog.setCancelButtonText(QStringLiteral("Отмена"));
    // Wide enough for its whole title beside the title bar's buttons: its
    // layout sizes it by its text box.
    QFont bold = dialog.font();
    bold.setBold(true);
    if (auto* box = dialog.findChild<QLineEdit*>())
        box->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(sTitle) + kTitleBarButtons);
    const int result = Answerer() ? Answerer()(dialog) : dialog.exec();
    return result == QDialog::Accepted ? dialog.textValue() : QString();
}

InputBoxAnswering::InputBoxAnswering(InputBoxAnswerer answerer) : m_former(std::move(Answerer()))
{
    Answerer() = std::move(answerer);
}

InputBoxAnswering::~InputBoxAnswering()
{
    Answerer() = std::move(m_former);
}
