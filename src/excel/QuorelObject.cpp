/*
 * Sets up the object and holds small helpers for the other methods, such as the one that turns a
 * missing current sheet into an exception.
 */
#include "excel/clsQuorel.h"

#include "app/MsgBox.h"
#include "app/Numbers.h"
#include "platform/workbook/Error.h"

#include <limits>

clsQuorel::clsQuorel() : arrSpisCaptions(SpisColumnTable::Captions()), sIcusFontSize(QStringLiteral("12"))
{
    oClassCRC.SetAlgorithm(1);
}

void clsQuorel::IcusAlign(const QString& newIcusAlign)
{
    // Stored one higher: "0" becomes 1. Other text, or the largest qint32, which would overflow,
    // gives 2.
    qint32 n = 0;
    const bool bWhole = Numbers::TextToLong(newIcusAlign, &n) && n < std::numeric_limits<qint32>::max();
    nIcusAlign = bWhole ? n + 1 : 2;
}

void clsQuorel::QuorelMsg(const QString& sText)
{
    MsgBox(sText, vbExclamation + vbOKOnly, QStringLiteral(" Quorel"));
}

wb::Worksheet& clsQuorel::CurSheetOrRaise() const
{
    if (!oCurSheet)
        RaiseNotSet();
    return *oCurSheet;
}

void clsQuorel::RaiseNotSet()
{
    wb::Raise(wb::ErrObjectRequired,
              QStringLiteral("Книга или ее лист недоступны: не открыты, удалены или книга закрыта"));
}
