/*
 * Fills menus with items that switch between tool windows or start CAD exports. AddSwitches looks
 * each tool up in a fixed table; when its item is chosen, the target window is loaded by name
 * first and then handed with the current window to Commun::FormSwitch. AddExportMenus ties each
 * export item to a command and a status panel. Both hand the created items back through the
 * caller's pointers.
 */
#include "ui/ToolMenus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScopeGuard>

#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "cad/ExportCommands.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/MenuItems.h"

namespace ToolMenus {

namespace {

QAction* ExportItem(QWidget* menu, const char* name, const QString& sCaption, void (*command)(StatusSink*),
                    StatusSink* panel)
{
    QAction* item = MenuItems::Item(menu, name, sCaption);
    // The item is its own context, so the connection goes with it. The panel is kept as a bare
    // pointer and must live as long as the item can be chosen.
    Events::Connect(item, &QAction::triggered, item, [command, panel] { command(panel); });
    return item;
}

} // namespace

void AddSwitches(QWidget* bar, QWidget* window, std::initializer_list<Switch> switches)
{
    struct Target {
        const char* name;
        const char* caption;
        const char* form;
    };
    // The specification opens through its load window.
    static const Target kTargets[] = {
        {"mnuProj", "Про&ект", "frmProjSW"}, {"mnuFrame", "&Рамка", "frmFrame"},  {"mnuTitle", "&ОН", "frmTitle1"},
        {"mnuSpec", "&Сп", "frmLoad"},       {"mnuTT", "&ТТ", "frmTT"},           {"mnuScale", "&1:1", "frmScaleSW"},
        {"mnuFind", "&Поиск", "frmFindSW"},  {"mnuMisc", "Р&азное", "frmMiscSW"},
    };
    for (const Switch& s : switches) {
        // The enum value is the row number, so kTargets must keep the order of Tool: Title is 2
        // and gives the third row, frmTitle1. A tool added to one needs the same place in the
        // other.
        const Target& target = kTargets[static_cast<int>(s.tool)];
        QAction* item = MenuItems::Item(bar, s.name ? s.name : target.name,
                                        QString::fromUtf8(s.caption ? s.caption : target.caption));
        const QString sForm = QString::fromLatin1(target.form);
        const bool bHideFirst = s.tool == Tool::Title;
        Events::Connect(item, &QAction::triggered, window, [window, sForm, bHideFirst] {
            const bool bWasVisible = window->isVisible();
            // Hidden first, the window leaves none of the program's on the
            // screen while the target loads.
            const Forms::ScreenHold hold;
            if (bHideFirst)
                window->hide();
            QWidget* target = nullptr;
            {
                // A window that cannot be had, or whose load raises, leaves
                // this one up.
                const auto back = qScopeGuard([&] {
                    // Runs at the end of the inner block, before FormSwitch. The target is still
                    // null when Load returned null or raised; a window that was already hidden at
                    // the click stays hidden.
                    if (!target && bWasVisible)
                        window->show();
                });
                target = Forms::Load(sForm);
            }
            Commun::FormSwitch(target, window);
        });
        *s.item = item;
    }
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
