// The specification window's choice of a component list row: the record
// editor, the sections offered, the name suggestions and the commands set
// for the record; the list's right button and keys; the head of the section
// buttons' click (their move is in SpecSectionButtons.cpp).
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

#include <stdexcept>

#include "app/Commun.h"
#include "app/ErrorReason.h"
#include "app/Globals.h"
#include "app/Oboz.h"
#include "app/VbText.h"
#include "app/clsFunc.h"
#include "app/widgets/WindowGuards.h"
#include "cad/clsTovrin.h"
#include "database/clsHalvin.h"
#include "specification/OccuArray.h"
#include "specification/OccuChoice.h"
#include "specification/SpecLine.h"
#include "specification/ValueLists.h"
#include "ui/specification/frmSpec.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/ControlEvents.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/FlexGrid.h"
#include "ui/widgets/ImageCombo.h"
#include "ui/widgets/ListView.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/PopupMenu.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TabStrip.h"
#include "ui/widgets/TwipsGeometry.h"

namespace {

using OccuChoice::SectionButton;

constexpr int kRightButton = 2;
constexpr int kKeyDelete = 46;
constexpr int kKeyDeleteKeypad = 110;

// A row's choice: mbItemClick and the window's update lock for its run,
// both given back on every way out; the lock stays while a grid click
// chooses the row, for the grid click to give back.
class ItemClickBracket {
public:
    // The earlier update state is remembered, so that a choice made while the window was already
    // locked does not unlock it before the outer holder is done.
    explicit ItemClickBracket(frmSpec& form) : m_form(form), m_bWasEnabled(form.updatesEnabled())
    {
        m_form.mbItemClick = true;
        m_form.setUpdatesEnabled(false);
    }
    ~ItemClickBracket()
    {
        m_form.mbItemClick = false;
        // mbGridClick is read at the end of the choice, not at its start, so the grid click must
        // keep it set until the choice has returned.
        if (m_bWasEnabled && !m_form.mbGridClick)
            UpdatesBack(&m_form);
    }
    ItemClickBracket(const ItemClickBracket&) = delete;
    ItemClickBracket& operator=(const ItemClickBracket&) = delete;

private:
    frmSpec& m_form;
    bool m_bWasEnabled;
};

// An option button selected or not; selecting raises its Click, as the
// window's handlers expect. An exclusive group would keep one selected.
void SectionValue(QRadioButton* opt, bool bValue)
{
    if (bValue) {
        opt->setChecked(true);
        return;
    }
    opt->setAutoExclusive(false);
    opt->setChecked(false);
    opt->setAutoExclusive(true);
}

// The first section word of a key, in the buttons' order; -1 for none.
int FirstSectionOfKey(const QString& sKey)
{
    // The word may stand anywhere in the key, so prefixed and suffixed icons count as their
    // section: "vcdeta_lock" is found by "deta". A key with none of the words gives -1, which
    // SectionSpecific leaves to its default case.
    for (int b = 0; b < OccuChoice::SectionButtonCount; ++b)
        if (sKey.contains(OccuChoice::SectionWord(SectionButton(b))))
            return b;
    return -1;
}

} // namespace

void frmSpec::ConnectRecordChoice()
{
    // FillingOccu raises ItemClick itself for the row it selects, so filling the list runs the
    // whole choice too, not only a user's click.
    Events::Connect(lvOccu, &ListView::ItemClick, this, &frmSpec::lvOccu_ItemClick);
    Events::Connect(lvOccu, &ListView::MouseDown, this, &frmSpec::lvOccu_MouseDown);
    Events::Connect(lvOccu, &ListView::KeyUp, this, &frmSpec::lvOccu_KeyUp);
    // These handlers also run when SectionsOffer selects a button for a chosen row; mbItemClick is
    // what tells that apart from a user's click, which moves the record.
    Events::OnClick(optSbor, [this] { optSbor_Click(); });
    Events::OnClick(optDeta, [this] { optDeta_Click(); });
    Events::OnClick(optStan, [this] { optStan_Click(); });
    Events::OnClick(optPrch, [this] { optPrch_Click(); });
    Events::OnClick(optMate, [this] { optMate_Click(); });
    Events::OnClick(optOthe, [this] { optOthe_Click(); });
}

QString frmSpec::Broken(const QString& sText, const QString& sKind)
{
    // Without the database object the text comes back as it is, with no line breaks added.
    return oHalvin ? oHalvin->StringWithBreak2(sText, sKind) : sText;
}

