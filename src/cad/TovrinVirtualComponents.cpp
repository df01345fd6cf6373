/*
 * Inserts, updates and reads virtual components of an assembly. Their data is split: the part
 * behind the component holds the BOM text and the quantity properties, while the component in the
 * assembly holds the name and the reference. A full write therefore opens, changes and saves the
 * part first, then brings the assembly back to the front and renames the component. Methods find
 * the component through the assembly's selection, so the order of selecting, clearing and
 * activating matters. Both quantity writers share one helper, whose two answer codes are then
 * turned into messages.
 */
#include <QScopeGuard>
#include <initializer_list>
#include <utility>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/FlagGuard.h"
#include "app/VbText.h"
#include "cad/ModelFileOboz.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/DocTypes.h"

using namespace cad;

namespace {

// The property that holds the quantity, and the one that names it.
const QString kQuantity = QStringLiteral("Количество");
// Its value is the name held in kQuantity, not a number, so changing kQuantity changes both the
// property written and what this one points to.
const QString kUnitOfMeasure = QStringLiteral("UNIT_OF_MEASURE");

// Writes the quantity and the property that names it, each added and then
// set, up to the first answer that is not 0; a and b take the answers of the
// last add and the last set made.
void QuantityWrite(cadhost::CustomPropertyManager& props, const QString& sCompQtyUnit, int& a, int& b)
{
    // Delete-and-add replaces a property already there, so a first write and a later update take
    // the same path.
    a = props.AddWithOption(kQuantity, cadhost::PropertyTypeText, sCompQtyUnit, cadhost::AddDeleteAndAdd);
    // b keeps the caller's value on this way out, so callers start both codes at 0 to have an
    // untouched one read as success.
    if (a != 0)
        return;
    b = props.SetWithResult(kQuantity, sCompQtyUnit);
    if (b != 0)
        return;
    // a is 0 by now, so reusing it hides no failure; a nonzero a tells that an add failed, not for
    // which property.
    a = props.AddWithOption(kUnitOfMeasure, cadhost::PropertyTypeText, kQuantity, cadhost::AddReplaceValue);
    if (a != 0)
        return;
    b = props.SetWithResult(kUnitOfMeasure, kQuantity);
}

// The name a virtual component stands for in the specification: before
// its "^", without a count in parentheses ("(2 шт.)") or a one-character
// tail "(x)".
QString NameInSpecification(const QString& sCompName)
{
    QString s = sCompName;
    // Traced: "Втулка (2 шт.)^Сборка1" is cut here to "Втулка (2 шт.)", the first pattern below
    // cuts it at its last "(", and the final trim gives "Втулка".
    const qsizetype p = s.indexOf(u'^');
    if (p >= 0)
        s = s.left(p);
    // Both patterns end in ")", so a blank left at the end would keep them from matching.
    s = Text::Trim(s);
    // At most one tail comes off: the count is tried first, and the three characters of "(x)" are
    // chopped only when there is no count.
    if (Text::Like(s, QStringLiteral("*(*шт.)")))
        s = s.left(s.lastIndexOf(u'('));
    else if (Text::Like(s, QStringLiteral("*(_)")))
        s.chop(3);
    return Text::Trim(s);
}

// The name of a code counted from 0; "" for a code without one.
QString NameOfCode(int nCode, std::initializer_list<const char*> names)
{
    // A code outside the list gives an empty text instead of reading past its end, so new codes
    // need no change here.
    if (nCode < 0 || nCode >= static_cast<int>(names.size()))
        return {};
    return QString::fromLatin1(names.begin()[nCode]);
}

} // namespace

