#pragma once
#include <QList>

class QMenu;

// A window's pop-up menu shown at the pointer, modal until an item is
// chosen or the menu is dismissed. While a PopupMenuRecording lives (tests)
// the menus are recorded in place of being shown.
void PopupMenu(QMenu* menu);

class PopupMenuRecording {
public:
    PopupMenuRecording();
    ~PopupMenuRecording();
    PopupMenuRecording(const PopupMenuRecording&) = delete;
    PopupMenuRecording& operator=(const PopupMenuRecording&) = delete;

    // The menus popped up, in order.
    QList<QMenu*> menus;

private:
    PopupMenuRecording* m_former;
};
