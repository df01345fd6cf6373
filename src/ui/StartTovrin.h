#pragma once

// The start of the process: the global objects, the start check, the
// attachment to the running CAD application, the settings, the command line
// and the watchdog. Every failure of the start leaves no window loaded, so
// the process ends when Main returns.
namespace StartTovrin {

// The process's exit status: 1 when a batch switch ("-pdf", "-step", "-dwg",
// "-dxf", "-jpg", "-bom") did not do what it asks (the start failed, the
// file was not made, no table came, its changes could not be handed to the
// CAD application), else 0.
int Main();

struct StartSwitch;

// Acts on the first switch of the command line (nullptr: none, the
// launcher): opens its window or runs its batch job. A failure is told
// («Main: » and its description). bDone: the batch job did what it asks
// (true for a window). False for a batch job: the process ends when it is
// done, without a watchdog.
bool ActOnCommandLine(const StartSwitch* sw, bool& bDone);

// Writes what the run changed in the CAD application's documents into its
// instance file, at the end of a batch job or of the windows. A file that
// cannot be written is told with its reason (changes not saved in a
// document's file are lost with it); false then.
bool WriteBackChanges();

// Tells that changes of documents were not handed to the CAD application,
// as another program changed the documents since (why names them), and
// that they were read anew.
void TellRefusedChanges(const QString& sWhy);

} // namespace StartTovrin

namespace Commun {

// The start check: the single instance (unless bSkipInstanceTest), the
// names and folders, the database test, the administrators, the attribute
// catalogue and the "открыто" log line. False when the process must end.
bool PrimarySub(bool bSkipInstanceTest);

} // namespace Commun
