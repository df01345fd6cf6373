#include "specification/ExecutionsTable.h"

#include <algorithm>

#include "app/Globals.h"

namespace Spec {

Table2D EmptyExecutions()
{
    return Table2D(VarFieldCount, 1);
}

QString LoadOboz(const Table2D& arrVar)
{
    QString sOboz = arrVar.Value(VarBase, 0);
    const QString sIsp = arrVar.Value(VarIsp, 0);
    if (std::any_of(sIsp.begin(), sIsp.end(), [](QChar c) { return c != u'0'; }))
        sOboz += u'-' + sIsp;
    return sOboz;
}

} // namespace Spec
