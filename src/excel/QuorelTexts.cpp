/*
 * Looks up form captions in either language, splits a designation into its base, execution suffix
 * and document code, and reads cell values as text. The helpers keep no state of their own; only
 * the caption lookup depends on a setting, cfgLanguageSpec.
 */
#include "excel/clsQuorel.h"

#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/VbText.h"

using Text::InStr;
using Text::Left;
using Text::Mid;
using Text::Trim;

namespace {

struct CaptionPair {
    const char16_t* rus;
    const char16_t* eng;
};

// In this order: the first pair that holds a text decides ("Approved" is
// the English of two pairs).
constexpr CaptionPair kCaptionPairs[] = {
    {u"Перв. примен.", u"Primary app."},
    {u"Справ. №", u"Referential №"},
    {u"Инв. № подл.", u"Inv. № orig."},
    {u"Подп. и дата", u"Sign. & date"},
    {u"Инв. № дубл.", u"Inv. № dupl."},
    {u"Взам. инв. №", u"Insted inv. №"},
    {u"Формат", u"Size"},
    {u"Зона", u"Zone"},
    {u"Поз.", u"Item"},
    {u"Обозначение", u"Designation"},
    {u"Наименование", u"Name"},
    {u"Кол.", u"Quant"},
    {u"Приме-\nчание", u"Remark"},
    {u"Изм.", u"Rev."},
    {u"№ докум.", u"№ docum."},
    {u"Подп.", u"Sign."},
    {u"Дата", u"Date"},
    {u"Разраб.", u"Designed"},
    {u"Пров.", u"Checked"},
    {u"Н. контр.", u"Inspector"},
    {u"Утв.", u"Approved"},
    {u"Лит.", u"Letter"},
    {u"Лист", u"Page"},
    {u"Листов", u"Pages"},
    {u"Копировал", u"Copied"},
    {u"Формат А4", u"Size A4"},
    {u"Утвержден", u"Approved"},
};

} // namespace

QString clsQuorel::RusOrEng(const QString& sName)
{
    // Both columns are compared, so a caption already in the wanted language comes back as itself.
    // With the setting at "0", "Approved" gives "Утв." and never "Утвержден".
    for (const CaptionPair& p : kCaptionPairs)
        if (sName == p.rus || sName == p.eng)
            return QString::fromUtf16(cfgLanguageSpec == u"0" ? p.rus : p.eng);
    return sName;
}

QString clsQuorel::BaseOboz(const QString& sObozIsp, QString& sBase, QString& sIsp, QString& sDocCode)
{
    // The outputs are emptied before the input is read, so sObozIsp must not be the same string as
    // one of them.
    sBase.clear();
    sIsp.clear();
    sDocCode.clear();
    const QString t = Trim(sObozIsp);
    if (t.isEmpty())
        return QString();
    QString sHead = t;
    // Positions count from 1, and 0 means no blank. In "AB.1-02 SB" the blank is at 8: the code is
    // "SB" and the head "AB.1-02". With the suffix dash found at 5, the base is "AB.1", the suffix
    // "02" and the result "AB.1 SB".
    if (const qsizetype b = InStr(t, QStringLiteral(" ")); b > 0) {
        sDocCode = Trim(Mid(t, b + 1));
        sHead = Left(t, b - 1);
    }
    // The dash in front of the execution suffix, wherever other dashes stand.
    if (const qsizetype d = Commun::ObozIspDash(sHead); d > 0) {
        sBase = Left(sHead, d - 1);
        sIsp = Mid(sHead, d + 1);
    } else {
        sBase = sHead;
    }
    return sDocCode.isEmpty() ? sBase : sBase + u' ' + sDocCode;
}

QString clsQuorel::BaseOboz(const QString& sObozIsp)
{
    QString sBase, sIsp, sDocCode;
    return BaseOboz(sObozIsp, sBase, sIsp, sDocCode);
}

QString clsQuorel::CellText(const wb::Value& vValue, bool bTrim)
{
    // An error value reads as no text, the same as an empty cell.
    if (vValue.IsEmpty() || vValue.IsError())
        return QString();
    return bTrim ? Trim(vValue.ToString()) : vValue.ToString();
}

QString clsQuorel::TextAt(wb::Worksheet& ws, int row, int column)
{
    return CellText(ws.Cells(row, column).Value(), false);
}
