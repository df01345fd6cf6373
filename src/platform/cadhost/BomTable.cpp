/*
 * Keeps a drawing's bill of materials: a feature that owns at most one table, the table's rows
 * with their sort settings, and the look-ups between components and rows. Operations offered to
 * the program first ask Failing and give their failure value when it says so; helpers such as
 * RowListing and QuantityOf do not ask. Row 0 is the header, so listed rows start at 1 and 0 can
 * mean none. Changes are reported through AnnotationChanged for a table and through the feature's
 * tree for a feature.
 */
#include "platform/cadhost/BomTable.h"

#include <algorithm>
#include <numeric>

#include "app/Numbers.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DrawingDoc.h"

namespace cadhost {
namespace {

// A cell as the sort compares it: its number when it reads as one.
struct SortCell {
    const QString* text = nullptr;
    double number = 0;
    bool isNumber = false;
};

// Numbers as numbers ahead of other texts, which compare as text.
int CompareCells(const SortCell& a, const SortCell& b)
{
    // Compared as text, "10" would come before "9"; as numbers, 9 comes first.
    if (a.isNumber && b.isNumber)
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    // Kind alone decides here, so "5" precedes "A". A descending key reverses this as well and
    // puts the texts ahead of the numbers.
    if (a.isNumber != b.isNumber)
        return a.isNumber ? -1 : 1;
    return a.text->compare(*b.text);
}

} // namespace

// --- sort settings

bool BomSortData::SetColumnIndex(int key, int column)
{
    // Failing is asked before the key is checked, so a call with a bad key still counts towards an
    // arranged failure. The column is stored unchecked, since the settings know no table; Sort
    // checks it against its own columns.
    if (Failing("BomSortData.SetColumnIndex") || !IsKey(key))
        return false;
    m_keys[static_cast<size_t>(key)].column = column;
    return true;
}

int BomSortData::GetColumnIndex(int key) const
{
    // -1 is also the value of an unused key, so a caller cannot tell a failed call from a key
    // without a column.
    if (Failing("BomSortData.GetColumnIndex") || !IsKey(key))
        return -1;
    return m_keys[static_cast<size_t>(key)].column;
}

bool BomSortData::SetAscending(int key, bool ascending)
{
    if (Failing("BomSortData.SetAscending") || !IsKey(key))
        return false;
    m_keys[static_cast<size_t>(key)].ascending = ascending;
    return true;
}

bool BomSortData::GetAscending(int key) const
{
    if (Failing("BomSortData.GetAscending") || !IsKey(key))
        return true;
    return m_keys[static_cast<size_t>(key)].ascending;
}

// --- the table

BomTableAnnotation::BomTableAnnotation(BomFeature* feature, Sheet* sheet, QList<TableColumn> columns,
                                       QList<TableRow> rows)
    : TableAnnotation(sheet, std::move(columns), std::move(rows)), m_feature(feature)
{
}

BomFeature* BomTableAnnotation::GetBomFeature() const
{
    if (Failing("BomTableAnnotation.GetBomFeature"))
        return nullptr;
    return m_feature;
}

// The row must exist: it is not checked here, and both callers do so first. A missing column gives
// an empty text.
void BomTableAnnotation::RowNumbers(int row, QString& itemNumber, QString& partNumber) const
{
    const int item = ColumnOfType(ColumnItemNumber);
    const int part = ColumnOfType(ColumnPartNumber);
    itemNumber = item < 0 ? QString() : m_rows.at(row).texts.at(item);
    partNumber = part < 0 ? QString() : m_rows.at(row).texts.at(part);
}

int BomTableAnnotation::GetComponentsCount(int row, QString& itemNumber, QString& partNumber) const
{
    // Cleared before anything can fail, so that a failed call leaves no texts of an earlier row
    // with the caller.
    itemNumber.clear();
    partNumber.clear();
    if (Failing("BomTableAnnotation.GetComponentsCount") || row < 1 || !HasRow(row))
        return 0;
    RowNumbers(row, itemNumber, partNumber);
    return static_cast<int>(m_rows.at(row).components.size());
}

QStringList BomTableAnnotation::GetModelPathNames(int row, QString& itemNumber, QString& partNumber) const
{
    itemNumber.clear();
    partNumber.clear();
    if (Failing("BomTableAnnotation.GetModelPathNames") || row < 1 || !HasRow(row))
        return {};
    RowNumbers(row, itemNumber, partNumber);
    return m_rows.at(row).paths;
}

BomSortData* BomTableAnnotation::GetBomTableSortData()
{
    if (Failing("BomTableAnnotation.GetBomTableSortData"))
        return nullptr;
    // The settings handed out may be changed through them.
    AnnotationChanged();
    // This points into the table itself, so it is valid only as long as the table lives.
    return &m_sortData;
}

bool BomTableAnnotation::Sort(const BomSortData* data)
{
    if (Failing("BomTableAnnotation.Sort") || !data)
        return false;
    // The getters called below ask Failing too. Without this, a failure arranged for
    // GetColumnIndex would make it return -1 and a key would be dropped silently.
    const SuspendFailures suspended;
    QList<std::pair<int, bool>> keys;
    for (int key = 0; key < BomSortData::kKeys; ++key) {
        const int column = data->GetColumnIndex(key);
        if (column < 0)
            continue;
        // Nothing has been stored yet, so an unknown column leaves both the settings and the rows
        // as they were.
        if (!HasColumn(column))
            return false;
        keys.append({column, data->GetAscending(key)});
    }
    // The caller may pass the pointer from GetBomTableSortData; the settings are then assigned to
    // themselves, which changes nothing.
    m_sortData = *data;
    AnnotationChanged();
    // A header with at most one row below it has nothing to reorder, but the settings have been
    // kept by now.
    if (m_rows.size() < 3)
        return true;
    // Each cell is read as a number once, not at every comparison.
    const qsizetype nKeys = keys.size();
    // One flat list with nKeys cells for each row below the header: with 2 keys, the row at index
    // 3 has cells 6 and 7. The cells point at texts inside m_rows, so the rows must not move until
    // the sorting is done.
    QList<SortCell> cells;
    cells.reserve((m_rows.size() - 1) * nKeys);
    for (qsizetype row = 1; row < m_rows.size(); ++row)
        for (const auto& [column, ascending] : keys) {
            SortCell cell{&m_rows.at(row).texts.at(column)};
            cell.isNumber = Numbers::TextToNumber(*cell.text, &cell.number);
            cells.append(cell);
        }
    // Places of the rows below the header, where 0 stands for row 1. Sorting these leaves the rows
    // in place while their cells are compared.
    QList<qsizetype> order(m_rows.size() - 1);
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        for (qsizetype key = 0; key < nKeys; ++key) {
            const int compared = CompareCells(cells.at(a * nKeys + key), cells.at(b * nKeys + key));
            // The first key that differs decides; later keys only break ties.
            if (compared != 0)
                return keys.at(key).second ? compared < 0 : compared > 0;
        }
        // Rows equal on every key are not less than each other, so the stable sort keeps their
        // order. Without any key, all pairs end here and the rows stay as they stood.
        return false;
    });
    QList<TableRow> sorted;
    sorted.reserve(m_rows.size());
    sorted.append(m_rows.first());
    // Each index occurs once, so no row is moved out twice; the + 1 steps over the header.
    for (const qsizetype index : order)
        sorted.append(std::move(m_rows[index + 1]));
    m_rows = std::move(sorted);
    return true;
}

