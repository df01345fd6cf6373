/*
 * Holds the rules of a design options page: the preview picture's key, the state of a group of
 * controls, the fonts on offer and the export folder titles. The font functions share the
 * kOfferedFonts table, and OfferedFonts relies on FontInstalled for each entry; the others depend
 * on their arguments alone.
 */
#include "app/options/OptionsDesignRules.h"

namespace OptionsDesign {

namespace {

// Any one of metricTwins being installed counts as the font itself being there.
struct OfferedFont {
    const char* name;
    int nLabelSize;
    QStringList metricTwins;
};

// In the font list's sorted order.
const OfferedFont kOfferedFonts[] = {{"Arial", 12, {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")}},
                                     {"Calibri", 13, {QStringLiteral("Carlito")}},
                                     {"GOST type A", 14, {}}};

} // namespace

QString SheetPreviewKey(int nIntWeight, int nExtWeight, bool bAccountFields, bool bCustomFields)
{
    // Equal weights count as "Thick". Weights 1 and 2 with account fields only give
    // "ThinAccoNoCust".
    QString sKey = nIntWeight < nExtWeight ? QStringLiteral("Thin") : QStringLiteral("Thick");
    sKey += bAccountFields ? QStringLiteral("Acco") : QStringLiteral("NoAcco");
    sKey += bCustomFields ? QStringLiteral("Cust") : QStringLiteral("NoCust");
    return sKey;
}

LRSheetGroup LRSheetGroupOf(bool bAddLR, bool bLinedTicked, bool bClientDalvo)
{
    LRSheetGroup group;
    group.bPicture = bAddLR;
    group.bCountEnabled = bAddLR && !bClientDalvo;
    group.bLinedEnabled = bAddLR;
    // A tick left in the box counts only while bAddLR is on; bClientDalvo locks the count but not
    // this.
    group.bLinedPending = bLinedTicked && bAddLR;
    return group;
}

bool FontInstalled(const QString& sFamily, const QStringList& installedFamilies)
{
    if (installedFamilies.contains(sFamily, Qt::CaseSensitive))
        return true;
    // With only "Carlito" installed, "Calibri" still gives true. A family outside the table needs
    // an exact match above.
    for (const OfferedFont& f : kOfferedFonts)
        if (sFamily == QLatin1String(f.name))
            for (const QString& sTwin : f.metricTwins)
                if (installedFamilies.contains(sTwin, Qt::CaseSensitive))
                    return true;
    return false;
}

QStringList OfferedFonts(const QStringList& installedFamilies)
{
    QStringList fonts;
    for (const OfferedFont& f : kOfferedFonts)
        if (FontInstalled(QLatin1String(f.name), installedFamilies))
            fonts.append(QLatin1String(f.name));
    return fonts;
}

int FontLabelSize(const QString& sFont)
{
    for (const OfferedFont& f : kOfferedFonts)
        if (sFont == QLatin1String(f.name))
            return f.nLabelSize;
    // 0 means the font is not in the table.
    return 0;
}

QString ExportKindName(int nKind)
{
    static const char* const kNames[kExportKinds] = {"PDF", "STEP", "DWG", "DXF", "JPG"};
    // The range is tested before the array is read, so an unknown kind gives an empty name.
    return nKind >= 0 && nKind < kExportKinds ? QLatin1String(kNames[nKind]) : QString();
}

QString FolderPickerTitle(int nKind)
{
    return QStringLiteral("Выберите папку для файлов ") + ExportKindName(nKind) + QStringLiteral("+ ...");
}

} // namespace OptionsDesign
