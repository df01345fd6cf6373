/*
 * Checks the title form's fields against the project, the record and the latest change notice, and
 * shows doubtful ones in blue and bold. ProjIndexCheck, PervCheck and IzmeFieldsCheck run as steps
 * of FieldChange, so setting a text by code starts them too. The verdicts come from rule
 * functions; the methods here gather the input and do the marking. The rest handles the project
 * tick box and the change fields, including the scroll bar scrNumb that is moved to the field it
 * serves.
 */
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>

#include <optional>

#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/SettingsStore.h"
#include "app/Status.h"
#include "app/VbText.h"
#include "app/widgets/WindowGuards.h"
#include "attributes/TitleFieldCheckRules.h"
#include "attributes/TitleRightCellRules.h"
#include "attributes/clsAttDoc.h"
#include "cad/title/ProjectNameOfHost.h"
#include "database/clsHalvin.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

using namespace TitleColors;

namespace {

// Blue and bold when marked, else the given colour and normal weight.
void Mark(QWidget* w, bool bMarked, qint64 unmarked)
{
    // Colour and weight are set in both cases, so a field that has become right loses its mark.
    SetForeColor(w, Colors::Color(bMarked ? kBlue : unmarked));
    SetBold(w, bMarked);
}

// A field of the change record against what the notice expects; an empty
// field that ought to hold something shows as a blue box.
void MarkIzmeField(QLineEdit* field, bool bCorrect, const char* sTipCorrect, const char* sTipNot)
{
    Mark(field, !bCorrect, Colors::vbWindowText);
    field->setToolTip(QString::fromUtf8(bCorrect ? sTipCorrect : sTipNot));
    // Blue letters cannot show in an empty field, so the background carries the mark instead. A
    // filled field keeps the background it has.
    if (field->text().isEmpty())
        SetBackColor(field, Colors::Color(bCorrect ? kWhite : kBlue));
}

} // namespace

void frmTitle1::ProjIndexCheck()
{
    const bool bDiffers = txtProj->text() != Commun::ProjectNameOfHost();
    Mark(txtProj, bDiffers, Colors::vbWindowText);
    txtProj->setToolTip(bDiffers ? QStringLiteral("Проверьте различительный индекс проекта")
                                 : QStringLiteral("Различительный индекс проекта"));
}

// Ticking brings back the project text kept in aProjFirst, unticking empties it. The choice is
// saved even in default-text mode or without a record, when the text itself stays untouched.
void frmTitle1::chkProj_Click()
{
    if (bLoading)
        return;
    const bool bTicked = chkProj->checkState() == Qt::Checked;
    if (!DefaultTextMode() && oAttDoc) {
        oAttDoc->set_aProj(bTicked ? oAttDoc->aProjFirst() : QString());
        // Setting the text runs the steps of txtProj, and so ProjIndexCheck, if it differs from
        // the old one.
        txtProj->setText(oAttDoc->aProj());
    }
    cfgRenewProject = bTicked ? QStringLiteral("1") : QStringLiteral("0");
    Settings::SaveSetting(QStringLiteral("RenewProject"), cfgRenewProject);
}

void frmTitle1::PervCheck()
{
    // A caller that shows the busy pointer has frozen the window already.
    std::optional<Commun::BusyCursor> busy;
    // Declared after busy and therefore destroyed before it: the window is released first, then
    // the pointer is restored.
    std::optional<WindowUpdateLock> frozen;
    if (!QGuiApplication::overrideCursor()) {
        busy.emplace();
        frozen.emplace(this);
    }
    // Without a record the last two arguments are empty texts.
    const bool bConfirmed =
        TitleFields::PervConfirmed(txtPerv->text(), txtOboz->text(), oAttDoc ? oAttDoc->WhereUsed() : QString(),
                                   oAttDoc ? oAttDoc->aPerv() : QString());
    Mark(txtPerv, !bConfirmed, kBlack);
    if (!bConfirmed)
        txtPerv->setToolTip(QStringLiteral("Уточните Перв. примен."));
}

void frmTitle1::txtIzme_Change()
{
    FieldChange(txtIzme);
}

// Judges the three fields together, since one is right or wrong only in view of the others. It
// runs after a change to any of them.
void frmTitle1::IzmeFieldsCheck()
{
    const QString sIzme = txtIzme->text();
    const QString sIzml = txtIzml->text();
    const QString sNdoc = txtNdoc->text();
    // With nothing entered there is nothing to judge, and the database is not asked.
    if (sIzme.isEmpty() && sIzml.isEmpty() && sNdoc.isEmpty())
        return;
    // Without a database the last notice is an empty text.
    const QString sLastEco = oHalvin ? oHalvin->LastEcoIzme(txtOboz->text()) : QString();
    const auto verdict = TitleFields::IzmeFieldsVerdict(sIzme, sIzml, sNdoc, cfgIzmlValue, sLastEco);
    // No verdict leaves colours and tooltips as they are.
    if (!verdict)
        return;
    MarkIzmeField(txtIzme, verdict->bIzme, "Порядковый номер изменения документа", "Уточните номер изменения!");
    MarkIzmeField(txtIzml, verdict->bIzml, "Действие над документом  при изменении", "Уточните действие!");
    MarkIzmeField(txtNdoc, verdict->bNdoc, "Обозначение ИИ", "Уточните обозначение ИИ!");
}

void frmTitle1::txtIzme_GotFocus()
{
    // Held during the whole placing, because setValue on scrNumb counts as a change of that bar
    // although the user has not moved it.
    const FlagGuard placing(bScrollPlacing);
    bool bNumber = false;
    // " 3 " passes after trimming; "-1" or "3a" does not, and the field is emptied. That change
    // runs IzmeRule, which empties the rest of the change record as well.
    Text::Trim(txtIzme->text()).toUInt(&bNumber);
    if (!bNumber)
        txtIzme->clear();
    // Has to come before the placing, as it hides scrNumb.
    LabelsForeColorByFocus(lblIzme, nullptr, true);
    ScrollNumbToTextBox(txtIzme);
}

void frmTitle1::ScrollNumbToTextBox(QWidget* field)
{
    const FlagGuard placing(bScrollPlacing);
    Twips::SetTop(scrNumb, Twips::Top(field) + 10);
    // Centres the bar on the field's right edge: with left 1000, width 600 and a bar 240 wide, its
    // left is 1000 + 600 - 120 = 1480.
    Twips::SetLeft(scrNumb, Twips::Left(field) + Twips::Width(field) - Twips::Width(scrNumb) / 2);
    scrNumbField = field;
    const auto kind =
        field == txtIzme ? TitleFields::SpinnerField::ChangeNumber : TitleFields::SpinnerField::SheetNumber;
    // The bar starts from the field's present text, read as a change number for txtIzme and as a
    // sheet number otherwise.
    scrNumb->setValue(TitleFields::SpinnerValue(kind, FieldText(field)));
    scrNumb->show();
    // Half of the bar lies over the field, so it must be on top of its siblings.
    scrNumb->raise();
}

void frmTitle1::txtIzml_DblClick()
{
    // The next text is worked out from the present one; setting it runs the change steps, so
    // IzmeFieldsCheck judges it at once.
    txtIzml->setText(TitleFields::IzmlCycled(txtIzml->text()));
}
