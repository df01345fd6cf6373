#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <memory>

#include "platform/cadhost/TableAnnotation.h"

namespace cadhost {

class BomFeature;
class Feature;
class Sheet;

// How a BOM table sorts: three keys, each a column (-1: no key) and a
// direction, and four further settings that are kept as given (the sort
// neither groups rows nor renumbers items).
class BomSortData {
public:
    static constexpr int kKeys = 3;

    // False for a key outside 0 .. 2.
    bool SetColumnIndex(int key, int column);
    int GetColumnIndex(int key) const;
    bool SetAscending(int key, bool ascending);
    bool GetAscending(int key) const;

    int Method() const { return m_method; }
    void SetMethod(int method) { m_method = method; }
    // Empty (an invalid QVariant) for none.
    const QVariant& ItemGroups() const { return m_itemGroups; }
    void SetItemGroups(const QVariant& groups) { m_itemGroups = groups; }
    bool KeepItemNumbers() const { return m_keepItemNumbers; }
    void SetKeepItemNumbers(bool keep) { m_keepItemNumbers = keep; }
    bool SaveSettings() const { return m_saveSettings; }
    void SetSaveSettings(bool save) { m_saveSettings = save; }

private:
    struct Key {
        int column = -1;
        bool ascending = true;
    };
    static bool IsKey(int key) { return key >= 0 && key < kKeys; }

    std::array<Key, kKeys> m_keys;
    int m_method = 1;
    QVariant m_itemGroups;
    bool m_keepItemNumbers = false;
    bool m_saveSettings = false;
};

// A bill of materials on a sheet, made by its BOM feature. Its rows are
// those listed when it was inserted, as written since: they do not follow
// later changes of the assembly.
class BomTableAnnotation : public TableAnnotation {
public:
    BomTableAnnotation(BomFeature* feature, Sheet* sheet, QList<TableColumn> columns, QList<TableRow> rows);

    BomFeature* GetBomFeature() const;
    // The number of components a row lists; the row's item number and part
    // number come back beside it (empty without such columns).
    int GetComponentsCount(int row, QString& itemNumber, QString& partNumber) const;
    // The model files of the components a row lists, one per component.
    QStringList GetModelPathNames(int row, QString& itemNumber, QString& partNumber) const;
    // The table's own sort settings.
    BomSortData* GetBomTableSortData();
    // Sorts the rows below the header by the keys, keeping the order of
    // rows that compare equal: texts that are numbers as numbers, ahead of
    // other texts, which compare as text. The settings become the table's.
    bool Sort(const BomSortData* data);

    // --- the stand-in's own
    BomFeature* BomFeatureOf() const { return m_feature; }
    const BomSortData& SortSettings() const { return m_sortData; }
    void SetSortSettings(const BomSortData& data)
    {
        m_sortData = data;
        AnnotationChanged();
    }
    // The row listing the component of that name as shown, or else the
    // nearest sub-assembly above it; 0 for none.
    int RowListing(const QString& component) const;
    // The texts a balloon shows for a row: its item number (empty without
    // an item column) and its quantity (the number of its components
    // without a quantity column).
    QString ItemNumberOf(int row) const;
    QString QuantityOf(int row) const;

protected:
    int TypeCode() const override { return TableBom; }

private:
    void RowNumbers(int row, QString& itemNumber, QString& partNumber) const;

    BomFeature* m_feature;
    BomSortData m_sortData;
};

// What a "BomFeat" feature of a drawing stands for: the bill of materials
// of a model in a configuration, its options, and its table.
class BomFeature {
public:
    explicit BomFeature(Feature* feature) : m_feature(feature) {}

    // The name is the feature's, renamed by its rules.
    QString GetName() const;
    bool SetName(const QString& name);
    Feature* GetFeature() const;
    int GetNumericOption() const;
    bool SetNumericOption(int option);
    bool GetFollowAssemblyOrder() const;
    bool SetFollowAssemblyOrder(bool follow);
    // The configurations the table shows.
    QStringList GetConfigurations() const;
    int GetTableAnnotationCount() const;
    QList<BomTableAnnotation*> GetTableAnnotations() const;

    // --- the stand-in's own
    Feature* TreeFeature() const { return m_feature; }
    const QString& Configuration() const { return m_configuration; }
    void SetConfiguration(const QString& configuration);
    int NumericOption() const { return m_numericOption; }
    bool FollowAssemblyOrder() const { return m_followAssemblyOrder; }
    BomTableAnnotation* Table() const { return m_table.get(); }
    void SetTable(std::unique_ptr<BomTableAnnotation> table);

private:
    // What its file holds of the feature changed.
    void Changed();

    Feature* m_feature;
    int m_numericOption = 1;
    bool m_followAssemblyOrder = false;
    QString m_configuration;
    std::unique_ptr<BomTableAnnotation> m_table;
};

// The BOM tables on a sheet, in the order of their features.
QList<BomTableAnnotation*> TablesOnSheet(const Sheet& sheet);

} // namespace cadhost
