#pragma once
#include <QString>

#include <array>

#include "app/Table2D.h"
#include "ui/ToolWindow.h"
#include "ui/events/CadToolWindows.h"
#include "ui/widgets/GraphicalButtons.h"
#include "ui/widgets/ImageList.h"

class ListItem;
class ListView;
class MultiLineTextBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class TabStrip;
class TreeView;
class VScrollBar;

// The miscellaneous-tools window «Разное»: four tabs of small tools on the
// active CAD document. The drawing tab renames labels and sheets and keeps
// the sheet's general roughness sign; the assembly, containers and sketch
// tabs carry their controls. The tab shown decides which selection sink
// follows the document. Positions are twips in each control's parent.
class frmMiscSW : public ToolWindow, public MiscToolWindow {
    Q_OBJECT
public:
    explicit frmMiscSW(QWidget* parent = nullptr);
    ~frmMiscSW() override;

    // --- the window as a whole (frmMiscSW.cpp)
    // The settings read into the controls, the window shown on the stored
    // tab with that tab's steps run; F5 runs it again.
    void Form_Load() override;
    // The renaming order and letters of the settings.
    void Form_Activate() override;
    bool MiscIsLoaded() const override { return mbIsLoaded; }
    QString SelectedTabKey() const override;
    void tabMisc_Click();
    // The state boxes' captions back to their tags, the status text cleared.
    void ResetCountCaptions();
    void mnuViewRefresh_Click();
    // The options, then the drafting standard's tip read again.
    void mnuSettOpt_Click() override;

    // --- the renaming frame (MiscRenaming.cpp)
    void RenameButtonCaption();
    void cmdRename_Click();
    void SaveRenameKind(const QCheckBox* box, const QString& sKey);
    void cmdRenSheets_Click();
    void lblShNames_Change();
    void cmdLabelLocation_Click();
    // The sheet names as the CAD layer lists them.
    void SetShNames(const QString& sList);

    // --- the general roughness sign (MiscRoughness.cpp)
    void txtSFParam_Change();
    void txtSFValue_Change();
    void cboSFParam_Click(int index);
    void cboSFValue_Click(int index);
    void chkGOSTDefaultSymbol_Click();
    void optSFSymType_Click(int index);
    // While the window loads, the sign of the active sheet is read into
    // the frame instead.
    void cmdInsertSFSymbol_Click();

    // --- virtual components (MiscVirtualComponents.cpp; the pick list
    // and the database rows MiscPickList.cpp)
    // The quantity's colour and the caption of chkQtyToName.
    void UpdateVirtQty();
    void cmdInsert_Click();
    void chkNameAsInBOM_Click();
    void chkQtyToName_Click();
    void txtVirtPartName_Change();
    void cboVirtualPartsQty_LostFocus();
    void cmdClearPartName_Click();
    void cmdVirtCopy_Click();
    void cmdVirtPaste_Click();
    void cmdVirtPaste_MouseMove();
    // The three tables read from the database.
    void LoadStanPrchMate();
    // The pick list refilled with the kind chosen; with the database box
    // set, item nSelect (1-based; 0 the first, only selected) chosen below
    // item nTop, or the first item beginning with sSearch.
    void FillStanPrchMateDB(int nSelect, int nTop, const QString& sSearch);
    void SelectListItem(ListItem* item);
    void lvStanPrchMateDB_ItemClick(ListItem* item);
    void txtVirtPartNameInBOM_Change();
    void tmrFind_Timer();
    // 0 changes, 1 adds, 2 deletes the selected item's row.
    void cmdMiscDB_Click(int index);
    // Also each choice of a kind (optSMP_Click).
    void chkWorkWithDB_Click();

    // --- component names (MiscComponentNames.cpp)
    void UpdateRenOccuControls();
    void optRenOccu_Click(int index);
    void chkOnlySelected_Click();
    void cboApplyTo_Click();
    void cboCompNameFrom_Click();
    void chkClipSquareBrackets_Click();
    // A naming run, or the stop of the one running.
    void cmdRenOccu_Click();
    void cmdFindReplace_Click(int index);
    void cmdSwap_Click();
    void cmdCompRefToAllConfigs_Click();
    // The box changed: the question when it is ticked, its colour.
    void chkUpdateCompNames_Click();
    // The left button or the space key let go on the box: the preference
    // follows it.
    void chkUpdateCompNames_MouseUp();
    void lblHelp_Click();

