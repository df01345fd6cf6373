// The sections window's name and remark boxes: the line-break rule of the
// database's names, and the record buttons.
#include <QListWidgetItem>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <algorithm>

#include "app/Commun.h"
#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/MsgBox.h"
#include "app/TextHelpers.h"
#include "database/clsHalvin.h"
#include "specification/SectLineBreakRule.h"
#include "specification/SectWindowTexts.h"
#include "specification/SpecLists.h"
#include "ui/specification/frmSect.h"
#include "ui/widgets/CheckListBox.h"
#include "ui/widgets/FieldText.h"

namespace {

const QString kSectNamesDokuSection = QStringLiteral("Документация");
const QString kSectNamesCrLf = QStringLiteral("\r\n");

// A box's text with single blanks, none at the ends or beside a break, and
// no empty lines.
QString SectTidyText(const QPlainTextEdit* box)
{
    QString sText = FieldText(box);
    return Commun::LineBreaksTidy(Commun::OneSpace(sText), kSectNamesCrLf);
}

// The box holds line feeds, SectLayout::RecordKeyUp counts CR LF as the
// stored masks do: caret positions between the two forms.
qsizetype CaretToCrLf(const QString& sBox, qsizetype nCaret)
{
    // Each line feed before the caret is two characters in the other form: in "ab\ncd" caret 4,
    // after c, becomes 5.
    return nCaret + sBox.left(nCaret).count(u'\n');
}
qsizetype CaretFromCrLf(const QString& sCrLf, qsizetype nCaret)
{
    // The way back takes one off per pair: caret 5 in "ab\r\ncd" is 4 in the box.
    return nCaret - sCrLf.left(nCaret).count(QStringLiteral("\r\n"));
}

} // namespace

void frmSect::RecordKeyUp(QPlainTextEdit* oTextBox, const QString& sInitialText, int keyCode, int /*shift*/)
{
    const QString sText = FieldText(oTextBox);
    const qsizetype nCaret = CaretToCrLf(oTextBox->toPlainText(), oTextBox->textCursor().position());
    const auto result = SectLayout::RecordKeyUp(sText, nCaret, keyCode, sInitialText);
    if (!result)
        return;
    if (result->bNewLayout && oHalvin)
        oHalvin->MaskToDB(result->sText, QStringLiteral("SP"));
    SetFieldText(oTextBox, result->sText);
    // The caret goes in after the new text, and its place is counted in that text, since the old
    // one may have other breaks.
    QTextCursor cursor = oTextBox->textCursor();
    cursor.setPosition(int(CaretFromCrLf(result->sText, result->nCaret)));
    oTextBox->setTextCursor(cursor);
}

void frmSect::txtNaim_KeyUp(int keyCode, int shift)
{
    const int i = lstNaim->ListIndex();
    // In the documents section the box is handled per key here; for kits txtNaim_Change does the
    // work, and it returns for documents.
    if (i < 0 || windowTitle() != kSectNamesDokuSection)
        return;
    RecordKeyUp(txtNaim, arrDocTypes.Value(SpecLists::DokuNaimLines, lstNaim->ItemData(i)), keyCode, shift);
}

void frmSect::txtNaim_Change()
{
    const int i = lstNaim->ListIndex();
    if (bSelfUpdate || i < 0 || windowTitle() == kSectNamesDokuSection)
        return;
    QString sNew = SectTidyText(txtNaim);
    const QString sStored = arrKitList.Value(clsHalvin::ObozNaimLaid, lstNaim->ItemData(i));
    // A name cannot be left empty: the stored one comes back, and both buttons then go off because
    // nothing differs.
    if (sNew.isEmpty())
        sNew = sStored;
    if (sNew != FieldText(txtNaim)) {
        const FlagGuard self(bSelfUpdate);
        // What the tidying took went from before the caret: a blank just typed.
        const int nOldLength = int(txtNaim->toPlainText().size());
        int nCaret = txtNaim->textCursor().position();
        SetFieldText(txtNaim, sNew);
        // Positions count the box's own characters, so both lengths come from toPlainText.
        // Removing a doubled blank from "ab  cd" takes the length from 6 to 5 and caret 4 to 3,
        // still before c.
        const int nNewLength = int(txtNaim->toPlainText().size());
        if (nNewLength < nOldLength)
            nCaret -= nOldLength - nNewLength;
        QTextCursor cursor = txtNaim->textCursor();
        // The shift can overshoot: "  ab" with the caret at 1 loses two blanks, giving -1, which
        // becomes 0.
        cursor.setPosition(std::clamp(nCaret, 0, nNewLength));
        txtNaim->setTextCursor(cursor);
    }
    cmdDB[0]->setEnabled(sNew != sStored);
    cmdDB[1]->setEnabled(sNew != sStored);
}

