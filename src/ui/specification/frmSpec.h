#pragma once
#include <QColor>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

#include "app/FileChooser.h"
#include "app/Table2D.h"
#include "specification/SpecRowLookups.h"
#include "specification/SpecTable.h"
#include "ui/ToolWindow.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/ImageList.h"
#include "ui/widgets/MultiLineTextBox.h"

namespace cadhost {
class ModelDoc;
}
class FlexGrid;
class clsOccu;
namespace OccuChoice {
enum SectionButton : int;
}
namespace ValueLists {
enum Kind : int;
}
class ImageCombo;
class ListItem;
class ListView;
class PictureBox;
class QAction;
class QCloseEvent;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QResizeEvent;
class QTimer;
class StatusBar;
class TabStrip;
class Toolbar;
namespace OccuApply {
struct AppliedLine;
}

// The specification window: the toolbar and menus, the section buttons,
// the record editor and the previews in the upper part of the component
// frame, and below them the component list, the splitter and the grids of
// form A (fgSpec(0)) and form B (fgSpec(1)). Controls keep their names;
// control arrays are arrays indexed as the window numbers them. Positions
// are twips inside the window's client area or inside fraOccu.
class frmSpec : public ToolWindow {
    Q_OBJECT
public:
    explicit frmSpec(QWidget* parent = nullptr);
    ~frmSpec() override;

    // Columns, header rows, header texts and caption pictures of both
    // grids; shows the grid of the variant cfgVariantSpec names.
    void SpecGridsSetup();
    // Lays the list, the splitter, the tab strip, the grids and their titles
    // out for the splitter at X. X is not checked: the first step that would
    // give a control a negative width ends the layout there.
    void ControlsSize(double X);
    // The narrowest the list gets beside the grid: its first tab shows.
    double SplitterLowerBound() const;

    // The load: caption, menus, indicators, editors, placement, the
    // component view, the grids, the section colours; ends by opening the
    // load window ("frmLoad") with this window hidden.
    void Form_Load();
    // Hides this window and shows the load window, leaving the
    // database-list view first.
    void mnuFileLoad_Click();
    void cmdStop_Click();
    // Opens the execute dialog ("frmExec") over this window, which leaves
    // the top while it is open; nothing while the database-list view is on
    // or the component list is empty.
    void mnuFileExec_Click();
    // The checkable commands: each call inverts the item's check once and
    // runs the command, as a click does.
    void mnuViewEditData_Click();
    void mnuViewEditNames_Click();
    void mnuAsseAutoSort_Click();
    void mnuViewWtop_Click() override;
    // Compact or detailed component list; nothing when already so.
    void mnuViewOccuCond_Click();
    void mnuViewOccuDeta_Click();
    // 0 compact, 1 detailed; the choice is stored unless loading.
    void optViewOccu_Click(int index);
    // Stores the automatic-sorting flag (from the toolbar button when
    // bButtonClick) and brings the item, button, indicator and move
    // commands into line with it.
    void AutoSortChange(bool bButtonClick);
    // Applies mbDataEdit: the database-list view or the component view.
    void DataEdit();
    // Carries the loaded specification out, as the execute options say:
    // components into section folders, item numbers into the assembly
    // drawings' BOM tables, grids and tab brought up to date, then the
    // chosen table written out (OutputSpec) with its pages numbered from
    // nFirstPageNumber. Nothing happens in the database-list view, with an
    // empty list or without an active drawing or assembly. Controls, pointer
    // and status panels come back on every way out.
    void Execute(qint32 nFirstPageNumber);
    // The output Execute writes through: Spec::OutputSpecToExcel with this
    // window's status bar and file dialog; tests may put another in its place.
    std::function<bool(const SpecTable& arrSp, qint32 nFirstPage, bool bForPrint, bool bForming,
                       const QString& sProjName, const QString& sProjFolder)>
        OutputSpec;
    // The code-view box clicked: stores cfgViewCodes and, with several
    // executions, rebuilds tables and grids. Nothing while loading or hidden.
    void chkCodeView_Click();
    // Locks (False) or unlocks the window's editing menus and controls
    // around a long operation; locking also empties the record editor and
    // both status panels. cmdStop and the tools menus stay as they are.
    void ControlsEnabled(bool bEnabled);
    void Timer1_Timer();
    // Shows another window from this one: the window leaves the top while
    // the other is shown and comes back on top when show returns, also when
    // it throws.
    void ShowOtherWindow(const std::function<void()>& show);

