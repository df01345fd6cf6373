/*
 * Shows a flat list as the top-level items of a tree, with items numbered from 1 and columns from
 * 0. The list finds items through two indexes, by key and by case-folded text: Insert fills them,
 * ListItem::setData reports new texts to TextChanged, and the item's destructor calls Forget. What
 * is known of a column sits in parallel vectors under the column's number. The mouse and key
 * handlers compare an item's tick before and after the base class has acted, to tell ItemCheck
 * from ItemClick.
 */
#include "ui/widgets/ListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionHeader>

#include <algorithm>

#include "ui/widgets/ImageList.h"
#include "ui/widgets/LabelEditDelegate.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbInput.h"

// --- ListItem ------------------------------------------------------------

ListItem::~ListItem()
{
    // Runs before the base destructor, while the item still knows its list, key and text; without
    // it both indexes would keep a dangling pointer.
    if (ListView* list = List())
        list->Forget(this);
}

ListView* ListItem::List() const
{
    return static_cast<ListView*>(treeWidget());
}

int ListItem::Index() const
{
    // Qt counts from 0 and gives -1 for an item it lacks, so the first item is 1 and 0 means none.
    return treeWidget() ? treeWidget()->indexOfTopLevelItem(const_cast<ListItem*>(this)) + 1 : 0;
}

void ListItem::SetSelected(bool bSelected)
{
    ListView* list = List();
    // In single selection the item is made current, which selects it too, because SelectedItem
    // looks at the current item.
    if (bSelected && list && !list->MultiSelect())
        list->setCurrentItem(this);
    else
        setSelected(bSelected);
}

QVariant ListItem::data(int column, int role) const
{
    const ListView* list = List();
    // Tick and picture are worked out from the list's present settings at each call, so
    // SetSmallIcons has no items to change and just repaints.
    if (column == 0 && role == Qt::CheckStateRole)
        return CheckState(list && list->Checkboxes());
    if (column == 0 && role == Qt::DecorationRole)
        return PictureIn(list ? list->SmallIcons() : nullptr);
    if (column > 0 && role == Qt::TextAlignmentRole && list)
        return int(list->ColumnAlignment(column) | Qt::AlignVCenter);
    return QTreeWidgetItem::data(column, role);
}

