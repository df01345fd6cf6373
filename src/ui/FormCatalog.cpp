#include "ui/FormCatalog.h"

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

void RegisterForms()
{
    Register(QStringLiteral("frmSelect"), [] { return new frmSelect; });
    Register(QStringLiteral("frmEnd"), [] { return new frmEnd; });
    Register(QStringLiteral("frmTitle1"), [] { return new frmTitle1; });
    Register(QStringLiteral("frmLoad"), [] { return new frmLoad; });
    Register(QStringLiteral("frmFrame"), [] {
        auto* frame = new frmFrame;
        frame->Form_Load();
        return frame;
    });
    Register(QStringLiteral("frmTT"), [] { return new frmTT; });
    // Its load shows it and reads the active drawing.
    Register(QStringLiteral("frmScaleSW"), [] {
        auto* scale = new frmScaleSW;
        scale->Form_Load();
        return scale;
    });
    // Its load counts the active drawing's objects.
    Register(QStringLiteral("frmFindSW"), [] {
        auto* find = new frmFindSW;
        find->Form_Load();
        return find;
    });
    // Its load shows it; nothing is loaded until the user asks.
    Register(QStringLiteral("frmProjSW"), [] {
        auto* proj = new frmProjSW;
        proj->Form_Load();
        return proj;
    });
    // The project window shows it; closing unloads it.
    Register(QStringLiteral("frmCheckRef"), [] {
        auto* check = new frmCheckRef;
        check->Form_Load();
        return check;
    });
    // Its load shows it on the stored tab.
    Register(QStringLiteral("frmMiscSW"), [] {
        auto* misc = new frmMiscSW;
        misc->Form_Load();
        return misc;
    });
    Register(QStringLiteral("frmSpec"), [] {
        auto* spec = new frmSpec;
        spec->Form_Load();
        return spec;
    });
    // The miscellaneous-tools window opens it; closing unloads it.
    Register(QStringLiteral("frmCompare"), [] { return new frmCompare; });
    // A new dialog at each opening: closing unloads it.
    Register(QStringLiteral("frmExec"), [] {
        auto* exec = new frmExec;
        exec->Form_Load();
        return exec;
    });
    Register(QStringLiteral("frmOptions"), [] {
        auto* options = new frmOptions;
        options->Form_Load();
        return options;
    });
    Register(QStringLiteral("frmSect"), [] {
        auto* sect = new frmSect;
        sect->Form_Load();
        return sect;
    });
    Register(QStringLiteral("frmIconsEX"), [] { return new frmIconsEX; });
}

} // namespace Forms
