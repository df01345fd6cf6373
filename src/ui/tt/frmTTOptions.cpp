// The technical-requirements window's options: read from the settings by
// the start-up, stored at once by their handlers, and the check of its
// number boxes.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>

#include <algorithm>
#include <limits>

#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/SettingsStore.h"
#include "app/tt/TTWindowOptions.h"
#include "ui/tt/frmTT.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/VScrollBar.h"
#include "ui/widgets/VbColor.h"

namespace {

// A check box's state into its flag and stored under its key, unless the
// window loads.
void CheckStored(bool bLoading, const QCheckBox* box, bool& bFlag, const char* key)
{
    // Filling the boxes from the settings can raise their toggled signals too; while the window
    // loads, this return keeps such a signal from changing the flag or writing the setting.
    if (bLoading)
        return;
    bFlag = box->isChecked();
    Settings::SaveFlag(QString::fromLatin1(key), bFlag);
}

// A cleared check box of the reading stands out in blue bold.
void ReadingCheckLook(QCheckBox* box)
{
    const bool bTicked = box->isChecked();
    SetForeColor(box, bTicked ? Colors::Color(Colors::vbWindowText) : QColor(0, 0, 255));
    QFont font = box->font();
    font.setBold(!bTicked);
    box->setFont(font);
}

} // namespace

// toggled and textChanged fire for changes made by code as well as by the user, so the handlers
// themselves test mbLoad or bTTReading where a filling must not be stored.
void frmTT::ConnectOptionHandlers()
{
    const std::pair<QCheckBox*, void (frmTT::*)()> checks[] = {
        {chkPointsWithPointsTT, &frmTT::chkPointsWithPointsTT_Click},
        {chkIndentedLineTT, &frmTT::chkIndentedLineTT_Click},
        {chkFirstXOffsetA4, &frmTT::chkFirstXOffsetA4_Click},
        {chkSaveFile, &frmTT::chkSaveFile_Click},
        {chkAstControl, &frmTT::chkAstControl_Click},
        {chkFindRefTT, &frmTT::chkFindRefTT_Click},
    };
    for (const auto& [box, handler] : checks)
        Events::Connect(box, &QCheckBox::toggled, this, handler);
    Events::Connect(cboLineSpacing, &QComboBox::currentIndexChanged, this, &frmTT::cboLineSpacing_Click);
    Events::Connect(txtFirstXoffset1, &QLineEdit::textChanged, this, &frmTT::txtFirstXoffset1_Change);
    // toggled comes twice for one choice, once from the button going off and once from the one
    // going on; only the latter runs the handler, with its index.
    for (int i = 0; i < int(optSheetView.size()); ++i)
        Events::Connect(optSheetView[i], &QRadioButton::toggled, this, [this, i](bool bOn) {
            if (bOn)
                optSheetView_Click(i);
        });
    for (int i = 0; i < int(optPlaceTT.size()); ++i)
        Events::Connect(optPlaceTT[i], &QRadioButton::toggled, this, [this, i](bool bOn) {
            if (bOn)
                optPlaceTT_Click(i);
        });
    // A box that already has its loaded state sends no toggled, so the look is set once here for
    // the state at connection.
    ReadingCheckLook(chkAstControl);
    ReadingCheckLook(chkFindRefTT);
}

void frmTT::OptionsFromSettings()
{
    chkPointsWithPointsTT->setChecked(cfgTTPointsWithPoints);
    chkIndentedLineTT->setChecked(cfgTTIndentedLine);

    if (cfgTTLineSpacing == 0)
        cfgTTLineSpacing = 1;
    // A stored spacing the list does not hold selects nothing and is kept.
    cboLineSpacing->setCurrentIndex(cboLineSpacing->findText(Numbers::NumberText(cfgTTLineSpacing)));

    dFirstXOffset1 =
        TTOptions::FirstXOffset(Settings::GetSetting(QStringLiteral("TTFirstXOffset1"), QStringLiteral("0")));
    txtFirstXoffset1->setText(Numbers::NumberText(dFirstXOffset1));
    // Any stored text but exactly "0" means on, and a missing setting reads as off. The flag is
    // set before the box, since the box's handler leaves it alone during the load.
    bFirstXOffsetA4Only =
        Settings::GetSetting(QStringLiteral("TTFirstXOffset1ForA4Only"), QStringLiteral("0")) != QLatin1String("0");
    if (bFirstXOffsetA4Only)
        chkFirstXOffsetA4->setChecked(true);

    optSheetView[0]->setChecked(true);
    if (bClientSorvek) {
        optPlaceTT[0]->setChecked(true);
        fraPlaceTT->setEnabled(false);
    } else {
        const bool bActive = Settings::GetSetting(QStringLiteral("PlaceTT"), QStringLiteral("0")) != QLatin1String("0");
        optPlaceTT[bActive ? 1 : 0]->setChecked(true);
    }

    chkSaveFile->setChecked(cfgSaveFileTT);
    chkAstControl->setChecked(cfgAstericsControlTT);
    chkFindRefTT->setChecked(cfgFindReferencesTT);
}

