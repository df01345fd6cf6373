#pragma once
#include <QString>

namespace cad {

// The status-bar panel a calling window hands to the CAD layer; nullptr
// when it runs without a window.
class StatusPanel {
public:
    virtual ~StatusPanel() = default;
    virtual void SetText(const QString& text) = 0;
};

} // namespace cad
