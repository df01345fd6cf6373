/*
 * Keeps an editable copy of three catalogue fields, and splits materials into frequent and
 * infrequent ones. The copy has to be loaded before it is compared, since a fresh one is all empty
 * texts. For the materials, FrequentPart cuts out the list that MateRows and CountMates take, and
 * the counts go on to MateModeCaptions.
 */
#include "app/options/OptionsTitleRules.h"

#include <QSet>

namespace OptionsTitle {

namespace {

// Loading and comparing both run over this list, so they cover the same fields. Slot sends any
// field but the first two to the third place, so a fourth field here would overwrite it.
const int kCatalogWorkFields[] = {acfModelProperty, acfToDrawing, acfUserDrawingProperty};

QSet<QString> MateSet(const QStringList& mates)
{
    return QSet<QString>(mates.cbegin(), mates.cend());
}

} // namespace

void AttrCatalogWork::LoadFromCatalog()
{
    for (const int nField : kCatalogWorkFields)
        for (int r = 0; r < nAttrCatalogRows; ++r)
            SetField(nField, r, arrAttrCatalog[nField][r]);
}

bool AttrCatalogWork::CatalogModified() const
{
    for (const int nField : kCatalogWorkFields)
        for (int r = 0; r < nAttrCatalogRows; ++r)
            if (Field(nField, r) != arrAttrCatalog[nField][r])
                return true;
    return false;
}

bool AttrCatalogWork::ModelNameTaken(const QString& sName, int nRow) const
{
    for (int r = 0; r < nAttrCatalogRows; ++r)
        if (r != nRow && Field(acfModelProperty, r) == sName)
            return true;
    return false;
}

std::optional<QString> IzmlChoice(const QString& sItem)
{
    // The item's first character is passed over: "1Все" gives "Все", while a bare "Все" gives
    // none.
    for (const QString& sValue : {QStringLiteral("Все"), QStringLiteral("Зам.")})
        if (sItem.mid(1).startsWith(sValue))
            return sValue;
    return std::nullopt;
}

QStringList FrequentPart(const QStringList& frequentList, const QString& sFrequentHeader,
                         const QString& sInfrequentHeader)
{
    qsizetype nStart = 0;
    // Searched from the end, so the last header wins: with it at index 4 of 7, entries 5 and 6
    // remain. A header in last place leaves an empty part.
    for (qsizetype i = frequentList.size() - 1; i >= 0; --i)
        if (frequentList[i] == sFrequentHeader || frequentList[i] == sInfrequentHeader) {
            nStart = i + 1;
            break;
        }
    return frequentList.mid(nStart);
}

std::vector<MateRow> MateRows(const QStringList& allMates, const QStringList& frequentPart, int nMode)
{
    const QSet<QString> frequent = MateSet(frequentPart);
    std::vector<MateRow> rows;
    for (const QString& sMate : allMates) {
        if (sMate.isEmpty())
            continue;
        const bool bFrequent = frequent.contains(sMate);
        // A mode other than 0, 1 or 2 gives no rows.
        if (nMode == 0 || (nMode == 1 && bFrequent) || (nMode == 2 && !bFrequent))
            rows.push_back({sMate, bFrequent});
    }
    return rows;
}

MateCounts CountMates(const QStringList& allMates, const QStringList& frequentPart)
{
    const QSet<QString> frequent = MateSet(frequentPart);
    MateCounts counts;
    for (const QString& sMate : allMates) {
        if (sMate.isEmpty())
            continue;
        // A material listed twice counts twice, just as MateRows gives it two rows.
        ++counts.nAll;
        counts.nFrequent += frequent.contains(sMate) ? 1 : 0;
    }
    return counts;
}

QStringList MateModeCaptions(const MateCounts& counts)
{
    return {QStringLiteral("&Все (%1)").arg(counts.nAll), QStringLiteral("&Часто (%1)").arg(counts.nFrequent),
            QStringLiteral("Р&едко (%1)").arg(counts.nAll - counts.nFrequent)};
}

} // namespace OptionsTitle
