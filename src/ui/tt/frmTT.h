#pragma once
#include <QColor>
#include <QRectF>

#include <array>
#include <functional>

#include "app/Table2D.h"
#include "app/tt/TTListTexts.h"
#include "ui/ToolWindow.h"
#include "ui/widgets/ElidedLabel.h"
#include "ui/widgets/ImageList.h"

class ImageCombo;
class ListItem;
class ListView;
class MultiLineTextBox;
class PictureBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class TabStrip;
class TreeNode;
class TreeView;
class VScrollBar;

// The technical-requirements window: the left column (tab strip, find box
// and five lists, one shown at a time), the centre (current TT list, point
// editor, database list with the group chooser, two splitters between
// them) and the command panel at the right. Controls keep their names;
// control arrays are arrays indexed as the window numbers them. Positions
// are twips in the client area, in which the status bar lies at the bottom.
class frmTT : public ToolWindow {
    Q_OBJECT
public:
    explicit frmTT(QWidget* parent = nullptr);
    ~frmTT() override;

    // The first showing runs the load, which shows the window itself.
    void setVisible(bool visible) override;

    // --- loading, commands and closing (frmTT.cpp)
    // The start-up: rights, stored place and options, the group tree and
    // the database's points, then the window shown, the drawing's TT read
    // and its title in the caption. Only "TTFirstXOffset1" is stored
    // meanwhile.
    // "&Загрузить ТТ" runs it again on the shown window.
    void Form_Load();
    // The positions stored before the window goes.
    void Form_QueryUnload();
    // A window going while it shows ends the program; one hidden by a
    // switch ends nothing.
    void Form_Unload();
    // The typical-point items of the menu bar and of the pop-up.
    void FavoritesMenuEnabled(bool bEnabled);
    // Storage menu, typical points and database edits: everyone without
    // the client marker Sorvek, with it the logins of "TTEditLogins".
    bool TTEditRights() const;
    // The drawing's TT read again, its title into the caption.
    void mnuViewRefresh_Click();
    // The caption naming the drawing read (its title), the CAD version text
    // after it.
    void ShowDrawingInCaption(const QString& sTitle);
    // Only the chosen tab's pane shows; the tab is stored unless loading.
    void TabStrip1_Click();
    void cmdExit_Click();
    // To the title-block window, this one unloaded.
    void cmdTitle_Click();
    // Beside the window, not over it.
    void mnuHelpAbout_Click() override;

    // --- the options of the panels (frmTTOptions.cpp)
    // A number box of three characters checked: an empty one becomes "0",
    // a longer one is cut, an invalid one turns red and disables its
    // spinner; a valid one turns black and sets the spinner. The box of the
    // first offset takes no negative number. True when the text is valid.
    bool OffsetBoxCheck(QLineEdit* box, VScrollBar* spinner);
    void chkPointsWithPointsTT_Click();
    void chkIndentedLineTT_Click();
    void cboLineSpacing_Click();
    void txtFirstXoffset1_Change();
    void chkFirstXOffsetA4_Click();
    void optSheetView_Click(int Index);
    void optPlaceTT_Click(int Index);
    void chkSaveFile_Click();
    void chkAstControl_Click();
    void chkFindRefTT_Click();

    // --- layout and view state (TTLayout.cpp)
    // The layout pass: the minimum size of a normal window, then every pane
    // placed from the splitters and the window's size, then the positions
    // stored unless the window loads.
    void Form_Resize();
    void WinPosToRegistry();
    void WinPosSetFromRegistry();
    // Index 1 to 3: 8, 10 or 12 points (the editor two more).
    void mnuViewFont_Click(int Index);
    // Index 1 to 3: one check mark among the three view items.
    void mnuViewTT_Click(int Index);
    // The current-TT side (true) or the database side made the active one.
    void FocusSideSet(bool bTT);
    // Button 1 left, 2 right, 4 middle; x and y in twips from the control.
    void picSplit_MouseDown(int Index, int Button, int Shift, double X, double Y);
    void picSplit_MouseMove(int Index, int Button, int Shift, double X, double Y);
    void picSplit_MouseUp(int Index, int Button, int Shift, double X, double Y);
    void imgSplitVert_MouseDown(int Button, int Shift, double X, double Y);
    void imgSplitVert_MouseMove(int Button, int Shift, double X, double Y);
    void imgSplitVert_MouseUp(int Button, int Shift, double X, double Y);

