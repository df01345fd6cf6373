#include "excel/clsQuorel.h"

#include "app/Globals.h"

using namespace wb;

namespace {

const QString kSpisok = QStringLiteral("список");
const QString kDerevo = QStringLiteral("дерево");

QString SubAddressOf(const QString& sSheet)
{
    return u'\'' + sSheet + QStringLiteral("'!A1");
}

// A head range: merged, then given its caption.
void MergedCaption(Range r, const QString& sCaption)
{
    r.Merge();
    r.SetValue(sCaption);
}

} // namespace

// The sheet a head is laid out on: ranges by address, sizes by its font.
struct clsQuorel::HeadSheet {
    Worksheet& ws;
    const QString& sFontName;
    Range R(const char* address) const { return ws.RangeAt(QString::fromLatin1(address)); }
    float Size(float fCalibri, float fArial, float fGost, float fOther) const
    {
        return FontSizeByFontName(sFontName, fCalibri, fArial, fGost, fOther);
    }
    // Column A: width 3, body sizes 12/12/14/12.
    void ColumnA() const
    {
        ws.Columns(1).SetColumnWidth(3);
        ws.Columns(1).Font().SetSize(Size(12, 12, 14, 12));
    }
};

void clsQuorel::LayOutHead(const QString& sProcName, const QString& sFontName,
                           const std::function<void(const HeadSheet&)>& steps)
{
    try {
        steps(HeadSheet{CurSheetOrRaise(), sFontName});
    } catch (const std::exception& e) {
        QuorelMsg(sProcName + QStringLiteral(": ") + Description(e));
    }
}

void clsQuorel::ColumnsWidthAndHead_SPA(const QString& sFontName, bool bBlank)
{
    LayOutHead(QStringLiteral("ColumnsWidthAndHead_SPA"), sFontName, [&](const HeadSheet& h) {
        Worksheet& ws = h.ws;

        h.ColumnA();
        h.R("A1").Font().SetSize(cfgLanguageSpec == u"0" ? h.Size(11, 9, 12, 12) : h.Size(14, 11, 14, 12));

        ws.Columns(2).SetColumnWidth(3);
        Range b1 = h.R("B1");
        b1.Font().SetSize(h.Size(14, 11, 14, 12));
        b1.SetHorizontalAlignment(xlCenter);
        b1.SetVerticalAlignment(xlCenter);

        Range columnC = ws.Columns(3);
        columnC.SetColumnWidth(4);
        columnC.Font().SetSize(h.Size(12, 12, 14, 12));
        h.R("C1").Font().SetSize(h.Size(14, 11, 14, 12));
        columnC.SetShrinkToFit(true);

        ws.Columns(4).SetColumnWidth(30);
        ws.Columns(4).SetShrinkToFit(true);
        ws.Columns(5).SetColumnWidth(34);
        ws.Columns(6).SetColumnWidth(5);
        ws.Columns(6).SetShrinkToFit(true);
        ws.Columns(7).SetColumnWidth(13.5);
        ws.Columns(7).SetShrinkToFit(true);

        HyperlinkToSheet(h.R("H1"), sFontName, QString(), SubAddressOf(kSpisok), kSpisok);
        HyperlinkToSheet(h.R("I1"), sFontName, QString(), SubAddressOf(kDerevo), kDerevo);

        h.R("G1").SetWrapText(true);
        QList<Value> captions;
        for (const char16_t* c : {u"Формат", u"Зона", u"Поз.", u"Обозначение", u"Наименование", u"Кол.",
                                  u"Приме-\nчание"})
            captions.append(RusOrEng(QString::fromUtf16(c)));
        Range head = h.R("A1:G1");
        head.SetValues(ValueArray::Row(captions));
        head.SetVerticalAlignment(xlCenter);
        head.SetHorizontalAlignment(xlCenter);

        if (bBlank) {
            ws.Columns(4).SetHorizontalAlignment(xlLeft);
            ws.Columns(5).SetHorizontalAlignment(xlLeft);
            h.R("A1:C1").SetOrientation(90);
            h.R("F1").SetOrientation(90);
            h.R("C1:G1").SetHorizontalAlignment(xlCenter);
        }
        ws.Activate();
    });
}