    // The toolbar: a button's key or a drop-down item's key runs its
    // command; keys are compared exactly and an unknown key does nothing.
    void tbOccu_ButtonClick(const QString& sKey);
    void tbOccu_ButtonMenuClick(const QString& sKey);
    // The specification's own title block: "frmTitle1" modal with this
    // window's project, nothing before a load or in the database-list view.
    void mnuTitle_Click();
    // The sections window ("frmSect") modeless on its section (sSectToShow),
    // nothing before a load or in the database-list view.
    void mnuSectDoku_Click();
    void mnuSectKomt_Click();
    void mnuSectNote_Click();
    void cmdDoku_Click();
    void cmdKomt_Click();
    void cmdNote_Click();
    // The settings window ("frmOptions") modal, then the grids, the variant
    // label and the layout brought in line with the settings; a changed
    // variant or designation recognition refills the grids.
    void mnuSettOpt_Click() override;
    // The about window, with on-top lifted while it is open.
    void mnuHelpAbout_Click() override;
    // The sibling programs of the program folder, started without waiting.
    void mnuEco_Click();
    void mnuReg_Click();

    // Puts the records into specification order, rebuilds tables B and A
    // from them and refills both grids, under the window's update lock;
    // with bFillOccu the component list is refilled last with sNaimForSel
    // and lastIndex. sNaimForSel empty (or cfgAutosorting on) with bSort
    // sorts inside the sections. Nothing happens while arrOccu holds only
    // the top assembly. A failure is reported as "FillingSpecAndOccu:";
    // what was done stays and the list is not refilled.
    void FillingSpecAndOccu(bool bSort, const QString& sNaimForSel, bool bMove, bool bFillOccu, int lastIndex);
    // The recognition status line from cfgObozRecognition.
    void ObozRecogShow();
    // Shows arrSpA in grid A, grid row i for table row i, formatted by the
    // kind of row, with the general notes under it. The window takes the
    // grid's font while it measures texts.
    void FillingGridA();
    // Shows arrSpB in grid B in blocks of ten executions (Spec::GridBRows
    // places the rows), each under execution numbers, litera cells and
    // codes; the first block's codes also turned in picCode; the general
    // notes under the last block. The window takes the grid's font while it
    // measures texts.
    void FillingGridB();
    // Writes the notes of arrSp from its row iNote, one merged line a row
    // across the designation and name columns, cfgEmptyRowsSect8 empty rows
    // under the last row with a name or a note (rEnd the row the filling
    // stopped at after nEmptyAtEnd empty rows in a row).
    void AddNotes(FlexGrid* fgSp, const SpecTable& arrSp, qsizetype iNote, int rEnd, int nEmptyAtEnd);

    // The specification tables of variants B and A, rebuilt by each filling.
    SpecTable arrSpB;
    SpecTable arrSpA;
    // True while code fills a grid or moves its current cell.
    bool mbGridFilling = false;

    // Refills the component list with the records of the chosen execution
    // tab, compact or detailed, selects the row named sNaimForSel (else row
    // 1), runs the row-click handling for it and scrolls row lastIndex
    // (0: none) into view; sets the "rec" panel and the tab's picture.
    // Nothing while loading.
    void FillingOccu(const QString& sNaimForSel, int lastIndex);
    // The icon key of a record without its lock mark (OccuList::IconKey in
    // this window's project folder).
    QString OccuIconKey(const QString& sSect, const QString& sFilename, const QString& sFullFileName) const;
    // The first row with item number sPozi whose name holds sOboz and sNaim
    // (case ignored), scrolled into view; nullptr for none or an empty sPozi.
    ListItem* FindOccuListItem(const QString& sPozi, const QString& sOboz, const QString& sNaim);
    // Shows the preview of a document file in pic, with the file's name as
    // its tool tip; the CAD layer is asked only when pic shows another file
    // (names compared ignoring case). An empty name clears both.
    void ModelPictureShow(PictureBox* pic, const QString& sFullFileName);
    // The name a component row shows (OccuList::NaimFromLine).
    static QString NaimFromLine(const QString& sLine, QString& sOut);

