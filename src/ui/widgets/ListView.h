#pragma once
#include <QTreeWidget>

#include <vector>

#include "ui/widgets/TaggedItem.h"

class ImageList;
class ListView;

// A row of a ListView: its text (column 0) with sub-items in the further
// columns, and what the windows keep on it.
class ListItem : public TaggedItem {
public:
    ListItem() = default;

    QString Text() const { return text(0); }
    void SetText(const QString& sText) { setText(0, sText); }
    // Sub-item i is column i (1 and up).
    QString SubItem(int i) const { return text(i); }
    void SetSubItem(int i, const QString& sText) { setText(i, sText); }
    QString ToolTipText() const { return toolTip(0); }
    void SetToolTipText(const QString& sText) { setToolTip(0, sText); }
    // The key in the list's small images; a key the list lacks shows none.
    QString SmallIcon() const { return PictureKey(); }
    void SetSmallIcon(const QString& sKey) { SetPictureKey(sKey); }
    bool Checked() const { return m_bChecked; }
    void SetChecked(bool bChecked);
    // 1-based position in the list.
    int Index() const;

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    const ListView* List() const;

    bool m_bChecked = false;
};

// A list of rows in report columns: column headers by key, rows with
// sub-items, small icons from an image list, tags, tool tips and check
// boxes. Lengths are twips; items count from 1.
//
// ItemClick and ItemCheck come for the user's clicks and keys only, never
// for what code sets.
class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    // Adds a column at the right; the alignment is that of its sub-items
    // too (the first column's text is always left).
    void AddColumnHeader(const QString& sKey, const QString& sCaption, double width,
                         Qt::Alignment alignment = Qt::AlignLeft, const QString& sIcon = {});
    // Takes every column away; the rows stay.
    void ClearColumnHeaders();
    int ColumnHeadersCount() const { return int(m_columnKeys.size()); }
    // The 0-based column of a key, -1 for none.
    int ColumnIndex(const QString& sKey) const;
    // Reads back as set while the column keeps the width that gave.
    double ColumnWidth(int column) const;
    void SetColumnWidth(int column, double width);
    Qt::Alignment ColumnAlignment(int column) const;

    ListItem* AddItem(const QString& sText, const QString& sSmallIcon = {});
    // nullptr outside 1 .. count.
    ListItem* Item(int index) const;
    int ItemCount() const { return topLevelItemCount(); }
    void RemoveItem(int index);
    void ClearItems() { clear(); }

    void SetSmallIcons(const ImageList* images);
    const ImageList* SmallIcons() const { return m_smallIcons; }
    void SetColumnHeaderIcons(const ImageList* images);

    bool Checkboxes() const { return m_bCheckboxes; }
    void SetCheckboxes(bool bOn);

    ListItem* SelectedItem() const;
    // Selects the item without raising ItemClick; nullptr selects nothing.
    void SetSelectedItem(ListItem* item);
    void EnsureVisible(ListItem* item);
    // The 0-based index of the first row shown; the height of a row in pixels.
    int TopIndex() const;
    int ItemHeight() const;

    // Sorted keeps the rows in the order of the SortKey column's texts,
    // ascending, letter case ignored.
    bool Sorted() const { return m_bSorted; }
    void SetSorted(bool bSorted);
    int SortKey() const { return m_sortKey; }
    void SetSortKey(int column);

    void SetBackColor(const QColor& color);

signals:
    void ItemClick(ListItem* item);
    void ItemCheck(ListItem* item);
    // Button 1 left, 2 right, 4 middle; x and y in twips from the list's
    // top left corner.
    void MouseDown(int button, int shift, double x, double y);
    void KeyUp(int keyCode, int shift);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void ApplySorting();

    std::vector<QString> m_columnKeys;
    std::vector<double> m_columnWidths;
    std::vector<Qt::Alignment> m_columnAlignments;
    const ImageList* m_smallIcons = nullptr;
    const ImageList* m_headerIcons = nullptr;
    std::vector<QString> m_columnIcons;
    bool m_bCheckboxes = false;
    bool m_bSorted = false;
    int m_sortKey = 0;
    // The item a left press landed on and its check mark then: a release on
    // the same item tells a check from a click.
    QPersistentModelIndex m_pressed;
    bool m_bPressedChecked = false;
};
