#pragma once
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A desktop launcher ("xdg-open") of the test's own, first on the PATH while
// it lives: it notes the file it is handed, then ends with the given code
// (non-zero: no program took the file). bShows: it shows the file itself,
// running, its process id noted, until the test lets it go (Release).
class DesktopLauncherOnPath {
public:
    explicit DesktopLauncherOnPath(int exitCode, bool bShows = false) : m_path(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\nhere=\"$(dirname \"$0\")\"\nprintf '%s\\n' \"$1\" >> \"$here/handed\"\n");
            if (bShows)
                // It ends with the test's folder too, should the test stop early.
                script.write("echo $$ > \"$here/pid\"\nwhile [ -d \"$here\" ] && [ ! -e \"$here/released\" ]; do "
                             "sleep 0.05; done\n");
            script.write("exit " + QByteArray::number(exitCode) + "\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + m_path);
    }
    ~DesktopLauncherOnPath() { qputenv("PATH", m_path); }
    DesktopLauncherOnPath(const DesktopLauncherOnPath&) = delete;
    DesktopLauncherOnPath& operator=(const DesktopLauncherOnPath&) = delete;

    // The files handed to the launcher, in order.
    QStringList Handed() const
    {
        QFile file(m_dir.filePath(QStringLiteral("handed")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts)
                                              : QStringList();
    }

    // The process id of a launcher that shows the file; 0 before it noted it.
    qint64 Pid() const
    {
        QFile file(m_dir.filePath(QStringLiteral("pid")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong() : 0;
    }
    // Lets a launcher that shows the file end.
    void Release() const
    {
        QFile file(m_dir.filePath(QStringLiteral("released")));
        file.open(QIODevice::WriteOnly);
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};
