/*
 * Sorts the components of assemblies into section folders of the feature tree, puts them in the
 * order of the specification and saves the assemblies. SP_OccurrencesUpdate goes through the
 * executions one by one and passes each opened assembly to SP_OccurienceReorder, which groups the
 * components, deletes the old section folders, makes and fills new ones and then orders the
 * components record by record. The records come from the shared arrOccu, which must be filled
 * beforehand. Names that could not be resolved are gathered over the whole run and shown once at
 * its end. Saving is a separate call, SP_AssembliesSave.
 */
#include <QSet>

#include <array>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "cad/ReorderUndo.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/Feature.h"
#include "platform/cadhost/FeatureManager.h"
#include "specification/OccuArray.h"

using namespace cad;

namespace {

// The section folders in their order of making; each new one goes in front
// of the one made before, so the tree shows them the other way round.
enum FolderGroup : int {
    GroupSuppressed,
    GroupExcluded,
    GroupOther,
    GroupMaterials,
    GroupPurchased,
    GroupStandard,
    GroupDetails,
    GroupAssemblies,
    GroupComplexes,
    // Sizes both the list of names and the component groups, so it has to stay last.
    GroupCount
};

// Indexed by FolderGroup, so both orders must match; a name left out would still compile and leave
// an empty text at the end. The names also identify the folders of an earlier run: after a change
// here, folders with the former text are no longer deleted.
const std::array<QString, GroupCount> kFolderNames = {
    QStringLiteral("Погашены"),       QStringLiteral("Исключено из спецификации"),
    QStringLiteral("Другие"),         QStringLiteral("Материалы"),
    QStringLiteral("Прочие изделия"), QStringLiteral("Стандартные изделия"),
    QStringLiteral("Детали"),         QStringLiteral("Сборочные единицы"),
    QStringLiteral("Комплексы"),
};

// Kits ("7") stay outside every folder.
constexpr int kNoFolder = -1;

int GroupOfSect(const QString& sSect)
{
    // Sections are single digits. An empty text, which SectOfComponent gives for a component
    // without a record, and a longer one such as "10" both end in GroupOther.
    if (sSect.size() != 1)
        return GroupOther;
    switch (sSect.front().unicode()) {
    case u'1': return GroupComplexes;
    case u'2': return GroupAssemblies;
    case u'3': return GroupDetails;
    case u'4': return GroupStandard;
    case u'5': return GroupPurchased;
    case u'6': return GroupMaterials;
    case u'7': return kNoFolder;
    default: return GroupOther;
    }
}

bool OfExecution(const clsOccu* occu, const QString& sCode)
{
    // A record may be null; it fails here, so callers read other fields only after this test.
    return occu && occu->VarCode == sCode;
}

// The section of the execution's first record of that component name (exact
// letter case); "" when none names it.
QString SectOfComponent(const QString& sCompName, const QString& sCode)
{
    // Records count from 1; element 0 is passed over in every walk through arrOccu here.
    for (qsizetype i = 1; i < arrOccu.size(); ++i)
        if (OfExecution(arrOccu[i].get(), sCode) && arrOccu[i]->CompName == sCompName)
            return arrOccu[i]->Sect();
    return {};
}

// A folder whose first feature is a pattern, or a folder holding one, stays.
bool FolderHoldsPattern(const cadhost::Feature* oFolder)
{
    const cadhost::FeatureFolder* folder = oFolder->GetSpecificFolder();
    if (!folder)
        return false;
    const QList<cadhost::Feature*> contents = folder->GetFeatures();
    // An empty folder holds no pattern, so a section folder left without contents may be deleted.
    if (contents.isEmpty())
        return false;
    const QString sType = contents.first()->GetTypeName();
    if (sType.compare(QStringLiteral("FTRFOLDER"), Qt::CaseInsensitive) == 0)
        return FolderHoldsPattern(contents.first());
    return sType.contains(QStringLiteral("Pattern"), Qt::CaseInsensitive);
}

bool IsSectionFolderName(const QString& sName)
{
    return std::find(kFolderNames.begin(), kFolderNames.end(), sName) != kFolderNames.end();
}

// Gives back, on every way out, what the arrangement switches off: the
// feature tree and its window, the grouping of component instances, the
// selection and the redraw of the main window.
class TreeQuiet {
public:
    TreeQuiet(clsTovrin& tovrin, cadhost::ModelDoc& doc) : m_lock(tovrin), m_doc(doc)
    {
        Step([&] { m_doc.ClearSelection(); });
        m_manager = Need(m_doc.GetFeatureManager());
        m_manager->SetEnableFeatureTree(false);
        m_manager->SetEnableFeatureTreeWindow(false);
        // Grouping is read before it is switched off, so that its old state can return. The tree
        // and its window are not read: they end switched on.
        m_bGroupOld = m_manager->GroupComponentInstances();
        m_bGroupTaken = true;
        m_manager->SetGroupComponentInstances(false);
    }
    ~TreeQuiet()
    {
        if (m_manager) {
            Step([&] { m_manager->SetEnableFeatureTree(true); });
            Step([&] { m_manager->SetEnableFeatureTreeWindow(true); });
            if (m_bGroupTaken)
                Step([&] { m_manager->SetGroupComponentInstances(m_bGroupOld); });
        }
        Step([&] { m_doc.ClearSelection(); });
    }
    // A copy would put the settings back a second time, while the original still needs them off.
    TreeQuiet(const TreeQuiet&) = delete;
    TreeQuiet& operator=(const TreeQuiet&) = delete;

private:
    // Members are destroyed after the destructor body, so the redraw comes back only once the tree
    // and the selection have been restored.
    SWRedrawLock m_lock;
    cadhost::ModelDoc& m_doc;
    cadhost::FeatureManager* m_manager = nullptr;
    bool m_bGroupOld = false;
    bool m_bGroupTaken = false;
};

} // namespace

