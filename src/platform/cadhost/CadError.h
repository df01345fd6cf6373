#pragma once
#include <QString>

#include "app/ErrorReason.h"

namespace cadhost {

// What a failing call of the CAD application raises; the caller's error
// handling reads the description.
class CadError : public DescribedError {
public:
    using DescribedError::DescribedError;
};

// What calling a member the object lacks raises.
inline const QString kNoSuchMember = QStringLiteral("Объект не поддерживает это свойство или метод");

// How an injected failure shows: the operation returns its failure value
// (Nothing, False, 0 or an empty text), or raises a CadError.
enum class FailMode { Fail, Raise };

// Makes the operation named "Kind.Member" (as in the code: "Application.OpenDoc",
// "DrawingDoc.ActivateSheet", ...) fail the next `times` calls (-1: every call),
// once `after` calls have passed.
void InjectFailure(const QString& operation, FailMode mode, int times = -1,
                   const QString& description = QStringLiteral("Automation error"), int after = 0);
void ClearFailures();

// Called at the start of each operation: true when it is to return its
// failure value; raises when it is to raise.
bool Failing(const char* operation);

// The model's own work (reading and writing files, keeping the instance
// file) is not an operation of the program's: no injected failure reaches
// it while one of these lives.
class SuspendFailures {
public:
    SuspendFailures();
    ~SuspendFailures();
    SuspendFailures(const SuspendFailures&) = delete;
    SuspendFailures& operator=(const SuspendFailures&) = delete;
};

} // namespace cadhost