// Both branches end with comp holding a virtual component, the selected one or the one just
// inserted, and share the steps after them. The helpers tell of a refused property or name
// themselves and return nothing, so true means that the steps ran through, not that each value was
// taken.
bool clsTovrin::InsertNewVirtualComponent(QString sNameInBOM, QString sCompName, const QString& sCompQtyUnit,
                                          const QString& sRefDes, StatusSink* sbStatus)
{
    sNameInBOM = Text::Trim(sNameInBOM);
    if (sNameInBOM.isEmpty())
        return false;
    sCompName = Text::Trim(sCompName);
    if (sCompName.isEmpty())
        sCompName = sNameInBOM;
    try {
        const auto asse = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(ActiveDoc());
        if (!asse || asse->GetType() != cadhost::DocAssembly)
            return false;
        // The three guards unwind in reverse on every way out: the panel is cleared, redrawing is
        // released, then the command state is restored. An exception unwinds them too, before the
        // handler below shows its message.
        const SWCommandInProgress inProgress(*this);
        const SWRedrawLock lock(*this);
        const auto closing = qScopeGuard([&] { StatusText(sbStatus, QString()); });
        // Read before anything else is selected, because choosing the plane below replaces the
        // selection. Index 1 is the first selected object, and mark -1 accepts any mark.
        SwComponent comp = Need(asse->GetSelectionManager())->GetSelectedObjectsComponent(1, -1);
        if (comp && comp->IsVirtual()) {
            StatusText(sbStatus, QStringLiteral("Обновление виртуального компонента..."));
        } else {
            StatusText(sbStatus, QStringLiteral("Вставка виртуального компонента..."));
            const FlagGuard busy(bBusy);
            const cadhost::RefPlane* plane = nullptr;
            // Assembly templates name their top plane in either language.
            for (const QString& sPlane : {QStringLiteral("Сверху"), QStringLiteral("Top Plane")}) {
                if (asse->SelectByID(sPlane, QStringLiteral("PLANE"), false, 0)) {
                    const auto* feature =
                        dynamic_cast<cadhost::Feature*>(Need(asse->GetSelectionManager())->GetSelectedObject(1, -1));
                    plane = Need(feature)->GetSpecificPlane();
                    break;
                }
            }
            // plane is still null here when neither plane name could be selected. An ordinary
            // component selected by the user may still be in comp until the call hands back the
            // new one.
            const int nStatus = asse->InsertNewVirtualPart(plane, comp);
            if (nStatus != cadhost::VirtualPartDone)
                return false;
            if (!comp) {
                Commun::MsgWarn(QStringLiteral("Не удалось вставить виртуальный компонент") + kTwoLines
                                    + InsertPartStatusName(nStatus) + SWVersion(kTwoLines),
                                vbOKOnly);
                return false;
            }
            comp->Select(false, nullptr);
            // Puts editing back at assembly level before the new part is opened in its own window.
            asse->EditAssembly();
        }
        VirtCompPropsWrite(comp, sNameInBOM, sCompQtyUnit, sbStatus);
        // The assembly itself: another open document may have its title.
        m_swApp->ActivateDoc(asse);
        comp->Select(false, nullptr);
        StatusText(sbStatus, QStringLiteral("Переименование компонента..."));
        VirtCompRename(comp, sCompName, sRefDes);
        StatusText(sbStatus, QStringLiteral("Готово"));
        Commun::Pause(nPauseMs);
        StatusText(sbStatus, QString());
        asse->ForceRebuild();
        return true;
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("InsertNewVirtualComponent"), Commun::ErrorReason(e));
        return false;
    }
}

bool clsTovrin::AddVirtualComponent(QString& sCompName, const QString& sAsseFullPath)
{
    const auto asse = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(
        Need(m_swApp)->OpenDoc(sAsseFullPath, cadhost::DocAssembly, 0, QString()));
    if (!asse)
        return false;
    m_swApp->ActivateDoc(asse);
    // InsertNewVirtualComponent works on ActiveDoc, which during a command is the command's
    // document and not the one in front. Activating the assembly alone would therefore not be
    // enough.
    CommandTakes(asse);
    // A virtual component left selected would be updated instead.
    asse->ClearSelection();
    // The count of top-level components is the proof of an insertion: with 12 before, only 13
    // afterwards passes the check below.
    const int nBefore = asse->GetComponentCount(true);
    if (!InsertNewVirtualComponent(sCompName, sCompName, QStringLiteral("1"), QString(), nullptr))
        return false;
    // The insertion leaves its component selected, which is the only link to it here, as the call
    // itself answers just true or false.
    const SwComponent comp = Need(asse->GetSelectionManager())->GetSelectedObjectsComponent(1, -1);
    if (!comp || !comp->IsVirtual() || asse->GetComponentCount(true) != nBefore + 1)
        return false;
    // Read back because the name asked for may have been corrected or refused. It is assigned
    // last, so the caller's text survives every failure.
    sCompName = comp->GetName();
    return true;
}

