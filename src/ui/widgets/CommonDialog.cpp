/*
 * Asks the user for one existing file and returns its path with the platform's separators, or an
 * empty string when the dialog is cancelled.
 */
#include "ui/widgets/CommonDialog.h"

#include <QDir>
#include <QFileDialog>

QStringList CommonDialog::NameFilters(const QString& sFilter)
{
    const QStringList parts = sFilter.split(u'|');
    QStringList filters;
    // Descriptions and patterns alternate: "Text|*.txt;*.doc" gives "Text (*.txt *.doc)". A last
    // part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString sPatterns = parts[i + 1].split(u';', Qt::SkipEmptyParts).join(u' ');
        filters.append(parts[i] + QStringLiteral(" (") + sPatterns + u')');
    }
    return filters;
}

QString CommonDialog::ChooseFile(const QString& sTitle, const QString& sFilter, const QString& sFolder)
{
    QFileDialog dialog(m_owner, sTitle, sFolder);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QStringList filters = NameFilters(sFilter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return QDir::toNativeSeparators(dialog.selectedFiles().value(0));
}