void clsQuorel::ColumnsWidthAndHead_SPB(const QString& sFontName, bool bBlank, qint32 nVarsCount)
{
    LayOutHead(QStringLiteral("ColumnsWidthAndHead_SPB"), sFontName, [&](const HeadSheet& h) {
        Worksheet& ws = h.ws;

        h.ColumnA();
        Range a12 = h.R("A1:A2");
        a12.SetOrientation(90);
        a12.SetVerticalAlignment(sFontName == u"Arial" ? xlCenter : xlBottom);
        a12.Font().SetSize(h.Size(11, 9, 12, 12));
        MergedCaption(a12, QStringLiteral("Формат"));
        if (bBlank)
            h.R("A10").SetValue(QStringLiteral("A3"));

        ws.Columns(2).SetColumnWidth(3);
        Range b12 = h.R("B1:B2");
        b12.Font().SetSize(h.Size(14, 11, 14, 12));
        b12.SetOrientation(90);
        b12.SetHorizontalAlignment(xlCenter);
        MergedCaption(b12, QStringLiteral("Зона"));
        b12.SetVerticalAlignment(xlCenter);

        Range columnC = ws.Columns(3);
        columnC.SetColumnWidth(4);
        columnC.Font().SetSize(h.Size(12, 12, 14, 12));
        columnC.SetShrinkToFit(true);
        Range c12 = h.R("C1:C2");
        c12.SetOrientation(90);
        c12.Font().SetSize(h.Size(14, 11, 14, 12));
        MergedCaption(c12, QStringLiteral("Поз."));
        c12.SetVerticalAlignment(xlCenter);

        Range columnD = ws.Columns(4);
        columnD.SetColumnWidth(30);
        columnD.SetHorizontalAlignment(xlLeft);
        columnD.SetShrinkToFit(true);
        Range d12 = h.R("D1:D2");
        d12.SetHorizontalAlignment(xlCenter);
        MergedCaption(d12, QStringLiteral("Обозначение"));
        d12.SetVerticalAlignment(xlCenter);
        if (bBlank)
            h.R("D10").SetValue(ws.Name() + QStringLiteral(" СБ"));

        ws.Columns(5).SetColumnWidth(32);
        if (bBlank) {
            ws.Columns(5).SetHorizontalAlignment(xlLeft);
            Range e8 = h.R("E8");
            e8.SetHorizontalAlignment(xlCenter);
            e8.SetValue(QStringLiteral("Документация"));
            e8.Font().SetUnderline(xlUnderlineStyleSingle);
            h.R("E10").SetValue(QStringLiteral("Сборочный чертеж"));
        }
        Range e12 = h.R("E1:E2");
        e12.SetHorizontalAlignment(xlCenter);
        MergedCaption(e12, QStringLiteral("Наименование"));
        e12.SetVerticalAlignment(xlCenter);

        Range executions = ws.Columns(QStringLiteral("F:O"));
        executions.SetColumnWidth(4.5);
        executions.SetVerticalAlignment(xlBottom);
        h.R("F1:T4").SetVerticalAlignment(xlCenter);
        Range f1 = h.R("F1:I1");
        f1.SetHorizontalAlignment(xlRight);
        MergedCaption(f1, QStringLiteral("Кол. на исполн."));
        Range j1 = h.R("J1:O1");
        j1.Merge();
        j1.SetHorizontalAlignment(xlLeft);
        if (!bBlank)
            j1.SetValue(ws.Name() + u'-');
        Range numbers = h.R("F2:O2");
        numbers.SetNumberFormat(QStringLiteral("@"));
        numbers.SetHorizontalAlignment(xlCenter);

        ws.Columns(16).SetColumnWidth(15);
        if (bBlank)
            ws.Columns(16).SetHorizontalAlignment(xlLeft);
        Range p12 = h.R("P1:P2");
        p12.SetHorizontalAlignment(xlCenter);
        MergedCaption(p12, QStringLiteral("Примечание"));
        p12.SetVerticalAlignment(xlCenter);

        if (nVarsCount > 10) {
            // Executions past the tenth go right of the note column.
            for (int i = 1; i <= nVarsCount - 10; ++i) {
                Range column = ws.Columns(16 + i);
                column.SetColumnWidth(4.5);
                ws.Cells(2, 16 + i).SetNumberFormat(QStringLiteral("@"));
                column.SetVerticalAlignment(xlCenter);
            }
        } else {
            HyperlinkToSheet(h.R("Q1"), sFontName, QString(), SubAddressOf(kSpisok), kSpisok);
            HyperlinkToSheet(h.R("R1"), sFontName, QString(), SubAddressOf(kDerevo), kDerevo);
        }

        ws.Rows(1).SetRowHeight(20);
        ws.Rows(2).SetRowHeight(23);
        Range rows35 = ws.Rows(QStringLiteral("3:5"));
        rows35.SetRowHeight(15);
        rows35.SetOrientation(90);
        rows35.SetShrinkToFit(true);
        rows35.Font().SetName(QStringLiteral("Arial Narrow"));
        rows35.SetHorizontalAlignment(xlCenter);
        rows35.SetVerticalAlignment(xlCenter);
        Range row6 = ws.Rows(6);
        row6.SetRowHeight(57);
        row6.SetOrientation(90);
        row6.SetShrinkToFit(true);
    });
}
