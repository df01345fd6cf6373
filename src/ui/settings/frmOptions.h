#pragma once
#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>
#include <span>

#include "app/options/OptionsApply.h"
#include "app/options/OptionsEdits.h"
#include "app/options/OptionsTitleRules.h"
#include "ui/widgets/ImageList.h"

class CheckListBox;
class ListItem;
class ListView;
class MultiLineTextBox;
class PictureBox;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TabStrip;

// The settings window "Параметры": the per-user settings on ten tabs, every
// change pending until it is applied. Each opening is a new window that
// starts from the values in effect; closing it, however, unloads it and
// sets bChildWindowClosed. Places are twips of the window or of the page.
class frmOptions : public QDialog, private OptionsApplyView {
    Q_OBJECT
    // The window that opened it; Commun::ShowOwnedForm sets it.
    Q_PROPERTY(QObject* FormOwner READ FormOwnerObject WRITE SetFormOwner)
public:
    explicit frmOptions(QWidget* parent = nullptr);

    // Fills the pages from the settings in effect and shows the remembered
    // tab's page; tracks no change and stores nothing.
    void Form_Load();
    // Brings the selected tab's page into view; after loading, stores the
    // tab's number at once.
    void tsOptions_Click();
    // The common handler of the check-box array: the preview for the fields
    // boxes, then (not while loading) every member's pending value and
    // changed flag with the page effects, then the Apply state.
    void chkBox_Click(int Index);
    // "&Принять" and "&OK" enabled exactly while a changed flag is set.
    void ApplyEnabled();
    // Stores every flagged change and brings the program up to date.
    void cmdApply_Click();
    // Apply, then close, whatever Apply met.
    void cmdOK_Click();
    // Closes; what is pending is dropped.
    void cmdCancel_Click();

    // The caption of name source n (1 to 3); needs no window.
    static QString OccuNameSpecFrom(int n);

    QWidget* FormOwner() const { return m_owner; }
    void SetFormOwner(QObject* owner);
    const OptionsEdits& Edits() const { return m_edits; }

    // Frame
    TabStrip* tsOptions = nullptr;
    std::array<QFrame*, 10> fraOptions{};
    QLineEdit* txtNotUsed = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdApply = nullptr;
    // The check-box array shared by the pages, by index; empty places are
    // members of pages not here. Index 25 is a picture button.
    std::array<QCheckBox*, 31> chkBox{};
    ImageList ilOptions;
    // The small icons of the catalogue lists: "draw_sw", "part_pe", "empty".
    ImageList ilIcon16;

    // Page "О&формление"
    PictureBox* picLR = nullptr;
    std::array<PictureBox*, 1> Picture1{};
    QLabel* lblLRSheets = nullptr;
    QComboBox* cboLRSheets = nullptr;
    QLabel* lblLinesExtWeight = nullptr;
    QComboBox* cboLinesExtWeight = nullptr;
    QLabel* lblLinesIntWeight = nullptr;
    QComboBox* cboLinesIntWeight = nullptr;
    QLabel* lblFontName = nullptr;
    QComboBox* cboFonts = nullptr;
    QLabel* lblProjIndexName = nullptr;
    QComboBox* cboProjIndexName = nullptr;
    QGroupBox* fraFirmCode = nullptr;
    QLineEdit* txtFirmCode = nullptr;
    QGroupBox* fraPaths = nullptr;
    std::array<QLabel*, 5> lblPaths{};
    std::array<QCheckBox*, 5> chkDefPaths{};
    std::array<QLineEdit*, 5> txtUserPaths{};
    std::array<QPushButton*, 5> cmdPaths{};
    QCheckBox* chkAddSheetsSizesToPDF = nullptr;
    QGroupBox* fraLang = nullptr;
    std::array<QRadioButton*, 2> optLangSp{};
    QCheckBox* chkLoadTopMost = nullptr;

    // Page "&ОН"
    QLabel* lblEditInfo = nullptr;
    ListView* lvTitle = nullptr;
    QGroupBox* fraIzml = nullptr;
    QComboBox* cboIzml = nullptr;
    QGroupBox* frmMass = nullptr;
    QLabel* Label10 = nullptr;
    QComboBox* cboSignificantFigures = nullptr;
    QGroupBox* fraFrequentMate = nullptr;
    QFrame* picSelectMates = nullptr;
    std::array<QRadioButton*, 3> optFrequent{};
    ListView* lvFrequentMate = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboNaimsDN = nullptr;
    QComboBox* cboCodeDN = nullptr;
    // The pages' own copy of the catalogue's property names and flags.
    OptionsTitle::AttrCatalogWork arrAttrCatalogWork;

