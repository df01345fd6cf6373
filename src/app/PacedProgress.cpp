/*
 * Holds back panel texts and hands them to the real bar when the interval has passed. A static
 * pointer names the innermost live object and each object restores its predecessor, so nested
 * objects must end in reverse order of creation.
 */
#include "app/PacedProgress.h"

namespace {

PacedProgress* s_pacing = nullptr;

} // namespace

PacedProgress::PacedProgress(KeyedStatusSink* bar) : m_bar(bar), m_outer(s_pacing)
{
    s_pacing = this;
}

PacedProgress::~PacedProgress()
{
    ShowWaiting();
    s_pacing = m_outer;
}

void PacedProgress::SetPanelText(const QString& sKey, const QString& sText)
{
    for (auto& [sWaitingKey, sWaitingText] : m_waiting)
        if (sWaitingKey == sKey) {
            sWaitingText = sText;
            return;
        }
    m_waiting.append({sKey, sText});
}

void PacedProgress::ClearPanelPicture(const QString& sKey)
{
    if (m_bar)
        m_bar->ClearPanelPicture(sKey);
}

void PacedProgress::Refresh()
{
    if (!m_bar || !TimeHasCome())
        return;
    ShowWaiting();
    m_bar->Refresh();
}

bool PacedProgress::EventsDue()
{
    if (!s_pacing)
        return true;
    if (!s_pacing->TimeHasCome())
        return false;
    s_pacing->ShowWaiting();
    // The clock is started nowhere else: Refresh leaves it running, so once the interval is over
    // Refresh draws at every call until this point is reached.
    s_pacing->m_clock.start();
    return true;
}

bool PacedProgress::TimeHasCome() const
{
    return !m_clock.isValid() || m_clock.hasExpired(kIntervalMs);
}

void PacedProgress::ShowWaiting()
{
    if (m_bar)
        for (const auto& [sKey, sText] : m_waiting)
            m_bar->SetPanelText(sKey, sText);
    m_waiting.clear();
}
