/*
 * Holds the failures arranged per operation name and decides at each call of Failing whether one
 * is due.
 */
#include "platform/cadhost/CadError.h"

#include <QHash>

namespace cadhost {
namespace {

struct Injected {
    FailMode mode = FailMode::Fail;
    int times = -1;
    QString description;
    int after = 0;
};

QHash<QString, Injected>& Table()
{
    static QHash<QString, Injected> table;
    return table;
}

// A count rather than a flag, so that nested suspensions end only with the outermost.
int g_suspended = 0;

} // namespace

SuspendFailures::SuspendFailures()
{
    ++g_suspended;
}
SuspendFailures::~SuspendFailures()
{
    --g_suspended;
}

void InjectFailure(const QString& operation, FailMode mode, int times, const QString& description, int after)
{
    Table().insert(operation, {mode, times, description, after});
}

void ClearFailures()
{
    Table().clear();
}

// With after 2 and times 1, two calls pass, the third fails and the fourth passes again.
bool Failing(const char* operation)
{
    auto& table = Table();
    if (table.isEmpty() || g_suspended > 0)
        return false;
    auto it = table.find(QString::fromLatin1(operation));
    if (it == table.end())
        return false;
    if (it->after > 0) {
        --it->after;
        return false;
    }
    // Copied because the entry may be erased before its mode and description are used.
    const Injected injected = *it;
    if (it->times > 0 && --it->times == 0)
        table.erase(it);
    if (injected.mode == FailMode::Raise)
        throw CadError(injected.description);
    return true;
}

} // namespace cadhost
