/*
 * Null-guarded pass-through to the CAD layer's ProjectName; its argument here is empty.
 */
#include "cad/title/ProjectNameOfHost.h"

#include "app/Globals.h"
#include "cad/clsTovrin.h"

namespace Commun {

QString ProjectNameOfHost()
{
    QString fdnProj;
    return oTovrin ? oTovrin->ProjectName(fdnProj) : QString();
}

} // namespace Commun
