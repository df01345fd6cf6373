#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "platform/cadhost/Application.h"
#include "platform/cadhost/AssemblyDoc.h"
#include "platform/cadhost/BomTable.h"
#include "platform/cadhost/BomTemplate.h"
#include "platform/cadhost/CadError.h"
#include "platform/cadhost/DrawingDoc.h"

namespace cadhost {
namespace {

constexpr int kPartsOnlyBom = 2;
// A chain of configurations taking their part number from their parent ends here.
constexpr int kMaxParents = 16;

// What one row lists: the components of one file in one configuration, and
// for each whether its assembly names the file from its own folder.
struct Listed {
    QString path;
    QString configuration;
    ModelDocPtr model;
    QStringList components;
    QList<bool> relative;
};

// The rows in the order first met, each found by its file and configuration.
struct ListedRows {
    QList<Listed> rows;
    QHash<std::pair<QString, QString>, qsizetype> index;
};

// The configuration of the model a component shows: its own, else the
// model's active one; as the model names it when it has it.
QString ModelConfiguration(const ModelDoc* model, const QString& configuration)
{
    if (!model)
        return configuration;
    const ConfigurationManager& configurations = model->Configurations();
    const Configuration* found = configuration.isEmpty()
                                     ? configurations.Active()
                                     : configurations.Items().Find(configuration, Qt::CaseInsensitive);
    return found ? found->Name() : configuration;
}

// The components of an assembly in a configuration, those of promoted
// sub-assemblies in their place, grouped by file and configuration in the
// order they are first met. `above` holds the assemblies being listed, so
// that one inside itself ends the descent.
void ListComponents(const ModelDoc& doc, const QString& configuration, const QString& prefix, Application* application,
                    ListedRows& listed, QSet<const ModelDoc*>& above)
{
    const auto* assembly = dynamic_cast<const AssemblyDoc*>(&doc);
    if (!assembly)
        return;
    above.insert(&doc);
    for (const Component* component : assembly->Components()) {
        const Placement& placement = *component->Data();
        const ComponentSettings settings = placement.In(configuration);
        if (settings.suppression == StateSuppressed || settings.excludedFromBom)
            continue;
        ModelDocPtr model = placement.model.Doc();
        if (!model && application)
            model = application->LoadModel(placement.path);
        const QString shown = ModelConfiguration(model.get(), settings.configuration);
        const QString name = prefix + placement.name;
        const Configuration* modelConfiguration =
            model ? model->Configurations().Items().Find(shown, Qt::CaseInsensitive) : nullptr;
        if (modelConfiguration && modelConfiguration->GetChildComponentDisplayInBom() == BomChildrenPromoted
            && !above.contains(model.get())) {
            ListComponents(*model, shown, name + QLatin1Char('/'), application, listed, above);
            continue;
        }
        // One look-up finds the row or makes room for a new one.
        const qsizetype nRows = listed.index.size();
        qsizetype& row = listed.index[{placement.path, shown}];
        if (listed.index.size() == nRows) {
            listed.rows[row].components.append(name);
            listed.rows[row].relative.append(placement.pathRelative);
        } else {
            row = listed.rows.size();
            listed.rows.append({placement.path, shown, model, {name}, {placement.pathRelative}});
        }
    }
    above.remove(&doc);
}

// The part number of the model in the configuration, by the configuration's
// part-number source.
QString PartNumber(const Listed& item, const Configuration* configuration, int depth = 0)
{
    const QString title = item.model ? item.model->GetTitle() : QFileInfo(item.path).fileName();
    switch (configuration ? configuration->GetBomPartNumberSource() : PartNumberDocumentTitle) {
    case PartNumberConfigurationName: return configuration->Name();
    case PartNumberParentConfiguration: {
        const Configuration* parent = configuration->GetParent();
        return parent && depth < kMaxParents ? PartNumber(item, parent, depth + 1) : QString();
    }
    case PartNumberUserText: return configuration->GetUserBomText();
    default:
        for (const QLatin1String extension : {QLatin1String(".SLDPRT"), QLatin1String(".SLDASM")})
            if (title.endsWith(extension, Qt::CaseInsensitive))
                return title.chopped(extension.size());
        return title;
    }
}

// A custom property of the model: the configuration's, else the document's.
QString PropertyValue(const Listed& item, const Configuration* configuration, const QString& name)
{
    QString raw, value;
    if (configuration && configuration->CustomProperties().Get(name, raw, value))
        return value;
    if (item.model && item.model->CustomProperties().Get(name, raw, value))
        return value;
    return {};
}

QList<TableRow> BomRows(const QList<Listed>& listed, const QList<TableColumn>& columns, const QStringList& titles)
{
    QList<TableRow> rows;
    rows.reserve(listed.size() + 1);
    TableRow header;
    header.texts = titles;
    rows.append(header);
    for (int i = 0; i < listed.size(); ++i) {
        const Listed& item = listed.at(i);
        const Configuration* configuration =
            item.model ? item.model->Configurations().Items().Find(item.configuration, Qt::CaseInsensitive) : nullptr;
        TableRow row;
        row.texts.reserve(columns.size());
        for (const TableColumn& column : columns) {
            switch (column.type) {
            case ColumnItemNumber: row.texts.append(QString::number(i + 1)); break;
            case ColumnPartNumber: row.texts.append(PartNumber(item, configuration)); break;
            case ColumnQuantity: row.texts.append(QString::number(item.components.size())); break;
            default: row.texts.append(PropertyValue(item, configuration, column.property));
            }
        }
        row.components = item.components;
        row.paths = QStringList(item.components.size(), item.path);
        // A file its assembly names from its folder is named from the
        // drawing's, so the table moves with the project.
        row.relativePaths = item.relative;
        rows.append(std::move(row));
    }
    return rows;
}

// The lowest free name "Спецификация<n>" of the drawing's features.
QString NewBomName(const FeatureTree& tree)
{
    int number = 1;
    while (!tree.Items().NameFree(QStringLiteral("Спецификация%1").arg(number)))
        ++number;
    return QStringLiteral("Спецификация%1").arg(number);
}

} // namespace

BomTableAnnotation* View::InsertBomTable(bool, double, double, int, int bomType, const QString& configuration,
                                         const QString& templatePath, bool hidden)
{
    if (Failing("View.InsertBomTable") || bomType != kPartsOnlyBom || m_type == ViewSheet || !m_sheet)
        return nullptr;
    const SuspendFailures suspended;
    QList<TableColumn> columns;
    QStringList titles;
    const ModelDocPtr model = ReferencedDocument();
    if (!model || !ReadBomTemplate(templatePath, columns, titles, nullptr))
        return nullptr;
    const QString wanted = configuration.isEmpty() ? m_configuration : configuration;
    const QString shown = ModelConfiguration(model.get(), wanted);
    if (!model->Configurations().Items().IsEmpty() && !model->Configurations().Items().Find(shown, Qt::CaseInsensitive))
        return nullptr;
    ListedRows listed;
    QSet<const ModelDoc*> above;
    ListComponents(*model, shown, QString(), model->OwningApplication().get(), listed, above);

    DrawingDoc* drawing = m_sheet->Drawing();
    Feature* feature = drawing->Features().Add(NewBomName(drawing->Features()), QStringLiteral("BomFeat"));
    BomFeature* bom = feature->Bom();
    bom->SetConfiguration(shown);
    bom->SetTable(std::make_unique<BomTableAnnotation>(bom, m_sheet, columns, BomRows(listed.rows, columns, titles)));
    bom->Table()->TableAnnotationData().SetVisible(hidden ? 0 : kAnnotationShown);
    return bom->Table();
}

} // namespace cadhost