// Works from file to part: the assembly is opened, the component found in it by name, and the part
// behind it opened, written and saved. Each refusal before the write shows its own message.
bool clsTovrin::SP_UpdateVirtualComponentQty(const QString& sAsseFullPath, const QString& sCompName,
                                             const QString& sCompQtyUnit, ReadableStatusSink* sbPanel)
{
    const auto refused = [&](const QString& sWhy) {
        Commun::MsgWarn(QStringLiteral("Количество не изменено: ") + sWhy + SWVersion(kTwoLines), vbOKOnly);
        return false;
    };
    const BusyCursor wait;
    DoEvents();
    const SWCommandInProgress inProgress(*this);
    // The user's document comes to the front again, the assembly drawing
    // the specification was loaded from as much as the assembly itself.
    const SwModelDoc active = Need(m_swApp)->ActiveDoc();
    // Set up before the first document is opened, so refusals restore the front document too,
    // after their message. A document closed meanwhile is left alone, and one already in front is
    // not activated again.
    const auto giveFrontBack = qScopeGuard([&] {
        if (active && !active->IsClosed() && m_swApp->ActiveDoc() != active)
            m_swApp->ActivateDoc(active);
    });
    // Opened when it is not, and left open: the changed assembly is saved
    // by the user.
    const SwModelDoc asse = m_swApp->OpenDoc(sAsseFullPath, cadhost::DocAssembly, 0, QString());
    if (!asse)
        return refused(QStringLiteral("не удалось открыть сборку") + kTwoLines + sAsseFullPath);
    const SwComponent comp = CompByName(asse, sCompName);
    if (!comp || !comp->IsVirtual())
        return refused(QStringLiteral("в сборке «") + asse->GetTitle()
                       + QStringLiteral("» нет виртуального компонента «") + sCompName + u'»');
    const SwModelDoc part = m_swApp->OpenDoc(comp->GetPathName(), cadhost::DocPart, 0, QString());
    if (!part)
        return refused(QStringLiteral("не удалось открыть виртуальный компонент «") + sCompName + u'»');
    m_swApp->ActivateDoc(part);
    // Taken before the first progress text, so that the guard below has the panel's own text to
    // put back.
    const QString sKept = sbPanel ? sbPanel->Text() : QString();
    const auto giveBack = qScopeGuard([&] { StatusText(sbPanel, sKept); });
    StatusText(sbPanel, QStringLiteral("Вставка количества..."));
    int a = 0, b = 0;
    QuantityWrite(*Need(part->GetCustomPropertyManager(QString())), sCompQtyUnit, a, b);
    PropResultReport(a, b);
    StatusText(sbPanel, QStringLiteral("Сохранение..."));
    if (part->Save())
        m_swApp->CloseDoc(part);
    // The answer covers the property writes only; a part that did not save is recognised by its
    // staying open.
    return a == 0 && b == 0;
}

// The record is filled in stages: the BOM text, then the quantity, and the name and reference only
// when the quantity property was resolved. Callers can therefore receive a partly filled record.
// Only a component taken from the selection is checked for being virtual; one passed in is used as
// it is.
clsTovrin::VirtualComponentData clsTovrin::GetVirtualComponentData(SwComponent oComponent)
{
    VirtualComponentData data;
    if (!oComponent) {
        const SwModelDoc active = ActiveDoc();
        if (!active || active->GetType() != cadhost::DocAssembly)
            return data;
        const cadhost::SelectionManager* selection = active->GetSelectionManager();
        if (!selection)
            return data;
        oComponent = selection->GetSelectedObjectsComponent(1, -1);
        if (!oComponent || !oComponent->IsVirtual())
            return data;
    }
    // The part is read from the model the component holds; only a component
    // holding none has its part opened, and closed again.
    SwModelDoc part = oComponent->GetModelDoc();
    // Noted before the part is opened, so that the guard closes only what this call opened and
    // leaves the user's documents alone.
    const bool bOpened = !part;
    if (bOpened) {
        const QString ffn = oComponent->GetPathName();
        part = Need(m_swApp)->OpenDoc(ffn, DocTypeByExtension(ffn), 0, QString());
    }
    if (!part)
        return data;
    const auto close = qScopeGuard([&] {
        if (bOpened)
            m_swApp->CloseDoc(part);
    });
    const cadhost::Configuration* config = Need(part->GetConfigurationManager())->GetActiveConfiguration();
    if (!config)
        return data;
    data.sNameInBOM = SP_GetBOMPartNumber(config, part);
    QString sResolved;
    bool bResolved = true, bLinked = true;
    // The quantity is handed on as stored, not as evaluated, so a text holding an expression is
    // not flattened when it is written back.
    switch (Need(part->GetCustomPropertyManager(QString()))
                ->GetWithResult(kQuantity, false, data.sCompQtyUnit, sResolved, bResolved, bLinked)) {
    case cadhost::GetNotPresent:
        if (!data.sCompQtyUnit.isEmpty())
            Commun::MsgWarn(QStringLiteral("Не найден параметр '") + kQuantity + u'\'' + SWVersion(kTwoLines),
                            vbOKOnly);
        break;
    case cadhost::GetResolved:
        data.sCompName = NameInSpecification(oComponent->GetName());
        data.sCompRef = oComponent->ComponentReference();
        break;
    default: break;
    }
    return data;
}