    // The record editor. The tool tip of a box's line count
    // (RecordEditor::LineCount); lnCount receives the count.
    static QString LineCount(const QString& sText, qsizetype& lnCount);
    // The name and note boxes show their line counts in tool tip and label.
    void txtNaim_Change();
    void txtPrim_Change();
    // A heading box changed: the name label without a count, the box's tool
    // tip with its own.
    void txtHead_Change(int index);
    // Only new line breaks in a heading box's words (frmSect::RecordKeyUp
    // against msHeadGroup or msHeadSize); an accepted layout is stored.
    void txtHead_KeyUp(int index, int keyCode, int shift);
    // Checked shows the two heading boxes in place of the name box.
    void chkHead_Click();
    // The line-limit markers: the left button drags marker index inside its
    // box (mbDrag), its release stores where it stands. x in twips from the
    // marker's left edge.
    void picLimit_MouseDown(int index, int button, int shift, double x, double y);
    void picLimit_MouseMove(int index, int button, int shift, double x, double y);
    void picLimit_MouseUp(int index, int button, int shift, double x, double y);
    // A chosen suggestion becomes the whole name.
    void imcNaim_Click();
    // The suggestions' list as wide as its widest text, taller by Timer1.
    void imcNaim_DropDown();
    // The component's attributes (by cfgAttrToNaim) or its model's file name
    // into the name box (MoveToNaim).
    void cmdAttrToNaim_Click();
    void cmdFileToNaim_Click();
    // Copies the texts of up to two boxes (nullptr for none) into the name
    // box, the text seen moving out of them and back; the name is
    // RecordEditor::MovedName. Nothing reaches the record; with nothing to
    // copy the name stays as it is.
    void MoveToNaim(QWidget* txtSource1, QWidget* txtSource2);
    // The group heading and the record's size lines under it as table B
    // holds them (CR LF between rows): the heading boxes' own texts.
    QString msHeadGroup;
    QString msHeadSize;
    // The left button drags a line-limit marker.
    bool mbDrag = false;
    // The pace of MoveToNaim's waits: 1 as timed, 0 none.
    double mdMoveToNaimPace = 1;

    // A row's check box: the record included or excluded (in wiring mode
    // marked as installed at wiring), the identical records of a compact
    // row alike, its blank and variant following; then the window is filled
    // again and the "rec" panel counts the checked rows. Nothing in the
    // database-list view.
    void lvOccu_ItemCheck(ListItem* Item);
    // The rows whose check box is checked; each row's item number column is
    // written again from its record, without parentheses.
    qsizetype CheckedOccuCount();
    // Spec::ZagotOrSubstituteChange on arrOccu.
    void ZagotOrSubstituteChange(qsizetype i, const QString& sVar, const QString& sDetachSect,
                                 const QString& sNaimForSpec, qsizetype& iZagot, qsizetype& iSubstitute,
                                 qsizetype& iSubstZagot);
    // The component menu's production variant: a chosen model file (neither
    // the component's own nor one the execution has) read by the CAD layer
    // as the selected component's variant and given its section and
    // inclusion; or the variant of the selected detachable component or
    // variant taken away. The window is refilled on the row.
    void mnuSubstituteAdd_Click();
    void mnuSubstituteDel_Click();
    // The selected virtual component made the blank of the details whose
    // item numbers the user types (Spec::ZagotDetailsApply).
    void mnuOccuZagotDlya_Click();
    // The production variant's open-file dialog; tests may put another in
    // its place.
    std::unique_ptr<FileChooser> cdCommonDialog;

    // A row of the component list chosen (by the user, the list's refill,
    // the right button or a command): in the database-list view the row's
    // text into the name box and the database menu prepared; in the
    // component view the record editor filled, the sections it may move to
    // offered, the name suggestions listed and the commands, pictures and
    // previews set for the record. Runs under mbItemClick and the window's
    // update lock, which come back on every way out (the lock stays for the
    // grid click while mbGridClick is set); a failure disables the move
    // commands and is reported as "lvOccu_ItemClick: ".
    void lvOccu_ItemClick(ListItem* Item);
    // The right button (2) on a list with a selected row: the row under the
    // pointer (the last one below the rows, none on the header) chosen, then
    // its menu popped up: mnuData in the database-list view, else mnuOccu
    // with MenuKoliVisible. x and y in twips from the list's corner.
    void lvOccu_MouseDown(int button, int shift, double x, double y);
    // Delete (46, or 110 on the keypad) in the database-list view runs
    // cmdDataDel; other keys and views do nothing.
    void lvOccu_KeyUp(int keyCode, int shift);
    // The component menu's items for the row's kind of record: no component
    // file hides the items that need one and offers the quantity change,
    // which otherwise only virtual components and leader notes have.
    void MenuKoliVisible(ListItem* oListItem);
    // The section pictures of cmdApply(0..2) and cmdMove(0..1) from a section
    // word or an icon key; a picture the image lists lack is left as it was.
    void ControlsColor(const QString& sSect);
    // OccuChoice::CountInToSpec on arrOccu.
    qsizetype CountInToSpec(qsizetype i, const QString& sVar, const QString& sNaimForSpec,
                            qsizetype& naimForSpecCount) const;
    // The section buttons' Click, raised also when code selects one: the
    // limit markers and variant letter take the section's colour; unless a
    // row's choice raised it, the move commands follow sorting and view and
    // the buttons take the section's pictures, and in the component view the
    // chosen component, with every record of its name in every execution,
    // moves into the button's section (optOthe: out of all sections).
    void optSbor_Click();
    void optDeta_Click();
    void optStan_Click();
    void optPrch_Click();
    void optMate_Click();
    void optOthe_Click();
    // What standard and other items add: the database list's change and add
    // buttons enabled, unless a row's choice raised the click; then the move.
    void ToStanPrch(bool bStan);

