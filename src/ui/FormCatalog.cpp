#include "ui/FormCatalog.h"

#include <memory>

#include "app/widgets/FormRegistry.h"
#include "ui/find/frmFindSW.h"
#include "ui/frames/frmFrame.h"
#include "ui/launcher/frmEnd.h"
#include "ui/launcher/frmSelect.h"
#include "ui/project/frmCheckRef.h"
#include "ui/project/frmProjSW.h"
#include "ui/scale/frmScaleSW.h"
#include "ui/settings/frmOptions.h"
#include "ui/specification/frmCompare.h"
#include "ui/specification/frmExec.h"
#include "ui/specification/frmIconsEX.h"
#include "ui/specification/frmLoad.h"
#include "ui/specification/frmSect.h"
#include "ui/specification/frmSpec.h"
#include "ui/title/frmTitle1.h"
#include "ui/tools/frmMiscSW.h"
#include "ui/tt/frmTT.h"

namespace Forms {

namespace {

// A window made and loaded at once; one whose load fails goes again rather
// than stay hidden and unregistered.
template <class Window>
QWidget* LoadedBy()
{
    auto window = std::make_unique<Window>();
    window->Form_Load();
    return window.release();
}

} // namespace

void RegisterForms()
{
    Register(QStringLiteral("frmSelect"), [] { return new frmSelect; });
    Register(QStringLiteral("frmEnd"), [] { return new frmEnd; });
    Register(QStringLiteral("frmTitle1"), [] { return new frmTitle1; });
    Register(QStringLiteral("frmLoad"), [] { return new frmLoad; });
    Register(QStringLiteral("frmFrame"), LoadedBy<frmFrame>);
    Register(QStringLiteral("frmTT"), [] { return new frmTT; });
    // Its load shows it and reads the active drawing.
    Register(QStringLiteral("frmScaleSW"), LoadedBy<frmScaleSW>);
    // Its load counts the active drawing's objects.
    Register(QStringLiteral("frmFindSW"), LoadedBy<frmFindSW>);
    // Its load shows it; nothing is loaded until the user asks.
    Register(QStringLiteral("frmProjSW"), LoadedBy<frmProjSW>);
    // The project window shows it; closing unloads it.
    Register(QStringLiteral("frmCheckRef"), LoadedBy<frmCheckRef>);
    // Its load shows it on the stored tab.
    Register(QStringLiteral("frmMiscSW"), LoadedBy<frmMiscSW>);
    Register(QStringLiteral("frmSpec"), LoadedBy<frmSpec>);
    // The miscellaneous-tools window opens it; closing unloads it.
    Register(QStringLiteral("frmCompare"), [] { return new frmCompare; });
    // A new dialog at each opening: closing unloads it.
    Register(QStringLiteral("frmExec"), LoadedBy<frmExec>);
    Register(QStringLiteral("frmOptions"), LoadedBy<frmOptions>);
    Register(QStringLiteral("frmSect"), LoadedBy<frmSect>);
    Register(QStringLiteral("frmIconsEX"), [] { return new frmIconsEX; });
}

} // namespace Forms