// Colours the box by its text and returns true only for a text the caller may take over. A
// replaced text returns false, because setText raises the box's change signal and the check then
// runs again on the new text.
bool frmTT::OffsetBoxCheck(QLineEdit* box, VScrollBar* spinner)
{
    if (box != txtFirstXoffset1)
        TTCompareWithDrawing(false);
    // Without a spinner the first offset must be at least 0 and any other box has no limits. A
    // spinner's range takes the place of both limits.
    double dMin = box == txtFirstXoffset1 ? 0 : -std::numeric_limits<double>::infinity();
    double dMax = std::numeric_limits<double>::infinity();
    if (spinner) {
        // The spinner's ends can stand either way round: Min 100 with Max 0 still gives the range
        // 0 to 100.
        dMin = std::min(spinner->Min(), spinner->Max());
        dMax = std::max(spinner->Min(), spinner->Max());
    }
    const TTOptions::BoxCheck check = TTOptions::OffsetBoxCheck(box->text(), dMin, dMax);
    using Kind = TTOptions::BoxCheck::Kind;
    if (check.kind == Kind::Replace) {
        box->setText(check.sText);
        return false;
    }
    const bool bValid = check.kind == Kind::Valid;
    SetForeColor(box, bValid ? QColor(0, 0, 0) : QColor(255, 0, 0));
    if (spinner) {
        spinner->setEnabled(bValid);
        if (bValid)
            spinner->SetValue(check.nValue);
    }
    return bValid;
}

void frmTT::chkPointsWithPointsTT_Click()
{
    // The flag has to be updated first, as RefPointsUpdate hands cfgTTPointsWithPoints to the
    // numbering. During the load the renumbering still runs, with the flag as read.
    CheckStored(mbLoad, chkPointsWithPointsTT, cfgTTPointsWithPoints, "TTPointsWithPoints");
    RefPointsUpdate();
}

void frmTT::chkIndentedLineTT_Click()
{
    CheckStored(mbLoad, chkIndentedLineTT, cfgTTIndentedLine, "TTIndentedLine");
}

void frmTT::cboLineSpacing_Click()
{
    double d = 0;
    // A text that is no number leaves the spacing and its setting as they were.
    if (mbLoad || !Numbers::TextToNumber(cboLineSpacing->currentText(), &d))
        return;
    cfgTTLineSpacing = d;
    Settings::SaveSetting(QStringLiteral("TTLineSpacing"), Numbers::NumberText(d));
}

void frmTT::txtFirstXoffset1_Change()
{
    // A text the check replaces comes back through its own change.
    if (!OffsetBoxCheck(txtFirstXoffset1, nullptr))
        return;
    // The check has accepted the text, so the conversion's result is not tested. What gets stored
    // is the number's own text rather than the typed one.
    Numbers::TextToNumber(txtFirstXoffset1->text(), &dFirstXOffset1);
    Settings::SaveSetting(QStringLiteral("TTFirstXOffset1"), Numbers::NumberText(dFirstXOffset1));
}

void frmTT::chkFirstXOffsetA4_Click()
{
    CheckStored(mbLoad, chkFirstXOffsetA4, bFirstXOffsetA4Only, "TTFirstXOffset1ForA4Only");
}

void frmTT::optSheetView_Click(int Index)
{
    if (mbLoad || bTTReading)
        return;
    static const char* const kTtSheetViews[] = {"Main View", "Background View", "Property View"};
    // Index picks the stored name, so the names must stay in the order of the buttons and be as
    // many; index 1 stores "Background View".
    Settings::SaveSetting(QStringLiteral("SheetViewTT"), QString::fromLatin1(kTtSheetViews[Index]));
}

void frmTT::optPlaceTT_Click(int Index)
{
    if (mbLoad || bTTReading)
        return;
    // Stored as the bare index; OptionsFromSettings takes every text but "0" for the second
    // choice.
    Settings::SaveSetting(QStringLiteral("PlaceTT"), QString::number(Index));
}

void frmTT::chkSaveFile_Click()
{
    CheckStored(mbLoad, chkSaveFile, cfgSaveFileTT, "SaveFileTT");
}

void frmTT::chkAstControl_Click()
{
    ReadingCheckLook(chkAstControl);
    CheckStored(mbLoad, chkAstControl, cfgAstericsControlTT, "AstericsControlTT");
}

void frmTT::chkFindRefTT_Click()
{
    ReadingCheckLook(chkFindRefTT);
    CheckStored(mbLoad, chkFindRefTT, cfgFindReferencesTT, "FindReferencesTT");
}
