#pragma once
#include <QApplication>
#include <QColor>
#include <QFocusEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/VbColor.h"

// What the window tests read off widgets and hand to them.

inline QColor Colour(qint64 value)
{
    return Colors::Color(value);
}

// The widget's back colour is the colour of the value.
inline bool Has(const QWidget* w, qint64 color)
{
    return BackColor(w) == Colors::Color(color);
}

// The field takes the focus as from the keyboard, shown or not.
inline void Focus(QWidget* w)
{
    QFocusEvent event(QEvent::FocusIn, Qt::TabFocusReason);
    QApplication::sendEvent(w, &event);
}

inline bool OnTop(const QWidget* w)
{
    return w->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// A small picture of one colour.
inline QPixmap Swatch(const QColor& color)
{
    QPixmap p(16, 16);
    p.fill(color);
    return p;
}

// A click on the check box of a list's item, scrolled into view first.
inline void ClickListCheck(ListView* list, ListItem* item)
{
    list->scrollToItem(item);
    QStyleOptionViewItem opt;
    opt.initFrom(list);
    opt.rect = list->visualItemRect(item);
    opt.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = item->Text();
    const QPoint box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, list).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, box);
}

// A click on a list's item, scrolled into view first.
inline void ClickListRow(ListView* list, ListItem* item)
{
    list->scrollToItem(item);
    // A row wider than the list is clicked on its shown part.
    const QRect shown = list->visualItemRect(item).intersected(list->viewport()->rect());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, shown.center());
}

// A command chosen from a window's menu bar as the user chooses it: the
// menu clicked open, then each item of the path clicked in the menu shown,
// a submenu's item opening the next menu.
inline void ChooseFromMenuBar(QMenuBar* bar, const QStringList& path)
{
    const auto named = [](const QList<QAction*>& actions, const QString& sText) -> QAction* {
        for (QAction* a : actions)
            if (a->text() == sText)
                return a;
        ADD_FAILURE() << "no menu item " << sText.toStdString();
        return nullptr;
    };
    QAction* item = named(bar->actions(), path.value(0));
    if (!item)
        return;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(item).center());
    for (qsizetype k = 1; k < path.size(); ++k) {
        QMenu* menu = item->menu();
        ASSERT_NE(menu, nullptr) << path[k - 1].toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(menu)) << path[k - 1].toStdString();
        item = named(menu->actions(), path[k]);
        if (!item)
            return;
        const QPoint at = menu->actionGeometry(item).center();
        QTest::mouseMove(menu, at);
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
    }
}
