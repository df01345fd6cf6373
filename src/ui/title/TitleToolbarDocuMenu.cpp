#include <QAction>
#include <QMenu>

#include "app/Globals.h"
#include "app/Status.h"
#include "attributes/clsAttrECO.h"
#include "database/clsHalvin.h"
#include "excel/clsQuorel.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/Toolbar.h"

void frmTitle1::ConnectToolbarAndDocuMenu()
{
    Events::Connect(tbSp, &Toolbar::ButtonClick, this, &frmTitle1::tbSp_ButtonClick);
    Events::Connect(mnuDocu, &QMenu::aboutToShow, this, &frmTitle1::mnuDocu_Click);
    Events::Connect(mnuDocuUpdateVN, &QAction::triggered, this, &frmTitle1::mnuDocuUpdateVN_Click);
}

void frmTitle1::tbSp_ButtonClick(const QString& sKey)
{
    // Nothing here raises: the commands are the menus' own, and each reports
    // its own failures (the export, the settings and about windows'
    // commands, the reading when the window is active again).
    if (sKey == QLatin1String("wtop")) {
        // As the menu's own click: the item inverted, then the command,
        // which sets the button's pressed state from it.
        mnuViewWtop->setChecked(!mnuViewWtop->isChecked());
        mnuViewWtop_Click();
    } else if (sKey == QLatin1String("pdf")) {
        mnuPDF->trigger();
    } else if (sKey == QLatin1String("sett")) {
        mnuSettOpt_Click();
    } else if (sKey == QLatin1String("help")) {
        mnuHelpAbout_Click();
    }
}

void frmTitle1::mnuDocu_Click()
{
    StatusPanel* panel = sbStatus->Panel(1);
    const QString sKept = panel->Text();
    Commun::StatusText(panel, QStringLiteral("Поиск доступных ИИ..."));
    // Without the database there is no list: the entry keeps its caption.
    bool bConn = false;
    if (oHalvin && oAttrECO && oHalvin->ConnIsExist(bConn)) {
        arrEcoList = oHalvin->ECO_EcoList(*oAttrECO, true, false, sUserName);
        oHalvin->ConnEnd(bConn);
        mnuDocuEco[0]->setText(arrEcoList.value(0));
    }
    Commun::StatusText(panel, sKept);
}

void frmTitle1::mnuDocuUpdateVN_Click()
{
    bool bDisableEvents = false;
    if (oQuorel)
        oQuorel->UpdateVN(bDisableEvents);
}