void ListItem::setData(int column, int role, const QVariant& value)
{
    if (column == 0 && role == Qt::CheckStateRole) {
        // The tick goes to SetChecked instead of the base class; a partial tick counts as
        // unchecked.
        SetChecked(value.toInt() == Qt::Checked);
        return;
    }
    if (column == 0 && (role == Qt::DisplayRole || role == Qt::EditRole)) {
        // Read before the base class overwrites it: TextChanged needs the former text to find the
        // item's old entry.
        const QString sFormer = text(0);
        QTreeWidgetItem::setData(column, role, value);
        if (ListView* list = List())
            list->TextChanged(this, sFormer);
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

bool ListItem::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    // Compares as text without regard to case, so "10" comes before "9".
    return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
}

// --- ListView ------------------------------------------------------------

ListView::ListView(QWidget* parent) : TreeWidgetBase(parent)
{
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    // Otherwise Qt would widen narrow columns to its own minimum, and ColumnWidth would not give
    // back the width that was set.
    header()->setMinimumSectionSize(0);
    header()->setSectionsClickable(true);
    connect(header(), &QHeaderView::sectionClicked, this, &ListView::ColumnClick);
    setItemDelegate(new LabelEditDelegate(this, [this](const QModelIndex& index, QString& sNewText) {
        // The answers are read right after the emit, so slots must be connected directly, not
        // queued. An accepted text goes on through ListItem::setData, which updates the text
        // index.
        bool bCancel = false;
        emit AfterLabelEdit(static_cast<ListItem*>(itemFromIndex(index)), bCancel, sNewText);
        return !bCancel;
    }));
}

void ListView::AddColumnHeader(const QString& sKey, const QString& sCaption, double width, Qt::Alignment alignment,
                               const QString& sIcon)
{
    const int column = ColumnHeadersCount();
    m_columnKeys.push_back(sKey);
    m_columnWidths.push_back(width);
    // The first column stays left-aligned whatever the caller asks.
    m_columnAlignments.push_back(column == 0 ? Qt::AlignLeft : alignment);
    m_columnIcons.push_back(sIcon);
    m_columnTags.emplace_back();
    setColumnCount(column + 1);
    QTreeWidgetItem* head = headerItem();
    head->setText(column, sCaption);
    head->setTextAlignment(column, m_columnAlignments.back() | Qt::AlignVCenter);
    if (m_headerIcons)
        head->setIcon(column, m_headerIcons->Icon(sIcon));
    header()->resizeSection(column, Twips::ToPixels(width));
}

void ListView::ClearColumnHeaders()
{
    // Emptied together, because one check against the column count guards the access to each of
    // these vectors.
    m_columnKeys.clear();
    m_columnWidths.clear();
    m_columnAlignments.clear();
    m_columnIcons.clear();
    m_columnTags.clear();
    setColumnCount(0);
}

int ListView::ColumnIndex(const QString& sKey) const
{
    for (std::size_t i = 0; i < m_columnKeys.size(); ++i)
        if (m_columnKeys[i] == sKey)
            return int(i);
    return -1;
}

QString ListView::ColumnCaption(int column) const
{
    return column >= 0 && column < ColumnHeadersCount() ? headerItem()->text(column) : QString();
}

void ListView::SetColumnCaption(int column, const QString& sCaption)
{
    if (column >= 0 && column < ColumnHeadersCount())
        headerItem()->setText(column, sCaption);
}

QString ListView::ColumnTag(int column) const
{
    return column >= 0 && column < ColumnHeadersCount() ? m_columnTags[std::size_t(column)] : QString();
}

void ListView::SetColumnTag(int column, const QString& sTag)
{
    if (column >= 0 && column < ColumnHeadersCount())
        m_columnTags[std::size_t(column)] = sTag;
}

double ListView::ColumnWidth(int column) const
{
    if (column < 0 || column >= ColumnHeadersCount())
        return 0;
    const int pixels = header()->sectionSize(column);
    const double width = m_columnWidths[std::size_t(column)];
    // The width last set is given back while it still converts to the section's pixels, so
    // rounding does not alter it. Once the user has dragged the column to another size, the pixels
    // are converted instead.
    return Twips::ToPixels(width) == pixels ? width : Twips::FromPixels(pixels);
}

void ListView::SetColumnWidth(int column, double width)
{
    if (column < 0 || column >= ColumnHeadersCount() || width < 0)
        return;
    m_columnWidths[std::size_t(column)] = width;
    header()->resizeSection(column, Twips::ToPixels(width));
}

double ListView::HeadingWidth(const QString& sCaption) const
{
    // The style measures the caption with the header's own font and adds its margins; the option
    // names no icon or sort arrow, so neither is counted.
    QStyleOptionHeader opt;
    opt.initFrom(header());
    opt.text = sCaption;
    return Twips::FromPixels(
        header()->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), header()).width());
}

Qt::Alignment ListView::ColumnAlignment(int column) const
{
    return column >= 0 && column < ColumnHeadersCount() ? m_columnAlignments[std::size_t(column)] : Qt::AlignLeft;
}

ListItem* ListView::Add(const QString& sKey, const QString& sText, const QString& sSmallIcon)
{
    return Insert(ItemCount() + 1, sKey, sText, sSmallIcon);
}

