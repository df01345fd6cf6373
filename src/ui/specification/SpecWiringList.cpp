// The specification window's list of documents installed at wiring: its
// rebuild for the chosen execution and the choice in it, which puts the
// window into wiring mode for that execution.
#include <QComboBox>
#include <QCoreApplication>
#include <QSignalBlocker>

#include "app/Globals.h"
#include "app/Status.h"
#include "specification/SpecWiringDocs.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/VbColor.h"

namespace {

// Marks wiring mode on both the document list and the component list. On the former it also
// carries state, since FillingDocsForWiring compares that colour with the button face.
const QColor kWiringGrey(224, 224, 224);

} // namespace

QString frmSpec::ObozDocFromArrayDoku(qsizetype d) const
{
    return Spec::ObozDocFromArrayDoku(m_arrDoku, d);
}

// Rebuilds the list for the chosen tab and returns whether it has documents. False also comes back
// when a chosen document kept the list from being rebuilt; bFormSectUnload forces the rebuild.
bool frmSpec::FillingDocsForWiring(bool bFormSectUnload)
{
    // The button-face list is the one sign that no document is chosen.
    if (!bFormSectUnload && BackColor(cboForWiring) != Colors::Color(Colors::vbButtonFace))
        return false;
    const QList<Spec::WiringDoc> docs = Spec::WiringDocsOf(m_arrDoku, Spec::WiringDocCodes(cfgDocsForWiring),
                                                           arrVar.Value(VarIsp, tsVars->SelectedItem() - 1));
    {
        // Clearing and adding move the current index, which would run the click handler on a
        // half-built list. The index is left at -1 so that choosing item 0 below is a real change
        // and does run it.
        const QSignalBlocker quiet(cboForWiring);
        cboForWiring->clear();
        // Item 0 is the empty entry that stands for no document, so the documents start at item 1.
        cboForWiring->addItem(QString());
        for (const Spec::WiringDoc& doc : docs)
            cboForWiring->addItem(doc.sHead);
        cboForWiring->setCurrentIndex(-1);
    }
    if (!docs.isEmpty())
        cboForWiring->setCurrentIndex(0);
    return !docs.isEmpty();
}

void frmSpec::cboForWiring_Click()
{
    const Commun::BusyCursor busy;
    QCoreApplication::processEvents();
    const int k = cboForWiring->currentIndex();
    const int nTab = tsVars->SelectedItem();
    const QString sIsp = arrVar.Value(VarIsp, nTab - 1);
    // Read before SetTabTag overwrites it; the comparison below needs the document chosen earlier.
    const QString sPrevOboz = Spec::WiringTagOboz(tsVars->TabTag(nTab));
    mbForWiring = k >= 1;
    QString sOboz;
    if (mbForWiring) {
        // Built from the same inputs as the list, so item 3 is docs[2]. An index past the end
        // leaves the designation empty.
        const QList<Spec::WiringDoc> docs = Spec::WiringDocsOf(m_arrDoku, Spec::WiringDocCodes(cfgDocsForWiring), sIsp);
        if (k <= docs.size())
            sOboz = docs[k - 1].sOboz;
    }
    tsVars->SetTabTag(nTab, Spec::WiringTag(k, sOboz));
    if (mbForWiring) {
        // Marks move only when one remembered document is replaced by a different one, not on the
        // first choice.
        if (!sPrevOboz.isEmpty() && sPrevOboz != sOboz)
            Spec::WiringMarksMove(arrOccu, sIsp, sOboz);
        if (lvOccu->ItemCount() > 0)
            FillingSpecAndOccu(true, QString(), false, false, 0);
    }
    if (lvOccu->ItemCount() > 0)
        FillingOccu(QString(), 0);
    // Set on both branches, so returning to item 0 restores the button face and lets the list be
    // rebuilt on the next tab change.
    SetBackColor(cboForWiring, mbForWiring ? kWiringGrey : Colors::Color(Colors::vbButtonFace));
    lvOccu->SetBackColor(mbForWiring ? kWiringGrey : QColor(Qt::white));
}
