#pragma once
#include <QString>

#include <array>
#include <memory>

#include "app/ListRows.h"
#include "app/Table2D.h"
#include "app/TreeRows.h"
#include "app/project/ProjectCopyRules.h"
#include "ui/ToolWindow.h"
#include "ui/widgets/ImageList.h"

class FileChooser;
class ListView;
class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class ListItem;
class StatusBar;
class TreeNode;
class TreeView;
namespace ProjTree {
struct RepairNode;
}

// The project window: what a top assembly references, as a tree and a flat
// list of files, with the filters of the kinds shown and the switches of
// the list's columns. Positions are twips in the client area.
class frmProjSW : public ToolWindow {
    Q_OBJECT
public:
    explicit frmProjSW(QWidget* parent = nullptr);
    ~frmProjSW() override;

    // --- the window (frmProjSW.cpp)
    // Restores choice, filters, view and columns, sizes and shows the
    // window; loads nothing.
    void Form_Load();
    void Form_Resize();
    void optSelect_Click(int index);
    void cboSelTopAsseFFN_Click();
    void mnuFileSelect_Click();
    void txtDirProj_Change();
    void LoadButtonUpdate();
    void mnuViewCheckBoxes_Click(int index);
    void chkCol_Click(int index);
    // Over the window as it stands, on top or not.
    void mnuHelpAbout_Click() override;
    void imgSplitter_MouseDown();
    // x in twips from the splitter's left edge.
    void imgSplitter_MouseMove(double x);
    void imgSplitter_MouseUp();

    // --- tree and list (ProjectTreeLoad.cpp)
    void LoadProjectTree();
    // What a load found, into the window: the list in its order with the
    // superfluous drawings marked (when a top assembly was found), each kind
    // counted into its box, tree and list filled.
    void RowsToWindow(ListRows& lvRows, TreeRows& tvRows, bool bTopFound);
    void cmdLoadUpdate_Click();
    void DependsFromSettings();
    static void CaptionWithCount(QCheckBox* box, qint64 nCount);
    void FileOpen(const QString& sKey);
    void FileDelete(const QString& sKey);
    void TreeBoldByKey(bool bList, const QString& sText);
    void StatusFileShow(const QString& sText, const QString& sIconKey);
    static QString NodeFullFileName(const TreeNode* node);
    qint64 ListFindName(const QString& sText);
    void SplitterMove(double& dPosition);

    // --- the filters (ProjectFilters.cpp)
    void optDepends_Click(int index);
    void chkProj_Click();
    void chkEmpty_Click();
    void chkDraw_Click();
    void chkDrawBefore_Click();
    void chkNodraw_Click();
    // The five outside kinds: chkLibr, chkToolbox, chkVirt, chkImport, chkOther.
    void chkOutside_Click(QCheckBox* box);

    // Hides this window and shows the reference check.
    void mnuActCheckRef_Click();

    // --- the copy under new designations (ProjectNewCopy.cpp)
    void txtNewTopAssePath_Change();
    void cmdNewTopAssePath_Click();
    // The new names and folders of the list's files under the target
    // folder, the register only read.
    void NewNamesForCopy(const QString& sTarget);
    // Creates the new folders, reserving the designations of those made in
    // the same step, and tells the user what was made and what not.
    void cmdCopy_Click();
    // --- the tree's and the list's clicks and pop-up menus (ProjectTreeCommands.cpp)
    // Button as the views give it: 1 left, 2 right.
    void tvTree_MouseDown(int button);
    void lvItems_MouseDown(int button);
    void tvTree_DblClick();
    void lvItems_DblClick();
    void tvTree_NodeClick(TreeNode* node);
    void lvItems_ItemClick(ListItem* item);
    void mnuTreeOpen_Click();
    void mnuTreeCopy_Click(int index);
    void mnuTreeDelete_Click(int index);
    void mnuTreeExpand_Click(int index);
    void mnuTreeFolder_Click(int index);
    void mnuListOpen_Click();
    void mnuListCopy_Click(int index);
    void mnuListCheck_Click(int index);
    void mnuListDelete_Click(int index);
    void mnuListFolder_Click(int index);

