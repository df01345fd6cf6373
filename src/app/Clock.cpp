/*
 * Holds one process-wide date that, while valid, replaces the system's.
 */
#include "app/Clock.h"

namespace Clock {

namespace {

QDate g_fixed;

} // namespace

QDate Today()
{
    return g_fixed.isValid() ? g_fixed : QDate::currentDate();
}

void SetToday(const QDate& date)
{
    g_fixed = date;
}

} // namespace Clock
