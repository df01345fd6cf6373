#pragma once
#include <QList>

#include <array>
#include <memory>

#include "app/ListRow.h"
#include "app/Table2D.h"
#include "ui/ToolWindow.h"
#include "ui/widgets/ImageList.h"

namespace cadhost {
class ModelDoc;
}
class ListItem;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The load window: the executions whose specification is to be loaded, in
// a list with the fields that edit its selected row, and how loading will
// read them. It reads the active CAD document when it is first shown and on
// F5; "&Загрузить" builds the executions table and has the specification
// window load it. Controls keep their names; control arrays are arrays
// indexed as the window numbers them. Positions are twips in the client
// area.
class frmLoad : public ToolWindow {
    Q_OBJECT
    // Set by the specification window's load command before it shows this
    // window; the exit button's caption follows it.
    Q_PROPERTY(bool LoadFromWinSpec MEMBER m_bLoadFromWinSpec)
public:
    explicit frmLoad(QWidget* parent = nullptr);
    ~frmLoad() override;

    // The first showing runs the loading sequence, which shows the window
    // itself part way.
    void setVisible(bool visible) override;

    // --- the window as a whole (frmLoad.cpp, LoadSequence.cpp)
    // Captions, fixed lists, options and stay-on-top, then the active CAD
    // document read into the list and the configuration combo; the load
    // button's rule last. Runs at the first showing and on F5.
    void LoadSequence();
    void chkFindAsseDraw_Click();
    void chkFindPartDraw_Click();
    void chkReadSpOstrelDoc_Click();
    void chkSpByDraw_Click();
    void optOccuNameSpecFrom_Click();
    void cboConfig_Click();
    void chkTableProdsUpdate_Click();
    void cmdOptions_Click();
    void mnuSettOpt_Click() override { cmdOptions_Click(); }
    // Leaves without loading; the menu's exit is the same command. Opened
    // from the parts-list window's load command, any close shows that window
    // again as it was.
    void cmdCancel_Click();
    void mnuFileExit_Click() override { cmdCancel_Click(); }
    void mnuViewRefresh_Click();
    // Over the window as it stands, on top or not.
    void mnuHelpAbout_Click() override;

    // --- the executions list (LoadList.cpp)
    // Appends a row for every execution of a table laid out as arrVar with
    // a path; offers index and base designations to the fields' lists; the
    // first row is shown afterwards.
    void AddListItem(const Table2D& arrVarAdd);
    // The field rule: index 0 the index, 1 the base designation, 2 the
    // number, 3 the picture number.
    void cboVar_Change(int Index);
    void cboLite_Change();
    void cboLite_GotFocus();
    // The load button's rule; nColor the colour just given to a field (255
    // for a refused value).
    void LoadEnabled(qint64 nColor);
    void lvVars_ItemClick(ListItem* Item);
    void lvVars_KeyUp(int KeyCode, int Shift);
    void cmdDel_Click();
    // Reads the executions shown on the active assembly drawing.
    void cmdUpd_Click();
    Table2D GetArrayVar() const;
    void cmdLoad_Click();

    // The list's rows as the code without the window sees them, in list order.
    QList<ListRow> Rows() const;

    bool mbLoad = false;
    QString msDirProj;

    std::array<QLabel*, 8> lblIsp{};
    std::array<QComboBox*, 4> cboVar{};
    QComboBox* cboLite = nullptr;
    std::array<QPushButton*, 2> cmdUpDown{};
    QCheckBox* chkCodeView = nullptr;
    QCheckBox* chkShowMsg = nullptr;
    QPushButton* cmdUpd = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdDel = nullptr;
    QLineEdit* txtAddCounts = nullptr;
    QLineEdit* txtDelCounts = nullptr;
    QLabel* lblVarCount = nullptr;
    ListView* lvVars = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblFilePath = nullptr;

    std::array<QFrame*, 2> fraSepa{};
    QCheckBox* chkFindAsseDraw = nullptr;
    QCheckBox* chkFindPartDraw = nullptr;
    QCheckBox* chkReadSpOstrelDoc = nullptr;
    QCheckBox* chkSpByDraw = nullptr;
    QLabel* lblOccuNameSpecFrom = nullptr;
    QLabel* imgFromCompName = nullptr;
    QLabel* imgFromConfig = nullptr;
    QLabel* imgFromParam = nullptr;
    QComboBox* optOccuNameSpecFrom = nullptr;
    QLabel* lblConfig = nullptr;
    QComboBox* cboConfig = nullptr;
    QCheckBox* chkTableProdsUpdate = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdOptions = nullptr;
    QPushButton* cmdCancel = nullptr;
    ImageList ilVar;

    QAction* mnuViewSepa = nullptr;
    QAction* mnuViewRefresh = nullptr;

protected:
    bool IsLoading() const override { return mbLoad; }
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateListArea();
    void CreateOptionArea();
    void CreateMenus();
    void ConnectHandlers();
    // The configuration combo filled by the CAD layer (sSetConfigName made
    // the active one first); a failure is reported under sHandler.
    void ConfigurationsFill(const QString& sSetConfigName, const QString& sHandler);
    // The field's text set from code, its rule run once.
    void SetFieldText(int Index, const QString& sText);
    ListItem* RowItem(const ListRow& row);
    int SelectedRow() const;
    void ShowCount();

    bool m_bLoadFromWinSpec = false;
    bool m_bLoaded = false;
    // The assemblies of the executions listed, held while the window lists
    // them: the load reads them as they were listed, each file once.
    QList<std::shared_ptr<cadhost::ModelDoc>> m_heldModels;
    // Set when the user picks a configuration: the Click the refill raises
    // clears it and does nothing else.
    bool m_bConfigReentry = false;
};
