#pragma once
#include <QString>

#include <utility>

#include "app/StatusSink.h"

// A status bar whose panels are found by key ("rec", "state" ...), as code
// without windows sees it: the CAD layer and the specification output write
// their progress into the specification window's bar through it. A key the
// bar does not have changes nothing.
class KeyedStatusSink {
public:
    virtual ~KeyedStatusSink() = default;
    virtual void SetPanelText(const QString& sKey, const QString& sText) = 0;
    // Takes the picture off the panel; its text stays.
    virtual void ClearPanelPicture(const QString& sKey) = 0;
    // Draws the bar now, without waiting for the event loop.
    virtual void Refresh() = 0;
};

// One panel of a keyed bar as the one-panel sink, for the operations that
// write into a single panel (Commun::StatusText, the export commands).
class KeyedPanel final : public StatusSink {
public:
    KeyedPanel(KeyedStatusSink& bar, QString sKey) : m_bar(bar), m_sKey(std::move(sKey)) {}
    void SetText(const QString& sText) override { m_bar.SetPanelText(m_sKey, sText); }

private:
    KeyedStatusSink& m_bar;
    QString m_sKey;
};