    // --- the name search (ProjectNameSearch.cpp)
    void txtFind_Change();
    void txtFind_GotFocus();
    void txtFind_LostFocus();
    void tmrFind_Timer();
    void cmdFindClear_Click();

    // --- reference correction and Toolbox copy (ProjectRepairs.cpp)
    void cmdRefCorrect_Click();
    void mnuActRefCorrect_Click();
    void chkAdvancedSearch_Click();
    void lblHelpRefCorrect_Click();
    void lblHelpToolbox_Click();
    void mnuActCopyToolbox_Click();

    // --- the preview (ProjectPreview.cpp)
    void cmdPreview_Click();
    // Clears the preview unless it shows this file.
    void PreviewReset(const QString& ffn);

    bool mbLoading = false;
    bool mbDependsSwitching = false;
    bool mbSplitterDrag = false;
    QString msSelTopAsseFFN;
    QString msProjDir;
    // The dialog of "Выбрат&ь..."; tests put their own in its place.
    std::unique_ptr<FileChooser> cdSelect;

    std::array<QRadioButton*, 2> optSelect{};
    QLineEdit* txtActTopAsseFFN = nullptr;
    QComboBox* cboSelTopAsseFFN = nullptr;
    QPushButton* cmdSelect = nullptr;
    QLabel* lblProjDir = nullptr;
    QLabel* imgProjDir = nullptr;
    QLineEdit* txtDirProj = nullptr;
    QPushButton* cmdLoadUpdate = nullptr;
    QGroupBox* fraDraw = nullptr;
    QGroupBox* fraDependens = nullptr;
    QGroupBox* fraNewProj = nullptr;
    QLabel* lblNewTopAssePath = nullptr;
    QLineEdit* txtNewTopAssePath = nullptr;
    QPushButton* cmdNewTopAssePath = nullptr;
    QLabel* lblProj = nullptr;
    QLineEdit* txtProj = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdRegOboz = nullptr;
    // Field 0 the designation bases of the list's files, field 1 their new
    // designations.
    Table2D marrOboz{ProjCopy::ObozFieldCount, 0};
    QPushButton* cmdRefCorrect = nullptr;
    QCheckBox* chkAdvancedSearch = nullptr;
    QLabel* lblHelpRefCorrect = nullptr;
    QLabel* lblHelpToolbox = nullptr;
    QToolButton* cmdPreview = nullptr;
    QLineEdit* txtFind = nullptr;
    QPushButton* cmdFindClear = nullptr;
    QTimer* tmrFind = nullptr;
    QWidget* picColumns = nullptr;
    // Indexes 2 to 10; 0 and 1 stay empty.
    std::array<QCheckBox*, 11> chkCol{};
    ListView* lvItems = nullptr;
    QWidget* imgSplitter = nullptr;
    QWidget* picSplitter = nullptr;
    TreeView* tvTree = nullptr;
    ImageList ilCopyProj;

    std::array<QRadioButton*, 2> optDepends{};
    QCheckBox* chkProj = nullptr;
    QCheckBox* chkNodraw = nullptr;
    QCheckBox* chkOther = nullptr;
    QCheckBox* chkLibr = nullptr;
    QCheckBox* chkToolbox = nullptr;
    QCheckBox* chkVirt = nullptr;
    QCheckBox* chkImport = nullptr;
    QCheckBox* chkEmpty = nullptr;
    QCheckBox* chkDraw = nullptr;
    QCheckBox* chkDrawBefore = nullptr;
    // The legend pictures of each box, 0 and 1.
    std::array<QLabel*, 2> imgProj{}, imgNodraw{}, imgOther{}, imgLibr{}, imgToolbox{}, imgVirt{}, imgImport{},
        imgDraw{}, imgDrawBefore{};