    // --- the other tabs' members the window and the CAD sinks call
    // (MiscDrawingTools.cpp, MiscVirtualComponents.cpp, MiscContainers.cpp)
    void cmdItemBOMPartNumber_Click() override;
    void cmdVirtCompData_Click() override;
    void UpdateContainers(bool bAddvancedSearch) override;
    void cmdUpdate_Click();

    // --- the containers and the buttons shared with the balloons' records
    // (MiscContainers.cpp); index 1 the containers, 3 the records
    void lvCont_ItemClick(ListItem* item);
    void cmdOpen_Click(int index);
    void cmdFolder_Click(int index);
    void cmdCopy_Click(int index);

    // --- the drawing tools (MiscDrawingTools.cpp)
    void cmdLayersDelete_Click();
    void cmdLoadDrafStd_Click();
    // With the box ticked a failed save stops the reload.
    void cmdReload_Click();
    void chkSaveDrawBeforeReload_Click();
    void SetTolerance(const QString& sTol);
    void cmdSumDims_Click();
    void cmdCompare_Click();
    // Which of the records' views had the focus last.
    bool mbLvItemsActive = false;
    bool mbTvItemsActive = false;

    // --- the sketch tab (MiscSketch.cpp)
    // Writes the controls into the selected sketch text (bSetSketchText) and
    // reads it back into them; what is read back writes nothing.
    void UpdateSketchText(bool bSetSketchText);
    // The number the box's text begins with; the text red unless above 0.
    double CheckValueText(QWidget* box);
    // Unless red, the box's number with nDecimals decimals and the unit.
    void FormatValueText(QLineEdit* box, const QString& sUnit, int nDecimals);
    void UpdateRectCaptions();
    void cmdRead_Click();
    void cmdEscapement_Click();
    void chkUseDocTextFormat_Click();
    void cboFontName_Change();
    void cboFontName_Click();
    void cmdAddRect_Click(int index);
    bool mbReading = false;
    // The one change a button's write makes; no control sets the mirror.
    bool mbEscapementClick = false;
    bool mbUpsideDownClick = false;
    bool mbBackWardsClick = false;
    bool mbVerticalClick = false;

    bool mbFormLoad = false;
    bool mbIsLoaded = false;
    bool mbShNamesChanging = false;
    bool mbActivateDue = false; // an activation waits for the running command

    // --- the shell
    TabStrip* tabMisc = nullptr;
    std::array<QFrame*, 4> fraTab{};
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdMore = nullptr;
    QPushButton* Command1 = nullptr;
    ImageList ilMisc;

    // --- drawing tab: renaming
    QGroupBox* fraRen = nullptr;
    QPushButton* cmdRename = nullptr;
    GraphicalCheckBox* chkRenViews = nullptr;
    GraphicalCheckBox* chkRenDatumTags = nullptr;
    GraphicalCheckBox* chkRenSurfaces = nullptr;
    GraphicalCheckBox* chkRenDims = nullptr;
    QLabel* lblRenOrder = nullptr;
    QLabel* lblStdLabels = nullptr;
    QPushButton* cmdRenSheets = nullptr;
    QLabel* lblShNames = nullptr;
    QPushButton* cmdLabelLocation = nullptr;

    // --- drawing tab: the tools
    QPushButton* cmdLayersDelete = nullptr;
    QGroupBox* fraItems = nullptr;
    ListView* lvItems = nullptr;
    TreeView* tvItems = nullptr;
    QPushButton* cmdItemBOMPartNumber = nullptr;
    // Index 1 serves the containers, index 3 the balloons' records.
    std::array<QPushButton*, 4> cmdCopy{};
    std::array<QPushButton*, 4> cmdFolder{};
    std::array<QPushButton*, 4> cmdOpen{};
    QPushButton* cmdLoadDrafStd = nullptr;
    QPushButton* cmdReload = nullptr;
    QCheckBox* chkSaveDrawBeforeReload = nullptr;
    QGroupBox* fraTolNumerical = nullptr;
    QComboBox* cboTolPlusMinus = nullptr;
    QComboBox* cboTolSimmetric = nullptr;
    QComboBox* cboTolHole = nullptr;
    QComboBox* cboTolShaft = nullptr;
    QLabel* imgTolPlusMinus = nullptr;
    QLabel* imgTolSimmetric = nullptr;
    QLabel* imgHoleFit = nullptr;
    QLabel* imgShsftFit = nullptr;
    QLabel* imgDim = nullptr;
    QPushButton* cmdSumDims = nullptr;
    QPushButton* cmdCompare = nullptr;

