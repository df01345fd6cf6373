/*
 * Limits editing to column 0 and passes the typed text through m_ending before the model gets it.
 */
#include "ui/widgets/LabelEditDelegate.h"

#include <QLineEdit>

QWidget* LabelEditDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const
{
    // A null editor tells the view to open no edit in the other columns.
    return index.column() == 0 ? QStyledItemDelegate::createEditor(parent, option, index) : nullptr;
}

void LabelEditDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* box = qobject_cast<QLineEdit*>(editor);
    if (!box)
        return;
    QString sNewText = box->text();
    if (m_ending(index, sNewText))
        model->setData(index, sNewText, Qt::EditRole);
}