    // --- the current list of points (frmTTPointList.cpp)
    // Adds the selected database point where its group code places it, or,
    // without one, an empty point below (above under bAddEmptyAbove) the
    // selected row; under bAddDuplicate a copy of the selected row below it.
    void mnuPointAdd_Click();
    void mnuTextAddEmpty_Click();
    void mnuTextAddCopy_Click();
    void mnuPointReplace_Click();
    void mnuPointDel_Click();
    // Index 1 up, 2 down.
    void mnuUpDown_Click(int Index);
    // Takes the selected point to the scroll bar's position.
    void scrUpDown_Change();
    void cboPointMove_Click();
    void mnuPointCopy_Click();
    void mnuJoinUp_Click();
    // The activation: the editor filled, the move controls set and the
    // matching database rows marked.
    void lvPointsTT_ItemClick(ListItem* Item);
    void lvPointsTT_GotFocus();
    void lvPointsTT_MouseDown(int Button, int Shift, double X, double Y);
    void lvPointsTT_MouseUp(int Button, int Shift, double X, double Y);
    void lvPointsTT_KeyDown(int KeyCode, int Shift);
    void lvPointsTT_KeyUp(int KeyCode, int Shift);
    void PointMoveUpdate();
    // Rows without text removed, numbers and reference marks renewed.
    void RefPointsUpdate();
    void DBPointsMarkByText(const QString& sText, const QString& sIconKey);
    void NodeChildrenRemove(TreeNode* node);
    // The points copied under the storage tree's "CURR".
    void CurrTTNodeFill();
    // The preview's cursor selects the point it stands in.
    void txtPointsTT_CursorMove();

    // --- the database list, its find box and the tree find box
    // (frmTTPointsDB.cpp)
    // The list rebuilt for the selected group and the find box's text;
    // returns the number of rows listed.
    int PointsDBListFill();
    void tvGroupsDB_NodeClick(TreeNode* Node);
    // The point into the editor and the description, its matches in the
    // current list selected, the typical-point items set; nullptr only
    // counts the rows.
    void lvPointsDB_ItemClick(ListItem* Item);
    // 1 when a node of the tree holds the text under the picture key, which
    // is made bold and shown; else 0.
    int FavoriteNodeFind(TreeView* tree, const QString& sText, const QString& sIconKey);
    // One search step; Enter runs it with bFindNext set.
    void txtFindDB_Change();
    void txtFindDB_GotFocus();
    void txtFindDB_LostFocus();
    void txtFindDB_KeyPress(int KeyCode);
    void cmdClearFindDB_Click();
    void lvPointsDB_ColumnClick(int Column);
    void lvPointsDB_DblClick();
    void lvPointsDB_KeyDown(int KeyCode, int Shift);
    void lvPointsDB_KeyPress(int KeyAscii);
    void lvPointsDB_MouseDown(int Button, int Shift, double X, double Y);
    void lvPointsDB_GotFocus();
    void tvGroupsDB_GotFocus();
    void tvGroupsDB_MouseUp(int Button, int Shift, double X, double Y);
    void icGroupsDB_GotFocus();
    void txtFind_Change();
    void txtFind_GotFocus();
    void txtFind_LostFocus();
    void tmrFind_Timer();
    void cmdClear_Click();

    // --- edits of the database points (frmTTDBEdit.cpp)
    // Index 0 stores the editor and description as the selected point, 1
    // adds them as a new point, 2 deletes the selected point once asked.
    void cmdDB_Click(int Index);
    void mnuPointDbDel_Click();
    void txtDescrDB_Change();
    void txtDescrDB_GotFocus();

    // --- moves and replacements in the database (frmTTDBReplace.cpp)
    void chkReplace_Click();
    // The selected database points into the picked group, once asked.
    void icGroupsDB_Click();
    void txtReplaceDB_Change();
    void txtReplaceDB_GotFocus();
    void txtReplaceDB_LostFocus();
    void cmdClearReplaceDB_Click();
    // The find box's text, letter case ignored, replaced in the texts and
    // descriptions of every listed point.
    void cmdReplaceDB_Click();

