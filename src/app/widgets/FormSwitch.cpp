/*
 * Carries out the window commands shared by the tool windows. Switching and owned dialogs take
 * their windows from the Forms registry, and a null window ends in one common warning. The on-top
 * state passes between the menu item, the window itself and the settings store, while placement
 * converts a reference object's points into pixels by way of twips.
 */
#include "app/widgets/FormSwitch.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QVariant>
#include <QWidget>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/Twips.h"
#include "app/widgets/CallByName.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/WinAPIWindows.h"

namespace Commun {

namespace {

const QString sFormNotFound = QStringLiteral("Форма не найдена");

void SetVisible(QAction* item, bool bVisible)
{
    if (item)
        item->setVisible(bVisible);
}

// A property read by name, in points; false when it is missing or no number.
bool PointsOf(const QObject* o, const char* name, double& dValue)
{
    const QVariant v = o->property(name);
    if (!v.isValid())
        return false;
    bool ok = false;
    dValue = v.toDouble(&ok);
    return ok;
}

} // namespace

QWidget* LoadForm(const QString& sName)
{
    QWidget* form = Forms::Load(sName);
    if (!form)
        MsgWarn(sFormNotFound, vbOKOnly);
    return form;
}

void FormSwitch(QWidget* target, QWidget* current)
{
    if (!target) {
        MsgWarn(sFormNotFound, vbOKOnly);
        return;
    }
    // The target comes up before the current window goes, so the process
    // is never left without a visible window.
    target->show();
    // Clearing both bits brings a minimized or maximized target back to its normal size and leaves
    // its other state bits alone.
    target->setWindowState(target->windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized));
    // Lets the target paint before the current window disappears.
    QCoreApplication::processEvents();
    if (current && current != target) {
        current->hide();
        QCoreApplication::processEvents();
        Forms::Unload(current);
    }
}

void FormSwitch(const QString& sTarget, QWidget* current)
{
    // An unknown name gives nullptr, which the other overload reports.
    FormSwitch(Forms::Load(sTarget), current);
}

void ShowOwnedForm(QDialog* form, QWidget* owner)
{
    if (!form) {
        MsgWarn(sFormNotFound, vbOKOnly);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    const QAction* wtop = owner ? owner->findChild<QAction*>(QStringLiteral("mnuViewWtop")) : nullptr;
    const bool bOwnerOnTop = wtop && wtop->isChecked();
    // An owner that stays on top could cover the dialog, so it steps down until exec() returns.
    if (bOwnerOnTop)
        WinAPI::FormTopMost(owner, false);
    // The flags are passed again because setParent(owner) alone would clear the window flags and
    // embed the dialog in its owner.
    if (owner && form->parentWidget() != owner)
        form->setParent(owner, form->windowFlags());
    form->setProperty("FormOwner", QVariant::fromValue<QObject*>(owner));
    // Must come before exec(), which blocks until the dialog closes and would keep the wait cursor
    // over it.
    QApplication::restoreOverrideCursor();
    form->exec();
    if (bOwnerOnTop && owner)
        WinAPI::FormTopMost(owner, true);
}

void ShowOwnedForm(const QString& sForm, QWidget* owner)
{
    // The cast gives nullptr for a loaded window that is not a QDialog, so that case ends in the
    // same warning as an unknown name.
    ShowOwnedForm(qobject_cast<QDialog*>(Forms::Load(sForm)), owner);
}

void ToolsMenuByHost(QAction* mnuTitle, QAction* mnuScale, QAction* mnuSpec, QAction* mnuSyms, QAction* mnuRen,
                     QAction* mnuFind, QAction* mnuMisc, QAction* mnuFrame, QAction* mnuCreateMCAD, QAction* mnuProj)
{
    for (QAction* item : {mnuTitle, mnuScale, mnuSpec, mnuFind, mnuMisc, mnuFrame, mnuCreateMCAD, mnuProj})
        SetVisible(item, true);
    // The symbols and labels windows belong to other hosts.
    SetVisible(mnuSyms, false);
    SetVisible(mnuRen, false);
}

QString HostMenuCaption()
{
    return QStringLiteral("&Товрин");
}

void TopMostMenu(QWidget* form, QMenu* mnuView, QAction* mnuViewWtop, bool bLoad, QAction* button)
{
    if (!form || !mnuViewWtop)
        return;
    // The object name is the settings key; Forms::Load sets it to the registered name, so renaming
    // a window loses its saved state.
    const QString sKey = form->objectName();
    bool bState = false;
    if (bLoad) {
        bState = Settings::WindowTopMost(sKey) || cfgLoadTopMost;
        mnuViewWtop->setCheckable(true);
        mnuViewWtop->setChecked(bState);
    } else {
        // The click has inverted the check mark already.
        bState = mnuViewWtop->isChecked();
    }
    WinAPI::FormTopMost(form, bState);
    if (mnuView) {
        const QString sCaption = mnuView->title();
        // The first two characters, the ampersand and the capital after it, are kept when lowering
        // the rest: "&View" becomes "&VIEW" and then "&View" again.
        mnuView->setTitle(bState ? sCaption.toUpper() : sCaption.left(2) + sCaption.mid(2).toLower());
    }
    if (button)
        button->setChecked(bState);
    // Not saved at load, since the state may come from the global flag and would then be written
    // under this window's own key.
    if (!bLoad)
        Settings::SaveWindowTopMost(sKey, bState);
}

void PlaceAtRightTopOf(const QObject* reference, QWidget* form)
{
    if (!reference || !form)
        return;
    // Runs before the window is measured, so the width used below is the one after the call.
    if (form->objectName() == QLatin1String("frmTitle1") && Twips::FromPixels(form->height()) > 1400)
        CallByName(form, "mnuViewPanel_Click");
    double dLeft = 0, dWidth = 0, dTop = 0;
    if (!PointsOf(reference, "Left", dLeft) || !PointsOf(reference, "Width", dWidth)
        || !PointsOf(reference, "Top", dTop))
        return;
    constexpr double kTwipsPerPoint = 20.0;
    const double dFormWidth = Twips::FromPixels(form->frameGeometry().width());
    // With Left 100, Width 400 and a window 3000 twips wide: 500 * 20 - 3000 - 100 = 6900 twips,
    // which leaves a margin of 100 at the right edge.
    const double dX = (dLeft + dWidth) * kTwipsPerPoint - dFormWidth - 100;
    const double dY = dTop * kTwipsPerPoint + 100;
    form->move(Twips::ToPixels(dX), Twips::ToPixels(dY));
}

} // namespace Commun