ListItem* ListView::Insert(int index, const QString& sKey, const QString& sText, const QString& sSmallIcon)
{
    // With 3 items, positions 1 to 4 are accepted and 5 is refused. A key already held is refused
    // too, before anything is created; empty keys may repeat, as they are never indexed.
    if (index < 1 || index > ItemCount() + 1 || (!sKey.isEmpty() && m_keys.contains(sKey)))
        return nullptr;
    auto* item = new ListItem(sKey);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEditable);
    item->SetText(sText);
    if (!sSmallIcon.isEmpty())
        item->SetSmallIcon(sSmallIcon);
    insertTopLevelItem(index - 1, item);
    if (!sKey.isEmpty())
        m_keys.insert(sKey, item);
    // An item reports its text only to a list it already sits in, so the text set above is indexed
    // here.
    m_texts.insert(sText.toCaseFolded(), item);
    return item;
}

ListItem* ListView::FindItem(const QString& sText) const
{
    const QList<ListItem*> found = m_texts.values(sText.toCaseFolded());
    if (found.size() <= 1)
        return found.value(0);
    // Texts that differ only in case share an entry, and the index keeps no list order. Of matches
    // at positions 5 and 2, the item at 2 is returned.
    return *std::min_element(found.begin(), found.end(),
                             [](const ListItem* a, const ListItem* b) { return a->Index() < b->Index(); });
}

void ListView::TextChanged(ListItem* item, const QString& sFormer)
{
    const QString sFolded = item->Text().toCaseFolded();
    const QString sFormerFolded = sFormer.toCaseFolded();
    // A change of case alone, such as "Berlin" to "BERLIN", folds to the same entry.
    if (sFolded == sFormerFolded)
        return;
    // Removes this item's entry alone; others with the same text stay findable.
    m_texts.remove(sFormerFolded, item);
    m_texts.insert(sFolded, item);
}

void ListView::Forget(ListItem* item)
{
    if (!item->Key().isEmpty())
        m_keys.remove(item->Key());
    m_texts.remove(item->Text().toCaseFolded(), item);
}

ListItem* ListView::Item(int index) const
{
    return index >= 1 && index <= ItemCount() ? static_cast<ListItem*>(topLevelItem(index - 1)) : nullptr;
}

void ListView::RemoveItem(int index)
{
    // The item's destructor takes it out of both indexes and the tree; an index out of range gives
    // nullptr, which delete ignores.
    delete Item(index);
}

void ListView::ClearItems()
{
    // Emptied before clear() deletes the items, so that neither index holds pointers to deleted
    // ones.
    m_keys.clear();
    m_texts.clear();
    clear();
}

void ListView::SetSmallIcons(const ImageList* images)
{
    // The pointer is kept and used whenever items are drawn, so the image list must outlive this
    // use or be replaced first.
    m_smallIcons = images;
    if (images)
        setIconSize(images->ImageSize());
    viewport()->update();
}

QString ListView::ColumnIcon(int column) const
{
    return column >= 0 && column < ColumnHeadersCount() ? m_columnIcons[std::size_t(column)] : QString();
}

void ListView::SetColumnIcon(int column, const QString& sIcon)
{
    if (column < 0 || column >= ColumnHeadersCount())
        return;
    // Kept even while no header images are set; SetColumnHeaderIcons looks the keys up later.
    m_columnIcons[std::size_t(column)] = sIcon;
    if (m_headerIcons)
        headerItem()->setIcon(column, m_headerIcons->Icon(sIcon));
}

void ListView::SetColumnHeaderIcons(const ImageList* images)
{
    m_headerIcons = images;
    for (int c = 0; c < ColumnHeadersCount(); ++c)
        headerItem()->setIcon(c, images ? images->Icon(m_columnIcons[std::size_t(c)]) : QIcon());
}

ListItem* ListView::SelectedItem() const
{
    QTreeWidgetItem* item = currentItem();
    // With multiple selection the current item may itself be unselected; the result is then
    // nullptr even if other items are selected.
    return item && item->isSelected() ? static_cast<ListItem*>(item) : nullptr;
}

void ListView::SetSelectedItem(ListItem* item)
{
    if (item) {
        setCurrentItem(item);
    } else {
        // Clearing the selection leaves the current item in place, so that is dropped separately.
        clearSelection();
        setCurrentItem(nullptr);
    }
}

