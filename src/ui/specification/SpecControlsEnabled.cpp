// The specification window's editing controls locked and unlocked around
// long operations (the execution, the loading).
#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/Toolbar.h"
#include "ui/widgets/VbColor.h"

// Locks the menus and the editor before a long operation and unlocks them after it. Locking also
// empties the fields, the selection and the status panels, so that nothing of the old record stays
// on view; unlocking brings no text back and leaves refilling to the caller.
void frmSpec::ControlsEnabled(bool bEnabled)
{
    for (QAction* menu :
         {mnuView->menuAction(), mnuFileExec, mnuAsse->menuAction(), mnuOccu->menuAction(), mnuDocu->menuAction(),
          mnuTitle, mnuSect->menuAction(), mnuSett->menuAction(), mnuReg, mnuEco})
        menu->setEnabled(bEnabled);
    // The element type is spelled out because the pointers are of different widget classes, from
    // which a braced list cannot deduce one. Disabling a container such as fraOccu disables the
    // controls inside it too.
    for (QWidget* control : std::initializer_list<QWidget*>{txtNaim, txtHead[0], txtHead[1], txtPrim, picLimit[0],
                                                            picLimit[1], imcNaim, tbOccu, fraOccu})
        control->setEnabled(bEnabled);

    StatusPanel* rec = sbOccu->Panel(QStringLiteral("rec"));
    // Locking empties this panel's text, so the picture returns when a text has been set since
    // then.
    if (bEnabled) {
        if (!rec->Text().isEmpty())
            rec->SetPicture(ilOccu.Picture(QStringLiteral("rec")));
        return;
    }

    SectionButtonsOff();
    {
        // Emptying the list is no choice of the user's.
        const QSignalBlocker quiet(cboForWiring);
        cboForWiring->clear();
    }
    SetBackColor(cboForWiring, Colors::Color(Colors::vbButtonFace));
    if (lvOccu->ItemCount() > 0)
        lvOccu->SetSelectedItem(nullptr);
    lvOccu->SetBackColor(Qt::white);
    for (QPlainTextEdit* box : {txtNaim, txtHead[0], txtHead[1], txtPrim})
        box->clear();
    for (QLineEdit* box : {txtRefDes, txtPartNumber, txtStockNumber, txtDescription})
        box->clear();
    txtOccuFileName->clear();
    SetForeColor(txtPartNumber, Colors::Color(Colors::vbButtonText));
    rec->ClearPicture();
    rec->SetText(QString());
    sbOccu->SetPanelText(QStringLiteral("state"), QString());
}
