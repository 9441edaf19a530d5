#include "app/runner/StopSignal.h"

#include <csignal>

namespace isles {
namespace {
volatile std::sig_atomic_t stopRequested = 0;

extern "C" void OnStopSignal(int) { stopRequested = 1; }
}  // namespace

void InstallStopSignals() {
  std::signal(SIGINT, &OnStopSignal);
  std::signal(SIGTERM, &OnStopSignal);
  // The terminal closing (or a session ending) asks for the same clean end as SIGTERM.
  std::signal(SIGHUP, &OnStopSignal);
}

bool StopRequested() { return stopRequested != 0; }

void RequestStop(bool stop) { stopRequested = stop ? 1 : 0; }

}  // namespace isles
