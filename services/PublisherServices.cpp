/*
 * Holds the publisher settings and the one backend in a single function-local state, and builds a
 * local backend from those settings the first time one is asked for. Configure therefore shapes a
 * local backend fully only when it runs before that first use; afterwards the log path alone is
 * passed on.
 */
#include "services/PublisherServices.h"

#include <utility>

#include "engine/core/StaticReset.h"
#include "services/LocalPublisherBackend.h"

namespace isles {
namespace {

struct ServicesState {
  PublisherSettings settings;
  std::unique_ptr<PublisherBackend> backend;
};

ServicesState& State() {
  static ServicesState state;
  // Runs once, on the first call of State(). The reset lambda needs no capture because the state
  // is static.
  static const bool resetRegistered = [] {
    engine::StaticReset::Register([] {
      state.backend.reset();
      state.settings = {};
    });
    return true;
  }();
  (void)resetRegistered;
  return state;
}

}  // namespace

void PublisherServices::Configure(PublisherSettings settings) {
  ServicesState& state = State();
  state.settings = std::move(settings);
  // The cast answers null both for a foreign backend and when there is none yet, so neither needs
  // its own check.
  if (auto* local = dynamic_cast<LocalPublisherBackend*>(state.backend.get()))
    local->Analytics().SetLogPath(state.settings.analyticsLogPath);
}

const PublisherSettings& PublisherServices::Settings() { return State().settings; }

void PublisherServices::Install(std::unique_ptr<PublisherBackend> backend) { State().backend = std::move(backend); }

PublisherBackend& PublisherServices::Backend() {
  ServicesState& state = State();
  if (!state.backend) state.backend = std::make_unique<LocalPublisherBackend>(state.settings);
  return *state.backend;
}

LocalPublisherBackend* PublisherServices::Local() { return dynamic_cast<LocalPublisherBackend*>(&Backend()); }

PublisherBackend* PublisherServices::Existing() { return State().backend.get(); }

}  // namespace isles