    // Page "&Сп"
    QGroupBox* Frame2 = nullptr;
    std::array<QRadioButton*, 2> optVarSp{};
    QGroupBox* fraPere = nullptr;
    QGroupBox* fraSort = nullptr;
    std::array<QRadioButton*, 3> optObozSortBy{};
    QGroupBox* fraGroup = nullptr;
    QGroupBox* frmStan = nullptr;
    CheckListBox* lstStan = nullptr;
    std::array<QRadioButton*, 2> optStanSortBy{};
    QGroupBox* fraPrch = nullptr;
    std::array<QRadioButton*, 2> optPrchSortBy{};
    QGroupBox* fraMate = nullptr;
    QGroupBox* frmNote = nullptr;
    std::array<QRadioButton*, 2> optSym{};
    std::array<QLabel*, 2> lblSym{};
    std::array<QLineEdit*, 2> txtSym{};
    QLabel* Label3 = nullptr;
    MultiLineTextBox* txtPageApprNote = nullptr;
    QLabel* lblForWD = nullptr;
    QComboBox* cboMassBCH = nullptr;
    QLabel* lblDocsForWiring = nullptr;
    QLineEdit* txtDocsForWiring = nullptr;
    QGroupBox* fraStartSpec = nullptr;
    std::array<QRadioButton*, 2> optStartSpecWin{};
    // Item numbers and empty rows, each row a control array by section.
    QGroupBox* fraPoziSp = nullptr;
    std::array<QLabel*, 3> lblPozi{};
    QLineEdit* txtFirstItem = nullptr;
    std::array<QLineEdit*, 6> txtItemStep{};
    std::array<QLineEdit*, 6> txtItemReserve{};
    std::array<PictureBox*, 7> imgItems{};
    QGroupBox* fraNumPos = nullptr;
    std::array<QLabel*, 3> lblRows{};
    std::array<QLineEdit*, 8> txtEmptyRowsRec{};
    std::array<QLineEdit*, 9> txtEmptyRowsSect{};
    std::array<PictureBox*, 8> imgEmptyRows{};

    // Page "Тов&рин"
    std::array<QLabel*, 4> lblTovrinPath{};
    std::array<QLineEdit*, 4> txtTovrinPath{};
    std::array<QPushButton*, 4> cmdTovrinPath{};
    QPushButton* cmdFramesUpdateSW = nullptr;
    QCheckBox* chkUpdateBaseFormats = nullptr;
    QCheckBox* chkUpdateMultipleFormats = nullptr;
    QCheckBox* chkAddZones = nullptr;
    QCheckBox* chkTovrinBomTableHidden = nullptr;
    QCheckBox* chkAutoAbbr = nullptr;
    QGroupBox* fraToPDF = nullptr;
    QGroupBox* fraCreateMCAD = nullptr;
    // Indexes 1 to 4; 0 is empty.
    std::array<QCheckBox*, 5> chkCreateMCAD{};
    QGroupBox* fraCompName = nullptr;
    std::array<QRadioButton*, 3> optOccuNameSpecFrom{};

    // Page "&Модели"
    QGroupBox* fraTitle = nullptr;
    std::array<QLabel*, 2> lblDesc{};
    ListView* lvParam = nullptr;
    QLabel* lblObozNaimFrom = nullptr;
    QComboBox* cboObozNaimFrom = nullptr;

    // Page "&Чертежи"
    QGroupBox* fraViewsNames = nullptr;
    QComboBox* cboViewNameLang = nullptr;
    QLabel* lblViewsNames = nullptr;
    std::array<QRadioButton*, 2> optRenOrder{};
    QCheckBox* chkOnlyBaseFrames = nullptr;
    QCheckBox* chkShowFormatsComboboxes = nullptr;

    // Handlers of the page "&ОН"
    // Double click, or the Insert key's release: renames the selected
    // row's drawing property through the input box.
    void lvTitle_DblClick();
    void lvTitle_KeyUp(int KeyCode, int Shift);
    void lvTitle_ItemCheck(ListItem* Item);
    void cboIzml_Click();
    // Lists the materials of mode Index: 0 all, 1 frequent, 2 the others.
    void optFrequent_Click(int Index);
    // Marks the material in the database at once.
    void lvFrequentMate_ItemCheck(ListItem* Item);
    // The three mode captions with their counts.
    void FrequentMatesCount();
    // The catalogue's changed flag from the whole working copy.
    bool CatalogModified() const { return arrAttrCatalogWork.CatalogModified(); }

    // Handlers of the page "&Сп"
    void optVarSp_Click(int Index);
    void optObozSortBy_Click(int Index);
    void optPrchSortBy_Click(int Index);
    void lstStan_ItemCheck(int Item);
    void optSym_Click(int Index);
    void txtSym_Change(int Index);
    void txtPageApprNote_Change();
    void cboMassBCH_Click();
    void txtDocsForWiring_Change();
    void txtFirstItem_Change();
    // The shared rule of the four rows of number boxes.
    void ItemRowsChange(std::span<QLineEdit* const> boxes, int Index, const QString& sKey);
    // The symbol boxes and labels filled for the kind "0" or "1": the
    // pending symbols where flagged, else the values in effect.
    void TextBoxOrigBorrFill(const QString& sKind);
    // The symbol boxes enabled by the marks flag; a red pair reset to "0"
    // and "1", whose pending symbols follow.
    void TextBoxOrigBorrColor(bool bMarkSymbolBorr);
    static void TextBoxSelectAll(QLineEdit* box);

