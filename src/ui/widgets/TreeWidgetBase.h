#pragma once
#include <QTreeWidget>

// What list views and tree views share: check boxes on their items, label
// editing of an item's own text (the first column, whichever column was
// clicked), a right press that chooses the row under it, and the focus,
// double-click, mouse and key-up events as the windows' handlers take them.
class TreeWidgetBase : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeWidgetBase(QWidget* parent = nullptr);
    using QTreeWidget::edit;

    bool Checkboxes() const { return m_bCheckboxes; }
    void SetCheckboxes(bool bOn);

    // Automatic: a further click on the selected item or F2 starts editing
    // its label; otherwise only StartLabelEdit does.
    bool LabelEditAutomatic() const { return m_bLabelEditAutomatic; }
    void SetLabelEditAutomatic(bool bAutomatic);
    // Starts editing the selected item's label.
    void StartLabelEdit();

    // On: a right press selects the row under the pointer before MouseDown
    // comes, so a pop-up menu shown for the press acts on that row.
    void SetRightPressSelects(bool bOn) { m_bRightPressSelects = bOn; }

signals:
    void DblClick();
    void GotFocus();
    // Button 1 left, 2 right, 4 middle; shift as InputCodes::ShiftMask; x
    // and y in twips from the view's top left corner.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    // Key code as InputCodes::KeyCode.
    void KeyUp(int keyCode, int shift);

protected:
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    // For the views' own press and release handling.
    void EmitMouseDown(const QMouseEvent& event);
    void EmitMouseUp(const QMouseEvent& event);

private:
    bool m_bCheckboxes = false;
    bool m_bLabelEditAutomatic = false;
    bool m_bRightPressSelects = false;
};
