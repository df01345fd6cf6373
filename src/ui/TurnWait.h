#pragma once

// A window's command waiting for its turn on the CAD instance while another
// process holds it: the status bar of the window says who holds it, the
// cursor is busy, the window is still drawn, and after a moment a box
// offers «Не ждать», which gives the command up with nothing done.
namespace TurnWait {

// Every wait of this process from now on is shown so.
void Install();

} // namespace TurnWait