// Ends without a message when the part cannot be opened or has no active configuration;
// InsertNewVirtualComponent then goes on to the rename.
void clsTovrin::VirtCompPropsWrite(const SwComponent& oComponent, const QString& sNameInBOM,
                                   const QString& sCompQtyUnit, StatusSink* sbStatus)
{
    const SwModelDoc part = Need(m_swApp)->OpenDoc(Need(oComponent)->GetPathName(), cadhost::DocPart, 0, QString());
    if (!part)
        return;
    m_swApp->ActivateDoc(part);
    StatusText(sbStatus, QStringLiteral("Вставка записи для спецификации..."));
    cadhost::Configuration* config = Need(part->GetConfigurationManager())->GetActiveConfiguration();
    if (!config)
        return;
    // The text is set twice, and the last call decides: "Втулка 10/12" goes in first as "Втулка
    // 10__12" and ends up with its slash again.
    config->SetUserBomText(FileNameCorrection(sNameInBOM));
    // Without this switch the BOM shows the number from the configuration's other source, whatever
    // user text is stored.
    config->SetUseUserBomText(true);
    config->SetUserBomText(sNameInBOM);
    StatusText(sbStatus, QStringLiteral("Вставка количества..."));
    int a = 0, b = 0;
    QuantityWrite(*Need(part->GetCustomPropertyManager(QString())), sCompQtyUnit, a, b);
    PropResultReport(a, b);
    StatusText(sbStatus, QStringLiteral("Сохранение..."));
    // A part that did not save stays open.
    if (part->Save())
        m_swApp->CloseDoc(part);
}

// Lets the CAD application resolve the name by selecting "component@assembly", for example
// "Втулка^Сборка1-1@Сборка1". The document's earlier selection is lost, and on success the
// component stays selected.
SwComponent clsTovrin::CompByName(const SwModelDoc& oDoc, const QString& sCompName)
{
    if (!oDoc)
        return nullptr;
    const QString sAsse = CommonMCAD::ModelTitleBase(oDoc->GetTitle());
    oDoc->ClearSelection();
    if (!oDoc->SelectByID(sCompName + u'@' + sAsse, QStringLiteral("COMPONENT"), false, 0))
        return nullptr;
    const cadhost::SelectionManager* selection = Need(oDoc->GetSelectionManager());
    // Anything but exactly one selected object counts as not found, so index 1 below can only mean
    // the component asked for.
    if (selection->GetSelectedObjectCount(0) != 1)
        return nullptr;
    return selection->GetSelectedObjectsComponent(1, -1);
}

