#include "ui/FormCatalog.h"

#include "app/widgets/FormRegistry.h"
#include "ui/launcher/frmEnd.h"
#include "ui/launcher/frmSelect.h"
#include "ui/specification/frmExec.h"
#include "ui/specification/frmIconsEX.h"
#include "ui/specification/frmLoad.h"
#include "ui/specification/frmSect.h"
#include "ui/specification/frmSpec.h"
#include "ui/title/frmTitle1.h"

namespace Forms {

void RegisterForms()
{
    Register(QStringLiteral("frmSelect"), [] { return new frmSelect; });
    Register(QStringLiteral("frmEnd"), [] { return new frmEnd; });
    Register(QStringLiteral("frmTitle1"), [] { return new frmTitle1; });
    Register(QStringLiteral("frmLoad"), [] { return new frmLoad; });
    Register(QStringLiteral("frmSpec"), [] {
        auto* spec = new frmSpec;
        spec->Form_Load();
        return spec;
    });
    // A new dialog at each opening: closing unloads it.
    Register(QStringLiteral("frmExec"), [] {
        auto* exec = new frmExec;
        exec->Form_Load();
        return exec;
    });
    Register(QStringLiteral("frmSect"), [] {
        auto* sect = new frmSect;
        sect->Form_Load();
        return sect;
    });
    Register(QStringLiteral("frmIconsEX"), [] { return new frmIconsEX; });
}

} // namespace Forms
