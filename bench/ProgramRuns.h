#pragma once
// The program and the host tool run as a user runs them, each a process of
// its own: the program in a folder of its own with the demo's database above
// it, a home of its own and a CAD instance file. $TOVRIN_BENCH_PROGRAM and
// $TOVRIN_BENCH_HOST name other builds of them to measure (else this
// build's).
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "BenchDatabase.h"
#include "TestSupport.h"

inline QString ProgramBinary()
{
    const QString named = qEnvironmentVariable("TOVRIN_BENCH_PROGRAM");
    return named.isEmpty() ? BinaryPath(QStringLiteral("tovrin")) : named;
}

inline QString HostBinary()
{
    const QString named = qEnvironmentVariable("TOVRIN_BENCH_HOST");
    return named.isEmpty() ? BinaryPath(QStringLiteral("tools/tovrin-host/tovrin-host")) : named;
}

// The folder of a project's drawings in a root laid out by
// LayOutProgramFolder.
inline QString DrawingsFolder(const QString& root)
{
    return root + QStringLiteral("/РАЗРАБОТКА/П1/Чертежи");
}

// Lays out in root the program folder bin/ with the program linked in (a
// program started through a symbolic link finds its folder where the link
// points), the demo's database in DATA/ above it, cad/ for the instance file,
// the home folders and a project's folders of drawings and of their PDF
// duplicates; false with the reason in *error. The root lies beside the
// build, so that the link can be made.
inline bool LayOutProgramFolder(const QString& root, QString* error)
{
    for (const QString& sub :
         {QStringLiteral("bin"), QStringLiteral("DATA"), QStringLiteral("cad"), QStringLiteral("home/config"),
          QStringLiteral("home/data"), QStringLiteral("home/cache"), QStringLiteral("home/runtime"),
          QStringLiteral("РАЗРАБОТКА/П1/Чертежи"), QStringLiteral("РАЗРАБОТКА/П1/ДУБЛИКАТЫ/Конструкторы")})
        QDir(root).mkpath(sub);
    QFile::setPermissions(root + QStringLiteral("/home/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString program = root + QStringLiteral("/bin/tovrin");
    if (::link(QFile::encodeName(ProgramBinary()).constData(), QFile::encodeName(program).constData()) != 0
        && !QFile::copy(ProgramBinary(), program)) {
        *error = QStringLiteral("the program %1 was not linked in").arg(ProgramBinary());
        return false;
    }
    QFile seed(SourcePath(QStringLiteral("data/demo/seed.sql")));
    const QString db = root + QStringLiteral("/DATA/BAZA.db");
    return SchemaOf::BuildDatabase(db, error) && seed.open(QIODevice::ReadOnly)
           && SchemaOf::RunSql(db, QString::fromUtf8(seed.readAll()), error);
}

// The environment of the program and the host tool in a folder laid out by
// LayOutProgramFolder: offscreen, its home, every message written to
// messages.log, the CAD instance cad/instance.json.
inline QProcessEnvironment ProgramEnvironment(const QString& root)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/home/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/home/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/home/cache"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/home/runtime"));
    environment.insert(QStringLiteral("TOVRIN_MESSAGE_LOG"), root + QStringLiteral("/messages.log"));
    environment.insert(QStringLiteral("TOVRIN_VIEW_LOG"), root + QStringLiteral("/view.log"));
    environment.insert(QStringLiteral("TOVRIN_CAD_INSTANCE"), root + QStringLiteral("/cad/instance.json"));
    return environment;
}

// A process's wall seconds, peak memory in MB and exit status.
struct Run {
    double seconds = 0;
    double peakMegabytes = 0;
    int status = -1;
};

// A process started with these arguments and environment, its output
// dropped so that it does not mix with the benchmark's (which may be
// JSON); its id, 0 when it did not start.
inline pid_t StartProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    std::vector<QByteArray> argv{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        argv.push_back(argument.toUtf8());
    std::vector<char*> args;
    for (QByteArray& a : argv)
        args.push_back(a.data());
    args.push_back(nullptr);
    std::vector<QByteArray> envBytes;
    for (const QString& entry : environment.toStringList())
        envBytes.push_back(entry.toUtf8());
    std::vector<char*> env;
    for (QByteArray& e : envBytes)
        env.push_back(e.data());
    env.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const bool bStarted = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data()) == 0;
    ::posix_spawn_file_actions_destroy(&actions);
    return bStarted ? pid : 0;
}

// Waits for a process started by StartProcess to end; its seconds are
// counted from the timer's start.
inline Run WaitForProcess(pid_t pid, const QElapsedTimer& started)
{
    Run run;
    if (pid == 0)
        return run;
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    run.seconds = double(started.nsecsElapsed()) / 1e9;
    run.peakMegabytes = double(usage.ru_maxrss) / 1024.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

inline Run RunProcess(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment)
{
    QElapsedTimer timer;
    timer.start();
    return WaitForProcess(StartProcess(program, arguments, environment), timer);
}