    // Handlers of the page "Тов&рин"
    void txtTovrinPath_Change(int Index);
    void cmdTovrinPath_Click(int Index);
    // The two format boxes take effect and are stored at once.
    void chkUpdateBaseFormats_Click();
    void chkUpdateMultipleFormats_Click();
    // Rebuilds the chosen formats of the folder in effect, this window and
    // its owner hidden meanwhile.
    void cmdFramesUpdateSW_Click();
    void chkTovrinBomTableHidden_Click();
    void chkAutoAbbr_Click();
    void chkCreateMCAD_Click(int Index);
    void optOccuNameSpecFrom_Click(int Index);

    // Handlers of the pages "&Модели" and "&Чертежи"
    void lvParam_AfterLabelEdit(ListItem* Item, bool& Cancel, QString& NewString);
    void cboObozNaimFrom_Click();
    void cboViewNameLang_Click();
    void optRenOrder_Click(int Index);
    void chkOnlyBaseFrames_Click();
    void chkShowFormatsComboboxes_Click();

    // Handlers of the page "О&формление"
    void cboLinesExtWeight_Click();
    void cboLinesIntWeight_Click();
    void cboFonts_Click();
    void cboProjIndexName_Click();
    void cboLRSheets_Click();
    void txtFirmCode_Change();
    void chkDefPaths_Click(int Index);
    void txtUserPaths_Change(int Index);
    void cmdPaths_Click(int Index);
    void chkAddSheetsSizesToPDF_Click();
    void chkLoadTopMost_Click();
    void optLangSp_Click(int Index);

protected:
    // Every way of closing passes here.
    void done(int r) override;

private:
    QObject* FormOwnerObject() const { return m_owner; }
    void Form_QueryUnload();
    void CreateFrame();
    void ConnectButtons();
    // What Apply does to the windows; the specification and title-block
    // windows only when they are loaded.
    void SymbolsShow(const QString& sType) override;
    void ObozRecognitionShow(bool bOn) override;
    bool ApprovalNoteToDatabase(const QString& sNote) override;
    void ApprovalNoteShow(const QString& sNote) override;
    void SpecRebuild() override;
    void SpecHeadingsRewrite() override;
    void IzmlValueShow() override;
    void EditInfoShow(bool bVisible) override;
    void CodeViewCaptionShow() override;
    void ToParamMarkersShow() override;
    void CreateDesignPage();
    void ConnectDesignPage();
    void CreateTitlePage();
    void ConnectTitlePage();
    void CreateModelsPages();
    void ConnectModelsPages();
    void CreateSpecPage();
    void ConnectSpecPage();
    void CreateItemRows();
    void ConnectItemRows();
    void CreateTovrinPage();
    void ConnectTovrinPage();

    // The page "О&формление" filled in the loading's steps.
    void DesignLRSheetsLoad();
    void DesignFirmCodeFontLoad();
    void DesignExportFoldersLoad();
    void DesignListsLoad();
    void DesignLanguageLoad();
    void DesignPdfTopMostLoad();

    // The pages "&ОН", "&Модели" and "&Чертежи" filled in the loading's
    // steps.
    void TitleOptionsLoad();
    void ViewRenameOrderLoad();
    void FrequentMatesLoad();
    void ModelsListsLoad();
    void CatalogListsLoad();
    void ParamListLoad();
    void FrameWindowOptionsLoad();
    // The page "&Сп" filled in the loading's steps; the number boxes among
    // them.
    void SpecOptionsLoad();
    void ItemRowsLoad();
    void TovrinOptionsLoad();
    // The kind of symbols the boxes stand for: pending when flagged, else
    // the kind in effect.
    QString SymbolKindShown() const;
    // The symbols' pending values and flags from the boxes' trimmed texts.
    void SymbolsTracked();
    // The frequent-materials list read again from the database.
    void FrequentMatesRead();
    // What a tick of "Имена свойств по умолчанию" shows: the rename hint,
    // the list's background and, unless loading, its property names.
    void AttrDrawDefShow();
    // A row of the catalogue list painted by its drawing property name.
    void TitleRowColor(ListItem* item, int nRow);
    // The catalogue's changed flag recomputed, then the Apply state.
    void CatalogTracked();
    // The preview from the weight lists and the fields boxes.
    void SheetPreviewShow();
    // The change-registration sheet box's neighbours; true also sets the
    // pending "LinedLR".
    void LRSheetGroupShow(bool bTrack);
    void LineWeightClick(QComboBox* list, const QString& sKey, const QString& sInEffect);
    bool Ticked(int Index) const;
    // A handler's change tracking, skipped while loading, then the Apply
    // state.
    void Tracked(const std::function<void()>& record);

    bool mbLoad = false;
    bool mbNoSymChange = false;
    QPointer<QWidget> m_owner;
    // All materials and the frequent-materials list as the database gave
    // them.
    QStringList m_allMates;
    QStringList m_frequentMates;
    OptionsEdits m_edits;
};
