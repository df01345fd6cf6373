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
    // Free while nothing is armed, as in every run but a test's.
    static void Check(const QString& operation)
    {
        if (s_anyArmed)
            CheckArmed(operation);
    }
    // The same for the operation "kind.member", whose name is built only
    // while something is armed.
    static void Check(QLatin1StringView kind, const char* member)
    {
        if (s_anyArmed)
            CheckArmed(QString(kind) + u'.' + QLatin1StringView(member));
    }
    static void Check(QLatin1StringView operation)
    {
        if (s_anyArmed)
            CheckArmed(operation);
    }

private:
    static void CheckArmed(const QString& operation);
    static inline bool s_anyArmed = false;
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
    FailureInjector::Check(QLatin1StringView(member));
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