const clsOccu* frmSpec::RecordOfItem(const ListItem* Item) const
{
    bool bNumber = false;
    // The row's tool tip holds the record's index in arrOccu. Index 0 is the top assembly and is
    // refused: with five records "1" to "4" are accepted, while "0", "5" and an empty tip give
    // null. The array keeps ownership of the record returned.
    const qsizetype i = Item->ToolTipText().toLongLong(&bNumber);
    return bNumber && i >= 1 && i < arrOccu.size() ? arrOccu[i].get() : nullptr;
}

qsizetype frmSpec::CountInToSpec(qsizetype i, const QString& sVar, const QString& sNaimForSpec,
                                 qsizetype& naimForSpecCount) const
{
    return OccuChoice::CountInToSpec(arrOccu, i, sVar, sNaimForSpec, naimForSpecCount);
}

void frmSpec::lvOccu_ItemClick(ListItem* Item)
{
    if (!Item)
        return;
    // The bracket stands outside the try, so the flag and the lock are still held while the catch
    // block runs.
    ItemClickBracket bracket(*this);
    try {
        // The same list shows database entries while data editing is ticked and occurrence records
        // otherwise; the rows carry different things, so the two handlers are not interchangeable.
        if (mnuViewEditData->isChecked())
            ItemClickData(Item);
        else
            ItemClickOccu(Item);
    } catch (const std::exception& e) {
        // A failed choice can leave the editor half set for the row, so the commands that move a
        // record are turned off.
        for (QPushButton* move : cmdMove)
            move->setEnabled(false);
        mnuOccuUp->setEnabled(false);
        mnuOccuDown->setEnabled(false);
        // Cleared before the message rather than by the bracket after it, so the choice no longer
        // counts as running while the message is up.
        mbItemClick = false;
        Commun::MsgWarn(QStringLiteral("lvOccu_ItemClick: \r\n\r\n") + Commun::ErrorReason(e));
    }
}

void frmSpec::ItemClickData(ListItem* Item)
{
    // Adding and changing exclude each other: an empty column can only be added to, a filled one
    // only changed. The document column below follows the same rule.
    const bool bNoName = Item->SubItem(1).isEmpty();
    mnuDataNameAdd->setEnabled(bNoName);
    mnuDataNameChange->setEnabled(!bNoName);
    const bool bNoDocum = Item->SubItem(2).isEmpty();
    mnuDataDocumAdd->setEnabled(bNoDocum);
    mnuDataDocumChange->setEnabled(!bNoDocum);

    // The caption of the first column tells which list is shown. Under any other caption the two
    // menu texts stay as they were last set.
    const QString sList = lvOccu->ColumnCaption(0);
    if (sList == QStringLiteral("Стандартные изделия") || sList == QStringLiteral("Прочие изделия")) {
        mnuDataRecordChange->setText(QStringLiteral("&Изменить запись изделия..."));
        mnuDataRecordDel->setText(QStringLiteral("&Удалить запись изделия из БД"));
    } else if (sList == QStringLiteral("Материалы")) {
        mnuDataRecordChange->setText(QStringLiteral("&Изменить запись материала..."));
        mnuDataRecordDel->setText(QStringLiteral("&Удалить запись материала из БД"));
    }
    // The record's text alone: joined with its name part the name would be
    // repeated, and a change left unedited would store it so.
    SetFieldText(txtNaim, Broken(Item->Text(), QStringLiteral("SP")));
}