    // --- the point editor (frmTTPointEditor.cpp)
    void txtPoint_Change();
    void TextAutoReplace(MultiLineTextBox* box);
    void InsertSymbol(const QString& sSymbol);
    void cmdSuperscript_Click();
    void cmdSubscript_Click();

    // --- the drawing's TT read and the changes marked (frmTTReading.cpp)
    // The current list, the drawing state and the rows and offsets read
    // from the active drawing; sTitle gets its title (kept when no drawing
    // is read).
    void TTReadFromDrawing(QList<int>& arrRefPoints, bool bCheckDimAster, QString& sTitle);
    // A point's texts as the note's pieces join them; the display's line
    // breaks as " ¶ ".
    void PointTextsFromNote(QString& sLink, QString& sDisp);
    // The Tag and icon of the first database point the text matches; the
    // icon key, "empty" when none matches.
    QString PointGroupFromDB(ListItem* item, const QString& sDisp);
    // Points, rows and offsets that differ from the drawing state marked;
    // bAfterInsert marks no point.
    void TTCompareWithDrawing(bool bAfterInsert);

    // --- rows and offsets of the TT text (frmTTRows.cpp)
    // The total of rows of the list as they print (points wider than the
    // TT broken onto further rows, CAD layer's TT_Paper with the part 1
    // offset "Ввод" passes), its change given to part 1 or taken from part
    // 3, then 2, then 1. An empty list changes nothing.
    void UpdateRowsCount();
    void scrRowsCount1_Change();
    void scrRowsCount2_Change();
    void txtRowsCount1_Change();
    void txtRowsCount2_Change();
    void txtRowsCount3_Change();

    // --- "Ввод" (frmTTInsert.cpp)
    // The list into the drawing with its rows and offsets, stored with the
    // designation; the PDF and the save on request.
    void cmdInsert_Click();
    void cmdInsertAndPDF_Click();
    // The text colour of an offset box; value its number, 0 for a red or
    // empty box.
    QColor OffsetFromField(const QLineEdit* field, double& value) const;
    // Part 1's X offset "Ввод" passes for the one given: on a first
    // insertion without one (on A4 only, as the options say), the options'
    // first offset.
    double FirstXOffsetPassed(double dOffset_mm) const;

    // --- the storage slots (frmTTStorages.cpp)
    // The root "CURR", then one root per slot row of the names table with
    // its points; the slot menu takes the names, and is disabled when no
    // slot could be read.
    void TreeStoragesFill();
    // The slot node's points replaced by the rows of the slot table.
    void StorageNodeFill(TreeNode* node, const Table2D& slot);
    // Every point of the current list that the database holds put into
    // slot nNumStor in list order.
    void TTToStorage(int nNumStor);
    void mnuTextPlaceToStorage_Click(int Index);
    // The current list replaced by the node's points.
    void StorageToList(TreeNode* node);
    void NodeChildrenToList(TreeNode* node);
    // Starts renaming the selected slot (that of a selected slot point).
    void mnuStorRen_Click();
    void tvStorage_KeyUp(int KeyCode, int Shift);
    void tvStorage_NodeClick(TreeNode* Node);
    // An empty name keeps the old one; the menu and arrStorNames follow a
    // stored name.
    void tvStorage_AfterLabelEdit(TreeNode* Node, QString& NewString);

    // --- the TT of drawings (frmTTDrawings.cpp)
    // "CURR", then the stored TT by designation class, name and material,
    // each group and root with its count.
    void TreeDrawingsFill();
    void TreeDrawingsGroupFill(TreeNode* root, const Table2D& table, const QString& sPicture);
    // " (N)" appended, N the node's children.
    void NodeCountToText(TreeNode* node);
    // The current list replaced by a leaf's TT or by "CURR"'s points; none
    // empties it.
    void DrawingTTToList(TreeNode* node);
    // Every node with a parent collapsed.
    void TreeCollapseAll(TreeView* tree);
    // A root or group loads its first TT, collapsing the rest.
    void tvDrawing_NodeClick(TreeNode* Node);

