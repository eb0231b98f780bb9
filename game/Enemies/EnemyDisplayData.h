#pragma once
// The authored display data of every nest and enemy kind (icons for the nest
// icons and the raid panel, the kind's name for the end screen), read from
// assets/enemies/enemy_data.json into the statistics manager's tables.
#include <string>

namespace game {

class EnemyStatisticsManager;

std::string EnemyDataPath();
// Fills both tables; false with err naming the file and the field when the
// file does not read or an entry is out of range, and then the tables keep
// what they held.
bool LoadEnemyData(const std::string& path, EnemyStatisticsManager& stats, std::string& err);

}  // namespace game
