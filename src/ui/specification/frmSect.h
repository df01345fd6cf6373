#pragma once
#include <QStringList>
#include <QWidget>

#include <array>

#include "app/Table2D.h"

class CheckListBox;
class frmIconsEX;
class frmSpec;
class PictureBox;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StatusBar;
class TreeNode;
class TreeView;

// The sections window: the documents, kits and general notes of the
// specification loaded in the specification window ("frmSpec"). It works on
// copies of that window's tables taken when it opens; it hands the
// documents and kits back at each change, the documents and notes when it
// closes. The section tree chooses what the check-box list shows:
// the database's document types of a group, the registered kits, or, for
// the notes, the notes editor in place of the fields. Controls keep their
// names; positions are twips inside the window's client area or inside
// fraSect, picNaim and picNote.
class frmSect : public QWidget {
    Q_OBJECT
public:
    explicit frmSect(QWidget* parent = nullptr);
    ~frmSect() override;

    // The opening: copies of the specification window's tables (when it is
    // loaded), the section tree, the notes box, the section sSectToShow
    // chosen and the splitter laid out; the window then stays on top.
    void Form_Load();
    // The closing: off the top and hidden; when it serves the specification
    // window, that window gets the documents and the notes back, its wiring
    // list and its tables rebuilt; the icon holder goes.
    void Form_Unload();

    // A node of the section tree clicked: caption, fields and list of its
    // section. Nothing for no node.
    void tvSect_NodeClick(TreeNode* node);
    // Fills the list for the node key.
    void NodeSectClick(const QString& sKey);
    // Keeps the ticked entries while "&Отмеч." is ticked and the entries
    // matching the find box's text.
    void NaimListFilter();
    // The key of the execution whose documents the window edits: the
    // variants tree's selected node's; "" (every execution) while it holds
    // none.
    QString VarByVarNode() const;
    // The splitter bar between the variants tree and the section tree:
    // button 1 drags it, within limits; its release lays the trees out.
    void picLimitVar_MouseDown(int button, int shift, double x, double y);
    void picLimitVar_MouseMove(int button, int shift, double x, double y);
    void picLimitVar_MouseUp(int button, int shift, double x, double y);

    // The notes box changed: arrNote, the heading label and the notes
    // pictures of the node and of the specification window follow it.
    void txtNote_Change();
    // 0 "+": the box's text without blanks at its ends; 1 "X": emptied.
    void cmdNote_Click(int index);

    // The find box's prompt goes when it gets the focus and comes back
    // when it loses it empty; Enter applies the find text to the list.
    void txtFind_GotFocus();
    void txtFind_LostFocus();
    void txtFind_KeyUp(int keyCode);
    void chkOnlySel_Click();
    // The counter's text (also its tool tip): ticked entries " / " entries.
    QString SelCountText();

    // The selected entry's fields: format, base designation, execution,
    // approval sheet, name and remark, and the designation line.
    void lstNaim_Click();
    // Writes the designation line of row i of the documents into the status
    // line (clears it for a row past the end).
    void DocObozNaim(const Table2D& arrDocuments, qsizetype i);

    // A tick change of entry i: in "Документация" its type's record is
    // added or removed, in "Комплекты" the kit's rows; each handed over.
    void lstNaim_ItemCheck(int i);
    // A kit ticked (with the quantity box's number, 1 for none) or
    // unticked; the quantity box shows the kit's quantity.
    void KomtItemCheck(int i);
    // Every change of the format box's text, typed or chosen: the selected
    // ticked document's record takes it, an unticked one shows its default.
    void cboSize_Change();
    // Enter released in the execution-number box ("00" for an empty box)
    // and an entry chosen: the selected ticked document and the approval
    // sheet right after it take the number, then constant data is sought.
    void cboIsp_KeyUp(int keyCode);
    void cboIsp_Click();
    // A number chosen for a ticked kit is its quantity, handed over; the
    // box of an unticked entry goes back to the empty one.
    void cboQty_Click();
    // The quantity box shows the quantity of kit b of arrKitList, empty for
    // a kit the specification does not hold and outside "Комплекты".
    void KomtQuantityShow(qsizetype b);
    // The approval-sheet box's look, and, unless the list click sets it,
    // the selected document's approval sheet added or removed.
    void chkLU_Click();
    // The specification window takes a copy of arrDoku (arrKomt) and
    // rebuilds its tables; the counter follows.
    void DokuHandOver();
    void KomtHandOver();

