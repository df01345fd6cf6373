/*
 * Adds shared input and label editing behaviour to QTreeWidget and passes its events on as signals
 * with converted codes and twips. Focus, double-click and key-up are handled here, while derived
 * views call EmitMouseDown and EmitMouseUp from their own handlers and so choose the moment.
 */
#include "ui/widgets/TreeWidgetBase.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbInput.h"

TreeWidgetBase::TreeWidgetBase(QWidget* parent) : QTreeWidget(parent)
{
    // Qt's own default triggers would allow editing at once; this brings them in line with the
    // member's false.
    SetLabelEditAutomatic(false);
}

void TreeWidgetBase::SetCheckboxes(bool bOn)
{
    m_bCheckboxes = bOn;
    viewport()->update();
}

void TreeWidgetBase::SetLabelEditAutomatic(bool bAutomatic)
{
    m_bLabelEditAutomatic = bAutomatic;
    setEditTriggers(bAutomatic ? QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed
                               : QAbstractItemView::NoEditTriggers);
}

void TreeWidgetBase::StartLabelEdit()
{
    QTreeWidgetItem* item = currentItem();
    if (item && item->isSelected())
        editItem(item, 0);
}

bool TreeWidgetBase::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // An edit asked for on another column moves to the first one. Calls without a trigger keep
    // their cell, as the view uses them to hand mouse events to the delegate.
    if (trigger != QAbstractItemView::NoEditTriggers && index.column() != 0)
        return QTreeWidget::edit(index.siblingAtColumn(0), trigger, event);
    return QTreeWidget::edit(index, trigger, event);
}

void TreeWidgetBase::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    emit GotFocus();
}

void TreeWidgetBase::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTreeWidget::mouseDoubleClickEvent(event);
    emit DblClick();
}

void TreeWidgetBase::keyReleaseEvent(QKeyEvent* event)
{
    // A held key can send repeated releases; skipping those leaves one KeyUp for the real release.
    if (!event->isAutoRepeat())
        emit KeyUp(InputCodes::KeyCode(*event), InputCodes::ShiftMask(event->modifiers()));
    QTreeWidget::keyReleaseEvent(event);
}

void TreeWidgetBase::EmitMouseDown(const QMouseEvent& event)
{
    if (m_bRightPressSelects && event.button() == Qt::RightButton) {
        QTreeWidgetItem* item = itemAt(event.position().toPoint());
        // A row that is already current and selected is left alone, and a press on empty space
        // keeps the selection.
        if (item && (item != currentItem() || !item->isSelected()))
            setCurrentItem(item);
    }
    const QPointF at = Twips::PointerAt(event, viewport(), this);
    emit MouseDown(InputCodes::MouseButton(event.button()), InputCodes::ShiftMask(event.modifiers()), at.x(), at.y());
}

void TreeWidgetBase::EmitMouseUp(const QMouseEvent& event)
{
    const QPointF at = Twips::PointerAt(event, viewport(), this);
    emit MouseUp(InputCodes::MouseButton(event.button()), InputCodes::ShiftMask(event.modifiers()), at.x(), at.y());
}
