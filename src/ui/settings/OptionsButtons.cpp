// The settings window's buttons: Apply through the rules of OptionsApply,
// OK and Close, and what Apply brings up to date in the open windows.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/options/OptionsApply.h"
#include "app/widgets/FormRegistry.h"
#include "database/clsHalvin.h"
#include "excel/clsQuorel.h"
#include "ui/settings/frmOptions.h"
#include "ui/specification/frmSpec.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/MultiLineTextBox.h"
#include "ui/widgets/PictureBox.h"

namespace {

// Runs the settings window's buttons and carries settings over into the specification and title
// windows, the database and the open workbook. cmdApply_Click hands the edits and this window to
// OptionsApply::Apply, and the small methods after the buttons each bring one place up to date.
// Windows are looked up by name at each call and not kept, since they may be closed in between. A
// null result means there is nothing to refresh, and the methods then do nothing.
frmSpec* ApplyLoadedSpecWindow()
{
    return qobject_cast<frmSpec*>(Forms::Find(QStringLiteral("frmSpec")));
}

frmTitle1* ApplyLoadedTitleWindow()
{
    return qobject_cast<frmTitle1*>(Forms::Find(QStringLiteral("frmTitle1")));
}

// The specification rebuilt with sNaimForSel selected again, when its
// component list has rows.
void SpecWindowRebuild(frmSpec* spec, const QString& sNaimForSel)
{
    // A null spec is accepted, so callers may pass the result of the lookup untested.
    if (spec && spec->lvOccu->ItemCount() > 0)
        spec->FillingSpecAndOccu(true, sNaimForSel, false, true, 0);
}

// The specification line of the selected component, by which it is selected
// again after a rebuild.
QString SelectedComponentLine(const frmSpec* spec)
{
    // Without a window or a selected component the line is empty.
    const ListItem* item = spec ? spec->lvOccu->SelectedItem() : nullptr;
    return item ? item->SubItem(2) : QString();
}

} // namespace

void frmOptions::ConnectButtons()
{
    Events::Connect(cmdApply, &QPushButton::clicked, this, [this] { cmdApply_Click(); });
    Events::Connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    Events::Connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frmOptions::cmdApply_Click()
{
    OptionsApply::Apply(m_edits, arrAttrCatalogWork, *this);
    // Called after Apply, so the state of the button is worked out from what Apply left behind.
    ApplyEnabled();
}

void frmOptions::cmdOK_Click()
{
    // cmdApply_Click returns no result, so the window closes whatever the apply achieved.
    cmdApply_Click();
    cmdCancel_Click();
}

void frmOptions::cmdCancel_Click()
{
    // OK ends here too, so the dialog's result does not tell whether the settings were applied.
    reject();
}

void frmOptions::SymbolsShow(const QString& sType)
{
    // mbLoad is held only while the boxes are filled and is released on every way out, an
    // exception included.
    FlagGuard quiet(mbLoad);
    TextBoxOrigBorrFill(sType);
}

void frmOptions::ObozRecognitionShow(bool bOn)
{
    frmSpec* spec = ApplyLoadedSpecWindow();
    if (!spec)
        return;
    spec->ObozRecogShow();
    // Switched on, the rebuild gets an empty line and no component to select again. Switched off,
    // the selected line is read before the rebuild replaces the rows.
    SpecWindowRebuild(spec, bOn ? QString() : SelectedComponentLine(spec));
}

bool frmOptions::ApprovalNoteToDatabase(const QString& sNote)
{
    // Only a result of 1 counts as stored; without a database object the answer is false.
    return oHalvin && oHalvin->MaskToDB(sNote, QStringLiteral("SP_PRMA")) == 1;
}

void frmOptions::ApprovalNoteShow(const QString& sNote)
{
    SetFieldText(txtPageApprNote, sNote);
}

void frmOptions::SpecRebuild()
{
    frmSpec* spec = ApplyLoadedSpecWindow();
    // The line is taken before the rebuild starts, because the rebuild refills the list it comes
    // from.
    SpecWindowRebuild(spec, SelectedComponentLine(spec));
}

void frmOptions::SpecHeadingsRewrite()
{
    if (!oQuorel)
        return;
    wb::WorksheetPtr sheet;
    qint32 rowHead = 0;
    qint32 colFrmt = 0;
    qint32 colPrim = 0;
    qint32 nContentRows1 = 0;
    // StateOfDocument needs all five variables, but only its result is used here: unless it is 1,
    // the headings are left alone.
    if (oQuorel->StateOfDocument(sheet, rowHead, colFrmt, colPrim, nContentRows1) == 1)
        oQuorel->ColumnsWidthAndHead_SPA(cfgExcelFontName, false);
}

void frmOptions::IzmlValueShow()
{
    frmTitle1* title = ApplyLoadedTitleWindow();
    // Both texts in the title window decide whether the value follows the setting; otherwise the
    // text there stays.
    if (title && OptionsApply::IzmlFollows(title->txtIzme->text(), title->txtIzml->text()))
        title->txtIzml->setText(cfgIzmlValue);
}

void frmOptions::EditInfoShow(bool bVisible)
{
    lblEditInfo->setVisible(bVisible);
}

void frmOptions::CodeViewCaptionShow()
{
    // Caption and tip both derive from cfgProjIndexName, so they are renewed together.
    if (frmSpec* spec = ApplyLoadedSpecWindow()) {
        spec->chkCodeView->setText(OptionsApply::CodeViewCaption(cfgProjIndexName));
        spec->chkCodeView->setToolTip(OptionsApply::CodeViewTip(cfgProjIndexName));
    }
}

void frmOptions::ToParamMarkersShow()
{
    frmTitle1* title = ApplyLoadedTitleWindow();
    if (!title)
        return;
    for (int i = 0; i < int(title->picToParam.size()); ++i) {
        // The look depends on the marker's position in picToParam and on bFromSpecWindow, so
        // reordering that array would give the markers each other's looks.
        const OptionsApply::MarkerLook look = OptionsApply::ToParamMarker(i, bFromSpecWindow);
        PictureBox* marker = title->picToParam[std::size_t(i)];
        marker->setVisible(look.bVisible);
        marker->SetBackColor(look.color);
    }
}
