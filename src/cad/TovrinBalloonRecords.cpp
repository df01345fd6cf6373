/*
 * Turns the balloons, edges and faces selected in a drawing into list rows and a tree of the
 * components behind them. GetItemsBOMPartNumber reduces every usable selection to entities with
 * their kinds, finds the component of each and climbs from it through the assemblies above. The
 * climb adds tree nodes, and the component it ends at supplies the list row. CompImageKey provides
 * the image key for both and a stand-by text for the part number, which BOMPartNumber replaces
 * when the component's model is available.
 */
#include "app/ErrorReason.h"
#include "app/PathHelpers.h"
#include "app/VbText.h"
#include "cad/ModelFileOboz.h"
#include "cad/TovrinSteps.h"
#include "cad/clsTovrin.h"
#include "platform/cadhost/Annotation.h"
#include "platform/cadhost/DocTypes.h"
#include "platform/cadhost/View.h"

using namespace cad;

namespace {

// What a balloon shows in place of an empty text.
const QString kDash = QStringLiteral("—");

// What an invalid argument of a call raises.
const QString kInvalidArgument = QStringLiteral("Недопустимый вызов процедуры или аргумент");

QString OrDash(const QString& sText)
{
    return sText.isEmpty() ? kDash : sText;
}

// Raises. The title of the model a view shows, without its CAD extension.
QString ViewTitle(const cadhost::View* view)
{
    return CommonMCAD::ModelTitleBase(Need(Need(view)->ReferencedDocument())->GetTitle());
}

} // namespace

// The key is the file extension in capitals, with "LW" added in suppression states 0, 1 and 4:
// "Bolt.sldprt" gives "SLDPRT" or "SLDPRTLW". In those three states sBom receives the display
// text; otherwise it is left as it was, so the caller must have set it.
QString clsTovrin::CompImageKey(const SwComponent& oComp, const QString& sDisplayText, QString& sBom)
{
    const QString sPath = Need(oComp)->GetPathName();
    QString sKey = sPath.mid(sPath.lastIndexOf(u'.') + 1).toUpper();
    switch (oComp->GetSuppression()) {
    case 0:
    case 1:
    case 4:
        sKey += QStringLiteral("LW");
        sBom = sDisplayText;
        break;
    default: break;
    }
    return sKey;
}

