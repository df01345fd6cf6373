#pragma once
#include <QString>

#include "ui/ToolWindow.h"
#include "ui/events/CadToolWindows.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// The frame window: the sheet format chosen for the active drawing, drawn
// to scale as a picture in the window's bottom-right corner with its title
// block, chosen by three lists or with the mouse round the picture (a ghost
// picture previews the format under the pointer). Everything is placed in
// points from the window's outer width and height, which follow the chosen
// format; positions read back in points as they were set.
class frmFrame : public ToolWindow, public CadToolWindow {
    Q_OBJECT
public:
    explicit frmFrame(QWidget* parent = nullptr);
    ~frmFrame() override;

    // --- the window as a whole (frmFrame.cpp)
    // Caption with the version, tools menu for the host, layer count,
    // drafting-standard tooltip, save box and the stored on-top state.
    void Form_Load() override;
    // Lays the controls out from the window's outer size.
    void Form_Resize();
    // The outer size and place in points.
    double FormWidth() const { return m_dFormWidth; }
    double FormHeight() const { return m_dFormHeight; }
    double FormLeft() const;
    double FormTop() const;

    // --- the format chosen (FrameFormatChoice.cpp)
    // The current sheet's format read into the state and drawn; nothing
    // while the window is hidden.
    void Form_Activate() override;
    // "ESKD_" with the size, orientation and kind shown; kept in sFrName.
    QString FormatName();
    // The picture of a key ("A4v"), 0 × 0 outside the 48 keys; the
    // picture's caption, which also keeps the key in sFormatKey.
    double FrameWidth(const QString& sKey) const;
    double FrameHeight(const QString& sKey) const;
    QString Orientation(const QString& sSize, const QString& sOrient);
    // The kind opposite to the one the title picture shows; "" for neither.
    QString OtherTitleKind() const;
    void cboOrient_Click();
    void cboSize_Click();
    void cboMulti_Click();
    void lblTitle_Click();
    // One picture (lblOrient: the chosen one, which also sizes and centres
    // the window; lblPre: the ghost) for a format.
    void ShowFormat(QLabel* picture, const QString& sSize, const QString& sOrient, const QString& sTitle);

    // --- the sheet commands (FrameCommands.cpp): each works with the window
    // on top and its three commands disabled, saves the drawing it changed
    // when "&Сохранить по вставке" is ticked, then shows the active sheet's
    // format and takes the focus.
    // The chosen format on the active sheet ("&На всех листах": every sheet's
    // own again); with no drawing active, on a new drawing.
    void cmdInsert_Click();
    // A new last sheet with the chosen format.
    void cmdAdd_Click();
    // The active sheet, after a question, unless it is the only one.
    void cmdDel_Click();

    // --- the window's other commands and its menus (FrameMenus.cpp)
    void cmdExit_Click();
    // Deletes every layer of the active drawing, without a question.
    void cmdLayersDelete_Click();
    void cmdLoadDrafStd_Click();
    // Stores the save option, only while the window is shown.
    void chkSaveFile_Click();
    void chkUpdateAllFormats_Click();
    void mnuViewRefresh_Click();
    // The options, the drafting standard's tip read again, the window
    // active again.
    void mnuSettOpt_Click() override;
    // Over the window as it stands, the window active again after it.
    void mnuHelpAbout_Click() override;

    // --- the mouse picker (FramePicker.cpp); positions in points, on the
    // window relative to its client area, on lblOrient to the picture.
    void Form_MouseMove(double x, double y);
    void Form_MouseUp(double x, double y);
    void lblOrient_MouseMove(double x, double y);
    void lblOrient_MouseUp(double x, double y);

    // The state of the choice.
    QString sFormatSize;
    QString sFormatOrient;
    QString sFormatTitle;
    QString sPreviewSize;
    QString sPreviewOrient;
    QString sPreviewTitle;
    QString sFormatKey;
    QString sFrName;
    bool bSyncLists = false;
    bool bFormLoading = false;

    QLabel* lblOrient = nullptr;
    QLabel* lblPre = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblFormat = nullptr;
    QComboBox* cboOrient = nullptr;
    QComboBox* cboSize = nullptr;
    QLabel* lblMulti = nullptr;
    QComboBox* cboMulti = nullptr;
    QPushButton* cmdDel = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdInsert = nullptr;
    QPushButton* cmdExit = nullptr;
    QCheckBox* chkSaveFile = nullptr;
    QCheckBox* chkUpdateAllFormats = nullptr;
    QPushButton* cmdLayersDelete = nullptr;
    QPushButton* cmdLoadDrafStd = nullptr;
    QFrame* fraSepa = nullptr;

    QAction* mnuFileInsert = nullptr;
    QAction* mnuFileAdd = nullptr;
    QAction* mnuFileDelete = nullptr;
    QAction* mnuFileSepa = nullptr;
    QAction* mnuViewSepa = nullptr;
    QAction* mnuViewRefresh = nullptr;
    QMenu* mnuMcad = nullptr;
    QAction* mnuSyms = nullptr;
    QAction* mnuRen = nullptr;

protected:
    // The on-top change reads nothing.
    void ApplyOnTop() override;
    bool IsLoading() const override { return bFormLoading; }
    void showEvent(QShowEvent* event) override;
    // Closed by the user while shown, the program ends; unloaded hidden, as
    // a switch to another window does, nothing more.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class FrameCommandGuard;

    void CreatePictures();
    void CreateCommands();
    void CreateMenus();
    // The chosen and the title picture pink.
    void PicturesBackColor();
    // The window's outer size in points; the layout follows.
    void SetFormSize(double dWidth, double dHeight);
    void CentreOnScreen();
    // The lists set from the chosen state, their handlers kept out.
    void ListsFollowPicture();
    // The multiples list refilled for the chosen base size.
    void MultiplesFill();
    // The chosen state taken from the lists, then drawn.
    void StateFromLists();
    // Handlers to the buttons, boxes and menu items.
    void ConnectCommands();
    // The three sheet commands, buttons and menu items.
    void CommandsEnabled(bool bEnabled);
    // The chosen format (or "") put into the active drawing by the CAD layer,
    // the attribute record taking what it hands back.
    void InsertFormat(const QString& sFrName, int nComboBoxIndex, bool bSheetAdd);
    // Saves the active drawing when "&Сохранить по вставке" is ticked, the
    // box saying so meanwhile.
    void SaveStep();
    // The end of every sheet command.
    void ShowActiveSheet();
    // "&Удалить все слои (n)", enabled while there are any.
    void ShowLayersCount(int nLayers);
    // The drafting-standard file's path, "" when there is none.
    QString DrafStdTip() const;

    double m_dFormWidth = 0;
    double m_dFormHeight = 0;
    // A showing during the set-up activates the window once it is done.
    bool m_bActivateAfterLoad = false;
    // A showing that only changes the on-top state reads nothing.
    bool m_bOnTopChanging = false;
    // The drawing's format is being read: a window of the same size stays
    // where the user put it.
    bool m_bReading = false;
};
