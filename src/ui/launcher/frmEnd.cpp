#include "ui/launcher/frmEnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

#include "app/Globals.h"
#include "app/widgets/FormRegistry.h"
#include "ui/widgets/ControlEvents.h"

frmEnd::frmEnd(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmEnd"));
    tmrEnd = new QTimer(this);
    tmrEnd->setObjectName(QStringLiteral("tmrEnd"));
    tmrEnd->setInterval(nIntervalMs);
    Events::Connect(tmrEnd, &QTimer::timeout, this, &frmEnd::tmrEnd_Timer);
    tmrEnd->start();
    qApp->installEventFilter(this);
}

void frmEnd::tmrEnd_Timer()
{
    if (!tmrEnd->isActive() || bBusy || Forms::AnyWindowVisible())
        return;
    tmrEnd->stop();
    // The windows close the ordinary way, so their closing code runs; the
    // watchdog goes after them.
    UnloadOthers();
    emit ProgramEnd();
    deleteLater();
}

bool frmEnd::eventFilter(QObject* watched, QEvent* event)
{
    // Looked at once the close is through: a window that stays open, or
    // the one a switch shows first, keeps the program.
    if (event->type() == QEvent::Close && watched != this && tmrEnd->isActive())
        if (const auto* w = qobject_cast<QWidget*>(watched); w && w->isWindow())
            QTimer::singleShot(0, this, &frmEnd::tmrEnd_Timer);
    return QWidget::eventFilter(watched, event);
}

bool frmEnd::UnloadOthers()
{
    bool bAll = true;
    for (QWidget* w : Forms::Loaded())
        if (w != this && !Forms::Unload(w))
            bAll = false;
    return bAll;
}

void frmEnd::closeEvent(QCloseEvent* event)
{
    if (!UnloadOthers()) {
        // A window stayed open: the watchdog stays to guard it.
        event->ignore();
        return;
    }
    event->accept();
    emit ProgramEnd();
}