void frmSect::txtPrim_LostFocus()
{
    const int i = lstNaim->ListIndex();
    if (i < 0 || !lstNaim->Selected(i))
        return;
    QString sRemark = FieldText(txtPrim);
    Commun::OneSpace(sRemark);
    // Goes into the database mask alone, not into the record or the box: format A4x3 is longer
    // than two characters and puts "*) A4x3" on a line before the remark, A4 puts nothing.
    QString sPrefix;
    bool bStored = false;
    if (windowTitle() == kSectNamesDokuSection) {
        using namespace SpecLists;
        const QString sWdoc = arrDocTypes.Value(DokuWdoc, lstNaim->ItemData(i));
        const QString sVar = VarByVarNode();
        for (qsizetype d = 0; d < arrDoku.RowCount(); ++d) {
            if (arrDoku(DokuWdoc, d) != sWdoc || arrDoku(DokuIsp, d) != sVar)
                continue;
            // The record keeps the remark on one line; its breaks go to the database below, and
            // lstNaim_Click asks for them there when it shows the record.
            arrDoku(DokuPrim, d) = Commun::SingleLine(sRemark);
            // A format too long for its column opens the remark.
            if (arrDoku(DokuFormat, d).size() > 2)
                sPrefix = QStringLiteral("*) ") + arrDoku(DokuFormat, d) + kSectNamesCrLf;
            bStored = true;
            break;
        }
    }
    // An emptied remark stores no mask, yet the record found above has already been cleared and is
    // still handed over.
    if (!sRemark.isEmpty()) {
        sRemark = Commun::LineBreaksTidy(sRemark, kSectNamesCrLf);
        if (oHalvin)
            oHalvin->MaskToDB(sPrefix + sRemark, cfgVariantSpec == QStringLiteral("0") ? QStringLiteral("SP_PRMA")
                                                                                       : QStringLiteral("SP_PRMB"));
    }
    SetFieldText(txtPrim, sRemark);
    if (bStored)
        DokuHandOver();
}

void frmSect::cmdDB_Click(int index)
{
    const int i = lstNaim->ListIndex();
    if (i < 0)
        return;
    if (index == 1) {
        MsgBox(QStringLiteral("Запись не добавлена"), vbExclamation, Commun::ProgramTitle());
        return;
    }
    if (index != 0)
        return;
    const QString sNew = SectTidyText(txtNaim);
    const QString sSect = windowTitle();
    const bool bDoku = sSect == kSectNamesDokuSection;
    const bool bKomt = sSect == SectTexts::kKomtSection;
    // Stays 0 without a database or outside the two sections, and so ends in the message with
    // nothing changed in memory.
    int r = 0;
    if (bDoku && oHalvin)
        r = oHalvin->MaskToDB(sNew, QStringLiteral("SP"));
    else if (bKomt && oHalvin)
        r = oHalvin->RecordInToDB(QStringLiteral("NAIMS"), QStringLiteral("NAIM"), QStringLiteral("SP"), sNew, 0);
    if (r != 1) {
        MsgBox(QStringLiteral("Запись не изменена"), vbExclamation, Commun::ProgramTitle());
        return;
    }
    const qsizetype b = lstNaim->ItemData(i);
    if (bDoku) {
        // Both forms are kept in step: the one with breaks is what txtNaim_KeyUp passes on, the
        // single line is what lstNaim_Click reads.
        arrDocTypes(SpecLists::DokuNaimLines, b) = sNew;
        arrDocTypes(SpecLists::DokuNaim, b) = Commun::SingleLine(sNew);
        if (lstNaim->Selected(i))
            DokuHandOver();
    } else {
        // r is 1 for documents or kits alone, so this branch is the kits'.
        arrKitList(clsHalvin::ObozNaimLaid, b) = sNew;
        arrKitList(clsHalvin::ObozNaimNaim, b) = Commun::SingleLine(sNew);
        lstNaim->item(i)->setText(
            SectTexts::KomtEntryText(arrKitList(clsHalvin::ObozNaimOboz, b), arrKitList(clsHalvin::ObozNaimNaim, b)));
    }
    for (QPushButton* button : cmdDB)
        button->setEnabled(false);
}