    // --- the typical points (frmTTFavorites.cpp)
    // One root per typical point, by group code; none without any.
    void TreeFavoritesFill();
    // Index 0 marks, 1 unmarks the selected database point's text; the
    // tree and the point's commands renewed when a point changed.
    void FavoritePointChange(int Index);
    void mnuTextFavorites_Click(int Index);
    void mnuPointFavor_Click(int Index);
    // The typical point's database points marked and the selected one
    // clicked as a typical point.
    void tvFavorDB_Click();
    void tvFavorDB_DblClick();
    // Up and Down click, Enter adds, Space replaces.
    void tvFavorDB_KeyUp(int KeyCode, int Shift);
    void tvFavorDB_GotFocus();
    void tvFavorDB_MouseDown(int Button, int Shift, double X, double Y);

    // --- the BOM items the TT refers to (frmTTItems.cpp)
    // The items of arrBOM (read again while the window loads or refreshes)
    // listed in the BOM's order; those the edited point refers to bold,
    // selected and "spec", those another point refers to "point", the
    // rest grey.
    void BomItemsListFill();
    // The points that refer to the item selected, the last one opened.
    void lvItems_ItemClick(ListItem* Item);

    bool mbLoad = false;
    bool bRefreshing = false;
    // Set while the drawing's TT is read: the place options store nothing.
    bool bTTReading = false;
    // Every database point: number, text, group code, description.
    Table2D arrPointsDB;
    // Full words and their abbreviations for the point editor.
    Table2D arrDrawWords;
    // Millimetres from the title block's left line, never negative.
    double dFirstXOffset1 = 0;
    bool bFirstXOffsetA4Only = false;
    bool bSplitDrag = false;
    bool bFocusTT = true;
    bool bFocusDB = false;
    // Numbers of the points the drawing's texts refer to; a 0 ends them.
    QList<int> arrRefPoints{0};
    // The drawing state: the TT as last read from the drawing or entered
    // into it, the reference of the change marks.
    QStringList arrDrawDispTT{QString()};
    QStringList arrDrawLinkTT{QString()};
    int nDrawRowsCount1 = 0;
    int nDrawRowsCount2 = 0;
    int nDrawRowsCount3 = 0;
    double dDrawXoffset1_mm = 0;
    double dDrawYoffset1_mm = 0;
    double dDrawXoffset2_mm = 0;
    double dDrawYoffset2_mm = 0;
    double dDrawXoffset3_mm = 0;
    double dDrawYoffset3_mm = 0;
    // The last reading found no TT: the next "Ввод" is a first insertion.
    bool bTTNotInDrawing = false;
    // The drawing the list was read from (clsTovrin::DocIdentity's key and
    // title); "Ввод" writes into no other. An empty key: none was read.
    QString msDrawKey;
    QString msDrawTitle;
    // Rows of the list's TT text.
    int nRowsTotal = 0;
    // Set while part 2's spinner is set for a change of part 1 or of the
    // total: part 3 keeps its count meanwhile.
    bool bRowsCount3Hold = false;
    // Set while "Ввод + &PDF" runs.
    bool bInsertWithPDF = false;
    bool bCtrlDown = false;
    // The row first activated while Ctrl is held.
    ListItem* oCtrlItem = nullptr;
    bool bAddEmptyAbove = false;
    bool bAddDuplicate = false;
    // Set while the program sets the editor's text.
    bool bEditorFilling = false;
    bool bAutoReplacing = false;
    // The database find box: the 1-based row of the current match (0 for
    // none), the match's 1-based place in that row's text (0 when the last
    // step found no further one), and a step ordered by Enter.
    int nFoundItem = 0;
    int nFoundPos = 0;
    bool bFindNext = false;
    // Set while the typical-points tree hands its click to the list's.
    bool bFromFavorites = false;
    // The slots' keys and names in fields 0 and 1, as the database lists
    // them.
    Table2D arrStorNames;
    // The active drawing's BOM: item, designation and name, quantity in
    // fields 1 to 3 of rows 1 and up.
    Table2D arrBOM;
    // Set while a click in the item list runs: its fill keeps the rows.
    bool bItemsListClick = false;

