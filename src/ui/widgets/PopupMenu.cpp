/*
 * Pops menus up modally, or appends them to the innermost living recording; recordings nest, each
 * putting back the former one when it ends.
 */
#include "ui/widgets/PopupMenu.h"

#include <QCursor>
#include <QMenu>

namespace {

PopupMenuRecording* gPopupRecording = nullptr;

} // namespace

void PopupMenu(QMenu* menu)
{
    if (gPopupRecording) {
        gPopupRecording->menus.append(menu);
        return;
    }
    menu->exec(QCursor::pos());
}

PopupMenuRecording::PopupMenuRecording() : m_former(gPopupRecording)
{
    gPopupRecording = this;
}

PopupMenuRecording::~PopupMenuRecording()
{
    gPopupRecording = m_former;
}
