/*
 * Keeps name, document type and material consistent with the designation and the record. A filled
 * type empties and disables the material and may rewrite the code in the designation, whose
 * handler sets the type in turn; text is written back only when it differs. A blank material is
 * protected: txtMate_KeyPress makes the permitted edits itself under bMateKeyEdit, and
 * txtMate_Change restores the record's words after any other edit.
 */
#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>

#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/TextHelpers.h"
#include "app/VbText.h"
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

// The caret of a text box of several lines counted as in its CR LF text,
// and back.
int CaretInCrLf(const QPlainTextEdit* box)
{
    // Qt counts a line break as one character, CR LF text as two. In "ab\ncd" the caret before "c"
    // is at 3, with one break before it, which gives 4.
    const int n = box->textCursor().position();
    return n + int(box->toPlainText().left(n).count(u'\n'));
}

void SetCaretFromCrLf(QPlainTextEdit* box, const QString& sText, int nCaret)
{
    QTextCursor cursor = box->textCursor();
    // The reverse step: 4 in "ab\r\ncd" has one CR LF before it and becomes 3. The box must
    // already hold sText, or the position may not fit.
    cursor.setPosition(nCaret - int(Text::Left(sText, nCaret).count(QStringLiteral("\r\n"))));
    box->setTextCursor(cursor);
}

} // namespace

bool frmTitle1::DefaultTextMode() const
{
    return mnuSettDefu && mnuSettDefu->isChecked();
}

void frmTitle1::txtNaim_Change()
{
    if (bActivating)
        return;
    CommandToObozVisible();
    QString sNaimFromRegistry, sProj;
    // Only the registry name is wanted here. Without a database it stays empty, and
    // NaimRegisterMark then clears the mark and hides the buttons.
    if (oHalvin)
        oHalvin->ObozIsRegistered(txtOboz->text(), Commun::SingleLine(FieldText(txtNaim)), sNaimFromRegistry, sProj);
    NaimRegisterMark(sNaimFromRegistry);
    Commun::FieldBackColor(txtNaim, oAttDoc ? oAttDoc->aNaimFirst() : QString(), DefaultTextMode());
}

void frmTitle1::txtTdoc_Click()
{
    LabelsForeColorByFocus(txtTdoc, nullptr, true);
    FloatListFill(txtTdoc);
}

void frmTitle1::txtTdoc_Change()
{
    const QString sTdoc = txtTdoc->text();
    Commun::FieldBackColor(txtTdoc, oAttDoc ? oAttDoc->aTdocFirst() : QString(), DefaultTextMode());
    const bool bNoType = Text::Trim(sTdoc).isEmpty();
    txtMate->setEnabled(bNoType);
    if (!bNoType) {
        SetFieldText(txtMate, QString());
        // Set after the text is emptied, since the comparison with the first value could have
        // turned the field pink.
        SetBackColor(txtMate, Colors::Color(kWhite));
    }
    const QString sOboz = txtOboz->text();
    if (sOboz.isEmpty() || sTdoc.isEmpty() || !oHalvin)
        return;
    const QString sCode = oHalvin->DocumCodeByDocumType(sTdoc, TitleFields::DocCodeOfOboz(sOboz));
    const QString sNew = TitleFields::ObozWithDocCode(sOboz, sCode);
    // Writing only on a difference stops the type and designation handlers from calling each other
    // without end.
    if (sNew != sOboz)
        txtOboz->setText(sNew);
}

void frmTitle1::txtMate_Change()
{
    const QString sFirst = oAttDoc ? oAttDoc->aMateFirst() : QString();
    Commun::FieldBackColor(txtMate, sFirst, DefaultTextMode());
    const QString sText = FieldText(txtMate);
    // An emptied field skips this branch, so a blank can be replaced by another material.
    if (oAttDoc && TitleFields::IsBlankMate(oAttDoc->aMateForDB()) && !sText.isEmpty() && !DefaultTextMode()) {
        if (bMateKeyEdit)
            return;
        // The words of a blank material stay as the record holds them.
        const int nCaret = txtMate->textCursor().position();
        QString sMate = oAttDoc->aMate();
        if (oHalvin) {
            int rid = 0;
            sMate = oHalvin->TextFromDBWidthCrLf(QStringLiteral("MATES"), QStringLiteral("MATE"), QStringLiteral("CAD"),
                                                 sMate, rid);
        }
        if (sText != sMate)
            SetFieldText(txtMate, sMate);
        QTextCursor cursor = txtMate->textCursor();
        // Typing one character moved the caret on by one, so it goes back one: typed at 5, it
        // stands at 6 and returns to 5. The bounds cover the start of the text and a shorter
        // restored text.
        cursor.setPosition(qBound(0, nCaret - 1, int(txtMate->toPlainText().size())));
        txtMate->setTextCursor(cursor);
        Commun::FieldBackColor(txtMate, sFirst, DefaultTextMode());
        return;
    }
    SetForeColor(txtMate,
                 Colors::Color(TitleFields::ItemIsExist(arrMates, Commun::SingleLine(sText)) ? kBlack : kBlue));
}

void frmTitle1::txtMate_DblClick()
{
    if (!Text::Trim(FieldText(txtMate)).startsWith(QStringLiteral("Загот")))
        FloatListFill(txtMate);
}

bool frmTitle1::txtMate_KeyPress(int nKeyCode)
{
    if (!oAttDoc || !TitleFields::IsBlankMate(oAttDoc->aMateForDB()))
        return false;
    const QString sText = FieldText(txtMate);
    // An emptied field takes a new material of any kind.
    if (sText.isEmpty()) {
        oAttDoc->set_aMate(sText);
        return false;
    }
    // Other keys take their effect, and the change puts the words back.
    const std::optional<TitleFields::MateKeyEdit> edit =
        TitleFields::BlankMateKey(sText, CaretInCrLf(txtMate), nKeyCode);
    if (!edit)
        return false;
    // The record is updated before the field, because txtMate_Change reads it. The guard then
    // makes that handler leave the new text alone.
    oAttDoc->set_aMate(edit->sText);
    const FlagGuard editing(bMateKeyEdit);
    SetFieldText(txtMate, edit->sText);
    SetCaretFromCrLf(txtMate, edit->sText, edit->nCaret);
    return true;
}