    // --- the left column
    QLabel* lblOstrelDoc = nullptr;
    TabStrip* TabStrip1 = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdClear = nullptr;
    QTimer* tmrFind = nullptr;
    TreeView* tvGroupsDB = nullptr;
    TreeView* tvStorage = nullptr;
    TreeView* tvDrawing = nullptr;
    TreeView* tvFavorDB = nullptr;
    ListView* lvItems = nullptr;
    PictureBox* imgSplitVert = nullptr;
    PictureBox* picSplitVert = nullptr;

    // --- the centre
    ElidedLabel* lblTT = nullptr;
    ListView* lvPointsTT = nullptr;
    MultiLineTextBox* txtPointsTT = nullptr;
    std::array<PictureBox*, 2> picSplit{};
    MultiLineTextBox* txtPoint = nullptr;
    PictureBox* picSymbols = nullptr;
    QPushButton* cmdDiameter = nullptr;
    QPushButton* cmdDegree = nullptr;
    QPushButton* cmdPlusMinus = nullptr;
    QPushButton* cmdEmDash = nullptr;
    QPushButton* cmdDegreeCelsius = nullptr;
    QPushButton* cmdSuperscript = nullptr;
    QPushButton* cmdSubscript = nullptr;
    PictureBox* picDB = nullptr;
    ListView* lvPointsDB = nullptr;
    ImageCombo* icGroupsDB = nullptr;
    QCheckBox* chkReplace = nullptr;
    QLabel* lblPointsCount = nullptr;

    // --- the command panel
    PictureBox* picCmd = nullptr;
    VScrollBar* scrUpDown = nullptr;
    QComboBox* cboPointMove = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdInsertAndPDF = nullptr;
    QPushButton* cmdTitle = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdEnd = nullptr;
    QPushButton* cmdReplace = nullptr;
    QPushButton* cmdPointDel = nullptr;
    QLabel* lblRowsCount = nullptr;
    QCheckBox* chkSaveFile = nullptr;
    QCheckBox* chkAstControl = nullptr;
    QCheckBox* chkFindRefTT = nullptr;
    QGroupBox* fraOffset = nullptr;
    // Part 1 of the TT text stands above the title block, part 2 to its
    // left and part 3 further left; each has its row count and offsets.
    QLineEdit* txtRowsCount1 = nullptr;
    QLineEdit* txtRowsCount2 = nullptr;
    QLineEdit* txtRowsCount3 = nullptr;
    VScrollBar* scrRowsCount1 = nullptr;
    VScrollBar* scrRowsCount2 = nullptr;
    QLineEdit* txtVer1 = nullptr;
    QLineEdit* txtVer2 = nullptr;
    QLineEdit* txtVer3 = nullptr;
    VScrollBar* scrVer1 = nullptr;
    VScrollBar* scrVer2 = nullptr;
    VScrollBar* scrVer3 = nullptr;
    PictureBox* picVer1 = nullptr;
    PictureBox* picVer2 = nullptr;
    PictureBox* picVer3 = nullptr;
    QLineEdit* txtHor1 = nullptr;
    QLineEdit* txtHor2 = nullptr;
    QLineEdit* txtHor3 = nullptr;
    VScrollBar* scrHor1 = nullptr;
    VScrollBar* scrHor2 = nullptr;
    VScrollBar* scrHor3 = nullptr;
    PictureBox* picHor1 = nullptr;
    PictureBox* picHor2 = nullptr;
    PictureBox* picHor3 = nullptr;
    QGroupBox* fraDB = nullptr;
    std::array<QPushButton*, 3> cmdDB{};
    PictureBox* picSetts = nullptr;
    QLineEdit* txtFindDB = nullptr;
    QPushButton* cmdClearFindDB = nullptr;
    QLabel* lblFindCount = nullptr;
    QLineEdit* txtReplaceDB = nullptr;
    QPushButton* cmdClearReplaceDB = nullptr;
    QPushButton* cmdReplaceDB = nullptr;
    PictureBox* imgIconBD = nullptr;
    QLabel* lblDescr = nullptr;
    MultiLineTextBox* txtDescrDB = nullptr;
    QCheckBox* chkPointsWithPointsTT = nullptr;
    QCheckBox* chkIndentedLineTT = nullptr;
    QLabel* lblLineSpacing = nullptr;
    QComboBox* cboLineSpacing = nullptr;
    QLabel* lblFirstXoffset1 = nullptr;
    QLineEdit* txtFirstXoffset1 = nullptr;
    QCheckBox* chkFirstXOffsetA4 = nullptr;
    QGroupBox* fraSheetView = nullptr;
    std::array<QRadioButton*, 3> optSheetView{};
    QGroupBox* fraPlaceTT = nullptr;
    std::array<QRadioButton*, 2> optPlaceTT{};

