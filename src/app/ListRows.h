#pragma once
#include <QList>
#include <QString>

#include "app/KeyedRows.h"
#include "app/ListRow.h"

// A column of a list view: its key, header text and tag. The first column
// shows the rows' own texts, the others their sub-items in order.
struct ListColumn {
    QString key;
    QString header;
    QString tag = {};
};

// The rows of a list view in the order they were added, keyed as the list
// view keys them, with the columns the window gave the view: rule code
// fills sub-items and headers by column key.
class ListRows : public KeyedRows<ListRow> {
public:
    ListRows() = default;
    explicit ListRows(const QList<ListColumn>& columns)
    {
        for (const ListColumn& column : columns)
            AddColumn(column);
    }

    // False, and nothing added, when the key is taken.
    bool AddColumn(const ListColumn& column)
    {
        if (ColumnIndex(column.key) >= 0)
            return false;
        m_columns.append(column);
        return true;
    }
    // -1 for a key no column has.
    qsizetype ColumnIndex(const QString& key) const
    {
        for (qsizetype i = 0; i < m_columns.size(); ++i)
            if (m_columns.at(i).key == key)
                return i;
        return -1;
    }
    const QList<ListColumn>& Columns() const { return m_columns; }
    QString Header(const QString& key) const
    {
        const qsizetype i = ColumnIndex(key);
        return i < 0 ? QString() : m_columns.at(i).header;
    }
    // Nothing for a key no column has.
    void SetHeader(const QString& key, const QString& header)
    {
        const qsizetype i = ColumnIndex(key);
        if (i >= 0)
            m_columns[i].header = header;
    }

    const QList<ListRow>& Rows() const { return m_rows; }

    // The text of the row's column by key: the row's own text in the first
    // column, "" for a key no column has.
    QString Text(const ListRow& row, const QString& columnKey) const
    {
        const qsizetype i = ColumnIndex(columnKey);
        if (i == 0)
            return row.text;
        return i > 0 ? row.subItems.value(i - 1) : QString();
    }
    // Nothing for a key no column has.
    void SetText(ListRow& row, const QString& columnKey, const QString& text) const
    {
        const qsizetype i = ColumnIndex(columnKey);
        if (i == 0)
            row.text = text;
        if (i <= 0)
            return;
        while (row.subItems.size() < i)
            row.subItems.append(QString());
        row.subItems[i - 1] = text;
    }

private:
    QList<ListColumn> m_columns;
};
