#pragma once

struct sqlite3;

// The wait for a file another computer holds locked, once per opening of
// the connection: the statements of one operation share it, so a locked
// file is reported after one wait, not after one wait per statement.
class BusyWait {
public:
    // How long one operation waits in all.
    static constexpr int kBudgetMs = 10000;

    // Installs the wait on the connection with the whole budget left.
    void Attach(sqlite3* db);

    // The pause between two tries; tests put in one that lets no time pass.
    using Pause = void (*)(int ms);
    static void SetPause(Pause pause);
    static void RealPause(int ms);

private:
    static int OnBusy(void* self, int nTries);

    int m_waitedMs = 0;
};