    // The database-list view's lists and commands (SpecDataLists.cpp,
    // SpecDataCommands.cpp). Fills the list from a product or material pick
    // list, names and documents looked up, its first item chosen, or with
    // bKeepPosition the chosen item and the part in view kept.
    void FillingDataList(const Table2D& arrList, const QString& sCaption, const QString& sColumnIcon,
                         const QString& sItemIcon, bool bKeepPosition);
    // Writes the tidied text (sVal, or the name box's when empty) as a new
    // record (bChange false) or over the chosen one, into the list the
    // chosen section button shows; the list filled again and the record
    // chosen, or a message.
    void DataOkOrAdd(bool bChange, const QString& sVal);
    // The shown product or material list filled again, the chosen item and
    // the part in view kept; the pick lists are not read again.
    void DataListRefresh();
    // Deletes the chosen item's record, for administrators only, with no
    // confirmation; the list filled again, the item at its place chosen.
    void cmdDataDel_Click();
    // The database menu's input-box commands.
    void mnuDataRecordChange_Click();
    void mnuDataNameAdd_Click();
    void mnuDataNameChange_Click();
    void mnuDataDocumAdd_Click();
    void mnuDataDocumChange_Click();
    // True while the delete command runs: the list's fills leave the
    // window's lock and pointer to it.
    bool mbDataDelete = false;
    // The record editor applied to the chosen record (0), to its component
    // in the chosen execution (1) or in every execution (2): the record's
    // line rebuilt, its name's and note's line breaks, a new designation or
    // standard item stored, and the window refilled on the record. A blank
    // name is refused with a message.
    void cmdApply_Click(int Index);
    // The chosen record's block moved one block up (0) or down (1) in its
    // section, the window refilled on it; nothing at the section's end.
    void cmdMove_Click(int Index);
    // Names into Part Numbers switched and stored (not while loading);
    // switched on with a row chosen, the user says for all records, the
    // chosen one or none (the box unticked again).
    void chkNaimToPnum_Click();
    // OccuApply::NaimsToPartsNumbers in this window's project folder.
    void NaimsToPartsNumbers(qsizetype i);

    // The component menu (SpecComponentMenu.cpp); its section items select
    // their option buttons. The check items: each call inverts the check
    // once and runs the command, as a click does. The item number taken
    // from the previous record by every record of the chosen one's name, in
    // every execution; the chosen record a part of a bought article or not,
    // then applied (cmdApply(0)). Nothing while a row's choice runs, and
    // the check stays, for a row without an item number from 1 up.
    void mnuPoziAsPrev_Click();
    void mnuOccuPartOfBoughtArticle_Click();
    // The quantity of the chosen virtual component or leader note asked,
    // written by the CAD layer into the component of the active assembly
    // and, when it was, into the records; then the window refilled. Cancel
    // or a blank answer ends it with nothing changed.
    void mnuOccuChangeKoli_Click();
    // VirtualComponentRecord::NextIdentifier on arrOccu.
    static QString NextIdentifierVC(const QString& sVarNumb);
    // A virtual component added by the CAD layer to the assembly of the
    // chosen tab's execution, its record appended and the list refilled on
    // it; a refusal is reported and changes nothing. Nothing with an empty
    // list or in the database-list view.
    void mnuAsseAddVirt_Click();
    // A row's choice is filling the record editor.
    bool mbItemClick = false;
    // A grid click is choosing the row; the grids stay where they are.
    bool mbGridClick = false;

    // The documents installed at wiring for the chosen tab's execution into
    // cboForWiring (blank item first), whose blank item is then chosen when
    // a document was listed; nothing is selected otherwise. Unless
    // bFormSectUnload, nothing happens while a document is chosen. True when
    // a document was listed.
    bool FillingDocsForWiring(bool bFormSectUnload);
    // The designation text of documents row d (Spec::ObozDocFromArrayDoku).
    QString ObozDocFromArrayDoku(qsizetype d) const;
    // A wiring document chosen (index 1 on) or the blank item: the chosen
    // tab keeps the choice in its Tag, the execution's marks follow a new
    // document, the grids and the list are refilled and the list's colours
    // show the mode. Runs whenever the list's index changes.
    void cboForWiring_Click();
    // An execution tab chosen: the wiring list rebuilt unless Timer2 runs;
    // with several tabs the execution's top assembly shown, the tab pictures
    // marked and, unless Timer2 chose the tab, the tab's wiring choice
    // restored or the component list refilled.
    void tsVars_Click();
    // The top assembly of execution v: path, mass, configuration, picture.
    void TopAsseShow(qsizetype v);
    // Its path, mass and configuration kept for the box, the box untouched.
    void TopAsseRemember(qsizetype v);

