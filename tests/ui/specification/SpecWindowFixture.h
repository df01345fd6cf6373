#pragma once
#include "specification/SpecBuildFixture.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/TabStrip.h"

// The build's defaults; a specification window is set up with its grids for
// variant A, the tab of the one execution and the fixture's section tables.
class SpecWindowFixture : public SpecBuildFixture {
protected:
    void SetUpWindow(frmSpec& form) const
    {
        cfgVariantSpec = QStringLiteral("0");
        form.SpecGridsSetup();
        form.DataEdit();
        form.tsVars->AddTab(QStringLiteral("-"));
        form.tsVars->SetSelectedItem(1);
        form.SetArrDoku(doku);
        form.SetArrKomt(komt);
        form.SetArrNote(note);
    }
};
