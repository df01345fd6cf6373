#pragma once
#include <QElapsedTimer>
#include <QList>
#include <QString>

#include <utility>

#include "app/KeyedStatusSink.h"

// A long run's progress shown a few times a second instead of at every
// step. While one lives, Commun::DoEventsCancel and Commun::StatusText let
// window events run (repainting, a stop button's click) only once
// kIntervalMs have passed since they last did; the stop flag is read at
// every call. The texts the run puts into panels through it wait for that
// moment and then go into the bar it stands for; its end shows the last
// ones. Of nested runs the innermost paces.
class PacedProgress final : public KeyedStatusSink {
public:
    static constexpr int kIntervalMs = 200;

    explicit PacedProgress(KeyedStatusSink* bar);
    ~PacedProgress() override;
    PacedProgress(const PacedProgress&) = delete;
    PacedProgress& operator=(const PacedProgress&) = delete;

    // What the run writes into: this, or null without a bar.
    KeyedStatusSink* Bar() { return m_bar ? this : nullptr; }

    void SetPanelText(const QString& sKey, const QString& sText) override;
    void ClearPanelPicture(const QString& sKey) override;
    // Draws the bar when the time for events has come.
    void Refresh() override;

    // Whether window events are to run now: always outside a paced run;
    // in one once the interval has passed, the waiting texts then shown
    // and the interval begun again.
    static bool EventsDue();

private:
    bool TimeHasCome() const;
    void ShowWaiting();

    KeyedStatusSink* m_bar;
    PacedProgress* m_outer;
    // Not started until events first ran.
    QElapsedTimer m_clock;
    // The last text of each panel not shown yet, panels in the order first written.
    QList<std::pair<QString, QString>> m_waiting;
};
