#pragma once
#include <QMainWindow>
#include <QString>

#include "ui/events/CadToolWindows.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPushButton;
class StatusBar;

// The frame window: the sheet format chosen for the active drawing, drawn
// to scale as a picture in the window's bottom-right corner with its title
// block, chosen by three lists or with the mouse round the picture (a ghost
// picture previews the format under the pointer). Everything is placed in
// points from the window's outer width and height, which follow the chosen
// format; positions read back in points as they were set.
class frmFrame : public QMainWindow, public CadToolWindow {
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
    QComboBox* cboDel = nullptr;
    QComboBox* cboAdd = nullptr;
    QComboBox* cboInsert = nullptr;
    QCheckBox* chkSaveFile = nullptr;
    QCheckBox* chkUpdateAllFormats = nullptr;
    QPushButton* cmdLayersDelete = nullptr;
    QPushButton* cmdLoadDrafStd = nullptr;
    QFrame* fraSepa = nullptr;
    StatusBar* sbStatus = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mnuFileInsert = nullptr;
    QAction* mnuFileAdd = nullptr;
    QAction* mnuFileDelete = nullptr;
    QAction* mnuFileSepa = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuView = nullptr;
    QAction* mnuViewWtop = nullptr;
    QAction* mnuViewSepa = nullptr;
    QAction* mnuViewRefresh = nullptr;
    QMenu* mnuSett = nullptr;
    QAction* mnuSettOpt = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpManual = nullptr;
    QAction* mnuHelpSepa = nullptr;
    QAction* mnuHelpAbout = nullptr;
    QMenu* mnuMcad = nullptr;
    QAction* mnuProj = nullptr;
    QAction* mnuTitle = nullptr;
    QAction* mnuSpec = nullptr;
    QAction* mnuTT = nullptr;
    QAction* mnuScale = nullptr;
    QAction* mnuFind = nullptr;
    QAction* mnuSyms = nullptr;
    QAction* mnuRen = nullptr;
    QAction* mnuMisc = nullptr;
    QMenu* mnuCreateMCAD = nullptr;
    QAction* mnuSTEP = nullptr;
    QAction* mnuDWG = nullptr;
    QAction* mnuDXF = nullptr;
    QAction* mnuJPG = nullptr;
    QAction* mnuPDF = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Closed by the user while shown, the program ends; unloaded hidden, as
    // a switch to another window does, nothing more.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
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

    QWidget* m_form = nullptr;
    double m_dFormWidth = 0;
    double m_dFormHeight = 0;
    // A showing during the set-up activates the window once it is done.
    bool m_bActivateAfterLoad = false;
};
