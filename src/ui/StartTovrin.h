#pragma once

// The start of the process: the global objects, the start check, the
// attachment to the running CAD application, the settings, the command line
// and the watchdog. Every failure of the start leaves no window loaded, so
// the process ends when Main returns.
namespace StartTovrin {

// The process's exit status: 1 when a batch switch ("-pdf", "-step", "-dwg",
// "-dxf", "-jpg", "-bom") did not do what it asks (the start failed, the
// file was not made, no table came), else 0.
int Main();

} // namespace StartTovrin

namespace Commun {

// The start check: the single instance (unless bSkipInstanceTest), the
// names and folders, the database test, the administrators, the attribute
// catalogue and the "открыто" log line. False when the process must end.
bool PrimarySub(bool bSkipInstanceTest);

} // namespace Commun