    // The grids' rows: a click (or the current row changed while
    // mbGridFilling is off) makes the row's record the current one: its
    // group heading into the heading boxes, its execution's tab chosen, its
    // list row chosen and the top assembly's box showing the assembly or its
    // drawing. Nothing before a load or on row 0. A failure is reported as
    // "fgSpec_Click: ".
    void fgSpec_Click(int index);
    void fgSpec_RowColChange(int index);
    // The right button (2): the component menu for the record of the current
    // row (a heading row: the record above it). x and y in twips.
    void fgSpec_MouseDown(int index, int button, int shift, double x, double y);
    // Both grids on the first row of the record (grid A in the variable data
    // of execution sVarOboz); a grid whose table lacks it stays where it is.
    void GridsPosition(const Spec::RowRecord& rec, const QString& sVarOboz);
    // The preview boxes ticked: the chosen row's model or drawing shown;
    // unticked: cleared. Nothing without a chosen row.
    void chkOccuShow_Click();
    void chkOccuDrawShow_Click();
    // Over a preview that shows a file the pointer is a hand; the left
    // button let go over it opens the file (Commun::OpenWithDesktop).
    void Preview_MouseMove(PictureBox* pic);
    void Preview_MouseUp(PictureBox* pic, int button);
    // Shows the execution the CAD layer is reading (msFfnAsseDoc,
    // mnVarIndex) and chooses its tab; runs once per start.
    void Timer2_Timer();
    // The hand-off the CAD layer's reading and updates call for each
    // execution they reach, once they have written its path and index into
    // msFfnAsseDoc and mnVarIndex (the references the window passes them):
    // starts Timer2.
    std::function<void()> ExecutionHandOff();
    QString msFfnAsseDoc;
    qsizetype mnVarIndex = 0;
    // True while Timer2 chooses a tab.
    bool mbTabByTimer = false;

    // Loads the specification of arrVar into the window (bOneVar has no
    // effect here). With an assembly or an assembly drawing active: the
    // window emptied and shown with a tab per execution, an existing
    // workbook's documents, kits and notes read when the settings say so,
    // the pick lists loaded, every execution read by the CAD layer (cmdStop
    // stops the read), the records normalised, the first document row made,
    // and grids, list and top assembly filled. Otherwise a message and
    // nothing changed. listedModels, the assemblies the load window listed,
    // are held for the reading alone.
    void LoadData(bool bOneVar, QList<std::shared_ptr<cadhost::ModelDoc>> listedModels = {});
    // How long a load's reading time stays shown before the records are
    // processed, in milliseconds.
    int nLoadPauseMs = 1000;
    // The database pick lists and arrPrimaryUsed; nothing changes without a
    // database connection.
    void ArraysFromDB();
    // The records of arrOccu normalised before filling: type prefixes,
    // sections by SectByNaim, what has no section excluded.
    void RecordProcessing();
    // The record line with the exclusion mark removed or set.
    static QString IncludeExclude(const QString& sNaim, bool bInclude);
    // The database pick lists: assembly units and details (field 1
    // designation, 2 name), standard and other purchased items and
    // materials (field 2 the text as written in a line). No rows until a
    // load finds the database.
    Table2D arrSbor;
    Table2D arrDeta;
    Table2D arrStan;
    Table2D arrPrch;
    Table2D arrMate;

    // Sections "Документация" and "Комплекты" and the notes: copies in and out.
    Table2D arrDoku() const { return m_arrDoku; }
    void SetArrDoku(const Table2D& newArrDoku) { m_arrDoku = newArrDoku; }
    Table2D arrKomt() const { return m_arrKomt; }
    void SetArrKomt(const Table2D& newArrKomt) { m_arrKomt = newArrKomt; }
    QStringList arrNote() const { return m_arrNote; }
    void SetArrNote(const QStringList& newArrNote) { m_arrNote = newArrNote; }
    // Project code and folder of the specification.
    QString pj() const { return m_sPj; }
    void SetPROJ(const QString& newPj) { m_sPj = newPj; }
    QString dirPj() const { return m_sDirPj; }
    void SetProjDir(const QString& newDirPj) { m_sDirPj = newDirPj; }
    // The sections window says it is open.
    void SetFormSectShow(bool newFormSectShow) { m_bFormSectShow = newFormSectShow; }

