#pragma once
#include <QDialog>

class QLabel;
class QPushButton;

// The about window: program title and version, the file version, the rights
// notice and the maker's web address.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    static QString WebAddress();
    // Shown modally over the owner; an owner kept on top steps down
    // meanwhile, as it would hide the about window.
    static void ShowOver(QWidget* owner, bool bOwnerOnTop);

    QLabel* lblTitle = nullptr;
    QLabel* lblFor = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblRights = nullptr;
    QLabel* lblWeb = nullptr;
    QPushButton* cmdOK = nullptr;

public slots:
    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
