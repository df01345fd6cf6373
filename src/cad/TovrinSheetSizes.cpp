/*
 * Measures sheets and derives from the size a format name, an orientation, zone counts and a
 * sortable area. One method does this for a single sheet; the other runs it over a whole drawing
 * and returns the distinct sizes as text.
 */
#include <QStringList>

#include "app/ErrorReason.h"
#include "app/Numbers.h"
#include "app/clsFunc.h"
#include "cad/SheetFormatNames.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"

using namespace cad;

// Given a sheet, lets errors through. Given none, takes the current sheet of the active drawing,
// steps past errors and returns nullopt if no sheet is found; with bFirstSheetActivate the drawing
// is then left on its first sheet.
std::optional<clsTovrin::SheetSize> clsTovrin::CurrentSheetSize(SwSheet oSheet, bool bFirstSheetActivate)
{
    const bool bIgnoreErrors = !oSheet;
    if (bIgnoreErrors) {
        SwDrawingDoc drawing;
        Step([&] { drawing = std::dynamic_pointer_cast<cadhost::DrawingDoc>(ActiveDoc()); });
        if (!drawing)
            return {};
        if (bFirstSheetActivate)
            Step([&] { drawing->ActivateSheet(drawing->GetSheetNames().value(0)); });
        Step([&] { oSheet = drawing->GetCurrentSheet(); });
        if (!oSheet)
            return {};
    }
    double width = 0, height = 0;
    if (bIgnoreErrors)
        Step([&] { oSheet->GetSize(width, height); });
    else
        oSheet->GetSize(width, height);
    const double w = width * 1000;
    const double h = height * 1000;
    SheetSize size;
    size.oSheet = oSheet;
    // Padding to 12 digits makes text order equal numeric order: 210 x 297 mm gives 000000062370
    // and 420 x 297 mm gives 000000124740.
    size.sSheetAreaForSort =
        QString::number(static_cast<qint64>(Numbers::RoundHalfEven(w * h))).rightJustified(12, QLatin1Char('0'));
    size.sSize = CommonMCAD::FormatBySize(h, w);
    const bool landscape = w > h;
    size.sOrientation = landscape ? QStringLiteral("h") : QStringLiteral("v");
    // For a landscape sheet of 841 x 594 mm, 841 / 297 = 2.83 and 594 / 210 = 2.83, so both counts
    // are 3.
    size.nZoneXCount = static_cast<int>(Numbers::RoundHalfEven(w / (landscape ? 297 : 210)));
    size.nZoneYCount = static_cast<int>(Numbers::RoundHalfEven(h / (landscape ? 210 : 297)));
    return size;
}

QString clsTovrin::SP_DrawingSheetsSizes(SwDrawingDoc& oDrawDoc, Table2D& arrSheetsSizes)
{
    arrSheetsSizes = Table2D();
    if (!oDrawDoc)
        return {};
    try {
        // Sizes met, each with the area key of the first sheet of that size.
        Table2D sizes(2, 1);
        const QStringList names = oDrawDoc->GetSheetNames();
        arrSheetsSizes = Table2D(SheetSizeFieldCount, names.size());
        for (qsizetype k = 0; k < names.size(); ++k) {
            const SheetSize sheet = *CurrentSheetSize(Need(oDrawDoc->GetSheet(names.at(k))), false);
            const QString& size = sheet.sSize;
            const QString& sAreaKey = sheet.sSheetAreaForSort;
            arrSheetsSizes(SheetSizeName, k) = size;
            arrSheetsSizes(SheetOrientation, k) = sheet.sOrientation;
            bool known = false;
            for (qsizetype i = 0; i < sizes.RowCount() && !known; ++i)
                known = sizes(0, i) == size;
            if (known)
                continue;
            // The table starts with one blank row, which the first size fills; later sizes are
            // appended.
            if (sizes(0, 0).isEmpty()) {
                sizes(0, 0) = size;
                sizes(1, 0) = sAreaKey;
            } else {
                sizes.AppendRow({size, sAreaKey});
            }
        }
        if (sizes.RowCount() == 1)
            return sizes(0, 0);
        clsFunc().SortTwoDimArray(sizes, 1, 0, sizes.RowCount() - 1, false);
        QStringList joined;
        for (qsizetype i = 0; i < sizes.RowCount(); ++i)
            joined.append(sizes(0, i));
        return joined.join(QStringLiteral(", "));
    } catch (const std::exception& e) {
        // Rows filled before the failure stay in arrSheetsSizes; only the returned text is empty.
        ErrorMessage(QStringLiteral("SP_DrawingSheetsSizes"), Commun::ErrorReason(e));
        return {};
    }
}
