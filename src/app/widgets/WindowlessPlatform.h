#pragma once

// Runs where no window of the program reaches a screen.
namespace Commun {

// Called before the application exists. A run that shows no window (bBatch:
// a batch switch) started without a display (neither DISPLAY nor
// WAYLAND_DISPLAY) and without a platform named (QT_QPA_PLATFORM) takes the
// offscreen platform, which needs none, rather than fail to start. A window
// start is left to the platform Qt chooses.
void PlatformWithoutDisplay(bool bBatch);

// False on the offscreen and minimal platforms: nobody sees a window there,
// so nobody could answer a dialog.
bool WindowsReachScreen();

} // namespace Commun
