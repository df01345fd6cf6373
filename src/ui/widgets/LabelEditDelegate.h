#pragma once
#include <QStyledItemDelegate>

#include <functional>

// Label editing of list items and tree nodes: only the first column is
// edited. When the edit ends the view's handler gets the new text, may
// change it, and says whether the item takes it (false keeps the former
// text); the item still shows the former text while the handler runs.
class LabelEditDelegate : public QStyledItemDelegate {
public:
    using Ending = std::function<bool(const QModelIndex& index, QString& sNewText)>;

    LabelEditDelegate(QObject* parent, Ending ending) : QStyledItemDelegate(parent), m_ending(std::move(ending)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Ending m_ending;
};
