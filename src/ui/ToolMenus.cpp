#include "ui/ToolMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

#include "app/widgets/FormSwitch.h"
#include "cad/ExportCommands.h"
#include "ui/widgets/MenuItems.h"

namespace ToolMenus {

namespace {

QAction* ExportItem(QWidget* menu, const char* name, const QString& sCaption, void (*command)(StatusSink*),
                    StatusSink* panel)
{
    QAction* item = MenuItems::Item(menu, name, sCaption);
    QObject::connect(item, &QAction::triggered, item, [command, panel] { command(panel); });
    return item;
}

} // namespace

QAction* SwitchItem(QMenuBar* bar, QWidget* window, const char* name, const QString& sCaption, const QString& sForm)
{
    QAction* item = MenuItems::Item(bar, name, sCaption);
    QObject::connect(item, &QAction::triggered, window, [window, sForm] { Commun::FormSwitch(sForm, window); });
    return item;
}

void AddExportMenus(QMenuBar* bar, const QString& sPdfCaption, StatusSink* panel, QMenu*& mnuCreateMCAD,
                    QAction*& mnuSTEP, QAction*& mnuDWG, QAction*& mnuDXF, QAction*& mnuJPG, QAction*& mnuPDF)
{
    mnuCreateMCAD = MenuItems::Menu(bar, "mnuCreateMCAD", QStringLiteral("&CAD"));
    mnuSTEP = ExportItem(mnuCreateMCAD, "mnuSTEP", QStringLiteral("&STEP"), Commun::ExportStepCmd, panel);
    mnuDWG = ExportItem(mnuCreateMCAD, "mnuDWG", QStringLiteral("&DWG"), Commun::ExportDwgCmd, panel);
    mnuDXF = ExportItem(mnuCreateMCAD, "mnuDXF", QStringLiteral("D&XF"), Commun::ExportDxfCmd, panel);
    mnuJPG = ExportItem(mnuCreateMCAD, "mnuJPG", QStringLiteral("&JPG"), Commun::ExportJpgCmd, panel);
    mnuPDF = ExportItem(bar, "mnuPDF", sPdfCaption, Commun::ExportPdfCmd, panel);
}

} // namespace ToolMenus
