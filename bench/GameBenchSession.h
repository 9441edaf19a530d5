#pragma once
// GameBenchSession: what a benchmark of the game logic sets up around one run — every game class
// registered, the prefs in memory (nothing reaches the disk) and only errors logged, so the figures measure
// the game and not the console. Lives on the benchmark function's stack, one at a time.
#include "engine/core/Log.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameTypes.h"

struct GameBenchSession {
  GameBenchSession() {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::TypeRegistry::Global().Use(&isles::RegisterGameTypes);
    engine::Prefs::Use(&prefs);
  }
  ~GameBenchSession() { engine::Prefs::Use(nullptr); }
  GameBenchSession(const GameBenchSession&) = delete;
  GameBenchSession& operator=(const GameBenchSession&) = delete;

  engine::MemoryPrefsStore prefs;
};
