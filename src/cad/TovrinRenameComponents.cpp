/*
 * Renames the components of the active assembly, or only finds and counts them. RenameOccurences
 * settles the mode from the find and replace texts, gathers components from the selection or from
 * each chosen configuration, and takes them one by one: class by suppression state, work out a new
 * name, resolve if needed, rename, put the state back. GetChildrenComponents supplies the deeper
 * levels, and CompNameNoInstance the name that is compared and replaced. Guards hold back
 * redrawing and the feature tree during the run, and the starting configuration and the selection
 * are restored afterwards.
 */
#include <QScopeGuard>
#include <cmath>
#include <optional>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/PathHelpers.h"
#include "app/VbText.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocTypes.h"

using namespace cad;

namespace {

// Where a component's suppression state puts it: each class has its own
// check box and counter.
enum StateClass { ClassNone = -1, ClassSuppressed, ClassLightweight, ClassResolved };

StateClass ClassOf(int nState)
{
    switch (nState) {
    case 0: return ClassSuppressed;
    case 1:
    case 4: return ClassLightweight;
    case 2:
    case 3: return ClassResolved;
    // A state outside the known ones belongs to no check box: the run passes over the component
    // without counting it.
    default: return ClassNone;
    }
}

// What a run does with a component it cannot resolve.
enum class Resolving { Done, SkipComponent, LeaveConfiguration };

// The share of the list viewed, as the status text shows it.
QString Percent(int k, int last)
{
    const double dStep = last / 100.0;
    // last is the index of the last component, so a list of one gives 0 and counts as fully
    // viewed. With last = 4, k = 1 gives 1 / 0.04 = 25.
    if (dStep <= 0)
        return QStringLiteral("100");
    return QString::number(std::lround(k / dStep));
}

} // namespace

QString clsTovrin::CompNameNoInstance(const SwComponent& oComp)
{
    const QString sName = Need(oComp)->GetName();
    const qsizetype p = sName.lastIndexOf(u'-');
    // Cuts at the last dash, so Bolt-M8-3 gives Bolt-M8. A name with no dash, or with its only
    // dash in front, is returned whole.
    return p <= 0 ? sName : sName.left(p);
}

// Appends each child before its own children, so the list runs depth first. nCount runs on over
// all levels. The depth limit is inclusive: started at depth 0 with nMaxLevel 1, it collects two
// levels.
void clsTovrin::GetChildrenComponents(QList<SwComponent>& arrComps, const SwComponent& oParent, qint32& nCount,
                                      int nMaxLevel, int nDepth, StatusSink* sbStatus)
{
    if (nDepth > nMaxLevel || !oParent)
        return;
    try {
        const QList<SwComponent> children = oParent->GetChildren();
        arrComps.reserve(arrComps.size() + children.size());
        for (const SwComponent& child : children) {
            ++nCount;
            StatusText(sbStatus, QStringLiteral("Компонентов...") + QString::number(nCount));
            arrComps.append(child);
            // The next level is read from the subassembly's own document. A child without a loaded
            // model is listed, but nothing below it is.
            const SwModelDoc model = child->GetModelDoc();
            if (model && model->GetType() == cadhost::DocAssembly)
                GetChildrenComponents(arrComps, GetRootComponent(model), nCount, nMaxLevel, nDepth + 1, sbStatus);
        }
    } catch (const std::exception& e) {
        // Caught at each level, so a failure inside one subassembly keeps what was gathered and
        // lets the levels above go on.
        Commun::MsgWarn(QStringLiteral("GetChildrenComponents") + kTwoLines + Commun::ErrorReason(e)
                            + SWVersion(kTwoLines),
                        vbOKOnly);
    }
}

