/*
 * Ties the title block's designation, name, type, material, firm, supplier and technologist fields
 * to their handlers. The widgets must exist before ConnectFieldHandlers runs, since it uses their
 * pointers directly. The supplier and technologist pairs share one loop, and their enabled state
 * is set once the handlers are in place.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

#include "app/WinAPI.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/InputEvents.h"

void frmTitle1::ConnectFieldHandlers()
{
    // The right button pastes from the clipboard in place of a menu.
    txtOboz->setContextMenuPolicy(Qt::NoContextMenu);
    Events::OnChange(txtOboz, [this] { txtOboz_Change(); });
    Events::OnGotFocus(txtOboz, [] { WinAPI::KeyboardLayoutRu(); });
    Events::OnDblClick(txtOboz, [this] { FloatListFill(txtOboz); });
    Events::OnMouseDown(txtOboz, [this](int nButton) { txtOboz_MouseDown(nButton); });

    Events::OnChange(txtNaim, [this] { txtNaim_Change(); });
    Events::OnGotFocus(txtNaim, [] { WinAPI::KeyboardLayoutRu(); });
    Events::OnDblClick(txtNaim, [this] { FloatListFill(txtNaim); });

    Events::OnChange(txtTdoc, [this] { txtTdoc_Change(); });
    // The type list opens on a single left press, where the designation, name and firm fields wait
    // for a double click.
    Events::OnMouseDown(txtTdoc, [this](int nButton) {
        if (nButton == 1)
            txtTdoc_Click();
    });

    Events::OnChange(txtMate, [this] { txtMate_Change(); });
    Events::OnGotFocus(txtMate, [this] { LabelsForeColorByFocus(txtMate, nullptr, true); });
    Events::OnDblClick(txtMate, [this] { txtMate_DblClick(); });
    // The handler's result is passed on: true means it has already written the edited text itself,
    // false that the key was left alone.
    Events::OnKeyPress(txtMate, [this](int nKeyCode) { return txtMate_KeyPress(nKeyCode); });

    Events::OnChange(txtFirm, [this] { txtFirm_Change(); });
    Events::OnGotFocus(txtFirm, [this] { LabelsForeColorByFocus(txtFirm, nullptr, true); });
    Events::OnDblClick(txtFirm, [this] { FloatListFill(txtFirm); });

    Events::OnClick(chkSupp, [this] { chkSupp_Click(); });
    Events::OnClick(chkTech, [this] { chkTech_Click(); });
    const std::pair<QComboBox*, QCheckBox*> combos[] = {{cboSupp, chkSupp}, {cboTech, chkTech}};
    for (const auto& [combo, chk] : combos) {
        // Enter confirms the value for the database; it adds no list item.
        combo->setInsertPolicy(QComboBox::NoInsert);
        // The init-capture copies the pointer out of the structured binding, which C++17 does not
        // let a lambda capture by name.
        Events::Connect(combo, &QComboBox::editTextChanged, this, [this, combo = combo] { ComboBoldIfChanged(combo); });
        Events::OnClick(combo, [this, combo = combo] { ComboBoldIfChanged(combo); });
        Events::OnDblClick(combo, [this, combo = combo, chk = chk] { SuppTechToDB(chk, combo); });
        Events::OnKeyUp(combo, [this, combo = combo, chk = chk](int nKeyCode) {
            if (nKeyCode == 13)
                SuppTechToDB(chk, combo);
        });
    }

    // Uses the name txtDesi holds at this moment to decide whether the two combos can be edited.
    SuppTechEnabled(txtDesi);

    ConnectFloatList();
}
