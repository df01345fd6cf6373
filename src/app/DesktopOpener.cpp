#include "app/DesktopOpener.h"

#include <QDesktopServices>
#include <QFile>
#include <QStandardPaths>
#include <QUrl>

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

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
constexpr int kLauncherLookMs = 20;
// The answer of a launcher still running when the wait ends.
constexpr int kStillRunning = -1;

// Runs the launcher on the file and waits for its answer. It runs as a
// grandchild whose parent ends once it has answered, so that the system,
// not this program, is its parent from then on: the program's end (a batch
// run ends right after its PDF) does not end a launcher that shows the
// file itself. Between fork and exec only calls safe there are made.
bool Launch(const QString& sLauncher, const QString& sPath)
{
    const QByteArray program = QFile::encodeName(sLauncher);
    const QByteArray argument = QFile::encodeName(sPath);
    char* const argv[] = {const_cast<char*>(program.constData()), const_cast<char*>(argument.constData()), nullptr};
    int answer[2];
    if (::pipe2(answer, O_CLOEXEC) != 0)
        return false;
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::close(answer[0]);
        const pid_t launcher = ::fork();
        if (launcher == 0) {
            const int null = ::open("/dev/null", O_RDWR);
            for (int fd = 0; fd <= 2; ++fd)
                ::dup2(null, fd);
            ::setsid();
            ::execv(argv[0], argv);
            ::_exit(127);
        }
        int code = launcher < 0 ? 127 : kStillRunning;
        for (int waited = 0; launcher > 0 && waited < kLauncherAnswerMs; waited += kLauncherLookMs) {
            int status = 0;
            if (::waitpid(launcher, &status, WNOHANG) == launcher) {
                code = WIFEXITED(status) ? WEXITSTATUS(status) : 127;
                break;
            }
            const timespec look{0, kLauncherLookMs * 1000000L};
            ::nanosleep(&look, nullptr);
        }
        const ssize_t written = ::write(answer[1], &code, sizeof code);
        ::_exit(written == sizeof code ? 0 : 1);
    }
    ::close(answer[1]);
    int code = 127;
    ssize_t n = -1;
    if (middle > 0) {
        do
            n = ::read(answer[0], &code, sizeof code);
        while (n < 0 && errno == EINTR);
        pid_t ended = 0;
        do
            ended = ::waitpid(middle, nullptr, 0);
        while (ended < 0 && errno == EINTR);
    }
    ::close(answer[0]);
    return n == sizeof code && (code == 0 || code == kStillRunning);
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