    // True while the load runs; other windows set it around their changes.
    bool mbLoad = false;
    // A wiring document is chosen in cboForWiring: only the components it
    // installs keep their check marks.
    bool mbForWiring = false;
    // Pointer over the bare window: 11 hourglass while loading, 0 default.
    int mnMousePointer = 0;
    // Section colours of the limit sliders and the variant letter.
    QColor mnColorSbor;
    QColor mnColorDeta;
    QColor mnColorStan;
    QColor mnColorPrch;
    QColor mnColorMate;
    QColor mnColorOthe;

    // Image lists, by the keys the window's controls name.
    ImageList ilOccu;
    ImageList ilApply;
    ImageList ilTbrIco;
    ImageList dilTbrIco;
    ImageList hilTbrIco;

    Toolbar* tbOccu = nullptr;
    QLineEdit* txtObozRecog = nullptr;
    QLineEdit* txtAutoSort = nullptr;
    StatusBar* sbOccu = nullptr;
    QPushButton* cmdStop = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* Timer2 = nullptr;

    QFrame* fraOccu = nullptr;
    ListView* lvOccu = nullptr;
    PictureBox* picSplitter = nullptr;
    std::array<FlexGrid*, 2> fgSpec{};
    TabStrip* tsVars = nullptr;
    std::array<QPushButton*, 2> cmdMove{};
    QLabel* lblOccu = nullptr;
    QLabel* lblSpec = nullptr;
    PictureBox* picSp = nullptr;
    QLabel* lblVarSp = nullptr;
    QCheckBox* chkCodeView = nullptr;
    PictureBox* picViewOccu = nullptr;
    std::array<QRadioButton*, 2> optViewOccu{};

    // Caption pictures and covers of the grids' headers, children of the grids.
    std::array<PictureBox*, 7> picHeadA{};
    std::array<PictureBox*, 9> picHeadB{};
    std::array<PictureBox*, 10> picCode{};

    // Section buttons.
    QLabel* lblSect = nullptr;
    QPushButton* cmdDoku = nullptr;
    QRadioButton* optSbor = nullptr;
    QRadioButton* optDeta = nullptr;
    QRadioButton* optStan = nullptr;
    QRadioButton* optPrch = nullptr;
    QRadioButton* optMate = nullptr;
    QPushButton* cmdKomt = nullptr;
    QPushButton* cmdNote = nullptr;
    QRadioButton* optOthe = nullptr;

    // Record editor.
    std::array<QPushButton*, 3> cmdApply{};
    QPushButton* cmdDataChange = nullptr;
    QPushButton* cmdDataAdd = nullptr;
    QPushButton* cmdDataDel = nullptr;
    QPushButton* cmdAddItem = nullptr;
    QLabel* lblNaim = nullptr;
    MultiLineTextBox* txtNaim = nullptr;
    std::array<MultiLineTextBox*, 2> txtHead{};
    QCheckBox* chkHead = nullptr;
    QLabel* lblPrim = nullptr;
    MultiLineTextBox* txtPrim = nullptr;
    std::array<PictureBox*, 2> picLimit{};
    PictureBox* picVarSp = nullptr;
    QLabel* txtVarSp = nullptr;
    ImageCombo* imcNaim = nullptr;
    QComboBox* cboForWiring = nullptr;
    QLineEdit* txtRefDes = nullptr;
    QLabel* lblPartNumb = nullptr;
    QLineEdit* txtPartNumber = nullptr;
    QLabel* lblDesc = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLabel* lblStockNumb = nullptr;
    QLineEdit* txtStockNumber = nullptr;
    QPushButton* cmdAttrToNaim = nullptr;
    QPushButton* cmdFileToNaim = nullptr;
    QCheckBox* chkNaimToPnum = nullptr;

    // Previews.
    QCheckBox* chkOccuShow = nullptr;
    PictureBox* picOccuModel = nullptr;
    ElidedLabel* txtOccuFileName = nullptr;
    QLabel* lblOccuMate = nullptr;
    QLabel* lblOccuMass = nullptr;
    QCheckBox* chkOccuDrawShow = nullptr;
    PictureBox* picOccuDraw = nullptr;
    ElidedLabel* txtOccuDrawFileName = nullptr;
    PictureBox* picTopAsse = nullptr;
    ElidedLabel* txtTopAsseFileName = nullptr;
    QLabel* lblTopAsseConfig = nullptr;
    QLabel* lblTopAsseMass = nullptr;