    ImageList ilGroup;
    ImageList ilItems;

    // --- menus (frmTTMenus.cpp)
    QAction* mnuFileLoad = nullptr;
    QAction* mnuFileInput = nullptr;
    QAction* mnuFileInputAndPDF = nullptr;
    // Items 1 to 3; item 0 stays empty.
    std::array<QAction*, 4> mnuViewFont{};
    // Item 0 is the separator above the three view items.
    std::array<QAction*, 4> mnuViewTT{};
    QAction* mnuViewRefresh = nullptr;
    QMenu* mnuText = nullptr;
    QAction* mnuTextAdd = nullptr;
    QAction* mnuTextReplace = nullptr;
    QAction* mnuTextDel = nullptr;
    QAction* mnuTextAddEmpty = nullptr;
    QAction* mnuTextAddCopy = nullptr;
    QMenu* mnuTextPlace = nullptr;
    std::array<QAction*, 40> mnuTextPlaceToStorage{};
    QMenu* mnuDB = nullptr;
    std::array<QAction*, 2> mnuTextFavorites{};
    QMenu* mnuPopUp = nullptr;
    QAction* mnuPointAdd = nullptr;
    QAction* mnuPointReplace = nullptr;
    QAction* mnuPointDel = nullptr;
    QAction* mnuAddEmptyUp = nullptr;
    QAction* mnuAddEmptyDown = nullptr;
    QAction* mnuAddCopy = nullptr;
    QAction* mnuJoinUp = nullptr;
    QAction* mnuJoinDown = nullptr;
    std::array<QAction*, 3> mnuUpDown{};
    QAction* mnuStorSepa = nullptr;
    QAction* mnuStorRen = nullptr;
    QAction* mnuPointFavorSepa = nullptr;
    std::array<QAction*, 2> mnuPointFavor{};
    QAction* mnuPointSepaDbDel = nullptr;
    QAction* mnuPointDbDel = nullptr;
    QAction* mnuPointSepaCopy = nullptr;
    QAction* mnuPointCopy = nullptr;

protected:
    bool IsLoading() const override { return mbLoad; }
    void changeEvent(QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // frmTT.cpp
    void CreateLeftColumn();
    void CreateCentre();
    void CreateStatusBar();
    void ConnectLayoutHandlers();
    void ConnectCommands();
    // The group tree and the chooser of leaf groups; false when the
    // database cannot be reached.
    bool GroupsFill();
    // frmTTOptions.cpp
    void ConnectOptionHandlers();
    // The option controls set from the settings, as the start-up does.
    void OptionsFromSettings();
    // frmTTPointList.cpp
    void ConnectPointListHandlers();
    // True for the list's own keys that a move or copy takes.
    bool PointListKeyFiltered(QObject* watched, QEvent* event);
    void PointRowRemove(int nIndex);
    void EditorFill(const QString& sText);
    void CurrTTNodeSelect();
    // The numbered preview in txtPointsTT.
    void PreviewFill();
    // frmTTPointsDB.cpp
    void ConnectPointsDBHandlers();
    // True for the database list's keys its own handling must not see.
    bool PointsDBKeyFiltered(QObject* watched, QEvent* event);
    // frmTTDBEdit.cpp
    void ConnectDBEditHandlers();
    // The nodes whose tags name the point, in tree order.
    static QList<TreeNode*> PointNodes(const TreeView* tree, int nPoint);
    bool DBDeleteConfirmed(int nPoint);
    void DBPointChanged(ListItem* row, int i, int n, const QString& p, const QString& d);
    void DBPointAdded(const QString& p, int n, const QString& g, const QString& d);
    void DBPointRemoved(ListItem* row, int i, int n);
    // The editor, the description and the frame's caption in their normal
    // colours.
    void DBEditMarksCleared();
    // frmTTDBReplace.cpp
    void ConnectDBReplaceHandlers();
    // The rows' points, their nodes and the current points of their texts
    // into the group, then the database.
    void DBPointsMoved(const QList<ListItem*>& rows, const QString& sTarget);
    // frmTTTreeFind.cpp
    void ConnectTreeFindHandlers();
    // frmTTItems.cpp
    void ConnectItemsHandlers();
    // frmTTStorages.cpp
    void ConnectStoragesHandlers();
    // frmTTFavorites.cpp
    void ConnectFavoritesHandlers();
    // frmTTDrawings.cpp
    void ConnectDrawingsHandlers();
    // frmTTStorages.cpp: a loaded list renumbered and compared with the
    // drawing, its first point opened over the whole database.
    void LoadedListShown();
    // The editor's selection on the match at nPos of the row's text.
    void FoundTextSelect(const ListItem* row, int nPos);
    // Every row of the list, markers too, as text column and tooltip.
    QList<TTPoints::TTListRow> ListRows() const;
    // The rows of the points alone.
    QList<TTPoints::TTListRow> PointRows() const;
    // frmTTReading.cpp
    // The drawing's six offsets in the CAD layer's order X1, Y1, X2 ...
    std::array<double, 6> DrawOffsets() const;
    void SetDrawOffsets(const std::array<double, 6>& offsets);
    // The database points' search patterns, made again only after
    // arrPointsDB changed.
    const QStringList& GroupPatterns();
    // The children of a tree's "CURR" node: one per point of the list.
    void CurrChildrenFill(TreeView* tree);
    // frmTTRows.cpp
    void ConnectRowsHandlers();
    // The offset boxes with their spinners, as X1, Y1, X2 ... in the
    // drawing's order.
    std::array<std::pair<QLineEdit*, VScrollBar*>, 6> OffsetBoxes() const;
    // Part 2's and part 3's controls shown by their counts.
    void PartTwoShown(bool bCount, bool bOffsets);
    void PartThreeShown(bool bShown);
    // frmTTInsert.cpp
    void ConnectInsertHandlers();
    // True when the document "Ввод" works on (the one active when it
    // started) is the drawing the list was read from; else says why it
    // writes nothing, naming both drawings.
    bool ReadDrawingActive() const;
    // The drawing the list was read from is the active document's again
    // (in "Ввод", its own document's), as a save may have renamed it.
    void ReadDrawingTaken();
    // frmTTPointEditor.cpp
    void ConnectPointEditorHandlers();
    void CurrentPointEdited();
    void DBPointEdited();
    // The editor's text back behind its indent, the caret at nCaret or, for
    // 0, at the end.
    void EditorIndentRestored(const QString& sText, int nCaret);
    void SelectionMarked(const std::function<QString(const QString&)>& markup);
    // frmTTCommandPanel.cpp
    void CreateCommandPanel();
    void CreateOffsetFrame(QWidget* panel);
    void CreateSettingsPanel(QWidget* panel);
    // frmTTMenus.cpp
    void CreateMenus();
    void CreateFileItems(QMenu* file);
    void CreateViewItems(QMenu* view);
    void CreateTextMenus(QMenuBar* bar);
    void CreatePopUpMenu();
    // TTLayout.cpp: layout steps 2 to 21; false when a control could not
    // be placed, the rest then left where it was.
    bool PanesPlace();
    // The inner (client) and outer (frame included) sizes in twips.
    double InnerWidth() const;
    double InnerHeight() const;
    double OuterWidth() const;
    double OuterHeight() const;

    // The restored outer rectangle given the window by its frame as far as
    // it is known; until it is, every move or resize of the window gives it
    // again (a window manager frames a shown window later).
    void OuterRectSet();
    void OuterRectOnceFramed();

    QStringList m_groupPatterns;
    // The database points the patterns were made of.
    Table2D m_groupPatternsOf;
    // The outer rectangle the window opens at, twips.
    QRectF m_openRect;
    bool m_bFramePending = false;
    bool m_bLoaded = false;
    // Set while the program sets the move controls: nothing moves then.
    bool m_bMoveControlsFilling = false;
};
