#pragma once
#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>

#include "app/OptionsEdits.h"
#include "ui/widgets/ImageList.h"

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
class frmOptions : public QDialog {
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
    void CreateDesignPage();
    void ConnectDesignPage();

    // The page "О&формление" filled in the loading's steps.
    void DesignLRSheetsLoad();
    void DesignFirmCodeFontLoad();
    void DesignExportFoldersLoad();
    void DesignListsLoad();
    void DesignLanguageLoad();
    void DesignPdfTopMostLoad();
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
    QPointer<QWidget> m_owner;
    OptionsEdits m_edits;
};
