/*
 * Writes and reads plain text through Qt's application clipboard.
 */
#include "app/widgets/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace Commun {

bool ClipboardSetText(const QString& sText)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return false;
    clipboard->clear();
    clipboard->setText(sText);
    // setText reports no result, so reading back is how a failed write shows, for instance while
    // another program holds the clipboard.
    return clipboard->text() == sText;
}

QString ClipboardGetText()
{
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard)
        return QString();
    const QMimeData* data = clipboard->mimeData();
    return data && data->hasText() ? data->text() : QString();
}

} // namespace Commun
