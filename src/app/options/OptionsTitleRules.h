#pragma once
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

#include "app/Globals.h"

// The rules of the settings pages of the title block and of the models
// that need no window: the working copy of the attribute catalogue, the
// change-table choice, and the frequent materials with their counts.
namespace OptionsTitle {

// The changed flag of the whole working copy among the window's edits.
inline const QString sCatalogKey = QStringLiteral("arrAttrCatalogWork");

// The window's own copy of fields 0, 1 and 5 of every catalogue row,
// edited by the pages until it is applied.
class AttrCatalogWork {
public:
    // Fields 0, 1 and 5 of every row from arrAttrCatalog.
    void LoadFromCatalog();
    // Field 0, 1 or 5 of a row.
    const QString& Field(int nField, int nRow) const { return m_fields[Slot(nField)][nRow]; }
    void SetField(int nField, int nRow, const QString& sValue) { m_fields[Slot(nField)][nRow] = sValue; }
    // Any row differs from arrAttrCatalog in field 0, 1 or 5; letter case
    // counts.
    bool CatalogModified() const;
    // Another row than nRow whose model parameter name is exactly sName.
    bool ModelNameTaken(const QString& sName, int nRow) const;

private:
    static int Slot(int nField) { return nField == acfModelProperty ? 0 : nField == acfToDrawing ? 1 : 2; }
    QString m_fields[3][nAttrCatalogRows];
};

// The pending "IzmlValue" an item of the change-table list stands for:
// "Все" or "Зам." when the item's text has it from its second character;
// none for the item that stands for no value.
std::optional<QString> IzmlChoice(const QString& sItem);

// The frequent part of the frequent-materials list: the entries after the
// last header line, the whole list when neither header is in it.
QStringList FrequentPart(const QStringList& frequentList, const QString& sFrequentHeader,
                         const QString& sInfrequentHeader);

// The materials shown in a mode with their ticks: 0 all, the frequent ones
// ticked; 1 the frequent ones, ticked; 2 the others, unticked. Empty
// entries are never shown.
struct MateRow {
    QString sMate;
    bool bFrequent = false;
};
std::vector<MateRow> MateRows(const QStringList& allMates, const QStringList& frequentPart, int nMode);

// N the non-empty materials, F those of them in the frequent part.
struct MateCounts {
    int nAll = 0;
    int nFrequent = 0;
};
MateCounts CountMates(const QStringList& allMates, const QStringList& frequentPart);
// The captions of the three modes with the counts: "&Все (N)",
// "&Часто (F)", "Р&едко (N - F)".
QStringList MateModeCaptions(const MateCounts& counts);

} // namespace OptionsTitle
