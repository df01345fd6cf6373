/*
 * Finds the .docx manual in the program's folder and hands it to the desktop, on a direct call or
 * on F1, with a message when the file is missing or does not open.
 */
#include "app/widgets/UserManual.h"

#include <QShortcut>
#include <QWidget>

#include "app/Commun.h"
#include "app/DesktopOpener.h"
#include "app/FileHelpers.h"
#include "app/Globals.h"
#include "app/PathHelpers.h"

namespace Commun {

void OpenUserManual()
{
    const QString ffn = PathJoin(sAppPath, ProgramTitleMajorMinor() + QStringLiteral(".docx"));
    if (ffn.isEmpty() || !FileExists(ffn)) {
        MsgPlain(QStringLiteral("Не найден файл ") + ffn);
        return;
    }
    if (!OpenWithDesktop(ffn))
        MsgPlain(QStringLiteral("Руководство пользователя не открыто: нет программы для открытия документов .docx.\n")
                 + ffn);
}

void OpenUserManualOnF1(QWidget* window)
{
    // The window is the shortcut's parent, so Qt deletes the shortcut with it.
    auto* key = new QShortcut(QKeySequence(Qt::Key_F1), window);
    QObject::connect(key, &QShortcut::activated, window, [] { OpenUserManual(); });
}

} // namespace Commun
