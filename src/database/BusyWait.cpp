/*
 * Waits in short steps while SQLite reports a lock, with one running total since Attach.
 */
#include "database/BusyWait.h"

#include <QThread>

#include <algorithm>
#include <sqlite3.h>

namespace {

// Short enough that a lock given up soon is taken soon.
constexpr int kStepMs = 10;

BusyWait::Pause gPause = BusyWait::RealPause;

} // namespace

void BusyWait::Attach(sqlite3* db)
{
    m_waitedMs = 0;
    // SQLite keeps this raw pointer, so the object must outlive the connection's use of the
    // handler.
    if (db)
        sqlite3_busy_handler(db, OnBusy, this);
}

void BusyWait::SetPause(Pause pause)
{
    gPause = pause ? pause : RealPause;
}

void BusyWait::RealPause(int ms)
{
    QThread::msleep(static_cast<unsigned long>(ms));
}

int BusyWait::OnBusy(void* self, int /*nTries*/)
{
    auto* wait = static_cast<BusyWait*>(self);
    // Zero ends the retries with SQLITE_BUSY.
    if (wait->m_waitedMs >= kBudgetMs)
        return 0;
    const int step = std::min(kStepMs, kBudgetMs - wait->m_waitedMs);
    gPause(step);
    wait->m_waitedMs += step;
    return 1;
}
