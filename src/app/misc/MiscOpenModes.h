#pragma once
#include <QString>
#include <QStringList>

// How the containers tab opens a file: the modes offered for a container
// and what a mode passes to the CAD application.
namespace MiscRules {

// The modes for the container's file name, "Решенные" first; a drawing
// offers the part's three when the frame's caption names a part.
QStringList OpenModes(const QString& sContainer, const QString& sFrameCaption);

// The open options of a mode and whether the chosen configuration goes
// with them.
struct OpenModeOptions {
    int nOptions = 1;
    bool bWithConfiguration = true;
    bool operator==(const OpenModeOptions&) const = default;
};
OpenModeOptions OptionsOfMode(const QString& sMode);

} // namespace MiscRules
