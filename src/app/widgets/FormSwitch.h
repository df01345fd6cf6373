#pragma once
#include <QString>

class QAction;
class QDialog;
class QMenu;
class QObject;
class QWidget;

// What the common tools menu of every window runs: switching between tool
// windows, the owned settings window, the on-top switch and the placing of
// a window beside the CAD application's.
namespace Commun {

// The window loaded by its name; "Форма не найдена" and nullptr when there
// is none.
QWidget* LoadForm(const QString& sName);

// Shows the target and then unloads the current window. No target:
// "Форма не найдена" and the current window stays.
void FormSwitch(QWidget* target, QWidget* current);
// The target loaded by its name first.
void FormSwitch(const QString& sTarget, QWidget* current);

// Opens the dialog modally over its owner (its parent and its "FormOwner"
// from then on); an owner kept on top leaves the top while the dialog is
// open.
void ShowOwnedForm(QDialog* form, QWidget* owner);
// The dialog loaded by its name first; "Форма не найдена" when there is none.
void ShowOwnedForm(const QString& sForm, QWidget* owner);

// Shows the tool items the CAD host offers and hides the two it has not;
// absent items are skipped.
void ToolsMenuByHost(QAction* mnuTitle, QAction* mnuScale, QAction* mnuSpec, QAction* mnuSyms, QAction* mnuRen,
                     QAction* mnuFind, QAction* mnuMisc, QAction* mnuFrame, QAction* mnuCreateMCAD, QAction* mnuProj);
// The caption of the product menu.
QString HostMenuCaption();

// The on-top switch of a window: at load (bLoad) from the window's own key
// or the global flag; else, called from the item's triggered signal, the
// check mark the click inverted is the state, saved under the key.
// The view menu's caption is upper case while on top; the toolbar button,
// when given, shows the state.
void TopMostMenu(QWidget* form, QMenu* mnuView, QAction* mnuViewWtop, bool bLoad, QAction* button = nullptr);

// Moves the window into the top-right corner of the reference window, whose
// "Left", "Width" and "Top" properties are in points. Anything missing ends
// it silently.
void PlaceAtRightTopOf(const QObject* reference, QWidget* form);

} // namespace Commun
