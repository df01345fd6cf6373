#pragma once
#include <QString>

#include <functional>
#include <memory>

namespace cadhost {

// How long a process waits for its turn on an instance before it gives up
// with nothing done: $TOVRIN_CAD_TURN_WAIT seconds, at most a year (a
// longer limit, infinity among them, is a year); 120 when it gives no
// number or one below zero.
qint64 TurnWaitLimitMs();
// A limit in seconds as the messages give it, without an exponent: "0.2",
// "120", "31536000".
QString TurnWaitSeconds(qint64 limitMs);

// What a process shows while it waits for its turn (the program's windows:
// the status bar, a busy cursor, a way to give up). Made when a wait
// begins and let go when it ends, had or not; Waiting is called at once
// and then about 25 times a second with the holder (TurnHolder) named
// («процесс 1234 (tovrin -bom)», empty when none is known), and returns
// false to give the wait up.
class TurnWaitView {
public:
    virtual ~TurnWaitView() = default;
    virtual bool Waiting(const QString& sHolder) = 0;
};
using TurnWaitViews = std::function<std::unique_ptr<TurnWaitView>()>;
// None (the default): a wait shows nothing and ends when had or at the limit.
void SetTurnWaitViews(TurnWaitViews views);

class HeldTurn;

// The process that holds an instance's turn, as its lock file or the
// system's table of locks names it.
struct TurnHolder {
    qint64 pid = 0; // 0: the lock file named none
    QString command;
};

// The turn of the processes on one instance: an exclusive lock of the
// system on "<file>.lock" beside the instance file (InstancePathOf), and
// then on the instance file itself, which all its names share. The system
// hands it to a waiting process the moment its holder lets it go or ends,
// however it ends; a holder that is stopped keeps it. A process waits for
// it up to TurnWaitLimitMs and never works without it. The holder writes
// its process id and command line into the lock file, so that a process
// waiting names it. The lock file is never followed: anything at its name
// but a regular file of one name is refused, named. A process holds the
// turn once for all its holders, whatever path or name reaches the
// instance, until the last of them ends: a batch run holds it for its
// whole run, and each change it makes meanwhile has it at once.
class InstanceLock {
public:
    enum class Outcome {
        Had,
        Busy,      // another process holds it, and it was not waited for
        PastLimit, // another process held it past the limit
        GivenUp,   // the wait's view gave it up
        Waiting,   // this process waits for it already (a window's command)
        Unmade,    // the lock file cannot be made or opened, or is none of its own
    };

    // Without bWait the turn is had only when no other process holds it.
    explicit InstanceLock(const QString& instancePath, bool bWait = true);
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    bool Locked() const { return m_outcome == Outcome::Had; }
    Outcome Result() const { return m_outcome; }
    // Who held it when the wait ended.
    TurnHolder Holder() const { return m_holder; }
    // The limit the wait had; 0 when it was not waited for.
    qint64 WaitLimitMs() const { return m_limitMs; }
    // Why it was not had, in the program's words; empty when it was.
    QString Refusal() const;

private:
    std::shared_ptr<HeldTurn> m_turn;
    Outcome m_outcome = Outcome::Unmade;
    TurnHolder m_holder;
    qint64 m_limitMs = 0;
    QString m_sProblem; // why the lock file cannot be had, the file named
};

} // namespace cadhost