void frmSpec::ItemClickOccu(ListItem* Item)
{
    const QString sPozi = Item->Tag();
    // Converted without a check because RecordOfItem tests the same text below, and an invalid
    // index throws before i is used.
    const qsizetype i = Item->ToolTipText().toLongLong();
    const QString sKey = Item->SmallIcon();
    lvOccu->EnsureVisible(Item);
    const clsOccu* record = RecordOfItem(Item);
    if (!record)
        throw DescribedError(Commun::kErrSubscript);
    const clsOccu& occu = *record;
    const OccuChoice::EditorParts parts = OccuChoice::EditorPartsOf(sKey, occu.LineNew);

    // With one execution the row is 0 whatever the tab. Otherwise tabs count from 1 and rows from
    // 0, so tab 3 is row 2, and no chosen tab gives -1, which the check below refuses, as it does
    // an empty arrVar.
    qsizetype nVar = 0;
    if (arrVar.RowCount() != 1)
        nVar = tsVars->SelectedItem() - 1;
    if (nVar < 0 || nVar >= arrVar.RowCount())
        throw DescribedError(Commun::kErrSubscript);
    const QString sVar = arrVar(VarIsp, nVar);

    if (!sPozi.isEmpty()) {
        // Several executions are told apart by the designation joined with the execution; a single
        // one goes by its base designation alone.
        const QString sVarOboz =
            arrVar.RowCount() == 1 ? arrVar(VarBase, 0) : Commun::ObozWithIsp(arrVar(VarBase, nVar), sVar);
        // Lines that begin with a dash are not looked for in the grids, and a choice that came
        // from a grid click leaves the grids where they are.
        if (!occu.LineNew.startsWith(u'—') && !mbGridClick)
            GridsPosition({sPozi, parts.sOboz, parts.sNaim, parts.sPrim}, sVarOboz);
    } else {
        // A row without an item number has no grid line to stand on: the heading editors are
        // emptied and hidden, the name box takes their place and both grids go back to row 0.
        for (QPlainTextEdit* head : txtHead) {
            head->clear();
            head->hide();
        }
        chkHead->hide();
        txtNaim->show();
        for (FlexGrid* grid : fgSpec)
            grid->SetRow(0);
    }
    // Set again after the grid step, so that the rest of the editor is filled with updates off
    // whatever that step left; the bracket gives them back at the end.
    setUpdatesEnabled(false);

    QString sCode;
    QString sPrim;
    QString sZagot;
    qsizetype naimForSpecCount = 0;
    // Only the name taken from the line matters here; the code, remark and blank parts are
    // dropped, and the count arrives through the last argument.
    CountInToSpec(i, sVar, Spec::NaimFromLine(occu.LineNew, sCode, sPrim, sZagot), naimForSpecCount);
    const bool bSeveral = naimForSpecCount >= 2;
    // With three records of one name and a finished record, the first button is off and the second
    // on, unless the component is virtual. With a single record the first is on and the second
    // off.
    cmdApply[0]->setEnabled(!(bSeveral && occu.ThisFinished));
    cmdApply[1]->setEnabled(bSeveral && !occu.ThisVirtComp);
    cmdApply[2]->setEnabled(arrVar.RowCount() > 1 && !occu.ThisVirtComp);

    // Emptied before SectionSpecific adds this row's suggestions; otherwise those of earlier rows
    // would pile up.
    imcNaim->ClearItems();
    ShowFromStart(txtPartNumber, occu.ObozNew);
    SetFieldText(txtNaim, OccuChoice::NaimBoxText(sKey, parts,
                                                  [](const QString& s) { return Broken(s, QStringLiteral("SP")); }));
    // The remark is broken to suit whichever grid is in use. isHidden asks for the grid's own
    // state, so the answer holds even while the window itself is not on screen, where isVisible
    // would be false for both.
    if (parts.sPrim.isEmpty())
        txtPrim->clear();
    else if (!fgSpec[0]->isHidden())
        SetFieldText(txtPrim, Broken(parts.sPrim, QStringLiteral("SP_PRMA")));
    else if (!fgSpec[1]->isHidden())
        SetFieldText(txtPrim, Broken(parts.sPrim, QStringLiteral("SP_PRMB")));

    txtRefDes->setText(occu.RefDes);
    txtOccuFileName->setText(occu.Filename);
    txtOccuFileName->setToolTip(occu.Filename);
    ShowFromStart(txtStockNumber, occu.SnumNew);
    ShowFromStart(txtDescription, occu.DescNew);
    sbOccu->SetPanelText(QStringLiteral("state"), occu.FullFileName.isEmpty() ? occu.Filename : occu.FullFileName);
    // The path is put in upper case to match the patterns, so "shaft.sldprt" counts as a model.
    // For other files material and mass are left blank.
    const bool bModel = Text::LikeAny(occu.FullFileName.toUpper(), {u"*.SLDPRT*", u"*.SLDASM*", u"*.IPT*", u"*.IAM*"});
    lblOccuMate->setText(bModel ? occu.Material : QString());
    lblOccuMass->setText(bModel ? occu.Mass : QString());

    QString sStan;
    // Without oFunc no name counts as a standard product.
    const bool bStandard = oFunc && oFunc->StandardProduct(parts.sNaim, arrStandards, sStan);
    SectionsOffer(occu, sKey, parts.sNaim, bStandard);

    ModelPictureShow(picOccuModel, chkOccuShow->isChecked() ? occu.FullFileName : QString());
    OccuDrawShow(chkOccuDrawShow->isChecked() && oTovrin ? oTovrin->GetDrawFullPath(occu.FullFileName) : QString());

    // The item number needs a digit other than zero: "10" passes, while "0" and an empty number do
    // not.
    const bool bAsPrev = arrVar.RowCount() > 1 && Text::Like(sPozi, QStringLiteral("*[1-9]*")) && !occu.ConstData;
    mnuPoziAsPrev->setEnabled(bAsPrev);
    mnuPoziAsPrev->setChecked(bAsPrev && occu.PoziAsPrev == QLatin1String("1"));
    // Turned off for every row first; SectionSpecific then turns on what the row's section allows,
    // so it must come after.
    for (QAction* a : {mnuSubstituteAdd, mnuSubstituteDel, mnuSubstitute->menuAction(), mnuOccuZagotDlya})
        a->setEnabled(false);
    mnuOccuZagotDlya->setVisible(false);
    SectionSpecific(occu, sKey, parts.sNaim);

    // Must follow SectionsOffer: selecting the standard or bought section runs SectionClickHead,
    // which sets the same buttons and gives them the icons of the bare section word. The last call
    // here puts back those of the row's full key.
    for (QPushButton* move : cmdMove)
        move->setEnabled(!cfgAutosorting);
    mnuOccuUp->setEnabled(cmdMove[0]->isEnabled());
    mnuOccuDown->setEnabled(cmdMove[1]->isEnabled());
    ControlsColor(sKey);
}

