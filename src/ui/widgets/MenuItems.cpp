#include "ui/widgets/MenuItems.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>

namespace MenuItems {

namespace {

// Takes the text boxes' claim on a key (ShortcutOverride) away when an
// enabled item of the window has that key.
class MenuKeysFirst : public QObject {
public:
    explicit MenuKeysFirst(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::ShortcutOverride)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != m_window || !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        for (const QKeySequence::StandardKey kept : {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                                                     QKeySequence::Undo, QKeySequence::Redo, QKeySequence::SelectAll})
            if (key->matches(kept))
                return false;
        const QKeySequence pressed(key->keyCombination());
        for (const QAction* item : m_window->findChildren<QAction*>())
            if (item->isEnabled() && item->shortcut() == pressed) {
                key->ignore();
                return true;
            }
        return false;
    }

private:
    QWidget* m_window;
};

} // namespace

QAction* Item(QWidget* menu, const char* name, const QString& sCaption, const QKeySequence& shortcut)
{
    auto* item = new QAction(sCaption, menu);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(shortcut);
    menu->addAction(item);
    return item;
}

QAction* Separator(QMenu* menu, const char* name)
{
    QAction* item = menu->addSeparator();
    item->setObjectName(QLatin1String(name));
    return item;
}

QMenu* Menu(QWidget* parent, const char* name, const QString& sCaption)
{
    auto* bar = qobject_cast<QMenuBar*>(parent);
    QMenu* menu = bar ? bar->addMenu(sCaption) : static_cast<QMenu*>(parent)->addMenu(sCaption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

void FitBar(QMenuBar* bar, int nWidth)
{
    // Narrower steps while the menus are wider than the bar.
    for (const int nPadding : {4, 3, 2}) {
        if (bar->sizeHint().width() <= nWidth)
            return;
        bar->setStyleSheet(
            QStringLiteral("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 1px %1px; }").arg(nPadding));
    }
}

void KeysFirst(QWidget* window)
{
    // On the application: the key reaches the focused box, or a combo box's
    // own, before any filter of the window.
    qApp->installEventFilter(new MenuKeysFirst(window));
}

} // namespace MenuItems
