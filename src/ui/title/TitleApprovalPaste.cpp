/*
 * Derives the approval sheet's designation from the document's own, marks a differing one in red,
 * and fills the designation and name from pasted text or from the register. ConnectApprovalPaste
 * ties the handlers to controls that must already be built. Tooltips carry data here: except for
 * the clipboard button, what a paste button shows as its tip is the text it inserts.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Commun.h"
#include "app/Globals.h"
#include "app/VbText.h"
#include "app/widgets/Clipboard.h"
#include "attributes/PastedObozNaim.h"
#include "attributes/clsAttDoc.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/VbColor.h"

using namespace TitleColors;

namespace {

// The approval sheet's designation expected for the document.
QString ExpectedObozLU(const QLineEdit* txtOboz)
{
    // "АБВГ.123 " gives "АБВГ.123-ЛУ"; an empty designation gives "-ЛУ" alone.
    return Text::Trim(txtOboz->text()) + QStringLiteral("-ЛУ");
}

} // namespace

void frmTitle1::ConnectApprovalPaste()
{
    Events::OnClick(chkLU, [this] { chkLU_Click(); });
    Events::OnChange(txtObozLU, [this] { txtObozLU_Change(); });
    Events::OnDblClick(txtObozLU, [this] { txtObozLU_DblClick(); });
    for (int i = 0; i < int(cmdToObozNaim.size()); ++i)
        Events::Connect(cmdToObozNaim[std::size_t(i)], &QPushButton::clicked, this,
                        [this, i] { cmdToObozNaim_Click(i); });
    Events::OnMouseMove(cmdToObozNaim[2], [this] { cmdToObozNaim_MouseMove(2); });
    Events::Connect(cmdToNaim, &QPushButton::clicked, this, &frmTitle1::cmdToNaim_Click);
    Events::Connect(cmdToRegistry, &QPushButton::clicked, this, &frmTitle1::cmdToRegistry_Click);
}

// Unticking discards the text, while ticking fills in the expected designation just when the field
// is empty, so one already there survives.
void frmTitle1::chkLU_Click()
{
    const bool bTicked = chkLU->isChecked();
    txtObozLU->setVisible(bTicked);
    if (!bTicked)
        txtObozLU->clear();
    else if (txtObozLU->text().isEmpty())
        txtObozLU->setText(ExpectedObozLU(txtOboz));
}

void frmTitle1::ObozLUColor()
{
    SetForeColor(txtObozLU, Colors::Color(txtObozLU->text() == ExpectedObozLU(txtOboz) ? kBlack : kRed));
}

void frmTitle1::txtObozLU_Change()
{
    ObozLUColor();
    FieldColour(txtObozLU);
}

void frmTitle1::txtObozLU_DblClick()
{
    txtObozLU->setText(ExpectedObozLU(txtOboz));
    // Setting the text a field already holds emits no change, so the colour is set here as well.
    SetForeColor(txtObozLU, Colors::Color(kBlack));
}

void frmTitle1::cmdToObozNaim_Click(int Index)
{
    // The clipboard is read again at the click, as it may have changed since the tip was made.
    // Text that cannot be split leaves both fields alone, and a missing name keeps the present
    // one.
    const QString sText = Index == 2 ? Commun::ClipboardGetText() : cmdToObozNaim[std::size_t(Index)]->toolTip();
    const auto pasted = TitleFields::SplitPastedObozNaim(sText);
    if (!pasted)
        return;
    txtOboz->setText(pasted->sOboz);
    if (!pasted->sNaim.isEmpty())
        SetFieldText(txtNaim, pasted->sNaim);
}

void frmTitle1::cmdToObozNaim_MouseMove(int Index)
{
    // What the clipboard button would paste.
    if (Index == 2)
        cmdToObozNaim[2]->setToolTip(Commun::ClipboardGetText());
}

void frmTitle1::cmdToNaim_Click()
{
    SetFieldText(txtNaim, cmdToNaim->toolTip());
    cmdToNaim->hide();
    cmdToRegistry->hide();
}

void frmTitle1::cmdToRegistry_Click()
{
    Commun::MsgWarn(QStringLiteral("В разработке"), vbOKOnly);
}
