#pragma once
#include <QMainWindow>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class StatusSink;

// The launcher: a small fixed window whose menu bar offers every tool
// window, the settings and help. It opens when the command line names no
// tool.
class frmSelect : public QMainWindow {
    Q_OBJECT
public:
    explicit frmSelect(QWidget* parent = nullptr);
    ~frmSelect() override;

    QToolBar* tbSelect = nullptr;
    QStatusBar* sbStatus = nullptr;
    QLabel* sbStatusPanel1 = nullptr;

    QMenu* mnuFile = nullptr;
    QAction* mnuFileExit = nullptr;
    QMenu* mnuSett = nullptr;
    QAction* mnuSettOpt = nullptr;
    QMenu* mnuHelp = nullptr;
    QAction* mnuHelpManual = nullptr;
    QAction* mnuHelpSepa = nullptr;
    QAction* mnuHelpAbout = nullptr;
    QAction* mnuProj = nullptr;
    QAction* mnuFrame = nullptr;
    QAction* mnuTitle = nullptr;
    QAction* mnuSpec = nullptr;
    QAction* mnuTT = nullptr;
    QAction* mnuScale = nullptr;
    QAction* mnuFind = nullptr;
    QAction* mnuMisc = nullptr;
    QMenu* mnuCreateMCAD = nullptr;
    QAction* mnuSTEP = nullptr;
    QAction* mnuDWG = nullptr;
    QAction* mnuDXF = nullptr;
    QAction* mnuJPG = nullptr;
    QAction* mnuPDF = nullptr;

public slots:
    void mnuFileExit_Click();
    void mnuSettOpt_Click();
    void mnuHelpManual_Click();
    void mnuHelpAbout_Click();

private:
    void Form_Load();

    std::unique_ptr<StatusSink> m_panel1;
};
