#pragma once
#include <QString>

#include "app/ErrorReason.h"

namespace wb {

// What a member of the object model raises when it fails, as the
// spreadsheet's automation raises an error: a number and a description.
// Callers that trap errors catch it and report Description().
class Error : public DescribedError {
public:
    Error(int number, const QString& description) : DescribedError(description), m_number(number) {}
    int Number() const { return m_number; }

private:
    int m_number;
};

// The spreadsheet's general failure number ("application-defined or
// object-defined error").
constexpr int ErrApplication = 1004;
constexpr int ErrObjectRequired = 424;
constexpr int ErrSubscript = 9;
constexpr int ErrInvalidArgument = 5;

[[noreturn]] void Raise(int number, const QString& description);
// The program has not set up the reading and writing of workbook files.
[[noreturn]] void RaiseNoFileFormat(const QString& path);
// A refused property setting, naming the property as the code knows it.
[[noreturn]] void RaiseUnableToSet(const char* object, const char* member);

} // namespace wb
