#pragma once
#include <QString>

#include <array>

#include "app/find/FindChoice.h"
#include "app/find/FindReport.h"
#include "ui/ToolWindow.h"
#include "ui/widgets/ImageList.h"

class FindHistoryCombo;
class ListItem;
class ListView;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

// The find-and-replace window: the active drawing's searchable objects
// counted per kind and sheet, the find and replacement texts with their
// histories, the sheets and kinds to search, the options and a printer per
// sheet size; the drawings of a folder in a ticked list; the runs that
// search, replace or make PDF files over the ticked drawings, and their
// report. Two sizes: the small one shows the left and middle columns, the
// large one adds the folder column and the bottom row. Positions are twips
// in the client area below the menu bar.
class frmFindSW : public ToolWindow {
    Q_OBJECT
public:
    explicit frmFindSW(QWidget* parent = nullptr);
    ~frmFindSW() override;

    // --- the window as a whole (frmFindSW.cpp)
    void Form_Load();
    // Counts the active drawing's objects and shows them beside the kinds;
    // without a drawing says so and leaves the kinds bare.
    void CountObjects();
    // The control groups on or off together.
    void ControlsEnabled(bool bEnabled);
    void cmdMore_Click();
    void cmdSkip_Click();
    void mnuViewUpdate_Click();

    // The outer width of the large size, in twips.
    static constexpr double kLargeWidth = 14700;
    // The outer size in twips, as the window's sizes are given.
    double FormWidth() const { return m_dFormWidth; }
    double FormHeight() const { return m_dFormHeight; }

    // --- the search choices (FindChoices.cpp)
    void FindReplaceEnabled();
    // The flags of the sheets txtSheets lists, all false when the list is
    // wrong (then shown red).
    QList<bool> SheetNumbersTextColor();
    void optSheets_Click(int index);
    void cbFind_Change(int index);
    void cmdChange_Click();
    void txtSheets_Change();
    void chkAll_Click();
    void chkFindIn_Click(int index);
    void chkOnlySelected_Click();
    void chkSelFoundText_Click();
    // What every change of a search choice does first: the report label
    // and the first status panel emptied. Alone, the handler of
    // chkWholeWord, chkLetterCase and chkShowReport.
    void CommonStep();
    void cboPrinter_Click(int index);

    // --- the drawings of a folder (FindFolderColumn.cpp)
    void chkFindFiles_Click();
    // Every change of the folder's text: the folder is listed once the
    // typing pauses (tmrFolderList), so that the folders typed on the way
    // ("/", "/home") are not searched.
    void txtFolder_Change();
    // Lists the folder's drawings through the filters; the one routine
    // that fills lvFiles. Bounded by mnMaxListFolders and stopped by
    // «Прерват&ь», a change that lists again or closing the window.
    void ListFolder();
    void cmdFolder_Click();
    void txtMaskFileName_KeyUp(int keyCode);
    void chkCheckAll_Click();
    void lvFiles_ItemCheck();
    void lvFiles_DblClick();
    void popFilesChecked_Click(int index);
    int CheckedFilesCount() const;

    // --- the runs (FindBatch.cpp)
    void cmdStart_Click(int index);
    void RunBatch(bool bReplace, bool bPdf);
    // The item's PDF or path with the picture of its state in the first
    // status panel; none clears both.
    void ShowItemStatus(ListItem* item);
    void ViewReport(const QString& sFindTime);
    void lblReport_Change();
    void cmdStopToPDF_Click();
    void cmdExit_Click();

    bool mbLoading = false;
    bool mbRunning = false;
    bool mbStop = false;
    bool mbSkip = false;
    bool mbKindsByAll = false;
    FindChoice::Counts mnArrCount;
    int mnShCount = 0;
    int mnActShNumb = 0;
    QString msFind;
    QString msReplace;
    QString msPlace;
    FindKindFlags mbArrFindIn{};
    FindReplaceCounts marrFindReplace{};
    // The drawings of the last run that could not be opened or saved.
    QList<FindReport::Failure> mFailures;

