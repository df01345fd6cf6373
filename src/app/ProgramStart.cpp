/*
 * Starts a program detached, with the program's own folder as working directory; an empty path, a
 * hidden file or a non-file is refused beforehand.
 */
#include "app/ProgramStart.h"

#include <QFileInfo>
#include <QProcess>

namespace Commun {

bool StartProgram(const QString& ffnProgram)
{
    const QFileInfo file(ffnProgram);
    if (ffnProgram.isEmpty() || !file.isFile() || file.isHidden())
        return false;
    return QProcess::startDetached(file.absoluteFilePath(), {}, file.absolutePath());
}

} // namespace Commun
