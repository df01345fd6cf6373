#pragma once
#include <QString>

#include "app/Table2D.h"
#include "ui/ToolWindow.h"
#include "ui/events/CadToolWindows.h"
#include "ui/widgets/ImageList.h"

class ListItem;
class ListView;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class VScrollBar;

// The scale window: the sheets and views of the active drawing with their
// scales, and a new ratio for one sheet, every sheet, or views of one sheet,
// taken from the standard scales or stepped freely with two bars. Whatever
// it knows of the drawing comes from the CAD layer's scale table, and every
// change goes through the CAD layer. Positions are twips in the client area.
class frmScaleSW : public ToolWindow, public CadToolWindow {
    Q_OBJECT
public:
    explicit frmScaleSW(QWidget* parent = nullptr);
    ~frmScaleSW() override;

    // --- the window as a whole (frmScaleSW.cpp)
    // Caption, stored on-top state, the window shown and both lists filled;
    // the CAD event sinks run it again when a drawing becomes active.
    void Form_Load() override;
    // Nothing: the load reads the drawing.
    void Form_Activate() override {}
    void mnuViewUpdate_Click();

    // --- the lists (ScaleLists.cpp)
    // The lists made from arrScales: the drawing's file name (empty: never
    // saved), its active sheet (empty: no drawing) and the view names joined
    // by "•" to be chosen again. The fill reads the table first. False
    // without an active sheet: the lists stay empty.
    bool ListsFromScales(const QString& fnDrawDoc, const QString& sActShName, const QString& sViews);
    // The views of one sheet, or of all for "Все листы".
    void FillViewScale(const QString& sShName);
    void lvSheets_ItemClick(ListItem* item);
    // Everything is taken from the selected views, not from the row clicked.
    void lvViews_ItemClick(ListItem* item);
    void cmdUpdate_Click();
    // The shown ratio set on the chosen sheets or views, both lists read again.
    void cmdAplay_Click();
    void lblName_Change();

    // --- the ratio (ScaleRatio.cpp)
    void lstBaseScale_Click();
    void lstBaseScale_DblClick();
    void scrNum_Change();
    void scrDen_Change();
    void txtNum_Change();
    void txtDen_Change();

    // The scale table (ten fields a row) kept between fills.
    Table2D arrScales;
    // A view row was chosen last, not a sheet row.
    bool bViewMode = false;
    bool bFormLoading = false;

    QLineEdit* txtDrawName = nullptr;
    ListView* lvSheets = nullptr;
    ListView* lvViews = nullptr;
    QGroupBox* fraScale = nullptr;
    QListWidget* lstBaseScale = nullptr;
    QLabel* lblName = nullptr;
    QLabel* lblScale = nullptr;
    QWidget* picCustomScale = nullptr;
    QLineEdit* txtNum = nullptr;
    QLineEdit* txtColon = nullptr;
    QLineEdit* txtDen = nullptr;
    VScrollBar* scrNum = nullptr;
    VScrollBar* scrDen = nullptr;
    QPushButton* cmdUpdate = nullptr;
    QPushButton* cmdAplay = nullptr;
    ImageList ilViews;

    QAction* mnuViewSepa = nullptr;
    QAction* mnuViewUpdate = nullptr;

protected:
    bool IsLoading() const override { return bFormLoading; }

private:
    void CreateLists();
    void CreateScaleFrame();
    void CreateMenus();
    void ConnectHandlers();

    // Both lists read again from a fresh scale table; the views named
    // (joined by "•") chosen again. A failure is reported as "GetScales: ".
    void GetScales(const QString& sViews);
    // The selected views in list order, four fields a row: name, numerator,
    // denominator and sheet; one empty row when none is selected.
    Table2D SelectedViews() const;
    void ModeColors();
    void SetName(const QString& sText);

    // The ratio shown in the boxes, on the bars and in the label.
    void ShowRatio(double dNum, double dDen);
    void RatioTextChanged();
    // The label, the matching standard row and the pending mark of a ratio.
    void RatioShown(double dNum, double dDen);
    bool ReadRatio(double& dNum, double& dDen) const;
    void MarkPendingRatio();
    // The brackets of the mode: "(" ")" for views, "<" ">" for sheets.
    QString OpenBracket() const;
    QString CloseBracket() const;
    // A bar moved: the other bar to 1, the term into the bar's box.
    void BarChange(VScrollBar* bar, QLineEdit* box, VScrollBar* other);
};
