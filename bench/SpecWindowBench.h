#pragma once
#include "app/Globals.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/TabStrip.h"

// The specification window shown in its component view, for one execution
// "00" whose tab is chosen, its project folder /w/Pr1.
inline void ShowForOneExecution(frmSpec& form)
{
    cfgOccuNameSpecFrom = QStringLiteral("0");
    form.DataEdit();
    form.SetProjDir(QStringLiteral("/w/Pr1"));
    form.show();
    arrVar = Table2D(VarFieldCount, 1);
    arrVar(VarIsp, 0) = QStringLiteral("00");
    form.tsVars->AddTab(QStringLiteral("-"));
    form.tsVars->SetSelectedItem(1);
}
