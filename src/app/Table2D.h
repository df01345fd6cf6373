#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <utility>

// A small two-dimensional table of texts addressed as t(field, row): the
// field is the first index and the row the second, both from 0. Rows are
// stored whole, so swapping records and growing the row count (the common
// "keep the values, add rows" resize) are cheap.
class Table2D {
public:
    Table2D() = default;
    Table2D(qsizetype nFields, qsizetype nRows) { Resize(nFields, nRows); }

    qsizetype FieldCount() const { return m_nFields; }
    qsizetype RowCount() const { return m_rows.size(); }

    bool Contains(qsizetype field, qsizetype row) const
    {
        return field >= 0 && field < m_nFields && row >= 0 && row < m_rows.size();
    }

    // Unchecked access; callers keep the indexes inside the table.
    QString& operator()(qsizetype field, qsizetype row) { return m_rows[row][field]; }
    const QString& operator()(qsizetype field, qsizetype row) const { return m_rows[row][field]; }

    // Checked read: an empty text outside the table.
    QString Value(qsizetype field, qsizetype row) const
    {
        return Contains(field, row) ? m_rows[row][field] : QString();
    }

    // Keeps the values that stay inside the new bounds; new cells are empty.
    void Resize(qsizetype nFields, qsizetype nRows)
    {
        nFields = std::max<qsizetype>(nFields, 0);
        nRows = std::max<qsizetype>(nRows, 0);
        m_rows.resize(nRows);
        for (QStringList& r : m_rows)
            r.resize(nFields);
        m_nFields = nFields;
    }

    // One whole record, fields in order.
    QStringList Row(qsizetype row) const { return m_rows.value(row); }
    // Adds a record; missing fields stay empty, extra ones are dropped.
    void AppendRow(QStringList fields = {})
    {
        fields.resize(m_nFields);
        m_rows.append(std::move(fields));
    }

    void SwapRows(qsizetype i, qsizetype j) { m_rows.swapItemsAt(i, j); }

    bool operator==(const Table2D& o) const = default;

private:
    qsizetype m_nFields = 0;
    QList<QStringList> m_rows;
};