void frmSpec::SectionsOffer(const clsOccu& occu, const QString& sKey, const QString& sNaim, bool bStandard)
{
    const auto offer =
        OccuChoice::SectionOffer({sKey, sNaim, bStandard, cfgObozRecognition, occu.ThisZagot, occu.ThisSubstitute});
    // Both arrays must keep the order of the SectionButton values, since one index picks the
    // offer, the option button and the menu item.
    const std::array<QRadioButton*, OccuChoice::SectionButtonCount> opts{optSbor, optDeta, optStan,
                                                                         optPrch, optMate, optOthe};
    const std::array<QAction*, OccuChoice::SectionButtonCount> items{
        mnuOccuSbor, mnuOccuDeta, mnuOccuStan, mnuOccuPrch, mnuOccuMate->menuAction(), mnuOccuOthe};
    // Those left unselected first: selecting one raises its Click.
    for (const bool bValue : {false, true})
        for (int b = 0; b < OccuChoice::SectionButtonCount; ++b)
            if (offer[b].bValue == bValue)
                SectionValue(opts[b], bValue);
    for (int b = 0; b < OccuChoice::SectionButtonCount; ++b) {
        opts[b]->setEnabled(offer[b].bEnabled);
        items[b]->setEnabled(offer[b].bEnabled);
        items[b]->setText(offer[b].sCaption);
    }
}

void frmSpec::SubstituteItems(const clsOccu& occu)
{
    mnuSubstitute->menuAction()->setEnabled(true);
    // Exactly one of the two is enabled: adding when the record is neither detachable nor a
    // substitute, deleting when it is either.
    mnuSubstituteAdd->setEnabled(!occu.ThisDetachable && !occu.ThisSubstitute);
    mnuSubstituteDel->setEnabled(occu.ThisDetachable || occu.ThisSubstitute);
}

