/*
 * Keeps one plan per operation name and decides at each call whether it fails. The s_anyArmed flag
 * follows whether any plan exists, and the inline checks read it first.
 */
#include "platform/workbook/FailureInjector.h"

#include "platform/workbook/Error.h"

namespace wb {

QHash<QString, FailureInjector::Plan>& FailureInjector::plans()
{
    static QHash<QString, Plan> p;
    return p;
}

void FailureInjector::Arm(const QString& operation, int times, int skip)
{
    // Arming again replaces the plan, so its call count restarts at 0.
    plans().insert(operation, Plan{times, skip, 0});
    s_anyArmed = true;
}

void FailureInjector::Disarm(const QString& operation)
{
    plans().remove(operation);
    s_anyArmed = !plans().isEmpty();
}

void FailureInjector::Clear()
{
    plans().clear();
    s_anyArmed = false;
}

int FailureInjector::Calls(const QString& operation)
{
    const auto it = plans().constFind(operation);
    return it == plans().constEnd() ? 0 : it->calls;
}

void FailureInjector::CheckArmed(const QString& operation)
{
    auto& p = plans();
    const auto it = p.find(operation);
    if (it == p.end())
        return;
    ++it->calls;
    if (it->calls <= it->skip)
        return;
    // With times 2 and skip 1, call 1 passes, calls 2 and 3 fail, and later ones pass but are
    // still counted.
    if (it->times == 0)
        return;
    if (it->times > 0)
        --it->times;
    Raise(ErrApplication, QStringLiteral("Injected failure: %1").arg(operation));
}

} // namespace wb
