/*
 * Shows the user that a command is waiting for another process to let the CAD instance go, and
 * lets them give up. Install registers a factory for the views. A view's constructor saves the
 * state of the active window's status bar, repeated Waiting calls update the text and let events
 * run, and the destructor puts the bar and the cursor back. After half a second a dialog joins in;
 * once it is rejected, Waiting returns false.
 */
#include "ui/TurnWait.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

#include "app/Commun.h"
#include "platform/cadhost/InstanceLock.h"
#include "ui/widgets/StatusBar.h"

namespace {

// Short waits (a batch run's turn) show no box.
constexpr qint64 kBoxAfterMs = 500;

QString WaitText(const QString& sHolder)
{
    return QStringLiteral("SOLIDWORKS занят другим процессом")
           + (sHolder.isEmpty() ? QString() : QStringLiteral(": ") + sHolder) + u'.';
}

class WindowTurnWait : public cadhost::TurnWaitView {
public:
    WindowTurnWait() : m_window(QApplication::activeWindow())
    {
        m_timer.start();
        QApplication::setOverrideCursor(Qt::BusyCursor);
        if (m_window)
            m_bar = m_window->findChild<StatusBar*>();
        if (m_bar) {
            m_bSimple = m_bar->Simple();
            m_sSimple = m_bar->SimpleText();
            m_bar->SetSimple(true);
        }
    }
    ~WindowTurnWait() override
    {
        // The box may already have gone with its parent window, as events run during the wait; the
        // QPointer is then null and the delete does nothing.
        delete m_box;
        if (m_bar) {
            m_bar->SetSimpleText(m_sSimple);
            m_bar->SetSimple(m_bSimple);
        }
        QApplication::restoreOverrideCursor();
    }
    // A copy would restore the cursor and the bar a second time.
    WindowTurnWait(const WindowTurnWait&) = delete;
    WindowTurnWait& operator=(const WindowTurnWait&) = delete;

    bool Waiting(const QString& sHolder) override
    {
        if (m_bar)
            m_bar->SetSimpleText(QStringLiteral("Ожидание очереди: ") + WaitText(sHolder));
        if (!m_box && m_timer.elapsed() >= kBoxAfterMs)
            ShowBox();
        // m_text is a bare pointer to a child of the box, so it is used only while m_box still
        // holds one.
        if (m_box)
            m_text->setText(WaitText(sHolder) + QStringLiteral("\nКоманда начнется, как только он освободится."));
        // The window is drawn meanwhile; what the user does goes to the box
        // once it shows, and waits till then.
        QCoreApplication::processEvents(m_box ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        // The flag can be set inside processEvents, when the box is rejected, so giving up counts
        // in this same call.
        return !m_bGivenUp;
    }

private:
    void ShowBox()
    {
        m_box = new QDialog(m_window);
        m_box->setObjectName(QStringLiteral("TurnWait"));
        m_box->setWindowTitle(Commun::ProgramTitle());
        m_box->setWindowModality(Qt::ApplicationModal);
        auto* layout = new QVBoxLayout(m_box);
        m_text = new QLabel(m_box);
        layout->addWidget(m_text);
        auto* giveUp = new QPushButton(QStringLiteral("Не ждать"), m_box);
        giveUp->setObjectName(QStringLiteral("cmdGiveUp"));
        layout->addWidget(giveUp, 0, Qt::AlignCenter);
        QObject::connect(giveUp, &QPushButton::clicked, m_box, &QDialog::reject);
        // Esc and the frame's close give up too.
        QObject::connect(m_box, &QDialog::rejected, m_box, [this] { m_bGivenUp = true; });
        // Shown with show, not exec, which would block here in a loop of its own: the wait goes on
        // through further Waiting calls.
        m_box->show();
    }

    QPointer<QWidget> m_window;
    QPointer<StatusBar> m_bar;
    bool m_bSimple = false;
    QString m_sSimple;
    QElapsedTimer m_timer;
    QPointer<QDialog> m_box;
    QLabel* m_text = nullptr;
    bool m_bGivenUp = false;
};

} // namespace

namespace TurnWait {

void Install()
{
    cadhost::SetTurnWaitViews([]() -> std::unique_ptr<cadhost::TurnWaitView> {
        // Without a screen nothing is shown, as for a batch run.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
            return nullptr;
        return std::make_unique<WindowTurnWait>();
    });
}

} // namespace TurnWait
