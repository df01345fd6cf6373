#pragma once
#include <QHash>

#include <vector>

#include "ui/widgets/TaggedItem.h"
#include "ui/widgets/TreeWidgetBase.h"

class ImageList;
class ListView;

// A row of a ListView: its text (column 0) with sub-items in the further
// columns, and what the windows keep on it.
class ListItem : public TaggedItem {
public:
    explicit ListItem(QString sKey = {}) : m_sKey(std::move(sKey)) {}
    ~ListItem() override;
    ListItem(const ListItem&) = delete;
    ListItem& operator=(const ListItem&) = delete;

    // "" for an item added without a key.
    QString Key() const { return m_sKey; }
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
    // 1-based position in the list.
    int Index() const;
    bool Selected() const { return isSelected(); }
    // Selected by code, raising no ItemClick; while the list is not
    // MultiSelect the item becomes the only one selected.
    void SetSelected(bool bSelected);

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;
    bool operator<(const QTreeWidgetItem& other) const override;

private:
    ListView* List() const;

    QString m_sKey;
};

// A list of rows in report columns: column headers by key, rows with
// sub-items, small icons from an image list, tags, tool tips and check
// boxes. Lengths are twips; items count from 1.
//
// ItemClick and ItemCheck come for the user's clicks and keys only, never
// for what code sets. Look-ups by key and by text are hashed.
class ListView : public TreeWidgetBase {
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
    // The 0-based column of a key, -1 for none; sub-item i is column i, so
    // this is also the column's sub-item index.
    int ColumnIndex(const QString& sKey) const;
    int SubItemIndex(const QString& sKey) const { return ColumnIndex(sKey); }
    QString ColumnCaption(int column) const;
    void SetColumnCaption(int column, const QString& sCaption);
    QString ColumnTag(int column) const;
    void SetColumnTag(int column, const QString& sTag);
    // The key of the column's picture in the header images; "" for none.
    QString ColumnIcon(int column) const;
    void SetColumnIcon(int column, const QString& sIcon);
    // Reads back as set while the column keeps the width that gave.
    double ColumnWidth(int column) const;
    void SetColumnWidth(int column, double width);
    // The width a column needs to show the heading whole, in this
    // platform's header font and style.
    double HeadingWidth(const QString& sCaption) const;
    Qt::Alignment ColumnAlignment(int column) const;

    ListItem* AddItem(const QString& sText, const QString& sSmallIcon = {}) { return Add({}, sText, sSmallIcon); }
    // An item under a key ("" for none) at the end; nullptr, and nothing
    // added, when an item holds the key already.
    ListItem* Add(const QString& sKey, const QString& sText, const QString& sSmallIcon = {});
    // The same at position index (1 .. count + 1), the items from there on
    // moving down one.
    ListItem* Insert(int index, const QString& sKey, const QString& sText, const QString& sSmallIcon = {});
    // nullptr outside 1 .. count.
    ListItem* Item(int index) const;
    // nullptr for a key no item holds.
    ListItem* ItemByKey(const QString& sKey) const { return m_keys.value(sKey); }
    // The first item whose whole text is the text, letter case ignored;
    // nullptr for none.
    ListItem* FindItem(const QString& sText) const;
    int ItemCount() const { return topLevelItemCount(); }
    void RemoveItem(int index);
    void ClearItems();

    void SetSmallIcons(const ImageList* images);
    const ImageList* SmallIcons() const { return m_smallIcons; }
    void SetColumnHeaderIcons(const ImageList* images);

    ListItem* SelectedItem() const;
    // Selects the item without raising ItemClick; nullptr selects nothing.
    void SetSelectedItem(ListItem* item);
    void EnsureVisible(ListItem* item);
    // The 0-based index of the first row shown; the height of a row in pixels.
    int TopIndex() const;
    int ItemHeight() const;
    // The item shown at the top; nullptr for an empty list.
    ListItem* GetFirstVisible() const { return Item(TopIndex() + 1); }
    bool MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
    // Switched off, only the current item stays selected, if it was.
    void SetMultiSelect(bool bOn);

    // Sorted keeps the rows in the order of the SortKey column's texts,
    // in SortOrder, letter case ignored.
    bool Sorted() const { return m_bSorted; }
    void SetSorted(bool bSorted);
    int SortKey() const { return m_sortKey; }
    void SetSortKey(int column);
    Qt::SortOrder SortOrder() const { return m_sortOrder; }
    void SetSortOrder(Qt::SortOrder order);

    void SetBackColor(const QColor& color);
    // Draws the list again at once.
    void Refresh();

signals:
    void ItemClick(ListItem* item);
    void ItemCheck(ListItem* item);
    // The user clicked a column's heading; the list sorts only as its
    // handler sets it to.
    void ColumnClick(int column);
    // The label edit ended with the new text; the handler may change the
    // text or set bCancel, which keeps the former one.
    void AfterLabelEdit(ListItem* item, bool& bCancel, QString& sNewText);
    // Key codes as InputCodes::KeyCode, shift as InputCodes::ShiftMask; the
    // key press gives the character typed, for keys that type one.
    void KeyDown(int keyCode, int shift);
    void KeyPress(int keyAscii);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class ListItem;

    void ApplySorting();
    // The hashed look-ups follow an item's text and its going.
    void TextChanged(ListItem* item, const QString& sFormer);
    void Forget(ListItem* item);

    std::vector<QString> m_columnKeys;
    std::vector<double> m_columnWidths;
    std::vector<Qt::Alignment> m_columnAlignments;
    const ImageList* m_smallIcons = nullptr;
    const ImageList* m_headerIcons = nullptr;
    std::vector<QString> m_columnIcons;
    std::vector<QString> m_columnTags;
    QHash<QString, ListItem*> m_keys;
    // Items by their case-folded text.
    QMultiHash<QString, ListItem*> m_texts;
    bool m_bSorted = false;
    int m_sortKey = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    // The item a left press landed on and its check mark then: a release on
    // the same item tells a check from a click.
    QPersistentModelIndex m_pressed;
    bool m_bPressedChecked = false;
};
