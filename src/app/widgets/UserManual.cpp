#include "app/widgets/UserManual.h"

#include <QDesktopServices>
#include <QUrl>

#include "app/Commun.h"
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
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(ffn)))
        MsgPlain(QStringLiteral("Невозможно запустить MS Word"));
}

} // namespace Commun