// ffnAsseDoc and v are set just before onExecution, which takes no arguments, so the caller's own
// variables tell it which execution is being handled. After a full run v equals the row count;
// after a cancel it stays on the last row handled.
void clsTovrin::SP_OccurrencesUpdate(Table2D& arrVar, QString& ffnAsseDoc, qsizetype& v, bool bPlaceAsInSpec,
                                     KeyedStatusSink* sbOccu, const std::function<void()>& onExecution)
{
    if (arrOccu.size() < 2)
        return;
    const auto panel = [&](const QString& sKey, const QString& sText) { PanelText(sbOccu, sKey, sText); };
    const auto clearPanels = [&] {
        panel(QStringLiteral("rec"), QString());
        panel(QStringLiteral("state"), QString());
    };
    qsizetype nFiles = 0;
    for (qsizetype i = 1; i < arrOccu.size(); ++i)
        if (arrOccu[i] && !arrOccu[i]->FullFileName.isEmpty())
            ++nFiles;
    panel(QStringLiteral("rec"), QStringLiteral("0 / ") + QString::number(nFiles));
    panel(QStringLiteral("state"), QString());
    if (sbOccu)
        sbOccu->Refresh();

    QStringList arrUnresolved;
    try {
        for (v = 0; v < arrVar.RowCount(); ++v) {
            ffnAsseDoc = arrVar(VarAssePath, v);
            if (onExecution)
                onExecution();
            SwModelDoc oDoc;
            Step([&] { oDoc = GetDocByFullName(ffnAsseDoc, 1, true).oDoc; });
            // The document is fetched in either case; this flag only decides whether it is
            // arranged and whether a missing one is reported.
            if (bPlaceAsInSpec) {
                if (oDoc)
                    SP_OccurienceReorder(oDoc, arrVar(VarCode, v), sbOccu, arrUnresolved);
                else
                    arrUnresolved.append(ffnAsseDoc);
            }
            // Cancelling is asked for between executions, so an assembly already begun is finished
            // first.
            if (Commun::DoEventsCancel())
                break;
        }
    } catch (const std::exception& e) {
        // Failures while arranging are handled inside SP_OccurienceReorder and let the next
        // execution go on. What arrives here ends the run, and the names gathered so far are not
        // shown.
        clearPanels();
        ErrorMessage(QStringLiteral("SP_OccurrencesUpdate"), Commun::ErrorReason(e));
        return;
    }
    clearPanels();
    if (!arrUnresolved.isEmpty())
        ErrorMessage(QStringLiteral("SP_OccurienceReorder"), arrUnresolved.join(QStringLiteral("\r\n")));
}

