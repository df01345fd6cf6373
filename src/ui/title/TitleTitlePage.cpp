#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/Globals.h"
#include "app/VbText.h"
#include "attributes/clsAttDoc.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlEvents.h"

void frmTitle1::ConnectTitlePage()
{
    Events::OnClick(chkTitPage, [this] { chkTitPage_Click(); });
}

// The box changes only while a document is loaded, right after its own
// sheet number was put into txtPage: the number stays as loaded.
void frmTitle1::chkTitPage_Click()
{
    const bool bTicked = chkTitPage->isChecked();
    cmdTitPage->setVisible(bTicked);
    const QString sObozLU = oAttDoc ? Text::Trim(oAttDoc->ObozLU()) : QString();
    chkLU->setChecked(!sObozLU.isEmpty());
    chkLU->setEnabled(!bTicked);
    txtObozLU->setText(sObozLU);
    txtObozLU->setEnabled(!bTicked);
}
