#pragma once
#include <QString>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

#include "app/FileBytes.h"

// Work run in a forked child process that is killed, as by kill -9, when
// its writing of a file whose name ends with the suffix reaches the step
// for the reach-th time; stalled stallMs at the first reach before it, as
// a writing on a slow share is. True when the child was killed so.
inline bool KilledWhileWriting(FileBytes::WriteStep step, const QString& suffix, const std::function<void()>& work,
                               int reach = 1, int stallMs = 0)
{
    static FileBytes::WriteStep killAt;
    static QString killedSuffix;
    static int killAtReach;
    static int stallFor;
    static int reached;
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = ::fork();
    if (child == 0) {
        killAt = step;
        killedSuffix = suffix;
        killAtReach = reach;
        stallFor = stallMs;
        reached = 0;
        FileBytes::SetWriteStepHook([](FileBytes::WriteStep at, const QString& target) {
            if (at != killAt || !target.endsWith(killedSuffix))
                return;
            if (++reached == 1 && stallFor > 0) {
                const timespec pause{stallFor / 1000, long(stallFor % 1000) * 1'000'000};
                ::nanosleep(&pause, nullptr);
            }
            if (reached == killAtReach)
                ::raise(SIGKILL);
        });
        work();
        ::_exit(0);
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Work run in a forked child process whose writing of a file whose name
// ends with the suffix stops at the step for pauseMs and then goes on, so
// that the test can act on the file meanwhile.
class PausedWriting {
public:
    PausedWriting(FileBytes::WriteStep step, const QString& suffix, int pauseMs, const std::function<void()>& work)
    {
        static FileBytes::WriteStep pauseAt;
        static QString pausedSuffix;
        static int pauseFor;
        static int tell;
        int pipe[2];
        if (::pipe(pipe) != 0)
            return;
        std::fflush(stdout);
        std::fflush(stderr);
        m_child = ::fork();
        if (m_child == 0) {
            ::close(pipe[0]);
            pauseAt = step;
            pausedSuffix = suffix;
            pauseFor = pauseMs;
            tell = pipe[1];
            FileBytes::SetWriteStepHook([](FileBytes::WriteStep reached, const QString& target) {
                if (reached != pauseAt || !target.endsWith(pausedSuffix))
                    return;
                [[maybe_unused]] const ssize_t told = ::write(tell, "!", 1);
                const timespec pause{pauseFor / 1000, long(pauseFor % 1000) * 1'000'000};
                ::nanosleep(&pause, nullptr);
            });
            work();
            ::_exit(0);
        }
        ::close(pipe[1]);
        m_heard = pipe[0];
    }
    ~PausedWriting() { Ended(); }
    PausedWriting(const PausedWriting&) = delete;
    PausedWriting& operator=(const PausedWriting&) = delete;

    // Waits until the writing stops at its step; false when the child
    // ended without reaching it.
    bool Stopped()
    {
        char c = 0;
        return m_heard >= 0 && ::read(m_heard, &c, 1) == 1;
    }
    // Waits for the child's end; true when it ended normally.
    bool Ended()
    {
        if (m_heard >= 0)
            ::close(m_heard);
        m_heard = -1;
        if (m_child <= 0)
            return false;
        int status = 0;
        const bool ended = ::waitpid(m_child, &status, 0) == m_child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        m_child = -1;
        return ended;
    }

private:
    pid_t m_child = -1;
    int m_heard = -1;
};