void frmSpec::SectionSpecific(const clsOccu& occu, const QString& sKey, const QString& sNaim)
{
    const auto addPicks = [this](const Table2D& picks, const QString& sImage) {
        for (qsizetype r = 0; r < picks.RowCount(); ++r)
            imcNaim->AddItem(picks(clsHalvin::ItemNaim, r), sImage);
    };
    const auto addDocs = [this](const Table2D& picks, const QString& sSect, const QString& sImage) {
        for (qsizetype r = 0; r < picks.RowCount(); ++r) {
            const ValueLists::DocumentItem item = ValueLists::DocumentItemOf(
                picks(clsHalvin::ObozNaimOboz, r), picks(clsHalvin::ObozNaimNaim, r), sSect, sImage);
            imcNaim->AddItem(item.sText, item.sIcon);
        }
    };
    // Each section adds its own suggestions to the name box, which ItemClickOccu emptied
    // beforehand.
    switch (FirstSectionOfKey(sKey)) {
    case OccuChoice::Sbor:
        addDocs(arrSbor, QStringLiteral("2"), QStringLiteral("sbor"));
        SubstituteItems(occu);
        break;
    case OccuChoice::Deta:
        addDocs(arrDeta, QStringLiteral("3"), QStringLiteral("deta"));
        SubstituteItems(occu);
        break;
    case OccuChoice::Stan: {
        // Stands in when the shared oFunc does not exist, so suggestions are still made.
        const clsFunc func;
        for (const QString& sText :
             OccuChoice::StandardSuggestions(sNaim, occu.Filename, arrStan, arrStandards, oFunc ? *oFunc : func))
            imcNaim->AddItem(sText, QStringLiteral("stan"));
        break;
    }
    case OccuChoice::Prch: {
        addPicks(arrPrch, QStringLiteral("prch"));
        const bool bAssembly = occu.ThisVirtComp || Text::Like(occu.FullFileName, QStringLiteral("*.[iI][aA][mM]"))
                               || Text::Like(occu.FullFileName, QStringLiteral("*.[iI][pP][tT]"));
        // A locked key or an adapted assembly only disables the item; its tick still shows what
        // the record holds.
        mnuOccuPartOfBoughtArticle->setEnabled(!sKey.contains(QLatin1String("_lock")) && occu.ThisAdaptedAsse != 1
                                               && bAssembly);
        mnuOccuPartOfBoughtArticle->setChecked(occu.PartOfBoughtArticle);
        // Seen only for a virtual component, as ItemClickOccu has hidden it for every other row.
        mnuOccuZagotDlya->setEnabled(occu.ThisVirtComp);
        mnuOccuZagotDlya->setVisible(occu.ThisVirtComp);
        mnuOccuZagotDlya->setChecked(occu.ThisVirtComp && occu.ThisZagot);
        break;
    }
    case OccuChoice::Mate: addPicks(arrMate, QStringLiteral("mate")); break;
    case OccuChoice::Othe:
        // Painted after SectionsOffer, so this colour replaces the one the button's Click may have
        // set.
        picLimit[0]->SetBackColor(QColor(5, 55, 105));
        picLimit[1]->SetBackColor(QColor(5, 55, 105));
        SubstituteItems(occu);
        break;
    default: break;
    }
}

void frmSpec::ControlsColor(const QString& sSect)
{
    // The keys come in the order of the buttons below: the first three are looked up among the
    // apply pictures, the last two, for the moves, among the list's icons. A key without a picture
    // leaves the button's icon as it was.
    const std::array<QString, 5> keys = OccuChoice::ControlsColorKeys(sSect);
    const std::array<QPushButton*, 5> buttons{cmdApply[0], cmdApply[1], cmdApply[2], cmdMove[0], cmdMove[1]};
    for (size_t b = 0; b < buttons.size(); ++b) {
        const ImageList& images = b < 3 ? ilApply : ilOccu;
        if (images.Exists(keys[b]))
            buttons[b]->setIcon(images.Icon(keys[b]));
    }
}

void frmSpec::MenuKoliVisible(ListItem* oListItem)
{
    if (!oListItem)
        return;
    const bool bNoComp = oListItem->SmallIcon().startsWith(QLatin1String("nocomp"));
    for (QAction* a : {mnuOccuApplyCur, mnuOccuFileToNaim, mnuOccuAttrToNaim})
        a->setVisible(!bNoComp);
    bool bQuantity = bNoComp;
    // A row whose key starts with "nocomp" always offers the quantity change; a component offers
    // it only when virtual or a leader note.
    if (const clsOccu* occu = RecordOfItem(oListItem); occu && !bNoComp)
        bQuantity = occu->ThisVirtComp || occu->ThisLeaderNote;
    // The separator is needed only when component commands are shown along with the quantity
    // change; a "nocomp" row hides those commands.
    mnuOccuSepa6->setVisible(bQuantity && !bNoComp);
    mnuOccuChangeKoli->setVisible(bQuantity);
}

