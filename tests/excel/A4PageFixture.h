#pragma once
#include "QuorelFixture.h"

#include <span>
#include <utility>

#include "attributes/AttDocMembers.h"
#include "attributes/clsAttDoc.h"
#include "platform/workbook/Constants.h"

// Frame weights and borders (line style, weight) as the pages draw them:
// the outer lines medium, the inner ones thin.
constexpr int kExt = wb::xlMedium;
constexpr int kInt = wb::xlThin;
constexpr std::pair<int, int> kNone{wb::xlLineStyleNone, 0};
constexpr std::pair<int, int> kOuter{wb::xlContinuous, kExt};
constexpr std::pair<int, int> kInner{wb::xlContinuous, kInt};

// A register row in "список" and a specification editing sheet of numbered
// content rows, turned into the A4 column grid as the forming turns it
// before it builds the frames: margin columns A:B, form columns C:Z.
class A4PageTest : public QuorelTest {
protected:
    struct RegisterCell {
        const char* stem; // the record's attribute; its reference member is stem + "Ref"
        int column;
        const char* value;
    };
    // The register columns of a new register, row 2 the document's.
    static constexpr RegisterCell kRegister[] = {
        {"aOboz", 3, "АБВГ.301318.001"},
        {"aNaim", 4, "Крышка корпуса подшипника"},
        {"aProj", 5, "П1"},
        {"aPerv", 6, "АБВГ.301000.000"},
        {"aDesi", 7, "Иванов"},
        {"aChec", 8, "Петров"},
        {"aAddb", 9, "Т. контр."},
        {"aAddf", 10, "Сидоров"},
        {"aNcon", 11, "Козлов"},
        {"aAppr", 12, "Смирнов"},
        {"aDesd", 13, "01.02.24"},
        {"aIzme", 18, "2"},
        {"aIzml", 19, "3"},
        {"aNdoc", 20, "АБВГ.45-24"},
        {"aIzmd", 21, "12.03.24"},
        {"aLite", 22, "О1,,"},
        {"aFirm", 23, "ООО «Луч»"},
        {"aSpra", 24, "АБВГ.301000.001"},
        {"aAlit", 25, "Реш. 5-24"},
        {"aAdoc", 26, "Реш. 6-24"},
        {"aIcus", 27, "ИЗ-77"},
        {"aInpo", 28, "1234"},
        {"aInvz", 30, "1200"},
        {"aIndu", 31, "1300"},
        {"ObozLU", 33, "АБВГ.301318.001-ЛУ"},
        {"aAtop", 66, "Над графами"},
    };
    static constexpr const char* kFont = "Arial";

    void SetUp() override
    {
        QuorelTest::SetUp();
        cfgLanguageSpec = "0";
        sheet->SetName("список");
        for (int n = 1; n <= clsQuorel::kSpisCaptionsCount; ++n)
            sheet->Cells(1, n).SetValue(quorel.SpisCaption(n));
        for (const RegisterCell& c : kRegister)
            sheet->Cells(2, c.column).SetValue(QString::fromUtf8(c.value));
        doc = AddSheet("АБВГ.301318.001");
    }

    // The register references, as the register service stores them.
    void ReferToRegister()
    {
        for (const RegisterCell& c : kRegister) {
            const QString ref = QStringLiteral("список!R2C%1").arg(c.column);
            AttDocMembers::Let(oAD, QString::fromLatin1(c.stem) + "Ref",
                               c.stem == std::string_view("aProj") ? ref : u'=' + ref);
        }
    }

    // The editing sheet with nRows content rows (row k + 1 holds the item
    // number k), in the A4 column grid; the document's font and the sheet
    // become the object's.
    void EditingSheetInA4Grid(int nRows, const QString& sFontName = kFont)
    {
        quorel.DocumentBlank(doc, quorel.SPA_EDIT(), sFontName, false, 0);
        for (int k = 1; k <= nRows; ++k) {
            doc->Cells(k + 1, 3).SetValue(k);
            doc->Cells(k + 1, 5).SetValue(QStringLiteral("Деталь %1").arg(k));
        }
        doc->RangeAt("A:B").Insert();
        wb::Range margin = doc->RangeAt("A:B");
        margin.Font().SetSize(clsQuorel::FontSizeByFontName(sFontName, 11, 10, 13, 12));
        margin.Font().SetName(sFontName);
        margin.SetNumberFormat("General");
        margin.SetOrientation(90);
        margin.SetHorizontalAlignment(wb::xlCenter);
        margin.SetVerticalAlignment(wb::xlCenter);
        for (const char* columns : {"F:F", "H:O", "Q:U", "W:W", "Y:Z"})
            doc->RangeAt(columns).Insert();
        quorel.ColumnsWidthA3_A_Z();
    }

    // The item number a content row shows (in column E after the grid).
    int ItemAt(int row) const { return int(doc->Cells(row, 5).Value().Number()); }

    wb::Range D(const QString& address) const { return doc->RangeAt(address); }

    // What a frame cell holds.
    struct CellCheck {
        const char* cell;
        const char* merge;   // the merged area it heads; empty: a single cell
        const char* formula; // R1C1; empty: a constant
        wb::Value shown;
    };
    void ExpectCells(std::span<const CellCheck> cells) const
    {
        for (const CellCheck& c : cells) {
            SCOPED_TRACE(c.cell);
            const wb::Range cell = D(c.cell);
            EXPECT_EQ(cell.MergeArea().Address(false), *c.merge ? c.merge : c.cell);
            EXPECT_EQ(cell.HasFormula(), *c.formula != 0);
            if (*c.formula) {
                EXPECT_EQ(cell.FormulaR1C1(), c.formula);
            }
            EXPECT_EQ(cell.Value(), c.shown);
        }
    }

    // A line of the cell as {style, weight}; no line has weight 0.
    std::pair<int, int> Line(const QString& cell, int border) const
    {
        const wb::BorderRef b = D(cell).Borders(border);
        const int style = b.LineStyle().value_or(0);
        return {style, style == wb::xlLineStyleNone ? 0 : b.Weight().value_or(0)};
    }

    clsAttDoc oAD;
    wb::WorksheetPtr doc;
};
