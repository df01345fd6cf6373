#include "ui/widgets/InputBox.h"

#include <QApplication>
#include <QInputDialog>

#include "app/CrLf.h"

namespace {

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
