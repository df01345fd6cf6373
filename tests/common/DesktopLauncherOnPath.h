#pragma once
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

// A desktop launcher ("xdg-open") of the test's own, first on the PATH while
// it lives: it notes the file it is handed, then ends with the given code
// (non-zero: no program took the file).
class DesktopLauncherOnPath {
public:
    explicit DesktopLauncherOnPath(int exitCode) : m_path(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-open")));
        if (script.open(QIODevice::WriteOnly)) {
            script.write("#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"$(dirname \"$0\")/handed\"\nexit "
                         + QByteArray::number(exitCode) + "\n");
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

private:
    QTemporaryDir m_dir;
    QByteArray m_path;
};
