// The specification window's execute command: it opens the execute dialog.
#include <QAction>

#include "app/widgets/FormSwitch.h"
#include "ui/specification/frmExec.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/ListView.h"

void frmSpec::ConnectExecMenu()
{
    Events::Connect(mnuFileExec, &QAction::triggered, this, &frmSpec::mnuFileExec_Click);
}

// Execute tests the same two conditions again when the dialog emits its signal, as the window may
// have changed by then.
void frmSpec::mnuFileExec_Click()
{
    if (mnuViewEditData->isChecked() || lvOccu->ItemCount() == 0)
        return;
    ShowOtherWindow([this] {
        auto* dialog = qobject_cast<frmExec*>(Commun::LoadForm(QStringLiteral("frmExec")));
        if (!dialog)
            return;
        // Connected before the dialog is shown, so its signal, carrying the first page number,
        // cannot be missed.
        Events::Connect(dialog, &frmExec::Execute, this, &frmSpec::Execute);
        Commun::ShowOwnedForm(dialog, this);
    });
}
