#pragma once
// "/[menu]/Quests.json": the hidden sugar pick-ups already collected.
#include <cstdint>
#include <vector>

#include "engine/json/Record.h"
#include "game/DataBank/DataClases/MenuFile.h"

namespace game::Menu {

struct QuestsDB : MenuFile<QuestsDB> {
  static constexpr char kFile[] = "/[menu]/Quests.json";

  std::vector<int32_t> sugarsFounded;

  ANT_RECORD(QuestsDB, sugarsFounded)
};

}  // namespace game::Menu
