// The sections window's section tree, the list it fills, the list's filter
// by "&Отмеч." and the find box, the counter and the trees' splitter.
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <vector>

#include "app/FlagGuard.h"
#include "app/Globals.h"
#include "app/Status.h"
#include "app/widgets/WindowGuards.h"
#include "database/clsHalvin.h"
#include "specification/SectKomtRecords.h"
#include "specification/SectWindowTexts.h"
#include "specification/SpecLists.h"
#include "ui/specification/frmSect.h"
#include "ui/widgets/CheckListBox.h"
#include "ui/widgets/ControlColors.h"
#include "ui/widgets/FieldText.h"
#include "ui/widgets/InputEvents.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/StatusBar.h"
#include "ui/widgets/TreeView.h"
#include "ui/widgets/TwipsGeometry.h"
#include "ui/widgets/VbColor.h"

namespace {

const QString kSectDoku = QStringLiteral("Документация");
const QString kSectNote = QStringLiteral("Примечание");
constexpr qint64 kSectButtonFace = 0x8000000F;
constexpr qint64 kSectGrayText = 0x80000011;

// An entry kept by the list's filter.
struct SectListEntry {
    QString sText;
    // Row in arrDocTypes or arrKitList. It is kept with the entry because the filter changes list
    // positions.
    long long nData = 0;
    bool bTicked = false;
};

} // namespace

// Shows the section of a node. The title is set before the list is filled, since NodeSectClick and
// the boxes' handlers choose the section by windowTitle(). The filter controls come through here
// as well, because dropped entries have to be read in again.
void frmSect::tvSect_NodeClick(TreeNode* node)
{
    if (!node)
        return;
    const Commun::BusyCursor busy;
    QCoreApplication::processEvents();
    const WindowUpdateLock lock(this);
    cmdArrow[0]->hide();
    cmdArrow[1]->hide();
    cmdSequByESKD->hide();
    const QString sPath = node->FullPath();
    QString sSect;
    if (sPath.startsWith(kSectDoku)) {
        sSect = kSectDoku;
        // The arrows swap list neighbours. In the ticked-only view unticked types between two
        // neighbours are hidden, so ordering is not offered there.
        const bool bOrder = !chkOnlySel->isChecked();
        cmdArrow[0]->setVisible(bOrder);
        cmdArrow[1]->setVisible(bOrder);
        cmdSequByESKD->setVisible(bOrder);
    } else if (sPath.startsWith(SectTexts::kKomtSection)) {
        sSect = SectTexts::kKomtSection;
    } else if (sPath.startsWith(kSectNote)) {
        sSect = lblNote->text();
    }
    sSectToShow = sSect;
    fraSect->show();
    const bool bQty = sSect != kSectDoku;
    lblQty->setVisible(bQty);
    cboQty->setVisible(bQty);
    lblUnit->hide();
    cboUnit->hide();
    setWindowTitle(sSect);

    // Holds off the boxes' handlers while they are set. The flag is set by hand, so a return added
    // before it is cleared would leave those handlers dead.
    bSelfUpdate = true;
    chkLU->setVisible(sPath.contains(kSectDoku));
    if (!chkLU->isEnabled())
        chkLU->setChecked(false);
    const QString sKey = node->Key();
    picNaim->setVisible(sKey != kSectNote);
    // isHidden() gives what was just asked for, while isVisible() would also be false as long as
    // the window itself is not shown.
    picNote->setVisible(picNaim->isHidden());
    if (sKey == SectTexts::kKomtSection || sKey == kSectNote) {
        cboSize->setEditText(QString());
        cboSize->setEnabled(false);
    } else if (SectTexts::DokuKey(sKey)) {
        cboSize->clear();
        cboSize->addItem(QString());
        cboSize->addItems(arrFormats);
        cboSize->setEnabled(true);
    }
    // Must be off again before the list is filled: selecting the first entry there relies on
    // lstNaim_Click, which returns while the flag is set.
    bSelfUpdate = false;
    NodeSectClick(sKey);
    cboGroupTo->hide();
}

