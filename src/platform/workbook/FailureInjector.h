#pragma once
#include <QHash>
#include <QString>

namespace wb {

// Lets tests make a named operation of the object model fail, so that the
// program's failure paths can be reached. Operation names are the object
// kind and member: "Workbooks.Open", "Range.Value", "Worksheet.Name",
// "PageSetup.PrintArea" ... as each member names itself.
class FailureInjector {
public:
    // The operation fails on its next `times` calls (-1: on every call),
    // after `skip` calls that succeed.
    static void Arm(const QString& operation, int times = -1, int skip = 0);
    static void Disarm(const QString& operation);
    static void Clear();
    // How often the operation was asked for since it was armed.
    static int Calls(const QString& operation);

    // Called by each operation: raises the injected failure when armed.
    static void Check(const QString& operation);

private:
    struct Plan {
        int times = -1;
        int skip = 0;
        int calls = 0;
    };
    static QHash<QString, Plan>& plans();
};

// The check of a member that names itself ("Workbooks.Open").
inline void Check(const char* member)
{
    FailureInjector::Check(QLatin1String(member));
}

// Removes every armed failure when it goes out of scope.
class FailureScope {
public:
    FailureScope() = default;
    ~FailureScope() { FailureInjector::Clear(); }
    FailureScope(const FailureScope&) = delete;
    FailureScope& operator=(const FailureScope&) = delete;
};

} // namespace wb
