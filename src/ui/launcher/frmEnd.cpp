#include "ui/launcher/frmEnd.h"

#include <QCloseEvent>
#include <QTimer>

#include "app/Globals.h"
#include "app/widgets/FormRegistry.h"

frmEnd::frmEnd(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmEnd"));
    tmrEnd = new QTimer(this);
    tmrEnd->setObjectName(QStringLiteral("tmrEnd"));
    tmrEnd->setInterval(nIntervalMs);
    connect(tmrEnd, &QTimer::timeout, this, &frmEnd::tmrEnd_Timer);
    tmrEnd->start();
}

void frmEnd::tmrEnd_Timer()
{
    if (bBusy || Forms::AnyWindowVisible())
        return;
    tmrEnd->stop();
    // The windows close the ordinary way, so their closing code runs; the
    // watchdog goes after them.
    UnloadOthers();
    emit ProgramEnd();
    deleteLater();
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
