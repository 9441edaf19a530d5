/*
 * Raises a stored per-key maximum: over a stored 3, level 5 is written and level 2 is not.
 */
#include "game/production/LevelRecord.h"

#include <string>

#include "engine/prefs/Prefs.h"

namespace isles {

void RecordHighestLevel(std::string_view prefix, std::string_view id, int level) {
  std::string key(prefix);
  key += id;
  if (engine::Prefs::GetInt(key, 0) < level) engine::Prefs::SetInt(key, level);
}

}  // namespace isles
