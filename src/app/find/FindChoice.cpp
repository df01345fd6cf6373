/*
 * Works out what the find window shows and allows from plain values, with no state kept between
 * calls. SheetList makes its flags in the shape KindCaption walks to add up listed sheets: the
 * index is the sheet number and entry 0 is passed over. The button rule and the window position
 * stand on their own.
 */
#include "app/find/FindChoice.h"

#include <algorithm>

namespace FindChoice {

namespace {

// A sheet number of the drawing, or 0 for anything else.
int SheetNumberOf(const QString& sPart, int nShCount)
{
    bool bOk = false;
    const int n = sPart.trimmed().toInt(&bOk);
    return bOk && n >= 1 && n <= nShCount ? n : 0;
}

} // namespace

SheetFlags SheetList(const QString& sText, int nShCount)
{
    SheetFlags result;
    result.flags = QList<bool>(std::max(0, nShCount) + 1, false);
    const QString sList = sText.trimmed();
    if (sList.isEmpty())
        return result;
    // The marks go into a copy, so that a bad piece halfway through can return result with its
    // flags still all false.
    QList<bool> flags = result.flags;
    for (const QString& sPiece : sList.split(QLatin1Char(','))) {
        int nFirst = 0;
        int nLast = 0;
        if (sPiece.contains(QLatin1Char('-'))) {
            const QStringList parts = sPiece.split(QLatin1Char('-'));
            nFirst = SheetNumberOf(parts.first(), nShCount);
            nLast = SheetNumberOf(parts.last(), nShCount);
        } else {
            nFirst = nLast = SheetNumberOf(sPiece, nShCount);
        }
        // An open range such as "3-" or "-3" has an empty part, which counts as 0 and ends here
        // too.
        if (nFirst == 0 || nLast == 0)
            return result;
        for (int s = std::min(nFirst, nLast); s <= std::max(nFirst, nLast); ++s)
            flags[s] = true;
    }
    result.bValid = true;
    result.flags = flags;
    return result;
}

std::optional<QString> KindCaption(const QString& sTag, int nKind, const Counts& counts, int nOption, int nActShNumb,
                                   const QList<bool>& sheetFlags)
{
    if (nKind < 0 || nKind >= kFindKindCount || counts.isEmpty())
        return std::nullopt;
    const auto column = [&](int s) -> std::optional<int> {
        if (s < 0 || s >= counts.size())
            return std::nullopt;
        return counts[s][nKind];
    };
    std::optional<int> inScope;
    // Properties and blocks come first in FindKind and ignore the sheet option.
    if (nKind <= KindIndex(FindKind::Block)) {
        inScope = column(1);
    } else if (nOption == kAllSheets) {
        inScope = column(0);
    } else if (nOption == kActiveSheet) {
        inScope = column(nActShNumb);
    } else {
        inScope = 0;
        // One listed sheet without counts empties the sum and ends the loop, so no partial sum is
        // shown. Sheets 1 and 3 with 2 and 5 hits give 7; no listed sheet gives 0.
        for (int s = 1; s < sheetFlags.size() && inScope; ++s)
            if (sheetFlags[s]) {
                const std::optional<int> n = column(s);
                inScope = n ? std::optional<int>(*inScope + *n) : std::nullopt;
            }
    }
    if (!inScope)
        return std::nullopt;
    return sTag + QStringLiteral("  ") + QString::number(*inScope) + QLatin1Char('/')
           + QString::number(counts[0][nKind]);
}

bool IsFilled(const QString& sText)
{
    return std::any_of(sText.cbegin(), sText.cend(), [](QChar c) { return c != QLatin1Char(' '); });
}

StartButtons StartButtonsEnabled(const QString& sFind, const QString& sReplace, bool bKindChosen)
{
    const bool bFind = bKindChosen && IsFilled(sFind);
    return {bFind, bFind && IsFilled(sReplace)};
}

QPoint CentredTopLeft(const QPoint& oldTopLeft, const QSize& oldSize, const QSize& newSize)
{
    // Each half is rounded down by itself: x 100 with width 101 going to 60 gives 100 + 50 - 30 =
    // 120.
    return {oldTopLeft.x() + oldSize.width() / 2 - newSize.width() / 2,
            oldTopLeft.y() + oldSize.height() / 2 - newSize.height() / 2};
}

} // namespace FindChoice
