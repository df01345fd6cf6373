/*
 * Keeps a list whose entries carry a tick and a number, and turns Qt's signals into Click and
 * ItemCheck. Selection changes, by mouse, keys or code, pass through FollowListIndex, which
 * compares the new index with the remembered one; tick changes arrive as changes of the model's
 * data. While m_bQuiet is set neither signal goes out, but the index is still remembered, so
 * adding, removing and clearing stay silent without upsetting the next comparison.
 */
#include "ui/widgets/CheckListBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kItemDataRole = Qt::UserRole;

// Draws an entry as the style does, but its text with the tabs expanded.
class TabStopDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString sText = opt.text;
        // With the text emptied the style draws the box and the background only; left in, the text
        // would be painted twice.
        opt.text.clear();
        QStyle* style = opt.widget ? opt.widget->style() : nullptr;
        if (!style)
            return;
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);
        // The text area loses 2 pixels at either side, so one 100 wide leaves 96.
        const QRect textRect =
            style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget).adjusted(2, 0, -2, 0);
        const bool bSelected = opt.state & QStyle::State_Selected;
        QPalette::ColorGroup group = opt.state & QStyle::State_Active ? QPalette::Active : QPalette::Inactive;
        if (!(opt.state & QStyle::State_Enabled))
            group = QPalette::Disabled;
        // The view paints the following entries with the same painter, so the font and pen set
        // here must not stay.
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(group, bSelected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(textRect, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs | Qt::TextSingleLine),
                          sText);
        painter->restore();
    }
};

} // namespace

CheckListBox::CheckListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // The view does not own its delegate; the parent given here deletes it.
    setItemDelegate(new TabStopDelegate(this));
    connect(this, &QListWidget::itemSelectionChanged, this, &CheckListBox::FollowListIndex);
    connect(model(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                // SetItemData changes the model's data too, under its own role, and must not count
                // as a tick.
                if (m_bQuiet || !roles.contains(Qt::CheckStateRole))
                    return;
                for (int i = first.row(); i <= last.row(); ++i)
                    emit ItemCheck(i);
            });
}

void CheckListBox::FollowListIndex()
{
    const int index = ListIndex();
    if (index == m_lastListIndex)
        return;
    m_lastListIndex = index;
    if (!m_bQuiet)
        emit Click();
}

void CheckListBox::AddItem(const QString& sText)
{
    auto* entry = new QListWidgetItem(sText);
    entry->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    entry->setCheckState(Qt::Unchecked);
    entry->setData(kItemDataRole, 0LL);
    m_bQuiet = true;
    addItem(entry);
    m_bQuiet = false;
}

void CheckListBox::RemoveItem(int i)
{
    m_bQuiet = true;
    // Deleting an entry also takes it out of the list. Outside the range item gives null and
    // nothing is deleted.
    delete item(i);
    // Removing entry 2 while 5 is selected leaves the selection at index 4 without a selection
    // signal. Were 5 still remembered, choosing the entry that is now at 5 would raise no Click.
    FollowListIndex();
    m_bQuiet = false;
}

void CheckListBox::Clear()
{
    m_bQuiet = true;
    clear();
    FollowListIndex();
    m_bQuiet = false;
}

QString CheckListBox::List(int i) const
{
    const QListWidgetItem* entry = item(i);
    return entry ? entry->text() : QString();
}

long long CheckListBox::ItemData(int i) const
{
    const QListWidgetItem* entry = item(i);
    return entry ? entry->data(kItemDataRole).toLongLong() : 0;
}

void CheckListBox::SetItemData(int i, long long nData)
{
    if (QListWidgetItem* entry = item(i))
        entry->setData(kItemDataRole, nData);
}

bool CheckListBox::Selected(int i) const
{
    const QListWidgetItem* entry = item(i);
    return entry && entry->checkState() == Qt::Checked;
}

void CheckListBox::SetSelected(int i, bool bTicked)
{
    if (QListWidgetItem* entry = item(i))
        entry->setCheckState(bTicked ? Qt::Checked : Qt::Unchecked);
}

int CheckListBox::ListIndex() const
{
    const QList<QListWidgetItem*> chosen = selectedItems();
    return chosen.isEmpty() ? -1 : row(chosen.front());
}

void CheckListBox::SetListIndex(int i)
{
    if (i >= 0 && i < count()) {
        setCurrentRow(i);
    } else {
        // ListIndex reads the selection, while the arrow keys start from the current row, so both
        // are dropped.
        clearSelection();
        setCurrentRow(-1);
    }
}

void CheckListBox::mousePressEvent(QMouseEvent* event)
{
    // The box takes the press for its tick; the entry is chosen first.
    if (event->button() == Qt::LeftButton)
        if (QListWidgetItem* entry = itemAt(event->position().toPoint()))
            SetListIndex(row(entry));
    QListWidget::mousePressEvent(event);
}

int CheckListBox::TopIndex() const
{
    // In an empty list indexAt finds no entry and gives row -1, which is reported as 0.
    return std::max(0, indexAt(QPoint(0, 0)).row());
}

void CheckListBox::SetTopIndex(int i)
{
    if (QListWidgetItem* entry = item(i))
        scrollToItem(entry, QAbstractItemView::PositionAtTop);
}