    QAction* mnuFileSelect = nullptr;
    QAction* mnuViewLoad = nullptr;
    std::array<QAction*, 2> mnuViewCheckBoxes{};
    QMenu* mnuAct = nullptr;
    QAction* mnuActCheckRef = nullptr;
    QAction* mnuActCopyToolbox = nullptr;
    QAction* mnuActRefCorrect = nullptr;
    QMenu* PopUpList = nullptr;
    QAction* mnuListOpen = nullptr;
    // Index 0 of each array is its separator.
    std::array<QAction*, 5> mnuListCopy{};
    std::array<QAction*, 2> mnuListCheck{};
    std::array<QAction*, 2> mnuListDelete{};
    std::array<QAction*, 2> mnuListFolder{};
    QMenu* PopUpTree = nullptr;
    QAction* mnuTreeOpen = nullptr;
    std::array<QAction*, 3> mnuTreeCopy{};
    std::array<QAction*, 2> mnuTreeDelete{};
    std::array<QAction*, 3> mnuTreeExpand{};
    std::array<QAction*, 2> mnuTreeFolder{};

protected:
    // Loading, or copying: the close waits for either.
    bool IsLoading() const override { return mbLoading || m_bCopying; }
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateSelection();
    void CreateNewProjFrame();
    void CreateFilters();
    void CreateListAndTree();
    void CreateMenus();
    void CreatePopUpMenus();
    void ConnectHandlers();
    void ConnectCommands();
    // The tree's nodes as rows, in the order they were added.
    QList<TreeRow> TreeNodeRows() const;
    // The desktop's file manager on the file's folder.
    static void FolderOpen(const QString& ffn);
    // The first of the files open in the CAD application, told with the
    // warning of the reference repairs; false when one is.
    bool RepairFilesClosed(const QStringList& files);
    // Points the node's reference at the file; the node takes the
    // window-text colour when a reference changed. The number changed. A
    // file that could not be saved with it is named in notSaved, once.
    int RepairReference(const ProjTree::RepairNode& node, const QString& ffnReplace, QStringList& notSaved);
    // Tells the files the repairs could not save, if any.
    static void ReportNotSaved(const QStringList& notSaved);
    void SelectRepairNode(const QString& sKey);
    // The preview button with no picture, its tag as caption and tool tip.
    void PreviewClear();
    // The list and tree filled from the rows.
    void RenderRows(const ListRows& lvRows, const TreeRows& tvRows);
    ListRows EmptyListRows() const;
    // The filter boxes a load counts into, in the order of ProjTree::KindBox.
    std::array<QCheckBox*, 10> KindBoxes() const;
    // A box's legend pair visible or not.
    static void LegendVisible(const std::array<QLabel*, 2>& pair, bool bVisible);
    std::array<QLabel*, 2>& LegendOf(QCheckBox* box);

    // The list's rows as the copy reads them.
    QList<ProjCopy::CopyItem> CopyItems() const;
    // The target folder's text red while no folder is found there.
    void ShowTargetFound(const QString& sTarget);
    // The new names and folders of marrOboz into the list, their headers counted.
    void ShowNewNames(const QString& sTarget);
    // Reserves the designations of the rows with new folders not reserved
    // yet, making their folders in the same step. False when the register
    // could not be read or written (told by the database).
    bool ReserveAndMakeFolders(const ProjCopy::CopyPlan& plan, const QString& sTarget, ProjCopy::CopyReport& report);
    // The designations not reserved read again from the register, as the
    // copy leaves them. False when the register could not be read.
    bool RereadUnreserved(ProjCopy::CopyReport& report);

    bool m_bTreeLoading = false;
    bool m_bCopying = false;
    // The target folder the new names were worked out for, and whether a
    // folder was found there then.
    struct NamesTarget {
        QString sTarget;
        bool bFound = false;
    } m_namesFor;
    // By row of marrOboz: its new designation is reserved in the register.
    QList<bool> m_obozReserved;
    // Codes of marrOboz with every number taken.
    QStringList m_fullCodes;
    bool m_bRepairing = false;
};
