/*
 * Fills a combo box with the configurations of the active assembly, and copies component
 * references from the current configuration into the others. The listing also works from a
 * drawing, through the document its first model view refers to. The copy runs in two passes: the
 * references are first read into a table keyed by component name, then the other configurations
 * are shown one after another and written from that table. The feature tree is switched off
 * meanwhile, so the normal and the error ending both have to switch it on again. A stop request is
 * polled between components.
 */
#include <QHash>

#include "app/ErrorReason.h"
#include "app/Status.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocTypes.h"

using namespace cad;

namespace {

// What a keyed collection raises for a key met twice and for a key it lacks.
const QString kKeyTaken = QStringLiteral("Этот ключ уже связан с элементом данной коллекции");
const QString kKeyMissing = QStringLiteral("Недопустимый вызов процедуры или аргумент");

// Component names as keys: letter case does not count.
QString KeyOf(const SwComponent& oComp)
{
    return oComp->GetName().toCaseFolded();
}

} // namespace

// Each early return leaves the list and nCompCount as the caller passed them, so the caller must
// set nCompCount beforehand. For names A, B, C with B active the list becomes B, A, C; with
// bAddAll it is "Эта конфигурация (B)", "Все конфигурации", A, C.
void clsTovrin::GetConfiguratiosNames(ComboList& cboConfigNams, bool bAddAll, const QString& sSetConfigName,
                                      int& nCompCount)
{
    SwModelDoc doc = ActiveDoc();
    if (!doc)
        return;
    if (doc->GetType() == cadhost::DocDrawing) {
        const SwView view = GetFirstModelView(std::dynamic_pointer_cast<cadhost::DrawingDoc>(doc));
        if (!view)
            return;
        doc = view->ReferencedDocument();
        if (!doc)
            return;
    }
    const auto asse = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(doc);
    if (!asse || asse->GetType() != cadhost::DocAssembly)
        return;
    nCompCount = asse->GetComponentCount(true);
    cadhost::ConfigurationManager* manager = Need(asse->GetConfigurationManager());
    // This has to precede reading the active configuration, because the first list item and the
    // name left out of the loop both come from what is active afterwards.
    if (!sSetConfigName.isEmpty())
        manager->ShowConfiguration(sSetConfigName);
    const QString sActive = Need(manager->GetActiveConfiguration())->Name();
    cboConfigNams.Clear();
    cboConfigNams.AddItem(bAddAll ? QStringLiteral("Эта конфигурация (") + sActive + u')' : sActive);
    const QStringList arrNames = manager->GetConfigurationNames();
    // A single configuration is already covered by the first item, so the entry for all
    // configurations is offered only from two upwards.
    if (arrNames.size() > 1) {
        if (bAddAll)
            cboConfigNams.AddItem(QStringLiteral("Все конфигурации"));
        for (const QString& sName : arrNames)
            if (sName != sActive)
                cboConfigNams.AddItem(sName);
    }
    cboConfigNams.SetListIndex(0);
}

void clsTovrin::ComponentReferenceToAllConfiguration(StatusSink* sbStatus)
{
    StatusText(sbStatus, QString());
    if (!IsSWOpen(false, nullptr))
        return;
    SwAssemblyDoc asse;
    cadhost::ConfigurationManager* manager = nullptr;
    cadhost::FeatureManager* features = nullptr;
    const cadhost::Configuration* start = nullptr;
    QString sStart;
    // The configuration the run started in is shown again on every way out.
    const auto showStart = [&] {
        // A null start means the run ended before anything was switched, and also before manager
        // was certain to be set, so this test must come first.
        if (!start || manager->GetActiveConfiguration() == start)
            return;
        StatusText(sbStatus, QStringLiteral("Загрузка конфигурации '") + sStart + QStringLiteral("'..."));
        DoEvents();
        manager->ShowConfiguration(sStart);
    };
    try {
        const SwModelDoc doc = ActiveDoc();
        if (!doc || doc->GetType() != cadhost::DocAssembly)
            return;
        asse = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(doc);
        manager = Need(asse->GetConfigurationManager());
        const QStringList arrNames = manager->GetConfigurationNames();
        if (arrNames.size() <= 1 || asse->GetComponentCount(true) == 0)
            return;
        features = Need(asse->GetFeatureManager());
        // From here on, leaving without passing one of the two endings below would keep the
        // feature tree disabled.
        features->SetEnableFeatureTree(false);
        start = Need(manager->GetActiveConfiguration());
        sStart = start->Name();
        const QString q = u'\'' + sStart + QStringLiteral("': ");

        QHash<QString, QString> references;
        bool bStopped = false;
        for (const SwComponent& comp : asse->GetComponents(true)) {
            const QString sKey = KeyOf(comp);
            // Names differing only in letter case count as the same key. The exception comes while
            // still reading, before a reference has been written.
            if (references.contains(sKey))
                throw cadhost::CadError(kKeyTaken);
            references.insert(sKey, comp->ComponentReference());
            StatusText(sbStatus, QStringLiteral("Читаем из ") + q + comp->GetName());
            bStopped = Commun::DoEventsCancel();
            if (bStopped)
                break;
        }
        for (const QString& sName : arrNames) {
            // A stop during the reading pass ends here on the first round, so an incomplete table
            // is not used for writing.
            if (bStopped)
                break;
            if (sName == sStart)
                continue;
            const QString m = u'\'' + sName + u'\'';
            StatusText(sbStatus, QStringLiteral("Загрузка конфигурации ") + m + QStringLiteral("..."));
            bStopped = Commun::DoEventsCancel();
            if (bStopped)
                break;
            // A configuration that could not be shown is skipped, since the writes below would
            // otherwise go to the one still active.
            if (!manager->ShowConfiguration(sName))
                continue;
            for (const SwComponent& comp : asse->GetComponents(true)) {
                const auto found = references.constFind(KeyOf(comp));
                // A component absent from the starting configuration's table aborts the whole run;
                // configurations handled before it keep their new references.
                if (found == references.cend())
                    throw cadhost::CadError(kKeyMissing);
                comp->SetComponentReference(*found);
                StatusText(sbStatus, QStringLiteral("Пишем в ") + m + QStringLiteral(": ") + comp->GetName());
                bStopped = Commun::DoEventsCancel();
                if (bStopped)
                    break;
            }
            // After a stop the components written so far keep their values, and the rebuild is
            // left to the one that follows the return to the starting configuration.
            if (!bStopped)
                asse->ForceRebuild();
        }
        showStart();
        features->SetEnableFeatureTree(true);
        asse->ForceRebuild();
        StatusText(sbStatus, bCancel ? QStringLiteral("Остановлено") : QStringLiteral("Выполнено"));
        DoEvents();
        Commun::Pause(nPauseMs);
        StatusText(sbStatus, QString());
    } catch (const std::exception& e) {
        Step(showStart);
        // The error may have come before features or asse was set, hence Need inside a Step of its
        // own for each restoring action.
        Step([&] { Need(features)->SetEnableFeatureTree(true); });
        Step([&] { Need(asse)->ForceRebuild(); });
        StatusText(sbStatus, QString());
        ErrorMessage(QStringLiteral("ComponentReferenceToAllConfiguration"), Commun::ErrorReason(e));
    }
}
