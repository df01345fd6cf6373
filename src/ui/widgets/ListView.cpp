#include "ui/widgets/ListView.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "ui/widgets/ImageList.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbInput.h"

// --- ListItem ------------------------------------------------------------

const ListView* ListItem::List() const
{
    return static_cast<const ListView*>(treeWidget());
}

void ListItem::SetChecked(bool bChecked)
{
    if (bChecked == m_bChecked)
        return;
    m_bChecked = bChecked;
    emitDataChanged();
}

int ListItem::Index() const
{
    return treeWidget() ? treeWidget()->indexOfTopLevelItem(const_cast<ListItem*>(this)) + 1 : 0;
}

QVariant ListItem::data(int column, int role) const
{
    const ListView* list = List();
    if (column == 0 && role == Qt::CheckStateRole) {
        if (!list || !list->Checkboxes())
            return {};
        return int(m_bChecked ? Qt::Checked : Qt::Unchecked);
    }
    if (column == 0 && role == Qt::DecorationRole)
        return PictureIn(list ? list->SmallIcons() : nullptr);
    if (column > 0 && role == Qt::TextAlignmentRole && list)
        return int(list->ColumnAlignment(column) | Qt::AlignVCenter);
    return QTreeWidgetItem::data(column, role);
}

void ListItem::setData(int column, int role, const QVariant& value)
{
    if (column == 0 && role == Qt::CheckStateRole) {
        SetChecked(value.toInt() == Qt::Checked);
        return;
    }
    QTreeWidgetItem::setData(column, role, value);
}

bool ListItem::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
}

// --- ListView ------------------------------------------------------------

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setColumnCount(0);
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
    header()->setSectionsMovable(false);
    header()->setMinimumSectionSize(0);
}

void ListView::AddColumnHeader(const QString& sKey, const QString& sCaption, double width, Qt::Alignment alignment,
                               const QString& sIcon)
{
    const int column = ColumnHeadersCount();
    m_columnKeys.push_back(sKey);
    m_columnWidths.push_back(width);
    m_columnAlignments.push_back(column == 0 ? Qt::AlignLeft : alignment);
    m_columnIcons.push_back(sIcon);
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
    m_columnKeys.clear();
    m_columnWidths.clear();
    m_columnAlignments.clear();
    m_columnIcons.clear();
    setColumnCount(0);
}

int ListView::ColumnIndex(const QString& sKey) const
{
    for (std::size_t i = 0; i < m_columnKeys.size(); ++i)
        if (m_columnKeys[i] == sKey)
            return int(i);
    return -1;
}

double ListView::ColumnWidth(int column) const
{
    if (column < 0 || column >= ColumnHeadersCount())
        return 0;
    const int pixels = header()->sectionSize(column);
    const double width = m_columnWidths[std::size_t(column)];
    return Twips::ToPixels(width) == pixels ? width : Twips::FromPixels(pixels);
}

void ListView::SetColumnWidth(int column, double width)
{
    if (column < 0 || column >= ColumnHeadersCount() || width < 0)
        return;
    m_columnWidths[std::size_t(column)] = width;
    header()->resizeSection(column, Twips::ToPixels(width));
}

Qt::Alignment ListView::ColumnAlignment(int column) const
{
    return column >= 0 && column < ColumnHeadersCount() ? m_columnAlignments[std::size_t(column)] : Qt::AlignLeft;
}

ListItem* ListView::AddItem(const QString& sText, const QString& sSmallIcon)
{
    auto* item = new ListItem;
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    item->SetText(sText);
    if (!sSmallIcon.isEmpty())
        item->SetSmallIcon(sSmallIcon);
    addTopLevelItem(item);
    return item;
}

ListItem* ListView::Item(int index) const
{
    return index >= 1 && index <= ItemCount() ? static_cast<ListItem*>(topLevelItem(index - 1)) : nullptr;
}

void ListView::RemoveItem(int index)
{
    delete Item(index);
}

void ListView::SetSmallIcons(const ImageList* images)
{
    m_smallIcons = images;
    if (images)
        setIconSize(images->ImageSize());
    viewport()->update();
}

void ListView::SetColumnHeaderIcons(const ImageList* images)
{
    m_headerIcons = images;
    for (int c = 0; c < ColumnHeadersCount(); ++c)
        headerItem()->setIcon(c, images ? images->Icon(m_columnIcons[std::size_t(c)]) : QIcon());
}

void ListView::SetCheckboxes(bool bOn)
{
    m_bCheckboxes = bOn;
    viewport()->update();
}

ListItem* ListView::SelectedItem() const
{
    QTreeWidgetItem* item = currentItem();
    return item && item->isSelected() ? static_cast<ListItem*>(item) : nullptr;
}

void ListView::SetSelectedItem(ListItem* item)
{
    if (item) {
        setCurrentItem(item);
    } else {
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
    return std::max(0, indexAt(QPoint(0, 0)).row());
}

int ListView::ItemHeight() const
{
    return ItemCount() > 0 ? visualItemRect(topLevelItem(0)).height() : fontMetrics().height();
}

void ListView::ApplySorting()
{
    setSortingEnabled(m_bSorted);
    if (m_bSorted)
        sortByColumn(m_sortKey, Qt::AscendingOrder);
    header()->setSortIndicatorShown(false);
    header()->setSectionsClickable(false);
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

void ListView::SetBackColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

// --- the user's mouse and keys --------------------------------------------

void ListView::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = viewport()->mapTo(this, event->position().toPoint());
    emit MouseDown(InputCodes::MouseButton(event->button()), InputCodes::ShiftMask(event->modifiers()),
                   Twips::FromPixels(at.x()), Twips::FromPixels(at.y()));
    if (event->button() != Qt::LeftButton)
        return;
    auto* item = static_cast<ListItem*>(itemAt(event->position().toPoint()));
    m_pressed = item ? indexFromItem(item) : QModelIndex();
    m_bPressedChecked = item && item->Checked();
    QTreeWidget::mousePressEvent(event);
}

void ListView::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    auto* item = static_cast<ListItem*>(itemAt(event->position().toPoint()));
    const bool bSameItem = item && m_pressed.isValid() && itemFromIndex(m_pressed) == item;
    m_pressed = QModelIndex();
    if (!bSameItem)
        return;
    if (item->Checked() != m_bPressedChecked)
        emit ItemCheck(item);
    else
        emit ItemClick(item);
}

void ListView::keyPressEvent(QKeyEvent* event)
{
    auto* before = static_cast<ListItem*>(currentItem());
    const bool bWasChecked = before && before->Checked();
    QTreeWidget::keyPressEvent(event);
    auto* after = static_cast<ListItem*>(currentItem());
    if (after && after != before)
        emit ItemClick(after);
    else if (after && after->Checked() != bWasChecked)
        emit ItemCheck(after);
}

void ListView::keyReleaseEvent(QKeyEvent* event)
{
    if (!event->isAutoRepeat())
        emit KeyUp(InputCodes::KeyCode(*event), InputCodes::ShiftMask(event->modifiers()));
    QTreeWidget::keyReleaseEvent(event);
}
