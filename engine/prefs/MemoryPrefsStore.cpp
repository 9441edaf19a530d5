/*
 * Commits by clearing the table's pending changes; ticking does nothing.
 */
#include "engine/prefs/MemoryPrefsStore.h"

namespace engine {

void MemoryPrefsStore::EndFrame() { table_.MarkSaved(); }
void MemoryPrefsStore::Sync() { table_.MarkSaved(); }
void MemoryPrefsStore::Tick(float) {}

}  // namespace engine
