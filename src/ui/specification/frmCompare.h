#pragma once
#include <QMainWindow>

#include <array>

#include "app/ListRow.h"
#include "app/Table2D.h"
#include "specification/CompareList.h"
#include "ui/widgets/ImageList.h"

class ListItem;
class ListView;
class QAction;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class StatusBar;
class StatusPanel;

// The comparison window: the spreadsheet specification on the active sheet
// of the program's spreadsheet application (the workbook the specification
// window last read or wrote, when it holds none) against the BOM table of the
// active CAD drawing, one row per item, the differing rows red and counted.
// The user steps from difference to difference, copies a row's texts,
// writes the CAD quantity into the sheet and checks the item balloons.
// Opened by the miscellaneous-tools window, which it shows again when it
// closes. Controls keep their names; positions are twips in the client area.
class frmCompare : public QMainWindow {
    Q_OBJECT
public:
    explicit frmCompare(QWidget* parent = nullptr);
    ~frmCompare() override;

    // The first showing loads the window: both sides read.
    void setVisible(bool visible) override;

    // --- the window as a whole (frmCompare.cpp)
    void Form_Load();
    void cmdExit_Click();

    // --- the list and its commands (CompareCommands.cpp)
    // Reads the spreadsheet side, with bReadSW the CAD side too, and fills,
    // marks and counts the list. Without a spreadsheet side (reported) the
    // list stays empty: there is nothing to compare with.
    void CompareBomWithSpec(bool bReadSW);
    // Selects the next (+1) or previous (-1) red row; nothing when none.
    void DiffGoTo(int nStep);
    // The selected row's copy items and quantity command; false when there
    // is nothing to offer.
    bool PopUpPrepare();
    void mnuCopy_Click(int Index);
    // The CAD quantity of the selected row written into the sheet, then the
    // sheet read again with the top and selected rows kept.
    void cmdCount_Click();
    void cmdFindBalloons_Click();

    // The list's rows as the code without the window sees them.
    QList<ListRow> Rows() const;

    // The sides as last read; the CAD side is kept by a spreadsheet-only read.
    Table2D arrSpecEx;
    Table2D arrBomSW;

    std::array<QLabel*, 2> imgIcon{};
    std::array<QLabel*, 2> lblDocName{};
    QLabel* lblDiffCount = nullptr;
    ListView* lvCompare = nullptr;
    QFrame* picPrevNext = nullptr;
    QPushButton* cmdDiffPrev = nullptr;
    QPushButton* cmdDiffNext = nullptr;
    QPushButton* cmdFindBalloons = nullptr;
    QPushButton* cmdCount = nullptr;
    QFrame* picButtons = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdExit = nullptr;
    StatusBar* stBar = nullptr;
    ImageList ilCompare;

    QMenu* mnuFile = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuViewPrev = nullptr;
    QAction* mnuViewNext = nullptr;
    QAction* mnuViewSepa = nullptr;
    QAction* mnuViewUpdate = nullptr;
    QMenu* mnuPopUp = nullptr;
    std::array<QAction*, 3> mnuCopy{};
    std::array<QAction*, 2> mnuCount{};

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void CreateMenus();
    void ConnectHandlers();
    // The layout rule of a resize.
    void Form_Resize();
    StatusPanel* Panel() const;
    // The row of a list item, sub-items in the order of Compare::SubItem.
    ListRow RowOf(const ListItem* item) const;
    // The rows into the list: item text red and bold on a differing row.
    void FillList(const QList<ListRow>& rows);
    // The list and the names emptied, nothing to write.
    void ShowNothingCompared();
    void LabelsMarked(bool bRed);
    void lvCompare_MouseUp(int Button);
    void lvCompare_GotFocus();

    QWidget* m_form = nullptr;
    // The list's column of each sub-item, looked up by key at load.
    std::array<int, Compare::SubCount> m_col{};
    bool m_bLoaded = false;
};
