#pragma once
#include <QWidget>

class QTimer;

// The end watchdog: never shown. Its timer ends the program once no window
// of it is on the screen, closing the hidden ones and deleting itself; a
// window the user closes has it look at once rather than at the next tick.
// Closing it closes every window. The program ends on its signal
// ProgramEnd, which start-up ties to the application's quit.
class frmEnd : public QWidget {
    Q_OBJECT
public:
    explicit frmEnd(QWidget* parent = nullptr);

    static constexpr int nIntervalMs = 5000;

    QTimer* tmrEnd = nullptr;

signals:
    void ProgramEnd();

public slots:
    void tmrEnd_Timer();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Closes every other loaded window in load order; true when all went.
    bool UnloadOthers();
};
