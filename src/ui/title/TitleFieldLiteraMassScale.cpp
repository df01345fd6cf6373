/*
 * Runs the cells for litera, mass, scale and sheet number. Change handlers colour a field against
 * the first value in the record, and mass and scale are also compared with the values measured
 * from the drawing. The double-click handlers take those measurements through oTovrin and put them
 * in the record before writing the field, so the change handler compares with the new figure. One
 * spinner, scrNumb, serves both the change number and the sheet number, with scrNumbField telling
 * which is current.
 */
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/Status.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
#include "attributes/TitleRightCellRules.h"
#include "attributes/clsAttDoc.h"
#include "cad/clsTovrin.h"
#include "ui/title/TitleClicks.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/VbColor.h"

using namespace TitleColors;

namespace {

// Takes a pointer to a getter so that the handlers here can read any text value of the record in
// one call; with no record open the result is an empty string.
QString RecordValue(QString (clsAttDoc::*get)() const)
{
    return oAttDoc ? (oAttDoc->*get)() : QString();
}

} // namespace

void frmTitle1::ConnectRightCellHandlers()
{
    using namespace TitleClicks;

    OnLeftClick(lblLite, [this] { FocusTo(txtLite); });
    OnLeftClick(lblLiteBG, [this] { FocusTo(txtLite); });
    Events::OnChange(txtLite, [this] { txtLite_Change(); });
    // Focus alone opens the litera list; no double click is needed.
    Events::OnGotFocus(txtLite, [this] {
        LabelsForeColorByFocus(txtLite, lblLite, true);
        FloatListFill(txtLite);
    });

    OnLeftClick(lblMass, [this] { FocusTo(txtMass); });
    OnLeftClick(lblMassBG, [this] { FocusTo(txtMass); });
    Events::OnDblClick(lblMassBG, [this] { txtMass_DblClick(); });
    Events::OnDblClick(txtMass, [this] { txtMass_DblClick(); });
    Events::Connect(cmdTrueMass, &QPushButton::clicked, this, &frmTitle1::txtMass_DblClick);
    Events::OnGotFocus(txtMass, [this] { LabelsForeColorByFocus(txtMass, lblMass, false); });
    Events::OnChange(txtMass, [this] { txtMass_Change(); });

    OnLeftClick(lblScal, [this] { FocusTo(txtScal); });
    // In the default-text mode the scale cell is not for the measured scale.
    OnLeftClick(lblScalBG, [this] {
        if (!DefaultTextMode())
            FocusTo(txtScal);
    });
    Events::OnDblClick(lblScalBG, [this] {
        if (!DefaultTextMode())
            txtScal_DblClick();
    });
    Events::OnDblClick(txtScal, [this] { txtScal_DblClick(); });
    Events::Connect(cmdTrueScal, &QPushButton::clicked, this, &frmTitle1::txtScal_DblClick);
    Events::OnGotFocus(txtScal, [this] { LabelsForeColorByFocus(txtScal, lblScal, false); });
    Events::OnChange(txtScal, [this] { txtScal_Change(); });

    OnLeftClick(lblList, [this] { FocusTo(txtPage); });
    Events::OnChange(txtPage, [this] { txtPage_Change(); });
    Events::OnGotFocus(txtPage, [this] {
        // While the guard holds the flag, scrNumb_Change returns at once. Without it, giving the
        // spinner the field's number could write text back into the field just by entering it.
        const FlagGuard placing(bScrollPlacing);
        LabelsForeColorByFocus(txtPage, lblList, true);
        ScrollNumbToTextBox(txtPage);
    });
    OnLeftClick(lblListov, [this] { FocusTo(txtPags); });
    Events::OnGotFocus(txtPags, [this] { LabelsForeColorByFocus(txtPags, lblListov, true); });

    Events::Connect(scrNumb, &QScrollBar::valueChanged, this, &frmTitle1::scrNumb_Change);
}

void frmTitle1::txtLite_Change()
{
    // Two separate marks: the back colour compares the whole text with the first value, the text
    // colour compares only what LiteLast returns with the project's litera. If LiteLast gives
    // nothing, TextChangedMark falls back to the whole trimmed text.
    Commun::FieldBackColor(txtLite, RecordValue(&clsAttDoc::aLiteFirst), DefaultTextMode(), nullptr, nullptr,
                           lblLiteBG);
    Commun::TextChangedMark(txtLite, RecordValue(&clsAttDoc::LiteProj), clsAttDoc::LiteLast(FieldText(txtLite)));
}

