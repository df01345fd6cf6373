/*
 * Maps plain option values to the keys, flags, sizes and captions that belong to them. The
 * functions keep no state. OfferedFonts and FontLabelSize read the same constant table, so a font
 * offered by the first has a size in the second, and FolderPickerTitle builds on ExportKindName.
 */
#include "app/OptionsDesignRules.h"

namespace OptionsDesign {

namespace {

struct OfferedFont {
    const char* name;
    int nLabelSize;
};

// In the font list's sorted order.
const OfferedFont kOfferedFonts[] = {{"Arial", 12}, {"Calibri", 13}, {"GOST type A", 14}};

} // namespace

// Equal weights count as "Thick": weights 2 and 2 with account fields alone give
// "ThickAccoNoCust".
QString SheetPreviewKey(int nIntWeight, int nExtWeight, bool bAccountFields, bool bCustomFields)
{
    QString sKey = nIntWeight < nExtWeight ? QStringLiteral("Thin") : QStringLiteral("Thick");
    sKey += bAccountFields ? QStringLiteral("Acco") : QStringLiteral("NoAcco");
    sKey += bCustomFields ? QStringLiteral("Cust") : QStringLiteral("NoCust");
    return sKey;
}

// bAddLR gates all four flags; bClientDalvo switches off the count alone.
LRSheetGroup LRSheetGroupOf(bool bAddLR, bool bLinedTicked, bool bClientDalvo)
{
    LRSheetGroup group;
    group.bPicture = bAddLR;
    group.bCountEnabled = bAddLR && !bClientDalvo;
    group.bLinedEnabled = bAddLR;
    group.bLinedPending = bLinedTicked && bAddLR;
    return group;
}

QStringList OfferedFonts(const QStringList& installedFamilies)
{
    QStringList fonts;
    for (const OfferedFont& f : kOfferedFonts)
        if (installedFamilies.contains(QLatin1String(f.name), Qt::CaseSensitive))
            fonts.append(QLatin1String(f.name));
    return fonts;
}

// Matches the exact name, case included; 0 means the font is not in the table.
int FontLabelSize(const QString& sFont)
{
    for (const OfferedFont& f : kOfferedFonts)
        if (sFont == QLatin1String(f.name))
            return f.nLabelSize;
    return 0;
}

QString ExportKindName(int nKind)
{
    // The kind is the index here, so reordering the names changes what each number stands for.
    static const char* const kNames[kExportKinds] = {"PDF", "STEP", "DWG", "DXF", "JPG"};
    return nKind >= 0 && nKind < kExportKinds ? QLatin1String(kNames[nKind]) : QString();
}

QString FolderPickerTitle(int nKind)
{
    return QStringLiteral("Выберите папку для файлов ") + ExportKindName(nKind) + QStringLiteral("+ ...");
}

} // namespace OptionsDesign
