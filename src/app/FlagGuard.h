#pragma once

// Raises a flag (a window loading or filling, the CAD layer busy) for the
// guard's lifetime and gives it its value back on every way out.
class FlagGuard {
public:
    explicit FlagGuard(bool& bFlag) : m_flag(bFlag), m_bWas(bFlag) { m_flag = true; }
    ~FlagGuard() { m_flag = m_bWas; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

private:
    bool& m_flag;
    bool m_bWas;
};
