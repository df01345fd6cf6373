// The execution codes shown or hidden in the specification tables.
#include <QCheckBox>

#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/TabStrip.h"

void frmSpec::chkCodeView_Click()
{
    if (mbLoad || !isVisible())
        return;
    cfgViewCodes = chkCodeView->isChecked();
    Settings::SaveFlag(QStringLiteral("ViewCodes"), cfgViewCodes);
    // With one execution the codes follow at the next rebuild.
    if (tsVars->TabCount() == 1)
        return;
    FillingSpecAndOccu(true, QString(), false, false, 0);
}
