#include "excel/clsQuorel.h"

void clsQuorel::ColumnsWidthA3_A_Z()
{
    static constexpr double kWidths[26] = {2, 2.85, 2.8, 2.8, 1, 2, 3.5, 4, 4, 2.5, 2, 2, 3.5,
                                           3.5, 2, 6, 10, 6, 2, 2, 2, 2, 2, 2, 4, 4.5};
    wb::Worksheet& ws = CurSheetOrRaise();
    for (int column = 1; column <= 26; ++column)
        ws.SetColumnWidth(column, kWidths[column - 1]);
}

void clsQuorel::FormingSPB_AddPageNumber(QString& sRefText, qint32 k, qint32 tfpn)
{
    sRefText += QStringLiteral(" - см. лист ") + QString::number(qint64(tfpn) - 1);
    const qint64 d = qint64(k) - tfpn;
    if (d == 1)
        sRefText += QStringLiteral(", ") + QString::number(qint64(k) - 1);
    else if (d >= 2)
        sRefText += QStringLiteral("...") + QString::number(qint64(k) - 1);
}
