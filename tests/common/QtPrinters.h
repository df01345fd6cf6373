#pragma once
#include <QString>

#include <ostream>

// Failure messages show texts as text: "АБВГ.123456.001" rather than the
// bytes of a QString. A QStringList prints as a list of such texts. Every
// test program includes this header (cmake/Tovrin.cmake).
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}