void frmSect::NodeSectClick(const QString& sKey)
{
    const QString sVar = VarByVarNode();
    if (sKey == kSectDoku || sKey.contains(QStringLiteral("Документация_Чертежи"))
        || sKey.contains(QStringLiteral("Документация_Схемы"))
        || sKey.contains(QStringLiteral("Документация_Тексты"))) {
        arrDocTypes = oHalvin ? oHalvin->DocTypeFromDB() : Table2D(SpecLists::DokuFieldCount, 1);
        const QString sBase = arrVar.Value(VarBase, 0);
        for (qsizetype t = 0; t < arrDocTypes.RowCount(); ++t)
            arrDocTypes(SpecLists::DokuBase, t) = sBase;
        setWindowIcon(SectPicture(QStringLiteral("doku")));
    } else if (sKey.startsWith(SectTexts::kKomtSection)) {
        arrKitList = Table2D();
        if (oHalvin) {
            QString sProj;
            oHalvin->ExtractObozNaim(arrKitList, SectTexts::kKomtSection, sProj, bClientPernik);
        }
        setWindowIcon(SectPicture(QStringLiteral("komt")));
    } else if (sKey == kSectNote) {
        setWindowIcon(SectPicture(QStringLiteral("note")));
    }
    // Item data are row numbers of the table read above, so entries from the previous table must
    // not outlive it.
    lstNaim->Clear();

    const QString sSect = windowTitle();
    if (sSect == kSectDoku) {
        const QString sFilter = SectTexts::GroupFilter(sKey);
        for (qsizetype t = 0; t < arrDocTypes.RowCount(); ++t) {
            if (!SectTexts::InGroup(arrDocTypes(SpecLists::DokuGdoc, t), sFilter))
                continue;
            lstNaim->AddItem(
                SectTexts::DokuEntryText(arrDocTypes(SpecLists::DokuCode, t), arrDocTypes(SpecLists::DokuNaim, t)));
            // The row, not the list position: if the group filter passes over rows 0 and 1, the
            // first entry holds 2.
            lstNaim->SetItemData(lstNaim->ListCount() - 1, t);
        }
        if (!arrDoku.Value(SpecLists::DokuCode, 0).isEmpty()) {
            // The first document of each code in the execution's scope ticks its type.
            QHash<QString, qsizetype> firstOfCode;
            // Running backwards lets the first record win, as insert() replaces an earlier value:
            // records 1 and 4 with one code leave 1.
            for (qsizetype d = arrDoku.RowCount() - 1; d >= 0; --d)
                if (arrDoku(SpecLists::DokuIsp, d) == sVar)
                    firstOfCode.insert(arrDoku(SpecLists::DokuCode, d), d);
            for (int j = 0; j < lstNaim->ListCount(); ++j) {
                const auto it =
                    firstOfCode.constFind(arrDocTypes.Value(SpecLists::DokuCode, qsizetype(lstNaim->ItemData(j))));
                if (it == firstOfCode.constEnd())
                    continue;
                // The guard keeps lstNaim_ItemCheck from taking this for the user's tick and
                // recording the document again.
                const FlagGuard self(bSelfUpdate);
                lstNaim->SetSelected(j, true);
                lstNaim->setToolTip(arrDoku(SpecLists::DokuBase, *it));
            }
        }
        NaimListFilter();
    } else if (sSect == SectTexts::kKomtSection) {
        // An empty id in the first row means no registered kits; the list is already cleared, so
        // the boxes and the counter are left to set.
        if (arrKitList.Value(clsHalvin::ObozNaimId, 0).isEmpty()) {
            SetFieldText(txtNaim, QString());
            cboSize->setEditText(QString());
            lblCount->setText(SelCountText());
            tvSect->SetSelectedNode(tvSect->Node(SectTexts::kKomtSection));
            return;
        }
        for (qsizetype k = 0; k < arrKitList.RowCount(); ++k) {
            lstNaim->AddItem(SectTexts::KomtEntryText(arrKitList(clsHalvin::ObozNaimOboz, k),
                                                      arrKitList(clsHalvin::ObozNaimNaim, k)));
            const int j = lstNaim->ListCount() - 1;
            lstNaim->SetItemData(j, k);
            // A kit the specification holds is ticked.
            if (SectKomt::Find(arrKomt, arrKitList(clsHalvin::ObozNaimOboz, k), sVar) >= 0) {
                const FlagGuard self(bSelfUpdate);
                lstNaim->SetSelected(j, true);
            }
        }
        NaimListFilter();
    }

    lblCount->setText(SelCountText());
    if (lstNaim->ListCount() > 0) {
        lstNaim->SetTopIndex(0);
        // Selecting the first entry brings lstNaim_Click, which fills the boxes; an empty list
        // gives no such call, so the name is cleared below.
        lstNaim->SetListIndex(0);
        lblCount->setText(SelCountText());
    } else {
        SetFieldText(txtNaim, QString());
    }
}

