/*
 * Supplies formulas under test with cell values from a hash instead of a workbook. Tests write
 * cells through the setters, and evaluation reads them through the two overrides of
 * FormulaCellSource.
 */
#pragma once
#include <QHash>
#include <QSet>
#include <QString>

#include "platform/workbook/FormulaEval.h"

// The two sheets the cells have unless told otherwise.
inline const QString kList = QStringLiteral("список");
inline const QString kDoc = QStringLiteral("Лист1");

// Cells of a few named sheets, for formulas to read.
class FormulaTestCells : public wb::FormulaCellSource {
public:
    explicit FormulaTestCells(std::initializer_list<const char*> sheets = {"список", "Лист1"})
    {
        for (const char* s : sheets)
            sheets_.insert(QString::fromUtf8(s).toCaseFolded());
    }

    // The sheet is not checked against the known ones; a later call for the same cell replaces its
    // value.
    void set(const QString& sheet, int row, int col, const wb::Value& v) { cells_[key(sheet, row, col)] = v; }
    void setText(const QString& sheet, int row, int col, const QString& s) { set(sheet, row, col, wb::Value(s)); }
    void setNumber(const QString& sheet, int row, int col, double x) { set(sheet, row, col, wb::Value(x)); }

    bool hasSheet(const QString& sheet) const override { return sheets_.contains(sheet.toCaseFolded()); }
    wb::Value cellValue(const QString& sheet, int row, int col) const override
    {
        // A cell never set gives a default-built Value, which the tests use as an empty cell.
        return cells_.value(key(sheet, row, col));
    }

private:
    static QString key(const QString& sheet, int row, int col)
    {
        // Case folding makes "СПИСОК" and "список" one sheet, as in hasSheet.
        return sheet.toCaseFolded() + u'!' + QString::number(row) + u',' + QString::number(col);
    }

    QSet<QString> sheets_;
    QHash<QString, wb::Value> cells_;
};
