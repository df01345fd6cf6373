#include "ui/widgets/MenuItems.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace MenuItems {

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

} // namespace MenuItems
