/*
 * Runs the options dialog from the specification window and applies what was changed in it. The
 * handler remembers two settings before the dialog opens. Outside data editing it then fits the
 * variant caption, the visible grid, the split of the width and the limit sliders to the current
 * settings, even if nothing changed. A change in either remembered setting leads on to
 * reprocessing the records and refilling the window.
 */
#include <QAction>
#include <QDialog>
#include <QLabel>

#include <stdexcept>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/widgets/FormRegistry.h"
#include "app/widgets/FormSwitch.h"
#include "specification/OccuArray.h"
#include "ui/specification/LimitSliders.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/TwipsGeometry.h"

void frmSpec::mnuSettOpt_Click()
{
    // On top again on every way out, a failed refill included.
    ShowOtherWindow([this] {
        const QString sVariantWas = cfgVariantSpec;
        const bool bObozWas = cfgObozRecognition;

        QWidget* options = Forms::Load(QStringLiteral("frmOptions"));
        if (options)
            options->setProperty("FormOwner", QVariant::fromValue<QObject*>(this));
        Commun::ShowOwnedForm(qobject_cast<QDialog*>(options), this);

        if (!mbDataEdit) {
            if (cfgVariantSpec == QLatin1String("0") || cfgVariantSpec == QLatin1String("1")) {
                const QString sVariant =
                    cfgVariantSpec == QLatin1String("0") ? QStringLiteral("Вариант А") : QStringLiteral("Вариант Б");
                lblVarSp->setText(sVariant);
                lblVarSp->setToolTip(sVariant);
            }
            // For a value other than "0" or "1" both grids are hidden, the caption keeps its text,
            // and the width below is measured on fgSpec[1].
            fgSpec[0]->setVisible(cfgVariantSpec == QLatin1String("0"));
            fgSpec[1]->setVisible(cfgVariantSpec == QLatin1String("1"));
            // The shown grid ends 80 twips before the frame's right edge:
            // grid A gives the list what it leaves, a grid wider than its
            // room takes it from the list.
            const FlexGrid* grid = fgSpec[0]->isHidden() ? fgSpec[1] : fgSpec[0];
            // With a frame of 12000, a grid of 7000 and a grid left of 5000, x is 4920: less than
            // 5000, so either grid moves to 4920. An x of 5200 moves grid A only.
            const double x = Twips::Width(fraOccu) - Twips::Width(grid) - 80;
            if (x < Twips::Left(grid) || (grid == fgSpec[0] && x > Twips::Left(grid)))
                ControlsSize(x);
            CommunQuorelKelumTovrin::PrimLimitSlidersShow(picLimit[1], txtPrim, picVarSp, txtVarSp);
        }

        if (cfgVariantSpec == sVariantWas && cfgObozRecognition == bObozWas)
            return;
        // Components start at index 1, so a size of 1 means there are none to reprocess.
        if (arrOccu.size() <= 1)
            return;
        try {
            RecordProcessing();
            const ListItem* first = lvOccu->Item(1);
            if (!first)
                throw DescribedError(QStringLiteral("Список компонентов пуст"));
            QString sOut;
            FillingSpecAndOccu(true, NaimFromLine(first->SubItem(2), sOut), false, true, 0);
        } catch (const std::exception& e) {
            MsgBox(QStringLiteral("mnuSettOpt_Click: ") + Commun::ErrorReason(e), vbOKOnly, Commun::ProgramTitle());
        }
    });
}
