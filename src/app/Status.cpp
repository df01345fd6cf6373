/*
 * Keeps the user informed during long work: a busy cursor, progress text, a cancel check, a wait
 * and a text for the elapsed time. Pending events run inside these calls, so handlers of the
 * program may execute before StatusText, DoEventsCancel or Pause returns.
 */
#include "app/Status.h"

#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTime>
#include <QTimer>

#include "app/Globals.h"
#include "app/Numbers.h"
#include "app/PacedProgress.h"
#include "app/VbText.h"

namespace Commun {

// The cast gives null for a console application or none at all. The answer is kept, so the
// destructor restores exactly what was set.
BusyCursor::BusyCursor() : m_bShown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
{
    if (m_bShown)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    if (m_bShown)
        QGuiApplication::restoreOverrideCursor();
}

void StatusText(StatusSink* oPanel, const QString& sText)
{
    if (!oPanel)
        return;
    oPanel->SetText(sText);
    if (PacedProgress::EventsDue())
        QCoreApplication::processEvents();
}

bool DoEventsCancel()
{
    if (PacedProgress::EventsDue())
        QCoreApplication::processEvents();
    // Read after the events have run, so that a stop pressed during them already counts.
    return bCancel;
}

void Pause(int nMilliseconds)
{
    if (nMilliseconds <= 0)
        return;
    QEventLoop loop;
    QTimer::singleShot(nMilliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

double TimerSeconds()
{
    return QTime::currentTime().msecsSinceStartOfDay() / 1000.0;
}

QString ElapsedTimeText(int nStart)
{
    return ElapsedTimeText(nStart, TimerSeconds());
}

QString ElapsedTimeText(int nStart, double dNow)
{
    // Halves go to the even second: 0.5 becomes 0 and reads "< 1 c", 1.5 becomes 2.
    long long s = static_cast<long long>(Numbers::RoundHalfEven(dNow - nStart));
    if (s < 1 || nStart == 0)
        return QStringLiteral("< 1 c");
    // For 3725 seconds m is 62 and s becomes 5, then h is 1 and m becomes 2. Parts that are zero
    // are left out.
    long long m = s / 60;
    if (m > 0)
        s -= 60 * m;
    const long long h = m / 60;
    if (h > 0)
        m -= 60 * h;
    QString sText;
    if (h > 0)
        sText += QString::number(h) + QStringLiteral(" ч ");
    if (m > 0)
        sText += QString::number(m) + QStringLiteral(" мин ");
    if (s > 0)
        sText += QString::number(s) + QStringLiteral(" с");
    // Without seconds the text ends in a blank, as "2 мин " for 120.
    return Text::Trim(sText);
}

} // namespace Commun