    // --- drawing tab: the general roughness sign
    QGroupBox* fraSFSymbol = nullptr;
    QLineEdit* txtSFParam = nullptr;
    QComboBox* cboSFParam = nullptr;
    QLineEdit* txtSFValue = nullptr;
    QComboBox* cboSFValue = nullptr;
    std::array<GraphicalOptionButton*, 4> optSFSymType{};
    GraphicalCheckBox* chkGOSTDefaultSymbol = nullptr;
    QPushButton* cmdInsertSFSymbol = nullptr;

    // --- assembly tab: virtual components
    QGroupBox* fraVirt = nullptr;
    QCheckBox* chkNameAsInBOM = nullptr;
    QLineEdit* txtVirtPartName = nullptr;
    GraphicalCheckBox* chkQtyToName = nullptr;
    std::array<QLabel*, 2> lblNaim{};
    QLabel* imgVirtpart = nullptr;
    QLabel* imgSpec = nullptr;
    QLineEdit* txtVirtPartNameInBOM = nullptr;
    QPushButton* cmdClearPartName = nullptr;
    QPushButton* cmdVirtCopy = nullptr;
    QPushButton* cmdVirtPaste = nullptr;
    QComboBox* cboVirtualPartsQty = nullptr;
    QComboBox* cboVirtualPartsUnit = nullptr;
    QLabel* lblVirtRefDes = nullptr;
    QLineEdit* txtCompRef = nullptr;
    std::array<QLabel*, 2> lblRefDes{};
    QPushButton* cmdInsert = nullptr;
    std::array<QPushButton*, 3> cmdMiscDB{};
    std::array<GraphicalOptionButton*, 3> optSMP{};
    GraphicalCheckBox* chkWorkWithDB = nullptr;
    QPushButton* cmdVirtCompData = nullptr;
    ListView* lvStanPrchMateDB = nullptr;
    QTimer* tmrFind = nullptr;
    // Standard items, purchased items, materials: field 0 the row's id, 2
    // its text.
    Table2D marrStan;
    Table2D marrPrch;
    Table2D marrMate;

    // --- assembly tab: component names
    QGroupBox* fraFind = nullptr;
    QCheckBox* chkUpdateCompNames = nullptr;
    QLabel* lblHelp = nullptr;
    QGroupBox* fraFindPlace = nullptr;
    QCheckBox* chkOnlySelected = nullptr;
    QLabel* lblLevel = nullptr;
    QComboBox* cboLevel = nullptr;
    QCheckBox* chkMatchCase = nullptr;
    QCheckBox* chkResolved = nullptr;
    QCheckBox* chkLightWeight = nullptr;
    QCheckBox* chkSuppressed = nullptr;
    QLabel* lblApplyTo = nullptr;
    QComboBox* cboApplyTo = nullptr;
    QPushButton* cmdCompRefToAllConfigs = nullptr;
    std::array<QRadioButton*, 2> optRenOccu{};
    QComboBox* cboCompNameFrom = nullptr;
    QPushButton* cmdRenOccu = nullptr;
    QCheckBox* chkClipSquareBrackets = nullptr;
    std::array<QPushButton*, 2> cmdFindReplace{};
    QComboBox* cboFind = nullptr;
    QComboBox* cboReplace = nullptr;
    QPushButton* cmdSwap = nullptr;
    QLabel* imgFromConfig = nullptr;
    QLabel* imgFromParam = nullptr;
    QLabel* imgFromFileName = nullptr;