qint32 clsTovrin::GetItemsBOMPartNumber(QList<ListRow>& lvItems, TreeRows& tvItems)
{
    lvItems.clear();
    tvItems.Clear();
    try {
        const SwModelDoc doc = ActiveDoc();
        if (!doc || doc->GetType() != cadhost::DocDrawing)
            return 0;
        const cadhost::SelectionManager* selection = Need(doc->GetSelectionManager());
        const int nSelected = selection->GetSelectedObjectCount(0);
        if (nSelected == 0)
            return 0;
        // The climb to the sub-assemblies above a component stops below the
        // model of the view it was picked in.
        QString sViewTitle;
        // Selected objects are counted from 1, the entities of one object from 0; both numbers go
        // into the row key.
        for (int i = 1; i <= nSelected; ++i) {
            QString sUpper, sLower, sNoteText;
            QList<int> arrKinds;
            QList<cadhost::Entity*> arrEntities;
            const int t = selection->GetSelectedObjectType(i, 0);
            if (t == cadhost::SelNotes) {
                auto* note = Need(dynamic_cast<cadhost::Note*>(selection->GetSelectedObject(i, 0)));
                sNoteText = note->GetText();
                // The texts the item number and quantity kinds would show: the
                // balloon is read as it stands.
                if (note->GetBomBalloonTextKind(true) == cadhost::BalloonItemNumber || !note->IsBomBalloon()) {
                    sUpper = note->GetBomBalloonText(true);
                    sLower = note->GetBomBalloonText(false);
                } else {
                    // A balloon set to another kind is asked for the two texts by kind, which
                    // leaves its own setting alone.
                    sUpper = note->GetBomBalloonTextOfKind(cadhost::BalloonItemNumber, true);
                    sLower = note->GetBomBalloonTextOfKind(cadhost::BalloonQuantity, false);
                }
                cadhost::Annotation* annotation = Need(note->GetAnnotation());
                // A note attached to nothing leads to no component and gives no row.
                if (annotation->GetAttachedEntityCount() == 0)
                    continue;
                sViewTitle = ViewTitle(annotation->GetView());
                for (const std::shared_ptr<cadhost::Entity>& entity : annotation->GetAttachedEntities())
                    arrEntities.append(entity.get());
                arrKinds = annotation->GetAttachedEntityTypes();
                if (arrEntities.isEmpty() || arrKinds.isEmpty())
                    continue;
            } else if (t == cadhost::SelEdges || t == cadhost::SelFaces) {
                // A picked edge or face is treated as a note with one attachment but without
                // texts, so the balloon columns of its row show dashes.
                arrKinds = {t};
                arrEntities = {Need(dynamic_cast<cadhost::Entity*>(selection->GetSelectedObject(i, 0)))};
                sViewTitle = ViewTitle(arrEntities.first()->GetView());
            } else {
                continue;
            }
            for (int v = 0; v < arrEntities.size(); ++v) {
                // The two lists run in parallel. QList::value gives 0 past the end, so a shorter
                // list of kinds does not cause a read out of range.
                if (arrKinds.value(v) != cadhost::SelEdges && arrKinds.value(v) != cadhost::SelFaces)
                    continue;
                SwComponent cm = Need(arrEntities[v])->GetComponent();
                if (!cm)
                    continue;
                QString sBom, sUnused;
                const QString sReference = cm->ComponentReference();
                QString sText = Commun::FileNameOfPath(cm->GetName());
                if (!sReference.isEmpty())
                    sText += QStringLiteral(" {") + sReference + u'}';
                QString sParentKey = cm->GetPathName();
                // A component met again keeps its node.
                tvItems.Add({sParentKey, QString(), sText, CompImageKey(cm, sText, sUnused), true});
                // The tree grows upwards: the picked component has an empty parent key, and each
                // assembly above it is added with the key of the component one level lower. The
                // climb ends below the root component, which is the one without a parent, or below
                // the model the view shows.
                for (;;) {
                    const SwComponent p = cm->GetParent();
                    if (!p || !p->GetParent())
                        break;
                    const QString sFull = p->GetName();
                    // The instance number after the last hyphen is cut off, "Arm-2" becoming
                    // "Arm", to compare with the view's title. A name without a hyphen raises,
                    // which ends the whole reading with a result of 0.
                    const qsizetype nDash = sFull.lastIndexOf(u'-');
                    if (nDash < 0)
                        throw cadhost::CadError(kInvalidArgument);
                    const QString sName = sFull.left(nDash);
                    if (sName.compare(sViewTitle, Qt::CaseInsensitive) == 0)
                        break;
                    // The component itself moves up, so after the loop cm is the topmost one
                    // reached and the row describes that one, not the one picked.
                    cm = p;
                    const QString sKey = cm->GetPathName();
                    const QString sNodeText = Commun::FileNameOfPath(sName);
                    tvItems.Add({sKey, sParentKey, sNodeText, CompImageKey(cm, sNodeText, sUnused), true});
                    sParentKey = sKey;
                }
                QString sRowText = Commun::FileNameOfPath(cm->GetName());
                if (const QString sRef = Text::Trim(cm->ComponentReference()); !sRef.isEmpty())
                    sRowText += QStringLiteral(" (") + sRef + u')';
                // This call has to come before the part number is read: it puts the row text into
                // sBom for states 0, 1 and 4, and that text remains if there is no model to ask.
                const QString sImage = CompImageKey(cm, sRowText, sBom);
                if (const SwModelDoc model = cm->GetModelDoc())
                    sBom = BOMPartNumber(model, cm->ReferencedConfiguration(), true);
                const QString sPath = cm->GetPathName();
                ListRow row;
                // The two numbers keep rows of the same component apart: its path followed by "20"
                // is the first entity of the second selected object.
                row.key = sPath + QString::number(i) + QString::number(v);
                row.smallIcon = sImage;
                row.subItems = {OrDash(sUpper), sNoteText, sBom, OrDash(sLower)};
                row.tag = sPath;
                lvItems.append(row);
            }
        }
        return static_cast<qint32>(lvItems.size());
    } catch (const std::exception& e) {
        ErrorMessage(QStringLiteral("GetItemsBOMPartNumber"), Commun::ErrorReason(e));
        return 0;
    }
}