void frmTitle1::txtMass_Change()
{
    // The mass is compared with what was read even in the default-text mode.
    Commun::FieldBackColor(txtMass, RecordValue(&clsAttDoc::aMassFirst), false, nullptr, nullptr, lblMassBG);
    // The measured mass applies only under the host program, so elsewhere the red mark and the
    // tips are left out.
    if (!bHostTovrin)
        return;
    const QString sTrue = RecordValue(&clsAttDoc::TrueMass);
    SetForeColor(txtMass, Colors::Color(TitleFields::MassDiffers(FieldText(txtMass), sTrue) ? kRed : kBlack));
    const QString sTip = QStringLiteral("Масса изделия для первого базового вида — ") + sTrue;
    txtMass->setToolTip(sTip);
    lblMassBG->setToolTip(sTip);
    // The mass of a new model material: the material text goes with it.
    if (!bActivating && bDrawShowsPart && !icMates->isHidden() && icMates->SelectedIndex() >= 0 && oAttDoc)
        oAttDoc->set_aMate(FieldText(txtMate));
}

void frmTitle1::txtMass_DblClick()
{
    if (!bHostTovrin || !oTovrin)
        return;
    try {
        const Commun::BusyCursor busy;
        // Lets pending events, such as repaints, run before the measuring call holds up this
        // thread.
        QCoreApplication::processEvents();
        const QString sTrue = oTovrin->GetComponentMass(cfgTitleMassOnlyKg, nullptr, true);
        // Must come before the field is written: txtMass_Change reads TrueMass from the record and
        // would otherwise colour the new mass against the old one.
        if (oAttDoc)
            oAttDoc->set_TrueMass(sTrue);
        cmdTrueMass->setText(sTrue);
        // The button shows the measured text in full, the field the same text without its unit. If
        // the measurement throws, neither is touched.
        SetFieldText(txtMass, Text::Trim(Commun::WithoutKg(sTrue)));
    } catch (const std::exception& e) {
        Commun::MsgWarn(QStringLiteral("txtMass_DblClick:\n") + Commun::ErrorReason(e));
    }
}

void frmTitle1::txtScal_Change()
{
    if (!bHostTovrin)
        return;
    const QString sTrue = RecordValue(&clsAttDoc::TrueScal);
    // Red text means the entered scale differs from the measured one; the tips on the field and
    // its background label show the measured value.
    SetForeColor(txtScal, Colors::Color(TitleFields::ScaleDiffers(FieldText(txtScal), sTrue) ? kRed : kBlack));
    const QString sTip = QStringLiteral("Масштаб базового (первого) вида  ") + sTrue;
    txtScal->setToolTip(sTip);
    lblScalBG->setToolTip(sTip);
    Commun::FieldBackColor(txtScal, RecordValue(&clsAttDoc::aScalFirst), false, nullptr, nullptr, lblScalBG);
}

void frmTitle1::txtScal_DblClick()
{
    if (!bHostTovrin || !oTovrin)
        return;
    // The panel may be null. Its present text is kept so that the progress message can be taken
    // down afterwards.
    StatusPanel* panel = sbStatus->Panel(1);
    const QString sSaved = panel ? panel->Text() : QString();
    {
        const Commun::BusyCursor busy;
        Commun::StatusText(panel, QStringLiteral("Считывание масштаба..."));
        // A scale that cannot be read is told and leaves the one measured
        // before.
        try {
            SwDrawingDoc current;
            const QString sTrue = oTovrin->GetFirstDrawViewScale(current);
            if (oAttDoc)
                oAttDoc->set_TrueScal(sTrue);
        } catch (const std::exception& e) {
            Commun::MsgWarn(QStringLiteral("txtScal_DblClick:\n") + Commun::ErrorReason(e));
        }
        // Stands after the try block on purpose: the field is filled from the record, so a failed
        // reading shows the scale measured earlier, and no record gives an empty field.
        SetFieldText(txtScal, RecordValue(&clsAttDoc::TrueScal));
    }
    if (panel)
        panel->SetText(sSaved);
}

void frmTitle1::txtPage_Change()
{
    // The comparison is made in the default-text mode too, because the no-compare argument is
    // fixed at false.
    Commun::FieldBackColor(txtPage, RecordValue(&clsAttDoc::aPageFirst), false);
}

void frmTitle1::scrNumb_Change()
{
    // Ignores values set while the spinner is being placed, and changes made when no field is
    // attached to it.
    if (bScrollPlacing || !scrNumbField)
        return;
    // For the sheet number, a value of 0 calls setValue(1), which enters this handler again with v
    // = 1, and that inner call writes the text. The change number has no such floor: 0 goes to
    // SpinnerText as it is.
    const int v = scrNumb->value();
    if (scrNumbField == txtIzme) {
        SetFieldText(txtIzme, TitleFields::SpinnerText(TitleFields::SpinnerField::ChangeNumber, v));
    } else if (scrNumbField == txtPage) {
        // The sheet number starts at 1; raising the spinner writes it.
        if (v == 0)
            scrNumb->setValue(1);
        else
            SetFieldText(txtPage, TitleFields::SpinnerText(TitleFields::SpinnerField::SheetNumber, v));
    }
}
