#pragma once
#include "A4PageFixture.h"
#include "app/clsFunc.h"

// A group specification's editing sheet in the variant-B layout beside the
// register of A4PageTest, and the stages of its forming run in order.
class GroupFormingTest : public A4PageTest {
protected:
    void SetUp() override
    {
        A4PageTest::SetUp();
        quorel.Func(&func);
    }

    // nVars executions with two-digit numbers in row 2 ("00", "01" ...) and
    // nRows records from row 7; the quantity of the execution in column c
    // on row r is r * 100 + c.
    void EditingSheet(int nVars, int nRows)
    {
        quorel.DocumentBlank(doc, quorel.SPB_EDIT(), kFont, false, nVars);
        for (int k = 0; k < nVars; ++k) {
            const int c = k < 10 ? 6 + k : 7 + k;
            doc->Cells(2, c).SetValue(QStringLiteral("%1").arg(k, 2, 10, QChar(u'0')));
            for (int r = 7; r < 7 + nRows; ++r)
                doc->Cells(r, c).SetValue(r * 100 + c);
        }
        for (int r = 7; r < 7 + nRows; ++r) {
            doc->Cells(r, 4).SetValue(QStringLiteral("АБВГ.%1.001").arg(300000 + r));
            doc->Cells(r, 5).SetValue(QStringLiteral("Деталь %1").arg(r));
        }
    }

    // The register row becomes the document's, so the set-up points the
    // record's references at it.
    void RegisterRowOfSheet() { sheet->Cells(2, 2).SetValue(doc->Name()); }

    static clsQuorel::FormingSettings Settings()
    {
        clsQuorel::FormingSettings s;
        s.sFontName = kFont;
        s.sProjIndexName = QStringLiteral("Индекс проекта");
        s.bAccoFields = true;
        s.bCustFields = true;
        s.sLinesIntWeight = QStringLiteral("1");
        s.sLinesExtWeight = QStringLiteral("2");
        return s;
    }

    // Stages 1 to nStages (2, 4 or 5), the events flag raised after stage 2
    // as the forming raises it.
    clsQuorel::GroupForming Form(int nStages, const clsQuorel::FormingSettings& s = Settings(), bool bRecord = true)
    {
        const clsQuorel::GroupForming f = quorel.FormingSPB_SetUp(bRecord ? &oAD : nullptr, doc, s, bEventsOff);
        quorel.FormingSPB_Groups(f, bEventsOff);
        bEventsOff = true;
        if (nStages >= 4)
            quorel.FormingSPB_PageGrid(f);
        if (nStages >= 5)
            quorel.FormingSPB_FirstPage(f);
        return f;
    }

    QString Text(const QString& cell) const { return clsQuorel::CellText(D(cell).Value(), false); }

    clsFunc func;
    bool bEventsOff = false;
};
