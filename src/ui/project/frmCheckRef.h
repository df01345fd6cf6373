#pragma once
#include <QElapsedTimer>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

#include "ui/widgets/ImageList.h"

class ListItem;
class ListView;
class QAction;
class QLabel;
class QMenu;
class QPushButton;
class StatusBar;
class StatusPanel;
class TabStrip;
class TreeNode;
class TreeView;
namespace Commun {
class BusyCursor;
}

// The reference check: the folders of the projects folder, marked ones
// searched, and every reference from a file of a marked folder into an
// unmarked one, as a list and as a tree by container. The project window
// hides itself to show it and comes back when it closes. Positions are
// twips in the client area.
class frmCheckRef : public QMainWindow {
    Q_OBJECT
public:
    explicit frmCheckRef(QWidget* parent = nullptr);
    ~frmCheckRef() override;

    // The projects folder's folders, none marked; sizes, centres and shows
    // the window.
    void Form_Load();
    void Form_Resize();
    void CheckedDirsCount();
    void cmdCheckDirs_Click();
    void cmdFind_Click();
    void cmdCancel_Click();
    // x, y in twips inside the button.
    void cmdCancel_MouseMove(double x, double y);
    void tsView_Click();
    void lvDirs_ItemCheck(ListItem* item);
    void lvCont_DblClick();
    // Button 2 is the right one.
    void lvCont_MouseUp(int button);
    void tvCont_MouseUp(int button);
    void mnuActOpen_Click(int index);
    void mnuCopy_Click(int index);
    void mnuFolder_Click(int index);
    void popTreeOpen_Click();
    void popTreeCopy_Click(int index);
    void popTreeFolder_Click(int index);
    void mnuFileExit_Click();
    void FileOpen(const QString& ffn);

    QPushButton* cmdFind = nullptr;
    QPushButton* cmdCheckDirs = nullptr;
    QPushButton* cmdCancel = nullptr;
    QLabel* lblFilesChkCount = nullptr;
    TabStrip* tsView = nullptr;
    ListView* lvDirs = nullptr;
    ListView* lvCont = nullptr;
    TreeView* tvCont = nullptr;
    StatusBar* sbStatus = nullptr;
    ImageList ilCont;

    QMenu* mnuFile = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuAct = nullptr;
    // Indexes 1 and 2; 0 stays empty.
    std::array<QAction*, 3> mnuActOpen{};
    std::array<QAction*, 5> mnuCopy{};
    std::array<QAction*, 3> mnuFolder{};
    QMenu* popTree = nullptr;
    QAction* popTreeOpen = nullptr;
    std::array<QAction*, 3> popTreeCopy{};
    std::array<QAction*, 2> popTreeFolder{};

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What one search has counted.
    struct SearchCounts {
        int nFiles = 0;
        int nContainers = 0;
        int nRows = 0;
    };
    // A result found and not yet in the views.
    struct PendingResult {
        QString ffnCont;
        QString ffnRef;
        bool bGrey = false;
    };

    void CreateControls();
    void CreateMenus();
    void ConnectHandlers();
    StatusPanel* Panel() const;
    void SetContHeaders(const QString& sContainer, const QString& sReference);
    // The searched folders (false when a cancel came).
    bool SearchFolders(const QList<ListItem*>& searched, const QStringList& targets, SearchCounts& counts);
    bool SearchFile(const QString& ffnCont, const QStringList& targets, SearchCounts& counts);
    void AddResult(const QString& ffnCont, const QString& ffnRef, SearchCounts& counts);
    // The results found since the last call into the list and the tree, the
    // last one selected and scrolled into view, the headers counted.
    void ShowResults(const SearchCounts& counts);
    void SearchEnd(const SearchCounts& counts, int nStart);
    // The folder row the search shows as open; nullptr shows none.
    void ShowSearchedDir(ListItem* item);
    // The row's container and reference, full or relative; false without a row.
    bool SelectedRowPaths(QString& sContRel, QString& sRefRel, QString& sPrefix) const;

    QWidget* m_form = nullptr;
    QString m_sPrefix;
    ListItem* m_searchedDir = nullptr;
    QList<PendingResult> m_pending;
    // The last result's container, relative, and the key of its root node.
    QString m_sLastContRel;
    QString m_sLastRoot;
    // Since the views were last given results during a search.
    QElapsedTimer m_refresh;
    std::unique_ptr<Commun::BusyCursor> m_busy;
    bool m_bSearching = false;
    bool m_bCloseAsked = false;
};