// Looks for the full name in all rows before cutting its last part: "A/B/C" is tried first, then
// "A/B", then "A". An exact listing therefore wins over a sub-assembly's, even from a lower row.
int BomTableAnnotation::RowListing(const QString& component) const
{
    for (QString name = component; !name.isEmpty();) {
        for (int row = 1; row < m_rows.size(); ++row)
            if (m_rows.at(row).components.contains(name))
                return row;
        const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
        name = slash < 0 ? QString() : name.left(slash);
    }
    return 0;
}

QString BomTableAnnotation::ItemNumberOf(int row) const
{
    const int column = ColumnOfType(ColumnItemNumber);
    return HasRow(row) && column >= 0 ? m_rows.at(row).texts.at(column) : QString();
}

// A quantity column wins even if its cell is empty or was rewritten; only without one are the
// components counted, so a row listing three gives "3".
QString BomTableAnnotation::QuantityOf(int row) const
{
    if (!HasRow(row))
        return {};
    const int column = ColumnOfType(ColumnQuantity);
    return column >= 0 ? m_rows.at(row).texts.at(column) : QString::number(m_rows.at(row).components.size());
}

// --- the feature

QString BomFeature::GetName() const
{
    if (Failing("BomFeature.GetName"))
        return {};
    return m_feature->Name();
}

