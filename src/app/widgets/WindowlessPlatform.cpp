/*
 * Chooses Qt's offscreen platform for batch runs that have no display, and tells later whether
 * windows can be seen.
 */
#include "app/widgets/WindowlessPlatform.h"

#include <QGuiApplication>
#include <QtGlobal>

namespace Commun {

void PlatformWithoutDisplay(bool bBatch)
{
    if (!bBatch)
        return;
    // One non-empty variable is enough to leave the choice to Qt; an empty one counts as unset.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        if (!qEnvironmentVariableIsEmpty(name))
            return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
}

bool WindowsReachScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

} // namespace Commun
