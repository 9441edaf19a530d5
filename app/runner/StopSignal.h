#pragma once
// Ctrl-C, SIGTERM and SIGHUP during a headless run, a scenario or the window: the runner notices between
// frames and quits cleanly, so the save is flushed as on any other quit (a SIGKILL, like a crash, flushes
// nothing).
namespace isles {

void InstallStopSignals();
bool StopRequested();
// For tests and for a runner that asks itself to stop.
void RequestStop(bool stop = true);

}  // namespace isles