    // Menus.
    QAction* mnuFileLoad = nullptr;
    QAction* mnuFileExec = nullptr;
    QAction* mnuViewRefresh = nullptr;
    QMenu* mnuViewOccu = nullptr;
    QAction* mnuViewOccuCond = nullptr;
    QAction* mnuViewOccuDeta = nullptr;
    QMenu* mnuViewEdit = nullptr;
    QAction* mnuViewEditData = nullptr;
    QAction* mnuViewEditNames = nullptr;
    QMenu* mnuAsse = nullptr;
    QAction* mnuAsseAutoSort = nullptr;
    QAction* mnuAsseItemsLock = nullptr;
    QAction* mnuAsseAddVirt = nullptr;
    QMenu* mnuOccu = nullptr;
    QAction* mnuOccuUp = nullptr;
    QAction* mnuOccuDown = nullptr;
    QAction* mnuOccuApplyOne = nullptr;
    QAction* mnuOccuApplyCur = nullptr;
    QAction* mnuOccuApplyIsp = nullptr;
    QAction* mnuOccuSbor = nullptr;
    QAction* mnuOccuDeta = nullptr;
    QAction* mnuOccuStan = nullptr;
    QAction* mnuOccuPrch = nullptr;
    QMenu* mnuOccuMate = nullptr;
    QAction* mnuOccuOthe = nullptr;
    QAction* mnuPoziNew = nullptr;
    QAction* mnuPoziAsPrev = nullptr;
    QMenu* mnuSubstitute = nullptr;
    QAction* mnuSubstituteAdd = nullptr;
    QAction* mnuSubstituteDel = nullptr;
    QAction* mnuOccuAttrToNaim = nullptr;
    QAction* mnuOccuFileToNaim = nullptr;
    QAction* mnuOccuPartOfBoughtArticle = nullptr;
    QAction* mnuOccuSepa6 = nullptr;
    QAction* mnuOccuZagotDlya = nullptr;
    QAction* mnuOccuChangeKoli = nullptr;
    QMenu* mnuDocu = nullptr;
    QMenu* mnuSect = nullptr;
    QAction* mnuSectDoku = nullptr;
    QAction* mnuSectKomt = nullptr;
    QAction* mnuSectNote = nullptr;
    QAction* mnuTitle = nullptr;
    QMenu* mnuData = nullptr;
    QAction* mnuDataRecordChange = nullptr;
    QAction* mnuDataRecordDel = nullptr;
    QAction* mnuDataNameAdd = nullptr;
    QAction* mnuDataNameChange = nullptr;
    QAction* mnuDataDocumAdd = nullptr;
    QAction* mnuDataDocumChange = nullptr;
    QAction* mnuReg = nullptr;
    QAction* mnuEco = nullptr;
    // The title-block switch; mnuTitle is the window's own title command.
    QAction* mnuTitle1 = nullptr;
    QMenu* mnuMCAD = nullptr;
    QAction* mnuMCADSymbols = nullptr;
    QAction* mnuMCADNotes = nullptr;

protected:
    QAction* OnTopButton() const override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConnectShell();
    void ConnectCommands();
    void SectShow(const QString& sSect);
    void SiblingStart(const QString& sFile, const QString& sMissing);
    void ConnectExecMenu();
    void PlaceAtLoad(const QString& sWindowPosition);
    void Form_Resize();
    void picSplitter_MouseDown(int button);
    void picSplitter_MouseMove(double x);
    void picSplitter_MouseUp(int button);
    void Form_Unload();
    void OnEditData();
    void OnEditNames();
    // DataEdit as a view command applies it: back in the component view, a
    // loaded specification's list is filled again from the records in
    // memory.
    void DataEditSwitched();
    void OnAutoSort();
    void AutoSortShow();
    void ViewOccuChoose(bool bDetail);
    // optSbor to optMate all off (optOthe keeps its value).
    void SectionButtonsOff();
    void ComponentColumns();
    void ViewControls();
    void CreateMenus();
    void CreateFileItems(QMenu* file);
    void CreateViewItems(QMenu* view);
    // The assembly, component, specification and database menus, the
    // sibling programs.
    void CreateSpecMenus(QMenuBar* bar);
    void CreateToolbar();
    void CreateStatusBar();
    void CreateLowerFrame();
    void CreateSectionButtons();
    void CreateRecordEditor();
    void CreatePreviews();
    void CreateGridPictures();