void frmSpec::lvOccu_MouseDown(int button, int /*shift*/, double /*x*/, double y)
{
    if (button != kRightButton || !lvOccu->SelectedItem())
        return;
    // The viewport begins below the column headers, so a negative height means the click fell on
    // them. The fixed x of 1 finds the row whichever column was clicked.
    const QPoint at = lvOccu->viewport()->mapFrom(lvOccu, QPoint(1, Twips::ToPixels(y)));
    if (at.y() < 0)
        return;
    auto* item = static_cast<ListItem*>(lvOccu->itemAt(at));
    // A click below the last row takes the last row. There is one, since a selected item was
    // required above.
    if (!item)
        item = lvOccu->Item(lvOccu->ItemCount());
    lvOccu->SetSelectedItem(item);
    // The choice runs to its end before a menu opens, so the menu's items are already set for this
    // row.
    lvOccu_ItemClick(item);
    if (mnuViewEditData->isChecked()) {
        PopupMenu(mnuData);
        return;
    }
    MenuKoliVisible(item);
    PopupMenu(mnuOccu);
}

void frmSpec::lvOccu_KeyUp(int keyCode, int /*shift*/)
{
    // The key goes through the button's click, which does nothing while the button is disabled.
    if (mbDataEdit && (keyCode == kKeyDelete || keyCode == kKeyDeleteKeypad))
        cmdDataDel->click();
}

bool frmSpec::SectionClickHead(QRadioButton* opt, const QColor& color, const QString& sWord, bool bStanPrch)
{
    // Only a selected button paints its colour, so the Click of one being unselected cannot
    // overwrite it.
    if (opt->isChecked()) {
        picLimit[0]->SetBackColor(color);
        picLimit[1]->SetBackColor(color);
        SetForeColor(txtVarSp, color);
    }
    // False tells the caller to stop: the button was set for a chosen row and no record may be
    // moved. The standard and bought sections go on regardless and are stopped later, in
    // ToStanPrch.
    if (mbItemClick && !bStanPrch)
        return false;
    const bool bMove = !cfgAutosorting && !mbDataEdit;
    for (QPushButton* move : cmdMove)
        move->setEnabled(bMove);
    mnuOccuUp->setEnabled(cmdMove[0]->isEnabled());
    mnuOccuDown->setEnabled(cmdMove[1]->isEnabled());
    ControlsColor(sWord);
    return true;
}

void frmSpec::ToStanPrch(bool bStan)
{
    // This is the guard that SectionClickHead skips for these two sections; without it, choosing a
    // row would move its record.
    if (mbItemClick)
        return;
    cmdDataChange->setEnabled(true);
    cmdDataAdd->setEnabled(true);
    if (mbDataEdit)
        DataListShow(bStan ? ValueLists::Stan : ValueLists::Prch);
    else
        SectionMove(bStan ? OccuChoice::Stan : OccuChoice::Prch);
}

void frmSpec::optSbor_Click()
{
    if (!SectionClickHead(optSbor, mnColorSbor, QStringLiteral("sbor"), false))
        return;
    // The same button has two uses: during data editing it shows its section's database list,
    // otherwise it moves the chosen record to that section.
    if (mbDataEdit)
        DataListShow(ValueLists::Sbor);
    else
        SectionMove(OccuChoice::Sbor);
}

void frmSpec::optDeta_Click()
{
    if (!SectionClickHead(optDeta, mnColorDeta, QStringLiteral("deta"), false))
        return;
    if (mbDataEdit)
        DataListShow(ValueLists::Deta);
    else
        SectionMove(OccuChoice::Deta);
}

void frmSpec::optStan_Click()
{
    // The result is not needed: with bStanPrch set it is true in every case.
    SectionClickHead(optStan, mnColorStan, QStringLiteral("stan"), true);
    ToStanPrch(true);
}

void frmSpec::optPrch_Click()
{
    SectionClickHead(optPrch, mnColorPrch, QStringLiteral("prch"), true);
    ToStanPrch(false);
}

void frmSpec::optMate_Click()
{
    if (!SectionClickHead(optMate, mnColorMate, QStringLiteral("mate"), false))
        return;
    if (mbDataEdit)
        DataListShow(ValueLists::Mate);
    else
        SectionMove(OccuChoice::Mate);
}

void frmSpec::optOthe_Click()
{
    // This section has no database list to show, so during data editing only the head's work is
    // done.
    if (SectionClickHead(optOthe, mnColorOthe, QStringLiteral("othe"), false) && !mbDataEdit)
        SectionMove(OccuChoice::Othe);
}
