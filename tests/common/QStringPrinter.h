#pragma once
#include <QString>

#include <ostream>

// GoogleTest prints texts as text, not as arrays of code units.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
