#pragma once
#include <QWidget>

#include "cad/FormatsProgress.h"

class QLabel;
class QProgressBar;

// The progress window of the sheet-format template regeneration: the CAD
// layer drives it through FormatsProgress. Not modal, on top of all windows,
// outside the task bar.
class frmSplitPamka : public QWidget, public FormatsProgress {
    Q_OBJECT
public:
    explicit frmSplitPamka(QWidget* parent = nullptr);

    void Start(int nTotal) override;
    void Advance(const QString& sState) override;
    void Finish() override;
    void Abort() override;

    // How long the closing text stays before the window goes.
    int nFinishPauseMs = 3000;

    QLabel* Label1 = nullptr;
    QLabel* lblState = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};