void ListView::EnsureVisible(ListItem* item)
{
    if (item)
        scrollToItem(item);
}

int ListView::TopIndex() const
{
    // Counts from 0, unlike ListItem::Index; with no item at the top the row is -1, raised to 0.
    return std::max(0, indexAt(QPoint(0, 0)).row());
}

void ListView::SetMultiSelect(bool bOn)
{
    if (bOn == MultiSelect())
        return;
    // Noted before the mode changes. Going back to single selection with items 2, 4 and 5 selected
    // and 4 current leaves just 4 selected.
    QTreeWidgetItem* kept = currentItem() && currentItem()->isSelected() ? currentItem() : nullptr;
    setSelectionMode(bOn ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    if (bOn)
        return;
    clearSelection();
    if (kept)
        setCurrentItem(kept);
}

int ListView::ItemHeight() const
{
    return ItemCount() > 0 ? visualItemRect(topLevelItem(0)).height() : fontMetrics().height();
}

void ListView::ApplySorting()
{
    // Switching sorting on or off also switches the header's sort arrow and clickability. Both are
    // put back below, so the arrow stays hidden and ColumnClick still comes in an unsorted list.
    setSortingEnabled(m_bSorted);
    if (m_bSorted)
        sortByColumn(m_sortKey, m_sortOrder);
    header()->setSortIndicatorShown(false);
    header()->setSectionsClickable(true);
}

void ListView::SetSorted(bool bSorted)
{
    m_bSorted = bSorted;
    ApplySorting();
}

void ListView::SetSortKey(int column)
{
    m_sortKey = column;
    ApplySorting();
}

void ListView::SetSortOrder(Qt::SortOrder order)
{
    m_sortOrder = order;
    ApplySorting();
}

void ListView::SetBackColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

void ListView::Refresh()
{
    // Paints at once instead of queuing an update, so the change shows even while the caller keeps
    // the event loop waiting.
    viewport()->repaint();
}

// --- the user's mouse and keys --------------------------------------------

void ListView::mousePressEvent(QMouseEvent* event)
{
    EmitMouseDown(*event);
    // The base class does not see the other buttons, so pressing them does not move the selection.
    if (event->button() != Qt::LeftButton)
        return;
    auto* item = static_cast<ListItem*>(itemAt(event->position().toPoint()));
    m_pressed = item ? indexFromItem(item) : QModelIndex();
    // Noted before the base class acts, for mouseReleaseEvent to compare with.
    m_bPressedChecked = item && item->Checked();
    QTreeWidget::mousePressEvent(event);
}

void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class goes first, as it may flip the tick. An item unchecked at the press and
    // checked now raises ItemCheck, not ItemClick; a release on another item or on empty space
    // raises neither.
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton) {
        auto* item = static_cast<ListItem*>(itemAt(event->position().toPoint()));
        const bool bSameItem = item && m_pressed.isValid() && itemFromIndex(m_pressed) == item;
        m_pressed = QModelIndex();
        if (bSameItem && item->Checked() != m_bPressedChecked)
            emit ItemCheck(item);
        else if (bSameItem)
            emit ItemClick(item);
    }
    EmitMouseUp(*event);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    emit KeyDown(InputCodes::KeyCode(*event), InputCodes::ShiftMask(event->modifiers()));
    // Keys that produce no text, such as the arrows, raise KeyDown alone.
    if (!event->text().isEmpty())
        emit KeyPress(event->text().at(0).unicode());
    auto* before = static_cast<ListItem*>(currentItem());
    const bool bWasChecked = before && before->Checked();
    QTreeWidget::keyPressEvent(event);
    auto* after = static_cast<ListItem*>(currentItem());
    // Moving to another item counts as a click on it; a tick changed on the same item, as by the
    // space bar, raises ItemCheck.
    if (after && after != before)
        emit ItemClick(after);
    else if (after && after->Checked() != bWasChecked)
        emit ItemCheck(after);
}