    // 0 "Вниз", 1 "Вверх": the selected document type and its neighbour
    // exchange their order numbers in the database and their entries; the
    // documents follow, handed over when both are ticked.
    void cmdArrow_Click(int index);
    // The types renumbered in the database by their weights, the documents
    // sorted by weight and handed over, the list rebuilt.
    void cmdSequByESKD_Click();
    // In the documents branch: no document left, the documents root's list
    // shown and the empty documents handed over.
    void cmdClear_Click();

    // The line-break rule on a multi-line box after key keyCode: a change of
    // breaks and blanks alone stays and its layout goes to the database as
    // the name column's mask; any other change brings back sInitialText.
    // Uses no control of the window, so it serves other windows too.
    static void RecordKeyUp(QPlainTextEdit* oTextBox, const QString& sInitialText, int keyCode, int shift);
    // The rule on the name box of the selected document type.
    void txtNaim_KeyUp(int keyCode, int shift);
    // A kit's name typed: the box shows its tidy form (the stored name for
    // an empty one); "Изменить" and "Добавить" are enabled while it differs
    // from the stored name.
    void txtNaim_Change();
    // The remark of a ticked entry: a document's record of the execution on
    // show takes it on one line and is handed over; its layout is stored as
    // the remark column's mask of the specification's form.
    void txtPrim_LostFocus();
    // 0 "Изменить": a document's layout or a kit's name stored in the
    // database and taken by the entry; 1 "Добавить" adds nothing.
    void cmdDB_Click(int index);

    // The window's copies of the specification window's tables.
    Table2D arrDoku;
    Table2D arrKomt;
    QStringList arrNote;
    // The format choices of the format box.
    QStringList arrFormats;
    // The registered kits: 0 a record number, 1 designation, 2 name on one
    // line, 3 name with its line breaks.
    Table2D arrKitList;
    // Raised while the window sets its own controls.
    bool bSelfUpdate = false;
    bool bSplitterDrag = false;
    // Raised while the list click sets the approval-sheet box.
    bool bLUFromCode = false;

    QCheckBox* chkOnlySel = nullptr;
    QLineEdit* txtFind = nullptr;
    std::array<QPushButton*, 2> cmdArrow{};
    QPushButton* cmdSequByESKD = nullptr;
    QPushButton* cmdClear = nullptr;
    CheckListBox* lstNaim = nullptr;
    QLabel* lblCount = nullptr;

    QFrame* fraSect = nullptr;
    QLabel* lblSize = nullptr;
    QComboBox* cboSize = nullptr;
    QLabel* lblBase = nullptr;
    QLineEdit* txtBase = nullptr;
    QLabel* lblIsp = nullptr;
    QComboBox* cboIsp = nullptr;
    QCheckBox* chkLU = nullptr;

    PictureBox* picNaim = nullptr;
    QLabel* lblNaim = nullptr;
    QPlainTextEdit* txtNaim = nullptr;
    QLabel* lblQty = nullptr;
    QComboBox* cboQty = nullptr;
    QLabel* lblUnit = nullptr;
    QComboBox* cboUnit = nullptr;
    QLabel* lblPrim = nullptr;
    QPlainTextEdit* txtPrim = nullptr;
    std::array<QPushButton*, 3> cmdDB{};
    QComboBox* cboGroupTo = nullptr;

    PictureBox* picNote = nullptr;
    QLabel* lblNote = nullptr;
    QPlainTextEdit* txtNote = nullptr;
    std::array<QPushButton*, 2> cmdNote{};

    QLabel* lblVar = nullptr;
    TreeView* tvVar = nullptr;
    PictureBox* picLimitVar = nullptr;
    TreeView* tvSect = nullptr;
    QPushButton* cmdClose = nullptr;
    StatusBar* sbSect = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateListTools();
    void CreateFields();
    void CreateNamePanel();
    void CreateNotePanel();
    void CreateTrees();
    void ConnectHandlers();
    // The documents branch of the section tree.
    void FillingTreeViewDoku();
    // The specification window while this window serves it and it is
    // loaded; nullptr otherwise.
    frmSpec* SpecWindow() const;
    // A picture of the icon set; none without the icon holder.
    QPixmap SectPicture(const QString& sKey) const;
    // The specification window rebuilds its tables; the counter follows.
    void SpecRefill();

    frmIconsEX* m_icons = nullptr;
};
