// The specification window's execution tabs: choosing one, and the
// hand-off by which the CAD layer's reading shows each execution it reaches
// through the one-shot Timer2.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/PathHelpers.h"
#include "specification/SpecWiringDocs.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/VbColor.h"

namespace {

// The file name of the path.
void ShowFileName(QLabel* label, const QString& sPath)
{
    label->setText(Commun::FileNameOfPath(sPath));
}

} // namespace

void frmSpec::ConnectTabs()
{
    SetBackColor(cboForWiring, Colors::Color(Colors::vbButtonFace));
    Events::Connect(tsVars, &TabStrip::Click, this, &frmSpec::tsVars_Click);
    Events::Connect(Timer2, &QTimer::timeout, this, &frmSpec::Timer2_Timer);
    Events::OnClick(cboForWiring, [this] { cboForWiring_Click(); });
}

std::function<void()> frmSpec::ExecutionHandOff()
{
    return [this] { Timer2->start(); };
}

void frmSpec::Timer2_Timer()
{
    {
        const FlagGuard byTimer(mbTabByTimer);
        ModelPictureShow(picTopAsse, msFfnAsseDoc);
        ShowFileName(txtTopAsseFileName, msFfnAsseDoc);
        tsVars->SetSelectedItem(int(mnVarIndex) + 1);
    }
    Timer2->stop();
}

void frmSpec::TopAsseRemember(qsizetype v)
{
    msTopAsseFfn = arrVar.Value(VarAssePath, v);
    msTopAsseMass = arrVar.Value(VarMass, v) + QStringLiteral(" кг");
    msTopAsseConfig = arrVar.Value(VarConfig, v);
}

void frmSpec::TopAsseShow(qsizetype v)
{
    TopAsseRemember(v);
    TopAsseBoxShow(msTopAsseFfn, msTopAsseConfig, msTopAsseMass);
}

void frmSpec::TopAsseBoxShow(const QString& sPath, const QString& sConfig, const QString& sMass)
{
    ModelPictureShow(picTopAsse, sPath);
    lblTopAsseConfig->setText(sConfig);
    lblTopAsseMass->setText(sMass);
    ShowFileName(txtTopAsseFileName, sPath);
}

void frmSpec::tsVars_Click()
{
    // While Timer2 runs the reading is under way and its list comes after it.
    if (!Timer2->isActive())
        FillingDocsForWiring(false);
    if (tsVars->TabCount() <= 1)
        return;

    const int nTab = tsVars->SelectedItem();
    TopAsseShow(nTab - 1);
    picTopAsse->SetBorder3D(true);

    for (int t = 1; t <= tsVars->TabCount(); ++t) {
        const QString sKey = tsVars->TabImage(t);
        if (t == nTab)
            tsVars->SetTabImage(t, sKey.contains(QLatin1String("wire")) ? QStringLiteral("headsborwire")
                                                                        : QStringLiteral("headsbor"));
        else if (!sKey.contains(QLatin1String("dis")))
            tsVars->SetTabImage(t, sKey + QStringLiteral("dis"));
    }
    if (mbTabByTimer)
        return;

    int k = Spec::WiringTagIndex(tsVars->TabTag(nTab));
    // The list may still hold another execution's documents.
    if (k >= cboForWiring->count())
        k = 0;
    // No document remembered and none listed: the plain refill, as no
    // choice of the list would run one for an emptied component list.
    if (k == cboForWiring->currentIndex() || (k == 0 && cboForWiring->currentIndex() < 0))
        FillingOccu(QString(), 0);
    else
        cboForWiring->setCurrentIndex(k);
}
