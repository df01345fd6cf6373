#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "platform/cadhost/Annotation.h"

namespace cadhost {

class Sheet;

// Table types: general tables and bills of materials.
enum TableType : int { TableGeneral = 0, TableBom = 2 };
// What a column of a BOM table shows; any other column (type 0) a custom
// property of each row's model.
enum BomColumnType : int {
    ColumnCustomProperty = 0,
    ColumnPartNumber = 201,
    ColumnItemNumber = 202,
    ColumnQuantity = 203,
};

struct TableColumn {
    int type = ColumnCustomProperty;
    QString property; // the property a custom property column shows
};

// A row of a table: its texts, one per column, its height in metres and
// whether the height is locked; in a BOM table below the header also the
// components the row lists (names as shown, "Узел-1/Болт-1") and their model
// files.
struct TableRow {
    static constexpr double kDefaultHeight = 0.008;

    QStringList texts;
    double height = kDefaultHeight;
    bool heightLocked = false;
    QStringList components;
    QStringList paths;
    QList<bool> relativePaths; // the drawing file gives a path from its folder (none: all whole)
};

// A table annotation on a drawing sheet. Row 0 is the header, whose texts
// are the column titles; rows and columns count from 0. Texts are kept as
// written.
class TableAnnotation : public Annotated {
public:
    TableAnnotation(Sheet* sheet, QList<TableColumn> columns, QList<TableRow> rows);
    ~TableAnnotation() override = default;
    TableAnnotation(const TableAnnotation&) = delete;
    TableAnnotation& operator=(const TableAnnotation&) = delete;

    // A TableType.
    int GetType() const;
    // The header row included.
    int GetRowCount() const;
    int GetColumnCount() const;
    // A BomColumnType; 0 out of range.
    int GetColumnType(int column) const;
    QString GetColumnTitle(int column) const;
    // The title in a header row (0, the only one), as revisions 26 on ask
    // for it; raises in older revisions, which do not know the call.
    QString GetColumnTitle2(int column, int headerRow) const;
    // Empty out of range.
    QString GetText(int row, int column) const;
    // False out of range; row 0 sets a column's title.
    bool SetText(int row, int column, const QString& text);
    bool GetLockRowHeight(int row) const;
    bool SetLockRowHeight(int row, bool lock);
    double GetRowHeight(int row) const;
    // False out of range and for a height that is not above zero.
    bool SetRowHeight(int row, double height);
    Annotation* GetAnnotation() override;
    QString AnnotationName() const override { return m_name; }
    bool RenameAnnotation(const QString& name) override;
    void AnnotationChanged() override;

    // --- the stand-in's own
    Sheet* OnSheet() const { return m_sheet; }
    const QString& Name() const { return m_name; }
    const Annotation& TableAnnotationData() const { return m_annotation; }
    Annotation& TableAnnotationData() { return m_annotation; }
    const QList<TableColumn>& Columns() const { return m_columns; }
    const QList<TableRow>& Rows() const { return m_rows; }

protected:
    virtual int TypeCode() const { return TableGeneral; }
    bool HasRow(int row) const { return row >= 0 && row < m_rows.size(); }
    bool HasColumn(int column) const { return column >= 0 && column < m_columns.size(); }
    // The first column of that type; -1 for none.
    int ColumnOfType(int type) const;

    Sheet* m_sheet;
    QList<TableColumn> m_columns;
    QList<TableRow> m_rows;
    Annotation m_annotation{this, AnnotationTable};
    QString m_name;
};

} // namespace cadhost
