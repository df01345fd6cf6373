/*
 * Turns the command line into an entry of a fixed switch table that says which window to open or
 * which batch job to run. Switches are looked for as plain substrings of the joined arguments, so
 * the table's order settles which one counts when several occur.
 */
#include "app/StartTovrinSwitches.h"

#include <QStringList>

namespace StartTovrin {

const QList<StartSwitch>& SwitchTable()
{
    static const QList<StartSwitch> table{
        {QStringLiteral("-tt"), QStringLiteral("frmTT"), true},
        {QStringLiteral("-sc"), QStringLiteral("frmScaleSW"), true},
        // Loading the specification window opens its load window.
        {QStringLiteral("-sp"), QStringLiteral("frmSpec"), false},
        {QStringLiteral("-misc"), QStringLiteral("frmMiscSW"), true},
        {QStringLiteral("-pj"), QStringLiteral("frmProjSW"), true},
        {QStringLiteral("-fr"), QStringLiteral("frmFrame"), true},
        {QStringLiteral("-pdf"), QString(), false, 0},
        {QStringLiteral("-ti"), QStringLiteral("frmTitle1"), true},
        {QStringLiteral("-ft"), QStringLiteral("frmFindSW"), true},
        {QStringLiteral("-bom"), QString(), false, -1, true},
        {QStringLiteral("-dxf"), QString(), false, 3},
        {QStringLiteral("-dwg"), QString(), false, 2},
        {QStringLiteral("-jpg"), QString(), false, 4},
        {QStringLiteral("-step"), QString(), false, 1},
    };
    return table;
}

const StartSwitch* FirstSwitch(const QString& sCommandLine, const QList<StartSwitch>& table)
{
    // For "-pdf -tt" the result is the "-tt" entry, which stands earlier in the table. The pointer
    // leads into the table passed, which must outlive its use; the default table is static.
    for (const StartSwitch& entry : table)
        if (sCommandLine.contains(entry.sSwitch, Qt::CaseInsensitive))
            return &entry;
    return nullptr;
}

bool IsBatchSwitch(const StartSwitch* sw)
{
    // Kind 0 is a real export (PDF), hence the test against 0 and the default of -1.
    return sw && (sw->nExport >= 0 || sw->bBomTable);
}

bool IsBatchCommandLine(const QString& sCommandLine)
{
    if (sCommandLine.isEmpty())
        return true;
    // A narrower set than IsBatchSwitch accepts: "-dxf" alone gives false here.
    for (const char* sw : {"-pdf", "-step", "-bom"})
        if (sCommandLine.contains(QLatin1String(sw), Qt::CaseInsensitive))
            return true;
    return false;
}

QString CommandLineOf(const QStringList& arguments)
{
    // With no arguments this is empty, which IsBatchCommandLine answers with true.
    return arguments.mid(1).join(u' ');
}

} // namespace StartTovrin
