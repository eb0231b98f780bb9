/*
 * Picks the breeding-time factor for a world's results, and settles which configuration readers
 * get, falling back to one shared default object.
 */
#include "game/Config/GameConfig.h"

#include <algorithm>

#include "kit/Core/Tolvane.h"

namespace game {

float DifficultyConfig::GetFactor(int32_t wins, int32_t losses) const {
  if (difficultyFactor.empty()) return 1.0f;
  if (wins > 0) return difficultyFactor[0];
  const auto last = static_cast<int32_t>(difficultyFactor.size()) - 1;
  // With the default list, 0 losses give 1.0, 1 gives 0.85, and 2 or more stay at 0.75.
  return difficultyFactor[static_cast<std::size_t>(std::clamp(losses, 0, last))];
}

const GameConfig& RequireGameConfig(kit::IDataService* data) {
  static const GameConfig defaults;
  if (data)
    if (const GameConfig* served = data->GetCustomConfig<GameConfig>()) return *served;
  return defaults;
}

const GameConfig& CurrentGameConfig() {
  return RequireGameConfig(kit::Tolvane::Initialized() ? &kit::Tolvane::Data() : nullptr);
}

}  // namespace game
