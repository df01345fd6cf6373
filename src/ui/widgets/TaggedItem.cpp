/*
 * Stores the tag, picture key, font and text colour as item data of column 0, while the check mark
 * sits in a member that derived items hand to the view through CheckState.
 */
#include "ui/widgets/TaggedItem.h"

#include <QTreeWidget>

#include "ui/widgets/ImageList.h"

namespace {

constexpr int kTagRole = Qt::UserRole;
constexpr int kPictureKeyRole = Qt::UserRole + 1;

} // namespace

QString TaggedItem::Tag() const
{
    return data(0, kTagRole).toString();
}

void TaggedItem::SetTag(const QString& sTag)
{
    setData(0, kTagRole, sTag);
}

void TaggedItem::SetBold(bool bBold)
{
    QFont f = font(0);
    f.setBold(bBold);
    setFont(0, f);
}

QColor TaggedItem::ForeColor() const
{
    // A stored brush wins; an item with none takes the palette of its widget, and black while it
    // is in no widget.
    const QVariant brush = data(0, Qt::ForegroundRole);
    if (brush.isValid())
        return brush.value<QBrush>().color();
    return treeWidget() ? treeWidget()->palette().color(QPalette::Text) : QColor(Qt::black);
}

void TaggedItem::SetForeColor(const QColor& color)
{
    setForeground(0, color);
}

void TaggedItem::SetChecked(bool bChecked)
{
    // An unchanged mark returns before the view is told. A changed one bypasses setData, so it
    // must announce itself with emitDataChanged or the view would keep the old box.
    if (bChecked == m_bChecked)
        return;
    m_bChecked = bChecked;
    emitDataChanged();
}

QVariant TaggedItem::CheckState(bool bBoxesShown) const
{
    if (!bBoxesShown)
        return {};
    return int(m_bChecked ? Qt::Checked : Qt::Unchecked);
}

QString TaggedItem::PictureKey() const
{
    return data(0, kPictureKeyRole).toString();
}

void TaggedItem::SetPictureKey(const QString& sKey)
{
    setData(0, kPictureKeyRole, sKey);
}

QVariant TaggedItem::PictureIn(const ImageList* images) const
{
    if (!images)
        return {};
    return QVariant::fromValue(images->Icon(PictureKey()));
}
