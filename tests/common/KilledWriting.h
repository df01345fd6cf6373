#pragma once
#include <QString>

#include <csignal>
#include <cstdio>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "app/FileBytes.h"

// Work run in a forked child process that is killed, as by kill -9, when
// its writing of a file whose name ends with the suffix reaches the step.
// True when the child was killed so.
inline bool KilledWhileWriting(FileBytes::WriteStep step, const QString& suffix, const std::function<void()>& work)
{
    static FileBytes::WriteStep killAt;
    static QString killedSuffix;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        killAt = step;
        killedSuffix = suffix;
        FileBytes::SetWriteStepHook([](FileBytes::WriteStep reached, const QString& target) {
            if (reached == killAt && target.endsWith(killedSuffix))
                ::raise(SIGKILL);
        });
        work();
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
