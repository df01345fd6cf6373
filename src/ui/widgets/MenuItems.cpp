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

QMenu* Menu(QMenuBar* bar, const char* name, const QString& sCaption)
{
    QMenu* menu = bar->addMenu(sCaption);
    menu->setObjectName(QLatin1String(name));
    return menu;
}

} // namespace MenuItems
