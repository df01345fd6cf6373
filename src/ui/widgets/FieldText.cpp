/*
 * Reads and writes the text of different entry widgets through one pair of functions, trying each
 * widget type in turn. Line ends are converted on the way out and back, for multi-line boxes only:
 * "a", line feed, "b" is read as "a", CR LF, "b".
 */
#include "ui/widgets/FieldText.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/CrLf.h"

QString FieldText(const QWidget* box)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(box))
        return line->text();
    if (const auto* multi = qobject_cast<const QPlainTextEdit*>(box))
        return multi->toPlainText().replace(u'\n', kCrLf);
    if (const auto* combo = qobject_cast<const QComboBox*>(box))
        return combo->currentText();
    return {};
}

void SetFieldText(QWidget* box, const QString& sText)
{
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(sText);
    else if (auto* multi = qobject_cast<QPlainTextEdit*>(box))
        multi->setPlainText(QString(sText).replace(kCrLf, QStringLiteral("\n")));
    else if (auto* combo = qobject_cast<QComboBox*>(box))
        combo->setEditText(sText);
}

QString TagOf(const QWidget* w)
{
    return w->property("Tag").toString();
}

void ShowFromStart(QLineEdit* box, const QString& sText)
{
    box->setText(sText);
    // setText leaves the cursor at the end, so it can be moved only afterwards.
    box->setCursorPosition(0);
}
