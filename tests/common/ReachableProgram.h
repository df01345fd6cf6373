#pragma once
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BoundedChild.h"

// A copy of a program file of the build that another user may run. The
// build folder may lie where only its owner may enter (a home folder, a
// folder made by mktemp -d), so a test that runs a program as another user
// runs this copy, made in a temporary folder every user may enter and
// removed with it. Where none can be made, Path() is empty and Why() says
// why: the test skips.
class ReachableProgram {
public:
    explicit ReachableProgram(const QString& program, uid_t user = kAnotherUser, gid_t group = kAnotherGroup)
    {
        const QString name = QFileInfo(program).fileName();
        for (const QString& folder : {QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp")}) {
            auto dir = std::make_unique<QTemporaryDir>(folder + QStringLiteral("/tovrin-program-XXXXXX"));
            const QString copy = dir->filePath(name);
            if (!dir->isValid() || ::chmod(QFile::encodeName(dir->path()).constData(), 0755) != 0
                || !QFile::copy(program, copy) || ::chmod(QFile::encodeName(copy).constData(), 0755) != 0)
                continue;
            if (!Runnable(copy, user, group))
                continue;
            m_dir = std::move(dir);
            m_path = copy;
            return;
        }
        m_why = QStringLiteral("no folder where user %1 may run a copy of %2 (tried the temporary folder, /tmp and "
                               "/var/tmp)")
                    .arg(user)
                    .arg(program);
    }

    QString Path() const { return m_path; }
    QString Why() const { return m_why; }

private:
    // Whether the user may run the file: he reaches it, it is his to
    // execute, and its disk lets programs run.
    static bool Runnable(const QString& path, uid_t user, gid_t group)
    {
        struct statvfs disk {};
        const QByteArray name = QFile::encodeName(path);
        if (::statvfs(name.constData(), &disk) != 0 || (disk.f_flag & ST_NOEXEC))
            return false;
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(BecomeAnotherUser(user, group) && ::access(name.constData(), X_OK) == 0 ? 0 : 1);
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    QString m_why;
};
