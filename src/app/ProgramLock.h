#pragma once
#include <QString>

// The program's own lock: a regular file held by a lock of the system for
// the life of the process, which the system lets go however the process
// ends. Nothing but a regular file is taken for it: a link (also one to a
// regular file or to nothing), a folder, a pipe, a device or a socket at
// its name is refused at once, never opened through nor waited on, and
// left as it is.
class ProgramLock {
public:
    enum class Outcome {
        Had,
        Held,    // another process holds it
        Refused, // it cannot be taken: Refusal says why
    };

    explicit ProgramLock(const QString& path);
    ~ProgramLock();
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    Outcome Result() const { return m_outcome; }
    // What lies at the name or why it cannot be opened, the path named,
    // with what the user does about it; empty unless refused.
    QString Refusal() const { return m_sRefusal; }

private:
    int m_fd = -1;
    Outcome m_outcome = Outcome::Refused;
    QString m_sRefusal;
};
