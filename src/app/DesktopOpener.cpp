#include "app/DesktopOpener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <memory>

namespace Commun {

namespace {

std::function<bool(const QString&)>& Opener()
{
    static std::function<bool(const QString&)> opener;
    return opener;
}

// How long the launcher has to tell whether a program took the file. One
// that hands the file on ends at once, with an error where no program takes
// it; one still running after this shows the file in the program it runs
// itself, and is left to end with it.
constexpr int kLauncherAnswerMs = 3000;

bool Launch(const QString& sLauncher, const QString& sPath)
{
    auto process = std::make_unique<QProcess>();
    process->setProgram(sLauncher);
    process->setArguments({sPath});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted())
        return false;
    if (process->waitForFinished(kLauncherAnswerMs))
        return process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
    QProcess* running = process.release();
    running->setParent(QCoreApplication::instance());
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return true;
}

} // namespace

bool OpenWithDesktop(const QString& sPath)
{
    if (Opener())
        return Opener()(sPath);
    const QString sLauncher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!sLauncher.isEmpty())
        return Launch(sLauncher, sPath);
    return QDesktopServices::openUrl(QUrl::fromLocalFile(sPath));
}

void SetDesktopOpener(std::function<bool(const QString&)> opener)
{
    Opener() = std::move(opener);
}

} // namespace Commun
