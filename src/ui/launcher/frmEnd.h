#pragma once
#include <QWidget>

class QTimer;

// The end watchdog: never shown. Its timer ends the process once no window
// of the program is on the screen; closing it closes every window.
class frmEnd : public QWidget {
    Q_OBJECT
public:
    explicit frmEnd(QWidget* parent = nullptr);

    static constexpr int nIntervalMs = 5000;

    QTimer* tmrEnd = nullptr;

public slots:
    void tmrEnd_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Closes every other loaded window in load order; true when all went.
    bool UnloadOthers();
};
