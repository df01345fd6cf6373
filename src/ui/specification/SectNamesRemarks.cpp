// The sections window's name and remark boxes: the line-break rule of the
// database's names, and the record buttons.
#include <QPlainTextEdit>
#include <QTextCursor>

#include "app/Globals.h"
#include "database/clsHalvin.h"
#include "specification/SectLineBreakRule.h"
#include "specification/SpecLists.h"
#include "ui/specification/frmSect.h"
#include "ui/widgets/CheckListBox.h"
#include "ui/widgets/FieldText.h"

namespace {

const QString kSectNamesDokuSection = QStringLiteral("Документация");

// The box holds line feeds, the rule counts CR LF: caret positions between
// the two forms.
qsizetype CaretToCrLf(const QString& sBox, qsizetype nCaret)
{
    return nCaret + sBox.left(nCaret).count(u'\n');
}
qsizetype CaretFromCrLf(const QString& sCrLf, qsizetype nCaret)
{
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
    QTextCursor cursor = oTextBox->textCursor();
    cursor.setPosition(int(CaretFromCrLf(result->sText, result->nCaret)));
    oTextBox->setTextCursor(cursor);
}

void frmSect::txtNaim_KeyUp(int keyCode, int shift)
{
    const int i = lstNaim->ListIndex();
    if (i < 0 || windowTitle() != kSectNamesDokuSection)
        return;
    RecordKeyUp(txtNaim, arrDocTypes.Value(SpecLists::DokuNaimLines, lstNaim->ItemData(i)), keyCode, shift);
}
