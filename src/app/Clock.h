#pragma once
#include <QDate>

// Today's date as the program reads it; tests fix it.
namespace Clock {

QDate Today();
// An invalid date gives the system's date back.
void SetToday(const QDate& date);

} // namespace Clock