    QGroupBox* fraPath = nullptr;
    QGroupBox* fraFind = nullptr;
    QGroupBox* fraPlace = nullptr;
    QGroupBox* fraParam = nullptr;
    QGroupBox* fraOptions = nullptr;
    QGroupBox* fraFindRefs = nullptr;
    QWidget* picButtons = nullptr;
    std::array<QPushButton*, 3> cmdStart{};
    QPushButton* cmdExit = nullptr;
    QLabel* lblReport = nullptr;
    QPushButton* cmdSkip = nullptr;
    QPushButton* cmdMore = nullptr;
    QPushButton* cmdStopToPDF = nullptr;
    QCheckBox* chkToPdf = nullptr;
    QCheckBox* chkOpenPDF = nullptr;
    QLabel* lblPdfCount = nullptr;
    QCheckBox* chkToPrint = nullptr;
    QLabel* lblPrintCount = nullptr;
    QCheckBox* Check5 = nullptr;
    QCheckBox* Check6 = nullptr;
    QCheckBox* Check7 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;

    std::array<QLabel*, 1> lblFind{};
    QLabel* lblReplace = nullptr;
    std::array<FindHistoryCombo*, 2> cbFind{};
    QPushButton* cmdChange = nullptr;
    std::array<QTimer*, 2> Timer1{};
    std::array<QRadioButton*, 3> optSheets{};
    QLabel* lblAll = nullptr;
    QLabel* lblCurr = nullptr;
    QLineEdit* txtSheets = nullptr;
    QLabel* lblExample = nullptr;
    QCheckBox* chkAll = nullptr;
    std::array<QCheckBox*, kFindKindCount> chkFindIn{};
    std::array<QLabel*, kFindKindCount> imgFindIn{};
    QCheckBox* chkOnlySelected = nullptr;
    QCheckBox* chkWholeWord = nullptr;
    QCheckBox* chkLetterCase = nullptr;
    QCheckBox* chkSelFoundText = nullptr;
    QCheckBox* chkShowReport = nullptr;
    std::array<QLabel*, 5> lblSize{};
    std::array<QComboBox*, 5> cboPrinter{};
    ImageList imlFindIn;
    ImageList imlFindInDis;

    QCheckBox* chkFindFiles = nullptr;
    QLineEdit* txtFolder = nullptr;
    QCheckBox* chkSubFolders = nullptr;
    QPushButton* cmdFolder = nullptr;
    QPushButton* cmdFolderUpdate = nullptr;
    QCheckBox* chkLastIzme = nullptr;
    QCheckBox* chkAsse = nullptr;
    QCheckBox* chkWire = nullptr;
    QCheckBox* chkParts = nullptr;
    QCheckBox* chkPcb = nullptr;
    QCheckBox* chkOther = nullptr;
    QLabel* lblMaskFileName = nullptr;
    QLineEdit* txtMaskFileName = nullptr;
    ListView* lvFiles = nullptr;
    QCheckBox* chkCheckAll = nullptr;
    ImageList imlFiles;
    QTimer* tmrFolderList = nullptr;
    // The most folders one listing searches.
    int mnMaxListFolders = 2000;

    QAction* mnuViewUpdate = nullptr;
    QMenu* popFoles = nullptr;
    std::array<QAction*, 2> popFilesChecked{};

private:
    void CreateColumns();
    void CreateBottomRow();
    void CreateMenus();
    void ConnectHandlers();
    // The choices' controls and their wiring (FindChoices.cpp).
    void CreateChoices();
    void ConnectChoices();
    void FillPrinters();
    // The folder column's controls and their wiring (FindFolderColumn.cpp).
    void CreateFolderColumn();
    void ConnectFolderColumn();
    // chkCheckAll and both counters after the ticks changed.
    void CheckCountersUpdate();
    // A listing is under way; a change meanwhile stops it to list again.
    bool m_bListing = false;
    bool m_bListAgain = false;
    // The run's wiring and the commands a run holds back (FindBatch.cpp).
    void ConnectRun();
    void RunCommandsEnabled(bool bEnabled);
    // One ticked drawing of a run; false when the run is to stop.
    bool RunItem(ListItem* item, bool bReplace, bool bPdf, int nChecked, int& nPdfCount);
    void SetReportText(const QString& sText);

protected:
    bool IsLoading() const override { return mbLoading; }
    void closeEvent(QCloseEvent* event) override;

private:
    // The outer size in twips about the window's present centre.
    void SetFormSize(double dWidth, double dHeight);
    void SetStatus(const QString& sText);

    // F5 during a count does nothing.
    bool m_bCounting = false;
    // Closed during a run: the program ends once the run has stopped.
    bool m_bEndAfterRun = false;
    double m_dFormWidth = 0;
    double m_dFormHeight = 0;
};