// The name is tried first and its outcome kept, because the selection and the reference are due
// either way. Only a refused name leads on to the search for a cause and the message.
void clsTovrin::VirtCompRename(const SwComponent& oComponent, const QString& sCompName, const QString& sRefDes)
{
    const QString sName = CompNameCorrection(sCompName);
    bool bNamed = false;
    {
        // While this preference is on, SOLIDWORKS takes component names from their files and does
        // not accept one set here. The inner block limits the change to the single call.
        const PreferenceToggleOff keepNames(*Need(m_swApp), kToggleUpdateCompNames);
        bNamed = Need(oComponent)->SetName(sName);
    }
    // Done for a refused name as well: AddVirtualComponent picks the component up from this
    // selection.
    oComponent->Select(false, nullptr);
    oComponent->SetComponentReference(sRefDes);
    if (bNamed)
        return;
    // No two virtual components of an assembly share a name: their parts'
    // files are named after them.
    const QString sOwn = oComponent->GetName();
    bool bTaken = false;
    // Looks for the likely cause, which only chooses the wording of the message. Top-level virtual
    // components are compared by the text before "^", ignoring case, so "втулка^Сборка1-1" blocks
    // "Втулка". The component itself is passed over by its full name.
    if (const auto asse = std::dynamic_pointer_cast<cadhost::AssemblyDoc>(ActiveDoc()))
        for (const SwComponent& other : asse->GetComponents(true))
            bTaken = bTaken
                     || (other->IsVirtual() && other->GetName() != sOwn
                         && other->GetName().section(u'^', 0, 0).compare(sName, Qt::CaseInsensitive) == 0);
    // The three texts go into one arg call, which fills all places in a single pass, so a "%1"
    // inside a component's name is not taken for a place.
    Commun::MsgWarn(QStringLiteral("Виртуальный компонент не переименован в «%1»: %2. Его имя осталось «%3».")
                            .arg(sName,
                                 bTaken ? QStringLiteral("в сборке уже есть виртуальный компонент с таким именем")
                                        : QStringLiteral("SOLIDWORKS не принял это имя"),
                                 NameInSpecification(sOwn))
                        + SWVersion(kTwoLines),
                    vbOKOnly);
}

void clsTovrin::PropResultReport(int a, int b)
{
    const QString sHead = QStringLiteral("InsertNewVirtualComponent:") + kTwoLines;
    QString p;
    if (a != 0) {
        // These codes start at 1 while NameOfCode counts from 0: a = 2 becomes index 1,
        // "MismatchAgainstExistingType".
        p = NameOfCode(a - 1, {"GenericFail", "MismatchAgainstExistingType", "MismatchAgainstSpecifiedType"});
        Commun::MsgWarn(sHead + QStringLiteral("swCustomInfoAddResult_") + p + SWVersion(kTwoLines), vbOKOnly);
    }
    // QuantityWrite stops at its first failure, so after it at most one of the two codes is
    // nonzero.
    if (b != 0) {
        if (const QString sName = NameOfCode(b - 1, {"NotPresent", "TypeMismatch", "LinkedProp"}); !sName.isEmpty())
            p = sName;
        Commun::MsgWarn(sHead + QStringLiteral("swCustomInfoSetResult_") + p + SWVersion(kTwoLines), vbOKOnly);
    }
    // Only a code with a known name gets this second, shorter message.
    if (!p.isEmpty())
        Commun::MsgWarn(p + SWVersion(kTwoLines), vbOKOnly);
}

QString clsTovrin::InsertPartStatusName(int nStatus)
{
    // This status counts from 0 and so is passed as it is, unlike the codes in PropResultReport.
    return NameOfCode(nStatus, {"ErrorUknown", "NoError", "FilePathEmpty", "FileAlreadyExists", "FolderDoesNotExist",
                                "ExtensionNotSldPrt", "NotAFaceOrPlane", "CannotSelectFaceOrPlane"});
}

QString clsTovrin::FileNameCorrection(const QString& sText)
{
    // The order of the pairs does not matter, as no replacement contains a character that is
    // searched for. The slash and the double quote each become two characters, so the text can
    // grow: "A/B:C" gives "A__B_C".
    static const std::pair<const char*, const char*> replacements[] = {
        {"/", "__"}, {"\\", "_"}, {"*", "_"}, {":", "_"}, {"?", "_"}, {"|", "_"}, {"\"", "''"}, {"<", "_"}, {">", "_"}};
    QString s = sText;
    for (const auto& [from, to] : replacements)
        s.replace(QLatin1String(from), QLatin1String(to));
    return s;
}

QString clsTovrin::CompNameCorrection(const QString& sText)
{
    // A "^" kept in the name would later be taken by NameInSpecification for the start of the
    // assembly's title, and the rest cut off. "Втулка^1@A" becomes "Втулка_1_A".
    return FileNameCorrection(sText).replace(u'@', u'_').replace(u'^', u'_');
}
