#pragma once
// "/[menu]/WorldInfo.json": the level chosen in the menu, read by the level's
// start-up.
#include <cstdint>
#include <string>

#include "engine/json/Record.h"
#include "game/Common/AntCard.h"
#include "game/DataBank/DataClases/MenuFile.h"
#include "game/Common/EnemyKinds.h"

namespace game::Menu {

struct WorldInfo : MenuFile<WorldInfo> {
  static constexpr char kFile[] = "/[menu]/WorldInfo.json";

  EnumGameMode gameMode = EnumGameMode::Standard;
  World worldName = World::Default;
  int32_t worldIndex = 0;  // save slot
  DifficultyLevel difficultyLevel = DifficultyLevel::Normal;
  AntDeck deck;  // taken into a new level

  bool Validate(std::string& err) const;

  ANT_RECORD(WorldInfo, gameMode, worldName, worldIndex, difficultyLevel, deck)
};

}  // namespace game::Menu
