#pragma once
#include <QList>
#include <QString>

// A table of texts addressed (column, row), both from 0, as the caches keep
// them: a fixed number of columns, rows that can be cut or grown with the
// contents kept. A cell never written is the empty text.
class TextTable {
public:
    TextTable() = default;
    TextTable(int nColumns, int nRows) : m_nColumns(nColumns) { SetRows(nRows); }

    int Columns() const { return m_nColumns; }
    int Rows() const { return m_nColumns ? int(m_cells.size() / m_nColumns) : 0; }
    void SetRows(int nRows) { m_cells.resize(qsizetype(nRows) * m_nColumns); }

    const QString& At(int col, int row) const { return m_cells.at(Index(col, row)); }
    void Set(int col, int row, const QString& s) { m_cells[Index(col, row)] = s; }

private:
    qsizetype Index(int col, int row) const { return qsizetype(row) * m_nColumns + col; }

    int m_nColumns = 0;
    QList<QString> m_cells;
};