    // --- containers tab
    QGroupBox* fraCont = nullptr;
    QLineEdit* txtFdn = nullptr;
    ListView* lvCont = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdAdvacedSearch = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboOpenDocOpt = nullptr;
    QLabel* lblCfg = nullptr;
    QComboBox* cboCfg = nullptr;

    // --- sketch tab
    QLabel* lblText = nullptr;
    MultiLineTextBox* txtText = nullptr;
    // Named "cmвRead" as the window has it.
    QPushButton* cmdRead = nullptr;
    QPushButton* cmdEscapement = nullptr;
    std::array<GraphicalOptionButton*, 2> optUpsideDown{};
    std::array<GraphicalOptionButton*, 2> optVertical{};
    QGroupBox* fraFont = nullptr;
    QCheckBox* chkUseDocTextFormat = nullptr;
    QLabel* lblFontName = nullptr;
    QComboBox* cboFontName = nullptr;
    QLabel* lblFontHeight = nullptr;
    QComboBox* cboFontHeight = nullptr;
    QLabel* lblLineSpacing = nullptr;
    QLineEdit* txtLineSpacing = nullptr;
    QGroupBox* fraEffects = nullptr;
    QCheckBox* chkBold = nullptr;
    QCheckBox* chkItalic = nullptr;
    QCheckBox* chkStrikeout = nullptr;
    QCheckBox* chkUnderline = nullptr;
    QLabel* imgWidthFactor = nullptr;
    QLineEdit* txtWidthFactor = nullptr;
    VScrollBar* vsbWidthFactor = nullptr;
    QLabel* imgCharSpacingFactor = nullptr;
    QLineEdit* txtCharSpacingFactor = nullptr;
    VScrollBar* vsbCharSpacingFactor = nullptr;
    QGroupBox* fraRectangle = nullptr;
    QLabel* lblHeight = nullptr;
    QLineEdit* txtHeight = nullptr;
    QLabel* lblWidth = nullptr;
    QLineEdit* txtWidth = nullptr;
    std::array<QPushButton*, 2> cmdAddRect{};
    QCheckBox* chkWithDims = nullptr;

    // --- menus
    QAction* mnuViewSepa = nullptr;
    QAction* mnuViewRefresh = nullptr;

protected:
    bool event(QEvent* event) override;
    // From its creation to the end of a load, and once it begins to close.
    bool IsLoading() const override { return mbFormLoad || !mbIsLoaded; }
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateShell();
    void CreateMenus();
    void ConnectShell();
    // One file per frame, each making its controls and wiring its handlers.
    void CreateRenaming(QWidget* tab);
    void CreateDrawingTools(QWidget* tab);
    void CreateRoughness(QWidget* tab);
    void CreateVirtualComponents(QWidget* tab);
    void CreateComponentNames(QWidget* tab);
    // The naming choices and recent texts read at load.
    void LoadComponentNames();
    // A naming, find or replace run of the CAD layer over the chosen
    // components; the state boxes show its counts.
    void RunRenameOccurences(const QString& sFind, const QString& sReplace, int iCompareMetod);
    // The stored choices of the virtual-component frame read at load.
    void LoadVirtualComponents();
    // The table, text column and kind of a pick-list icon; false for none.
    bool PickKind(const QString& sIcon, QString& sTable, QString& sColumn, Table2D*& target, bool& bStan);
    void CreateContainers(QWidget* tab);
    void CreateSketch(QWidget* tab);
    void ConnectContainers();
    void ConnectDrawingTools();
    // The tolerance lists and the reload box at load.
    void PrepareDrawingTools();
    void ShowLayersCount(int nLayers);
    void TolChosen(const QString& sTol);
    // The full path of the records' row or node last in focus, "" for none.
    QString ItemsSelectedPath() const;
    void ConnectSketch();
    // The screen fonts into the sketch tab's font list, at the end of the load.
    void FillFontNames();
    void WriteUnlessReading();
    // A write with the one button flag set for its length.
    void OneChangeWrite(bool& bClickFlag);

    // The tab-change steps of the drawing and assembly tabs.
    void DrawingTabShown();
    void AssemblyTabShown();
    void SetStatus(const QString& sText);
    // The active document's path, "" for none.
    static QString ActiveDocPath();
    // The document the drawing tab shows.
    QString msDrawingShown;
};