    // The refresh command and toolbar button reload.
    void ConnectLoading();
    // The ends of a load whose reading ran through: stopped by the user, or
    // completed into the grids and the list.
    void LoadCancelled();
    void LoadCompleted();
    // Handlers of the tabs, Timer2 and the wiring list; the list's colours
    // of no document chosen.
    void ConnectTabs();
    // The list's row choice, right button and keys; the section buttons.
    void ConnectRecordChoice();
    // The record editor's boxes, markers, suggestions and copy commands.
    void ConnectRecordEditor();
    // The rows' check boxes.
    void ConnectRecordInclusion();
    // The production-variant and blank commands and their dialog.
    void ConnectVariants();
    // The grids' clicks and right button; the previews' boxes and pointer.
    void ConnectGridClicks();
    void ConnectPreviews();
    // The record of a grid click: its heading boxes from table B, its tab,
    // its list row and the top assembly's box.
    void GridClickRecord(int index, int r);
    void HeadingBoxesFill(const Spec::RowRecord& rec);
    // The top assembly's box: the file's preview and name, configuration
    // and mass.
    void TopAsseBoxShow(const QString& sPath, const QString& sConfig, const QString& sMass);
    // The chosen component's drawing into picOccuDraw and its name box.
    void OccuDrawShow(const QString& sDraw);
    void ItemClickData(ListItem* Item);
    // The apply and move buttons, their menu items and chkNaimToPnum.
    void ConnectApplyMove();
    // The component menu's own commands and section items.
    void ConnectComponentMenu();
    void OnPoziAsPrev();
    void OnPartOfBoughtArticle();
    // An applied record's database step on one connection: the line-break
    // masks of name and note, a designation or standard item stored and its
    // pick list reloaded; sLineSect is the section of the one-line name.
    void AppliedToDB(const OccuApply::AppliedLine& applied, const QString& sLineSect);
    void ItemClickOccu(ListItem* Item);
    // The record of a row (its ToolTipText); nullptr for a row whose record
    // is gone.
    const clsOccu* RecordOfItem(const ListItem* Item) const;
    // The section buttons and menu items set for the record (rule of the
    // offer), then what its own section adds.
    void SectionsOffer(const clsOccu& occu, const QString& sKey, const QString& sNaim, bool bStandard);
    void SectionSpecific(const clsOccu& occu, const QString& sKey, const QString& sNaim);
    // Head of a section button's Click; a row's choice stops it after the
    // colours (false), except for standard and other items.
    bool SectionClickHead(QRadioButton* opt, const QColor& color, const QString& sWord, bool bStanPrch);
    // The move of a section button (SpecSectionButtons.cpp): the chosen
    // record's quantity asked where it has no file (false: none given, the
    // choice run again), the button's database step (whether the records
    // change), the pick list of other items or materials reloaded or its
    // row of sKeyName deleted and reloaded.
    void SectionMove(OccuChoice::SectionButton b);
    bool SectionQuantity(clsOccu& occu, bool bMaterial);
    bool SectionDatabaseStep(OccuChoice::SectionButton b, const QString& sKeyName, const QString& sKey);
    void SectionPickListReload(bool bMate);
    void SectionPickListDelete(bool bMate, const QString& sKeyName);
    // The database-list view: the section buttons' branch, the list the
    // chosen button shows, its pick list, read again from the database, and
    // the button's click raised to show it again.
    void ConnectDataCommands();
    void DataListShow(ValueLists::Kind k);
    ValueLists::Kind DataListChosen() const;
    Table2D& DataListArray(ValueLists::Kind k);
    void DataListReload(ValueLists::Kind k);
    void DataListClick(ValueLists::Kind k);
    // The item chosen and its choice run; the view scrolled back to the
    // item nTop at the top, or to the item itself for 0.
    void DataListSelect(ListItem* item, int nTop);
    // The "rec" panel counts the items; the first column shows them whole.
    void DataListCount();
    // Writes a record of kind k and reads its pick list again; the rows
    // written, 0 without a connection.
    int DataRecordWrite(ValueLists::Kind k, const QString& sText, int rid);
    void DataNameToDB(bool bChange);
    void DataDocumToDB(bool bChange);
    // The production-variant items as a component with these flags has them.
    void SubstituteItems(const clsOccu& occu);
    // A text broken into lines by the stored masks of kind sKind.
    static QString Broken(const QString& sText, const QString& sKind);
    // The chosen execution's top assembly: path, mass text, configuration.
    QString msTopAsseFfn;
    QString msTopAsseMass;
    QString msTopAsseConfig;

    QWidget* m_client = nullptr;

    Table2D m_arrDoku;
    Table2D m_arrKomt;
    QStringList m_arrNote;
    QString m_sPj;
    QString m_sDirPj;
    bool m_bFormSectShow = false;
    // Splitter position: its distance from the frame's left edge.
    double mnSpecLeft = 0;
    bool mbDataEdit = false;
    bool mbOccuDetail = false;
    bool mbSplitterMove = false;
};
