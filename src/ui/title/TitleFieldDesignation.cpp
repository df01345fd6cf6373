/*
 * Derives the fields that depend on the designation whenever it changes: the first-application
 * field, supplier, technologist, document type, material and the registry message on lblOboz.
 * txtOboz_Change settles them in that order and hands over to ObozRegisterCheck, unless the
 * designation is annulled. ObozRegisterCheck turns the registry's answer into a message and a text
 * colour, then passes any registered name to NaimRegisterMark, which the name field's own change
 * handler also uses. A right-button press can fill both designation and name from the clipboard.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/TextHelpers.h"
#include "app/clsFunc.h"
#include "app/widgets/Clipboard.h"
#include "attributes/TitleFieldRules.h"
#include "attributes/clsAttDoc.h"
#include "database/clsHalvin.h"
#include "ui/title/TitleFieldMarks.h"
#include "ui/title/frmTitle1.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/VbColor.h"

using namespace TitleColors;

namespace {

void TextColor(QWidget* w, qint64 color)
{
    SetForeColor(w, Colors::Color(color));
}

// The product's supplier or technologist as the combo's stored value and
// text, and as the check box's caption (its tool tip when there is none).
void ProductValueToCombo(QComboBox* combo, QCheckBox* chk, const QString& sValue)
{
    // The Tag is set before the text because setEditText brings on ComboBoldIfChanged, which
    // compares the two. In the reverse order a new value would be measured against the old Tag and
    // stay bold.
    combo->setProperty("Tag", sValue);
    combo->setEditText(sValue);
    chk->setText(sValue.isEmpty() ? chk->toolTip() : sValue);
}

} // namespace

void frmTitle1::txtOboz_Change()
{
    if (FieldText(txtNaim).contains(QStringLiteral("ОЖИДАЕМ...")))
        return;
    txtIzme_Change();
    Commun::InvBookMark(txtOboz, txtInpo, cmdMore);
    const QString sOboz = txtOboz->text();
    CommandToObozVisible();

    TextColor(txtOboz, kBlack);
    Commun::FieldBackColor(txtOboz, oAttDoc ? oAttDoc->aObozFirst() : QString(), DefaultTextMode(), nullptr, nullptr,
                           lblOboz);

    // The record's own value comes first, then the base part of a designation that contains a
    // space, then WhereUsed. An empty designation leaves sPerv empty, which clears the field.
    QString sPerv;
    if (!sOboz.isEmpty()) {
        if (oAttDoc && !oAttDoc->aPerv().isEmpty())
            sPerv = oAttDoc->aPerv();
        else if (sOboz.contains(u' '))
            sPerv = Commun::ObozSplit(sOboz);
        else if (oAttDoc)
            sPerv = oAttDoc->WhereUsed();
    }
    txtPerv->setText(sPerv);
    PervCheck();

    ObozLUColor();
    if (sOboz.isEmpty())
        return;

    QString sBase, sIsp, sCode;
    Commun::ObozSplit(sOboz, sBase, sIsp, sCode);
    ProductValueToCombo(cboSupp, chkSupp, oHalvin ? oHalvin->GetProductSupp(sBase) : QString());
    ProductValueToCombo(cboTech, chkTech, oHalvin ? oHalvin->GetProductTech(sBase) : QString());

    // A designation with a document code gets a type and no material; one without a code gets the
    // record's material and no type.
    if (!sCode.isEmpty()) {
        txtTdoc->setText(oHalvin ? oHalvin->DocumTypeByDocumCode(sCode, sCode == QStringLiteral("ВД")) : QString());
        SetFieldText(txtMate, QString());
    } else {
        txtTdoc->setText(QString());
        SetFieldText(txtMate, oAttDoc ? oAttDoc->aMateForDB() : QString());
    }

    // Annulment outranks the registry state: the early return keeps ObozRegisterCheck from
    // overwriting this message.
    if (oHalvin && oHalvin->ECO_ObozIsAnn(sOboz)) {
        lblOboz->setText(QStringLiteral("Документ аннулирован!!!"));
        SetBackColor(txtOboz, Colors::Color(kRed));
        return;
    }
    ObozRegisterCheck(sOboz);
}

void frmTitle1::ObozRegisterCheck(const QString& sOboz)
{
    QString sNaim = FieldText(txtNaim);
    clsFunc::SingleString(sNaim);
    QString sNaimFromRegistry, sProj;
    // Without a database the result is -1, which lands in the default branch and clears the
    // message.
    const int nRegistered = oHalvin ? oHalvin->ObozIsRegistered(sOboz, sNaim, sNaimFromRegistry, sProj) : -1;
    switch (nRegistered) {
    case 0:
        lblOboz->setText(QStringLiteral("Нет в реестре!"));
        TextColor(txtOboz, kRed);
        break;
    case 1:
        lblOboz->setText(QStringLiteral("Есть в реестре, не зарегистрированно!"));
        TextColor(txtOboz, kRed);
        break;
    case 3:
        lblOboz->setText(QStringLiteral("Обозначение не по ГОСТ 2.201"));
        TextColor(txtOboz, kBlack);
        break;
    default: lblOboz->setText(QString()); TextColor(txtOboz, kBlack);
    }

    cmdToNaim->hide();
    cmdToRegistry->hide();
    // The registry's name is written only into an empty name field; a name already entered is just
    // marked. When both are empty the two buttons stay hidden.
    if (sNaim.isEmpty() && !sNaimFromRegistry.isEmpty()) {
        SetFieldText(txtNaim, sNaimFromRegistry);
        TextColor(txtNaim, kBlack);
        txtNaim->setToolTip(QString());
    } else if (!sNaimFromRegistry.isEmpty() || !sNaim.isEmpty()) {
        NaimRegisterMark(sNaimFromRegistry);
    }
}

void frmTitle1::NaimRegisterMark(const QString& sNaimFromRegistry)
{
    const bool bOther = !sNaimFromRegistry.isEmpty();
    TextColor(txtNaim, bOther ? kBlue : kBlack);
    txtNaim->setToolTip(bOther ? QStringLiteral("В реестре: ") + sNaimFromRegistry : QString());
    // The button's tip holds the bare registry name, while the field's tip adds a prefix.
    cmdToNaim->setToolTip(sNaimFromRegistry);
    cmdToNaim->setVisible(bOther);
    cmdToRegistry->setVisible(bOther);
}

void frmTitle1::txtOboz_MouseDown(int nButton)
{
    if (nButton != 2)
        return;
    QString sOboz, sNaim;
    // Clipboard text that does not parse leaves both fields as they were.
    if (!TitleFields::ClipboardObozNaim(Commun::ClipboardGetText(), sOboz, sNaim))
        return;
    txtOboz->setText(sOboz);
    SetFieldText(txtNaim, sNaim);
}
