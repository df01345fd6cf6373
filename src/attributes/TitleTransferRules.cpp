/*
 * Works out what the title-block fields receive from file names, captions, catalogue values and
 * settings. The functions are independent of each other and pass plain texts in and out. The only
 * shared state is read, not written: the attribute catalogue and the firm code settings.
 */
#include "attributes/TitleTransferRules.h"

#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/VbText.h"

namespace Commun {

QString AttribOrLastValue(const QString& sValue, int nRow)
{
    // The row is used as an index only when the value is blank, and must then exist in the
    // catalogue.
    return Text::Trim(sValue).isEmpty() ? arrAttrCatalog[acfLastWritten][nRow] : sValue;
}

void ObozNaimFromFileTitle(const QString& sFile, QString& sOboz, QString& sNaim)
{
    // Both results are emptied first, so an empty file name leaves no earlier proposal behind.
    sOboz.clear();
    sNaim.clear();
    if (sFile.isEmpty())
        return;
    const QString sTitle = sFile.mid(sFile.lastIndexOf(u'\\') + 1);
    // Text before the last point, when the point is not the first character.
    const auto withoutExtension = [](const QString& s) {
        const qsizetype p = s.lastIndexOf(u'.');
        return p >= 1 ? s.left(p) : s;
    };
    const qsizetype b = sTitle.indexOf(u' ');
    // Without a blank, or with one in front, the whole title is the designation and the name stays
    // empty.
    if (b < 1) {
        sOboz = withoutExtension(sTitle);
        return;
    }
    sOboz = sTitle.left(b);
    // Only the name loses an extension here; points in the designation belong to it.
    sNaim = withoutExtension(sTitle.mid(b + 1));
    const qsizetype c = sNaim.indexOf(u' ');
    // For "АБ.01 СБ Вал.dwg" the name is "СБ Вал" and c is 2, giving "АБ.01 СБ" and "Вал". In
    // "АБ.01 СБ.dwg" no blank follows, so "СБ" remains the name.
    if (Text::Like(sNaim, QStringLiteral("[А-Я][А-Я]*")) && c >= 2) {
        sOboz += u' ' + sNaim.left(c);
        const qsizetype paren = sOboz.indexOf(u'(');
        if (paren >= 0)
            sOboz.truncate(paren);
        sNaim = sNaim.mid(c + 1);
    }
}

QString PervByRule(const QString& sPerv, const QString& sOboz, const QString& sWhereUsed)
{
    if (!sPerv.isEmpty()) {
        // ObozIspSplit needs these two variables; what it leaves in them is not used.
        QString sIsp = QStringLiteral("00");
        QString sNaim;
        return ObozIspSplit(sPerv, sIsp, sNaim);
    }
    if (!sOboz.contains(u' ')) {
        const qsizetype b = sWhereUsed.indexOf(u' ');
        return b >= 1 ? sWhereUsed.left(b) : sWhereUsed;
    }
    return ObozSplit(sOboz);
}

bool IsFixedMassScal(const QString& sValue)
{
    // Tested before trimming, because the blanks at the ends are themselves the mark of a typed
    // value.
    const bool bTyped = sValue.startsWith(u' ') && sValue.endsWith(u' ');
    // The letter sets hold both Latin and Cyrillic forms, which look alike; keep both when
    // editing.
    return bTyped || Text::Like(Text::Trim(sValue), QStringLiteral("*[CcСс][МмMm].*"));
}

QString LiteThreeCells(const QString& sLite)
{
    if (sLite.isEmpty())
        return QStringLiteral(",,");
    const QStringList parts = sLite.split(u',');
    switch (parts.size()) {
    case 1: return sLite + QStringLiteral(",,");
    case 2: return sLite + u',';
    case 3: return sLite;
    default: return parts.mid(0, 3).join(u',');
    }
}

QString NdocWithoutFirmCode(const QString& sNdoc)
{
    // The 5 below is the four-character code plus its point, so a code of another length leaves
    // the number whole.
    if (!cfgFirmCodeToNdoc && cfgFirmCode.size() == 4 && sNdoc.startsWith(cfgFirmCode + u'.'))
        return sNdoc.mid(5);
    return sNdoc;
}

QString FileFromCaption(const QString& sCaption)
{
    const qsizetype open = sCaption.indexOf(u'[');
    const qsizetype close = sCaption.indexOf(u']');
    // Requiring "]" after "[" keeps the length from going negative; "[]" gives an empty name.
    return open >= 0 && close > open ? sCaption.mid(open + 1, close - open - 1) : QString();
}

QString FormFromFormatName(const QString& sFormatName)
{
    const qsizetype a = sFormatName.indexOf(u'A');
    return a >= 0 ? sFormatName.mid(a, 2) : QString();
}

} // namespace Commun
