#pragma once
#include <memory>

#include "ui/ToolWindow.h"

class QLabel;
class QStatusBar;
class QToolBar;

// The launcher: a small fixed window whose menu bar offers every tool
// window, the settings and help. It opens when the command line names no
// tool.
class frmSelect : public ToolWindow {
    Q_OBJECT
public:
    explicit frmSelect(QWidget* parent = nullptr);
    ~frmSelect() override;

    QToolBar* tbSelect = nullptr;
    QStatusBar* sbStatus = nullptr;
    QLabel* sbStatusPanel1 = nullptr;

public slots:
    // Back on top afterwards, whatever the state before.
    void mnuSettOpt_Click() override;
    void mnuHelpAbout_Click() override;

private:
    void Form_Load();

    std::unique_ptr<StatusSink> m_panel1;
};
