// The sections window's fields of the selected entry, its designation line
// and the notes editor.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/VbText.h"
#include "database/clsHalvin.h"
#include "specification/SectWindowTexts.h"
#include "specification/SpecLists.h"
#include "specification/SpecNotes.h"
#include "ui/specification/frmSect.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/CheckListBox.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TreeView.h"

namespace {

QString SectWithBreaks(const QString& sText, const QString& sKind)
{
    return oHalvin ? oHalvin->StringWithBreak2(sText, sKind) : sText;
}

} // namespace

// Collects the selected entry's values in local strings first, then writes the boxes in one
// guarded run at the end. An unticked document shows the type's values from arrDocTypes, a ticked
// one those of its record in arrDoku, a kit those from arrKitList.
void frmSect::lstNaim_Click()
{
    const int i = lstNaim->ListIndex();
    if (bSelfUpdate || i < 0)
        return;
    using namespace SpecLists;
    const qsizetype b = lstNaim->ItemData(i);
    const QString sVar = VarByVarNode();
    const QString sSect = windowTitle();
    QString sSize;
    QString sBase;
    QString sIsp;
    QString sNaim;
    QString sPrim;
    if (sSect == QStringLiteral("Документация")) {
        sNaim = SectWithBreaks(arrDocTypes.Value(DokuNaim, b), QStringLiteral("SP"));
        if (!lstNaim->Selected(i)) {
            sSize = arrDocTypes.Value(DokuFormat, b);
            sIsp = QStringLiteral("00");
            sbSect->Panel(1)->SetText(QString());
        } else {
            const QString& sNumb = arrDocTypes.Value(DokuNumb, b);
            for (qsizetype d = 0; d < arrDoku.RowCount(); ++d) {
                // DokuIsp holds the key of the variant node, while the number shown in cboIsp is
                // DokuBaseIsp. The first match wins; with no match the format, number and remark
                // stay empty.
                if (arrDoku(DokuNumb, d) != sNumb || arrDoku(DokuIsp, d) != sVar)
                    continue;
                sBase = arrDoku(DokuBase, d);
                sIsp = arrDoku(DokuBaseIsp, d);
                sSize = arrDoku(DokuFormat, d);
                sPrim = arrDoku(DokuPrim, d);
                DocObozNaim(arrDoku, d);
                break;
            }
            // The remark in the lines of the variant the specification window shows.
            const frmSpec* spec = SpecWindow();
            if (!sPrim.isEmpty() && spec) {
                if (spec->fgSpec[0]->isVisibleTo(spec))
                    sPrim = SectWithBreaks(sPrim, QStringLiteral("SP_PRMA"));
                else if (spec->fgSpec[1]->isVisibleTo(spec))
                    sPrim = SectWithBreaks(sPrim, QStringLiteral("SP_PRMB"));
            }
        }
        // An approval sheet is a record of its own whose code is the type's code plus the suffix:
        // ТУ is looked for as ТУ-ЛУ, within the same variant.
        const QString sLU = arrDocTypes.Value(DokuCode, b) + QStringLiteral("-ЛУ");
        bool bLU = false;
        for (qsizetype d = 0; d < arrDoku.RowCount() && !bLU; ++d)
            bLU = arrDoku(DokuCode, d) == sLU && arrDoku(DokuIsp, d) == sVar;
        // chkLU_Click still repaints the box, but with the flag set it does not add or remove a
        // sheet.
        const FlagGuard fromCode(bLUFromCode);
        chkLU->setChecked(bLU);
    } else if (sSect == SectTexts::kKomtSection) {
        sBase = arrKitList.Value(clsHalvin::ObozNaimOboz, b);
        sNaim = arrKitList.Value(clsHalvin::ObozNaimLaid, b);
    }
    // Without the guard these writes would reach cboSize_Change and txtNaim_Change as if typed,
    // and the first would write to the record.
    const FlagGuard self(bSelfUpdate);
    cboSize->setEditText(sSize);
    txtBase->setText(sBase);
    cboIsp->setEditText(sIsp);
    SetFieldText(txtNaim, sNaim);
    KomtQuantityShow(b);
    cboUnit->setCurrentIndex(0);
    SetFieldText(txtPrim, sPrim);
}

void frmSect::DocObozNaim(const Table2D& arrDocuments, qsizetype i)
{
    sbSect->Panel(1)->SetText(SectTexts::DocObozLine(arrDocuments, i));
}

void frmSect::txtNote_Change()
{
    const QString sText = FieldText(txtNote);
    const bool bNotes = !sText.isEmpty();
    if (frmSpec* spec = SpecWindow())
        spec->cmdNote->setIcon(bNotes ? QIcon(SectPicture(QStringLiteral("note")))
                                      : spec->ilOccu.Icon(QStringLiteral("nonote")));
    if (TreeNode* node = tvSect->Node(QStringLiteral("Примечание")))
        node->SetImage(bNotes ? QStringLiteral("note") : QStringLiteral("nonote"));
    // The head is built from arrNote, so the notes are taken over first. tvSect_NodeClick later
    // uses the label's text as the window title.
    arrNote = SectTexts::NotesFromBox(sText);
    lblNote->setText(Spec::NoteHeadSpaced(arrNote));
}

void frmSect::cmdNote_Click(int index)
{
    // arrNote is not set here: the rewritten box reaches it through txtNote_Change, and text that
    // needs no trimming is left alone, with its caret.
    if (index == 0) {
        const QString sText = FieldText(txtNote);
        const QString sTrimmed = Text::Trim(sText);
        if (sTrimmed != sText)
            SetFieldText(txtNote, sTrimmed);
    } else {
        SetFieldText(txtNote, QString());
    }
}