void frmSect::NaimListFilter()
{
    const FlagGuard self(bSelfUpdate);
    const bool bOnlyTicked = chkOnlySel->isChecked();
    // An unused find box holds kFindPrompt as real text, which goes to MatchesFind as it stands.
    const QString sFind = txtFind->text();
    // The kept entries are laid in again at once: removing them one by one
    // would shift the list at each.
    std::vector<SectListEntry> kept;
    kept.reserve(std::size_t(lstNaim->ListCount()));
    for (int i = 0; i < lstNaim->ListCount(); ++i) {
        const bool bTicked = lstNaim->Selected(i);
        if (bOnlyTicked && !bTicked)
            continue;
        if (!SectTexts::MatchesFind(lstNaim->List(i), sFind))
            continue;
        kept.push_back({lstNaim->List(i), lstNaim->ItemData(i), bTicked});
    }
    // The loop above can drop entries but not add them, so equal counts mean an unchanged list,
    // and it is left as it is.
    if (int(kept.size()) != lstNaim->ListCount()) {
        lstNaim->Clear();
        for (const SectListEntry& e : kept) {
            lstNaim->AddItem(e.sText);
            const int i = lstNaim->ListCount() - 1;
            lstNaim->SetItemData(i, e.nData);
            lstNaim->SetSelected(i, e.bTicked);
        }
    }
    // With no entry to select, lstNaim_Click will not reset these. chkLU_Click is not held by
    // bSelfUpdate, but without a selected entry it stops after repainting the box.
    if (lstNaim->ListCount() == 0) {
        cboSize->setEditText(QString());
        chkLU->setChecked(false);
        sbSect->Panel(1)->SetText(QString());
    }
}

QString frmSect::VarByVarNode() const
{
    const TreeNode* node = tvVar->SelectedNode();
    return node ? node->Key() : QString();
}

void frmSect::picLimitVar_MouseDown(int button, int, double, double)
{
    if (button == 1)
        bSplitterDrag = true;
}

void frmSect::picLimitVar_MouseMove(int, int, double, double y)
{
    if (!bSplitterDrag)
        return;
    picLimitVar->SetBackColor(QColor(64, 64, 64));
    // y is counted from the bar's own top, so adding that top gives a place in the window, and
    // 0.45 of the height keeps the pointer near the middle: top 2000, height 100 and y 60 ask for
    // 2015.
    const double dBar = Twips::Height(picLimitVar);
    Twips::SetTop(picLimitVar, SectTexts::SplitterTop(Twips::Top(picLimitVar) + y - 0.45 * dBar, Twips::Top(tvVar),
                                                      Twips::Top(tvSect) + Twips::Height(tvSect), dBar));
}

void frmSect::picLimitVar_MouseUp(int button, int, double, double)
{
    if (button != 1)
        return;
    bSplitterDrag = false;
    picLimitVar->SetBackColor(Colors::Color(kSectButtonFace));
    const double dBarTop = Twips::Top(picLimitVar);
    // The trees take their new sizes on release, not during the drag. tvSect's top has to be set
    // before its height, which runs down to the list's lower edge: bar top 2000, bar height 100
    // and list bottom 6000 give top 2100 and height 3900.
    Twips::SetHeight(tvVar, dBarTop - Twips::Top(tvVar));
    Twips::SetTop(tvSect, dBarTop + Twips::Height(picLimitVar));
    Twips::SetHeight(tvSect, Twips::Top(lstNaim) + Twips::Height(lstNaim) - Twips::Top(tvSect));
}

void frmSect::txtFind_GotFocus()
{
    if (txtFind->text() != SectTexts::kFindPrompt)
        return;
    txtFind->clear();
    SetForeColor(txtFind, Qt::black);
}

void frmSect::txtFind_LostFocus()
{
    if (!txtFind->text().isEmpty())
        return;
    txtFind->setText(SectTexts::kFindPrompt);
    SetForeColor(txtFind, Colors::Color(kSectGrayText));
}

void frmSect::txtFind_KeyUp(int keyCode)
{
    // The search works on Enter (13), by reading the section again, so that entries dropped by the
    // last search can return.
    if (keyCode == 13)
        tvSect_NodeClick(tvSect->SelectedNode());
}

void frmSect::chkOnlySel_Click()
{
    tvSect_NodeClick(tvSect->SelectedNode());
}

QString frmSect::SelCountText()
{
    // Counts what the list shows, so filtered-out entries are in neither number. The tooltip is
    // set here as well; the label's text is left to the caller.
    int nTicked = 0;
    for (int i = 0; i < lstNaim->ListCount(); ++i)
        nTicked += lstNaim->Selected(i) ? 1 : 0;
    const QString sText = SectTexts::SelCountText(nTicked, lstNaim->ListCount());
    lblCount->setToolTip(sText);
    return sText;
}