void clsTovrin::SP_AssembliesSave(const Table2D& arrVar)
{
    if (!m_swApp)
        return;
    QStringList saved;
    for (qsizetype v = 0; v < arrVar.RowCount(); ++v) {
        const QString& ffnAsseDoc = arrVar(VarAssePath, v);
        // Several executions can share one assembly file. It is noted before the attempt, so it is
        // tried once however often and in whatever letter case it is listed.
        if (ffnAsseDoc.isEmpty() || saved.contains(ffnAsseDoc, Qt::CaseInsensitive))
            continue;
        saved.append(ffnAsseDoc);
        SwModelDoc oDoc;
        // Only documents already open are saved; a path that yields none is skipped without a
        // message.
        Step([&] { oDoc = m_swApp->GetOpenDocumentByName(ffnAsseDoc); });
        QString fn;
        if (oDoc)
            SaveDocument(oDoc, nullptr, fn);
    }
}

void clsTovrin::SP_OccurienceReorder(const SwModelDoc& oModelDoc, const QString& sCode, KeyedStatusSink* sbOccu,
                                     QStringList& arrUnresolved)
{
    const auto state = [&](const QString& sText) {
        PanelText(sbOccu, QStringLiteral("state"), sText);
        DoEvents();
    };
    try {
        cadhost::ModelDoc& doc = *Need(oModelDoc);
        const auto oAssembly = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(oModelDoc);
        const TreeQuiet quiet(*this, doc);
        const QString sTitle = doc.GetTitle();
        cadhost::FeatureManager* oFeatMgr = Need(doc.GetFeatureManager());

        const QString sStage = StatusParts(sCode, QStringLiteral(" > "), QStringLiteral("Подготовительные действия "),
                                           QStringLiteral("..."));
        state(sStage);
        // A failing call of the CAD application leaves no half-arranged
        // assembly: what was changed is put back.
        ReorderUndo undo(doc, oAssembly.get(), *oFeatMgr);
        // The inner catch runs while undo and quiet still exist, so the changes are put back with
        // the tree switched off. The outer one covers the preparation above, where nothing has
        // been changed yet.
        try {

            std::array<QList<SwComponent>, GroupCount> groups;
            QList<cadhost::CadObject*> oldFolders;
            QStringList oldFolderNames;
            QString sFirstComp;
            const QList<cadhost::Feature*> features = oFeatMgr->GetFeatures(true);
            for (cadhost::Feature* oFeature : features) {
                const QString sName = oFeature->GetName();
                // Tested before the type, so that a feature with such a name is taken neither for
                // a folder nor for a component.
                if (sName.contains(QStringLiteral("EndTag"), Qt::CaseInsensitive))
                    continue;
                const QString sType = oFeature->GetTypeName();
                if (sType.compare(QStringLiteral("FTRFOLDER"), Qt::CaseInsensitive) == 0) {
                    // A user's own folders are not the program's to delete.
                    if (IsSectionFolderName(sName) && !FolderHoldsPattern(oFeature)) {
                        state(sStage + sName);
                        oldFolders.append(oFeature);
                        oldFolderNames.append(sName);
                    }
                    continue;
                }
                if (sType.compare(QStringLiteral("Reference"), Qt::CaseInsensitive) != 0)
                    continue;
                const SwComponent oComp = oFeature->GetSpecificComponent();
                // Pattern instances go into no folder, and the ordering pass below leaves them
                // alone too.
                if (!oComp || oComp->IsPatternInstance())
                    continue;
                // The first case that fits decides: a suppressed component that is also excluded
                // goes to GroupSuppressed. Only components that are neither are looked up in the
                // records, where section "3", for example, leads to "Детали".
                if (oComp->GetSuppression() == 0) {
                    groups[GroupSuppressed].append(oComp);
                } else if (oComp->ExcludeFromBom()) {
                    groups[GroupExcluded].append(oComp);
                } else {
                    const QString sCompName = oComp->GetName();
                    if (sFirstComp.isEmpty())
                        sFirstComp = sCompName;
                    state(sStage + QStringLiteral(" > ") + sCompName);
                    const int group = GroupOfSect(SectOfComponent(sCompName, sCode));
                    if (group != kNoFolder)
                        groups[group].append(oComp);
                }
            }

            if (!oldFolders.isEmpty() && doc.MultiSelect(oldFolders, false, nullptr) != 0) {
                // Changing comes before each change to the tree, Deleted or Made after it, once
                // the change has taken place. Any further change added here needs the same pairing
                // to be put back on failure.
                undo.Changing();
                if (doc.DeleteSelection())
                    undo.Deleted(oldFolderNames);
            }

            state(StatusParts(sCode, QStringLiteral(" > "), QStringLiteral("Перемещение компонентов в папку "),
                              QStringLiteral("...")));
            QString sAsseName = sTitle;
            // The title may carry the extension, but the selection name below needs the bare
            // assembly name; 7 is the length of ".SLDASM".
            if (sAsseName.endsWith(QStringLiteral(".SLDASM"), Qt::CaseInsensitive))
                sAsseName.chop(7);
            // The first folder is made at the selected component, so one has to be selected
            // beforehand. sFirstComp comes from components neither suppressed nor excluded;
            // without one no folder is made.
            bool bGoAhead = !sFirstComp.isEmpty()
                            && doc.SelectByID(sFirstComp + u'@' + sAsseName, QStringLiteral("COMPONENT"), true, 0);
            for (int g = 0; g < GroupCount; ++g) {
                if (groups[g].isEmpty() || !bGoAhead)
                    continue;
                undo.Changing();
                cadhost::Feature* oFolder = Need(oFeatMgr->InsertFeatureTreeFolder(1));
                undo.Made(oFolder);
                oFolder->SetName(kFolderNames[g]);
                // The filled folder is selected so that the next one is made in front of it; if
                // that fails, the remaining groups get no folder. Its name is asked back from the
                // folder, since a kept folder with a pattern may already bear the name wanted.
                if (Need(oAssembly)->ReorderComponents(groups[g], oFolder, cadhost::ReorderIntoFolder))
                    bGoAhead = doc.SelectByID(oFolder->GetName(), QStringLiteral("FTRFOLDER"), false, 0);
            }

            doc.ClearSelection();
            const QString sReorder = StatusParts(sCode, QStringLiteral(" > "),
                                                 QStringLiteral("Перестановка компонентов "), QStringLiteral("..."));
            state(sReorder);
            // Each record of the execution goes directly after the one before it
            // in the same section, so every folder follows the specification.
            // Components of a sub-assembly listed among the assembly's own (its
            // children promoted) are ordered inside it, not here; a record whose
            // component is missing is named, and the next goes after the last
            // one placed, so the rest of the order still completes.
            QSet<QString> deeper;
            // A name with "/" is the path of a nested component: "Узел-1/Вал-2" puts "вал-2" into
            // the set, and records of that name are passed over below.
            for (const SwComponent& oComp : Need(oAssembly)->GetComponents(false))
                if (const QString sName = oComp->GetName(); sName.contains(u'/'))
                    deeper.insert(sName.section(u'/', -1).toCaseFolded());
            const clsOccu* prev = nullptr;
            SwComponent oPrev;
            for (qsizetype j = 1; j < arrOccu.size(); ++j) {
                const clsOccu* occu = arrOccu[j].get();
                if (!OfExecution(occu, sCode) || deeper.contains(occu->CompName.toCaseFolded()))
                    continue;
                const SwComponent oComp = occu->CompName.isEmpty() ? nullptr : oAssembly->FindComponent(occu->CompName);
                // A record without a component name is not reported, and a missing component is
                // named once however many records or executions refer to it.
                if (!occu->CompName.isEmpty() && !oComp && !arrUnresolved.contains(occu->CompName))
                    arrUnresolved.append(occu->CompName);
                if (prev && occu->Sect() == prev->Sect()) {
                    state(sReorder + occu->SectName() + QStringLiteral("...") + QString::number(j - 1));
                    if (oComp && oPrev && !oComp->IsPatternInstance() && !oPrev->IsPatternInstance()) {
                        undo.Changing();
                        oAssembly->ReorderComponents({oComp}, oPrev.get(), cadhost::ReorderAfter);
                    }
                }
                // A missing component inside a section leaves prev and oPrev on the last one
                // found: with A, B, C and B missing, C goes after A. If the first of a section is
                // missing, oPrev is null, and the next one found stays in place and becomes the
                // start.
                if (!prev || occu->Sect() != prev->Sect() || oComp) {
                    prev = occu;
                    oPrev = oComp;
                }
            }
            state(QStringLiteral("Ожидаем..."));
        } catch (const std::exception& e) {
            ErrorMessage(QStringLiteral("SP_OccurienceReorder"), Commun::ErrorReason(e));
            undo.PutBack();
        }
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("SP_OccurienceReorder"), Commun::ErrorReason(e));
    }
}