void clsTovrin::RenameOccurences(StatusSink* sbStatus, int iCompNameFrom, bool bRenameOnlySelected,
                                 CheckBoxState& chkResolved, CheckBoxState& chkLightWeight,
                                 CheckBoxState& chkSuppressed, const ComboChoice& cboApplyTo, bool bClipSquareBrackets,
                                 const QString& sFind, const QString& sReplace, int iMaxLevel, int iCompareMetod)
{
    // A replace text without a find text belongs to no mode.
    if (sFind.isEmpty() && !sReplace.isEmpty())
        return;
    // The order must follow StateClass, because the class value is the index into boxes, bChecked
    // and nCounts.
    CheckBoxState* boxes[] = {&chkSuppressed, &chkLightWeight, &chkResolved};
    // Copied before events are handled, so a box switched during the run does not change which
    // components it treats.
    const bool bChecked[] = {chkSuppressed.checked, chkLightWeight.checked, chkResolved.checked};
    StatusText(sbStatus, QString());
    if (!IsSWOpen(false, nullptr))
        return;
    // The two texts choose the mode. Both empty: names are taken from the models. Only a find
    // text: matches are counted and nothing is renamed. Both given: the find text is replaced.
    const bool bModelMode = sFind.isEmpty();
    const bool bFindMode = !bModelMode && sReplace.isEmpty();
    const Qt::CaseSensitivity cs = iCompareMetod == 0 ? Qt::CaseSensitive : Qt::CaseInsensitive;

    // Declared outside the try, as is manager, because showStart uses them in the catch as well.
    SwAssemblyDoc asse;
    cadhost::ConfigurationManager* manager = nullptr;
    QString sStart;
    // The configuration the run started in is shown again on every way out.
    const auto showStart = [&] {
        // Does nothing until manager and sStart are set, so it may be called after a failure at an
        // early step.
        if (manager && !sStart.isEmpty() && Need(manager->GetActiveConfiguration())->Name() != sStart)
            manager->ShowConfiguration(sStart);
    };
    QList<SwComponent> arrComps;
    try {
        const SwModelDoc doc = ActiveDoc();
        if (!doc || doc->GetType() != cadhost::DocAssembly)
            return;
        asse = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(doc);
        const SWCommandInProgress inProgress(*this);
        // SolidWorks takes a new component name only while its option to update component names is
        // off, so the toggle stays off until the try block is left.
        const PreferenceToggleOff keepNames(*m_swApp, kToggleUpdateCompNames);
        manager = Need(asse->GetConfigurationManager());
        sStart = Need(manager->GetActiveConfiguration())->Name();
        cadhost::SelectionManager* selection = Need(asse->GetSelectionManager());
        const std::shared_ptr<cadhost::SelectData> selectData = selection->CreateSelectData();

        QStringList arrConfigs;
        // Choice 0 is the configuration now active, 1 is all of them, and a higher index names a
        // single one by its entry.
        if (cboApplyTo.listIndex == 0)
            arrConfigs = {sStart};
        else if (cboApplyTo.listIndex == 1)
            arrConfigs = manager->GetConfigurationNames();
        else
            arrConfigs = {cboApplyTo.entries.value(cboApplyTo.listIndex)};

        // n counts names that would change, j those that did. Both run on over all configurations,
        // unlike nCounts, which starts again for each.
        qint32 n = 0, j = 0;
        QString sPrefix, sFound, sRenamed;
        // Reads the counters and the prefix when it is called, so one function serves both the
        // early exit and the end.
        const auto closingText = [&] {
            if (bFindMode)
                return sPrefix + QStringLiteral(" Найдено: ") + QString::number(n);
            if (bModelMode)
                return sPrefix + QStringLiteral("Переименовано: ") + QString::number(j);
            return sPrefix + QStringLiteral("Найдено: ") + QString::number(n) + QStringLiteral(" Переименовано: ")
                   + QString::number(j);
        };

        cadhost::Feature* selectedFolder = nullptr;
        if (bRenameOnlySelected) {
            const int nSelected = selection->GetSelectedObjectCount(0);
            QString sEmpty;
            if (nSelected == 0) {
                sEmpty = QStringLiteral("Выделенные объекты не обнаружены");
            } else if (selection->GetSelectedObjectType(1, 0) == cadhost::SelFtrFolders) {
                selectedFolder = Need(dynamic_cast<cadhost::Feature*>(selection->GetSelectedObject(1, 0)));
                const cadhost::FeatureFolder* folder = Need(selectedFolder->GetSpecificFolder());
                if (folder->GetFeatureCount() == 0)
                    sEmpty = QStringLiteral("Выделенная папка пуста");
                for (const cadhost::Feature* feature : folder->GetFeatures())
                    arrComps.append(Need(feature)->GetSpecificComponent());
            } else {
                // Selected objects are numbered from 1, not from 0.
                for (int i = 1; i <= nSelected; ++i)
                    arrComps.append(selection->GetSelectedObjectsComponent(i, 0));
            }
            if (!sEmpty.isEmpty()) {
                Commun::MsgWarn(sEmpty + SWVersion(kTwoLines), vbOKOnly);
                StatusText(sbStatus, closingText());
                return;
            }
            sPrefix =
                QStringLiteral("Выделено компонентов: ") + QString::number(arrComps.size()) + QStringLiteral(". ");
        }

        cadhost::FeatureManager* features = Need(asse->GetFeatureManager());
        features->SetEnableFeatureTree(false);
        // Runs on every way out of the try block, exceptions included, so the feature tree is not
        // left switched off.
        const auto treeOn = qScopeGuard([&] { Step([&] { features->SetEnableFeatureTree(true); }); });
        const SWRedrawLock lock(*this);

        // A component not resolved is resolved for the run; the busy flag is
        // let go meanwhile, so the documents it opens are followed.
        const auto resolve = [&](const SwComponent& comp, StateClass state) {
            if (state == ClassResolved)
                return Resolving::Done;
            int nAnswer = 0;
            {
                const bool bWasBusy = std::exchange(bBusy, false);
                // Puts the flag back to its former value even if SetSuppression throws.
                const auto busyAgain = qScopeGuard([&] { bBusy = bWasBusy; });
                nAnswer = comp->SetSuppression(cadhost::kResolve);
            }
            if (nAnswer == cadhost::ChangeDone)
                return Resolving::Done;
            const int nPressed =
                Commun::MsgWarn(QStringLiteral("Не могу решить и переименовать компонент") + kTwoLines + comp->GetName()
                                    + kTwoLines + QStringLiteral("Продолжить?") + SWVersion(kTwoLines),
                                vbYesNo);
            // No leaves the current configuration, but the run goes on with the next one. Yes
            // passes over this component alone.
            return nPressed == vbNo ? Resolving::LeaveConfiguration : Resolving::SkipComponent;
        };

        // Set by the user's cancel and ends both loops. Leaving one configuration is a plain break
        // that does not set it.
        bool bStopped = false;
        for (const QString& sConfig : std::as_const(arrConfigs)) {
            int nCounts[] = {0, 0, 0};
            if (!bRenameOnlySelected) {
                manager->ShowConfiguration(sConfig);
                qint32 nCount = 0;
                // Level 0 asks the assembly directly for its top components; any other limit walks
                // down through the subassemblies.
                if (iMaxLevel == 0) {
                    arrComps = asse->GetComponents(true);
                    nCount = asse->GetComponentCount(true);
                } else {
                    arrComps.clear();
                    GetChildrenComponents(arrComps, GetRootComponent(asse), nCount, iMaxLevel, 0, sbStatus);
                }
                sPrefix = QStringLiteral("Компонентов: ") + QString::number(nCount) + QStringLiteral(". ");
            }
            StatusText(sbStatus, sPrefix);
            // An empty list gives -1, and the loop below does not run.
            const int last = static_cast<int>(arrComps.size()) - 1;
            for (int k = 0; k <= last && !bStopped; ++k) {
                const SwComponent comp = Need(arrComps[k]);
                const StateClass state = ClassOf(comp->GetSuppression());
                if (state == ClassNone)
                    continue;
                CheckBoxState& box = *boxes[state];
                // Counted before the check box is looked at, so captions also show how many
                // components there are in classes the run leaves out. With several configurations
                // the last one visited gives the final numbers.
                box.caption = box.tag + u'(' + QString::number(++nCounts[state]) + u')';
                if (!bChecked[state])
                    continue;
                const QString sView = sPrefix + QStringLiteral("Просмотр...") + QString::number(k + 1)
                                      + QStringLiteral(" (") + Percent(k, last) + QStringLiteral(" %)");
                StatusText(sbStatus, sView + sFound + sRenamed);
                if ((bStopped = Commun::DoEventsCancel()))
                    break;
                const QString s = CompNameNoInstance(comp);
                QString r;
                if (bModelMode) {
                    // Resolved before GetModelDoc, since the properties and path read below need
                    // the component's model.
                    const Resolving outcome = resolve(comp, state);
                    if (outcome == Resolving::LeaveConfiguration)
                        break;
                    if (outcome == Resolving::SkipComponent)
                        continue;
                    const QString sRefCfg = comp->ReferencedConfiguration();
                    const SwModelDoc model = comp->GetModelDoc();
                    if (iCompNameFrom == 1) {
                        cadhost::CustomPropertyManager* props = Need(Need(model)->GetCustomPropertyManager(sRefCfg));
                        QString sRaw, sOboz, sNaim;
                        props->Get(QStringLiteral("Обозначение"), sRaw, sOboz);
                        props->Get(QStringLiteral("Наименование"), sRaw, sNaim);
                        // The outer trim takes away the joining space when one part is missing. If
                        // both are, r is empty and the part number is used instead.
                        r = Text::Trim(Text::Trim(sOboz) + u' ' + Text::Trim(sNaim));
                    }
                    // Three outcomes: source 2 takes the file name, a non-empty name from the
                    // properties is kept, and everything else falls back to the part number from
                    // the bill of materials.
                    if (iCompNameFrom == 2) {
                        r = Commun::FileBaseName(Need(model)->GetPathName());
                        if (bClipSquareBrackets)
                            r = TextBeforeBracket(r);
                    } else if (r.isEmpty()) {
                        r = BOMPartNumber(model, sRefCfg, bClipSquareBrackets);
                    }
                } else {
                    // Works on a copy, as replace changes its string and s is still needed for
                    // comparison. In find mode the replacement is empty, so finding ol in Bolt
                    // gives Bt, and the difference marks the match.
                    r = QString(s).replace(sFind, sReplace, cs);
                }
                // Uses the same case rule as the search: when case is ignored, a new name that
                // differs only in case counts as unchanged and is passed over.
                if (r.compare(s, cs) == 0)
                    continue;
                sFound = QStringLiteral(" Найдено: ") + QString::number(++n);
                if (bFindMode) {
                    StatusText(sbStatus, sView + sFound);
                    if ((bStopped = Commun::DoEventsCancel()))
                        break;
                } else {
                    StatusText(sbStatus, sView + sFound + sRenamed);
                    if ((bStopped = Commun::DoEventsCancel()))
                        break;
                    const Resolving outcome = resolve(comp, state);
                    if (outcome == Resolving::LeaveConfiguration)
                        break;
                    if (outcome == Resolving::SkipComponent)
                        continue;
                    // Replaces the user's selection, which is why the selection is built again at
                    // the end of the run.
                    if (comp->Select(false, selectData.get(), 0)) {
                        // A component's reference would not survive its new name.
                        const QString sReference = comp->ComponentReference();
                        if (!sReference.isEmpty())
                            comp->SetComponentReference(QString());
                        comp->SetName(r);
                        if (!sReference.isEmpty())
                            comp->SetComponentReference(sReference);
                        // The name is read back, so a rename that had no effect is not counted in
                        // j.
                        if (CompNameNoInstance(comp) != s) {
                            sRenamed = QStringLiteral(" Переименовано: ") + QString::number(++j);
                            StatusText(sbStatus, sView + sFound + sRenamed);
                            if ((bStopped = Commun::DoEventsCancel()))
                                break;
                        }
                        comp->DeSelect();
                    }
                }
                // A component that reaches this point goes back to the class it was found in,
                // since resolving it was meant for the renaming alone.
                if (state == ClassLightweight)
                    comp->SetSuppression(cadhost::StateLightweight);
                else if (state == ClassSuppressed)
                    comp->SetSuppression(cadhost::StateSuppressed);
            }
            if (bStopped)
                break;
        }

        showStart();
        // A run over a selection that renamed nothing has no need of a redraw.
        if (j > 0 || !bRenameOnlySelected) {
            SwModelDoc active;
            RedrawDoc(active, false);
        }
        if (!bRenameOnlySelected) {
            asse->ForceRebuild();
        } else if (selectedFolder) {
            selectedFolder->Select(false, 0);
        } else {
            // Adds to the selection one by one, so all the components the run was given end up
            // selected together.
            for (const SwComponent& comp : std::as_const(arrComps))
                comp->Select(true, selectData.get(), 0);
        }
        StatusText(sbStatus, closingText());
    } catch (const std::exception& e) {
        // The guards of the try block have already been released here, so redrawing and the
        // feature tree are back before the configuration is shown and the message appears.
        Step(showStart);
        Commun::MsgWarn(QStringLiteral("RenameOccurences") + kTwoLines + Commun::ErrorReason(e) + SWVersion(kTwoLines),
                        vbOKOnly);
    }
}