bool BomFeature::SetName(const QString& name)
{
    if (Failing("BomFeature.SetName"))
        return false;
    // The renaming is part of this one operation, so failures arranged for others must not reach
    // it.
    const SuspendFailures suspended;
    return m_feature->SetName(name);
}

Feature* BomFeature::GetFeature() const
{
    if (Failing("BomFeature.GetFeature"))
        return nullptr;
    return m_feature;
}

int BomFeature::GetNumericOption() const
{
    if (Failing("BomFeature.GetNumericOption"))
        return 0;
    return m_numericOption;
}

bool BomFeature::SetNumericOption(int option)
{
    if (Failing("BomFeature.SetNumericOption"))
        return false;
    m_numericOption = option;
    Changed();
    return true;
}

bool BomFeature::GetFollowAssemblyOrder() const
{
    if (Failing("BomFeature.GetFollowAssemblyOrder"))
        return false;
    return m_followAssemblyOrder;
}

bool BomFeature::SetFollowAssemblyOrder(bool follow)
{
    if (Failing("BomFeature.SetFollowAssemblyOrder"))
        return false;
    m_followAssemblyOrder = follow;
    Changed();
    return true;
}

void BomFeature::SetConfiguration(const QString& configuration)
{
    m_configuration = configuration;
    Changed();
}

// The feature owns its table: replacing it destroys the former one, and pointers handed out by
// Table() or GetTableAnnotations() end with it.
void BomFeature::SetTable(std::unique_ptr<BomTableAnnotation> table)
{
    m_table = std::move(table);
    Changed();
}

// Does nothing for a feature that is absent or stands in no tree.
void BomFeature::Changed()
{
    if (FeatureTree* tree = m_feature ? m_feature->Tree() : nullptr)
        tree->Changed();
}

QStringList BomFeature::GetConfigurations() const
{
    if (Failing("BomFeature.GetConfigurations"))
        return {};
    // Always one entry on success, even while the configuration name is empty.
    return {m_configuration};
}

int BomFeature::GetTableAnnotationCount() const
{
    if (Failing("BomFeature.GetTableAnnotationCount"))
        return 0;
    return m_table ? 1 : 0;
}

QList<BomTableAnnotation*> BomFeature::GetTableAnnotations() const
{
    if (Failing("BomFeature.GetTableAnnotations") || !m_table)
        return {};
    return {m_table.get()};
}

// Passes over features that are no BOM, have no table yet or have it on another sheet. It reads
// through Bom() and Table(), so a failure arranged for GetTableAnnotations does not hide a table
// here.
QList<BomTableAnnotation*> TablesOnSheet(const Sheet& sheet)
{
    QList<BomTableAnnotation*> tables;
    if (!sheet.Drawing())
        return tables;
    for (const Feature* feature : sheet.Drawing()->Features().Items())
        if (const BomFeature* bom = feature->Bom(); bom && bom->Table() && bom->Table()->OnSheet() == &sheet)
            tables.append(bom->Table());
    return tables;
}

} // namespace cadhost
