/*
 * Turns a JSON file of display data into the statistics manager's two tables. The text is parsed
 * into plain records, and each record is then range-checked and written to the slot that its kind
 * number picks. Everything is done on copies that replace the live tables at the very end, so an
 * error in the second table also discards the first.
 */
#include "game/Enemies/EnemyDisplayData.h"

#include <vector>

#include "engine/json/Record.h"
#include "engine/services/AtomicFile.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Utils/Assets.h"

namespace game {

namespace {

struct EnemyDataEntry {
  int32_t kind = 0;
  int32_t baseDifficulty = 0;
  std::string iconSprites, iconSpritesBAW, iconSpritesBlocked, localizedString;
  ANT_RECORD(EnemyDataEntry, kind, baseDifficulty, iconSprites, iconSpritesBAW, iconSpritesBlocked, localizedString)
};

struct EnemyDataFile {
  std::vector<EnemyDataEntry> bases;
  std::vector<EnemyDataEntry> enemies;
  ANT_RECORD(EnemyDataFile, bases, enemies)
};

// Checks one table's entries and writes them into a copy of it.
template <std::size_t N>
bool Fill(const std::vector<EnemyDataEntry>& entries, const char* table, std::array<EnemyData, N>& out,
          std::string& err) {
  // An entry overwrites its whole slot, so a kind listed twice ends with the later entry, and a
  // kind that is not listed keeps what the table held before.
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const EnemyDataEntry& e = entries[i];
    const std::string at = std::string(table) + "[" + std::to_string(i) + "].";
    // The kind is used directly as an array index below, so it has to lie in 0..N-1; for a table
    // of 5 kinds, 4 passes and 5 is refused.
    if (e.kind < 0 || static_cast<std::size_t>(e.kind) >= N) {
      err = at + "kind: " + std::to_string(e.kind) + " is not a kind";
      return false;
    }
    if (e.baseDifficulty < 0 || e.baseDifficulty > 2) {
      err = at + "baseDifficulty: " + std::to_string(e.baseDifficulty) + " is outside 0..2";
      return false;
    }
    EnemyData& d = out[static_cast<std::size_t>(e.kind)];
    d.baseDifficulty = static_cast<BaseDifficulty>(e.baseDifficulty);
    d.iconSprites = e.iconSprites;
    d.iconSpritesBAW = e.iconSpritesBAW;
    d.iconSpritesBlocked = e.iconSpritesBlocked;
    d.localizedString = e.localizedString;
  }
  return true;
}

}  // namespace

std::string EnemyDataPath() { return AssetPath("enemies/enemy_data.json"); }

bool LoadEnemyData(const std::string& path, EnemyStatisticsManager& stats, std::string& err) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    err = "cannot open " + path + ": " + why;
    return false;
  }
  EnemyDataFile file;
  if (!eng::json::Read(text, file, &why)) {
    err = path + ": " + why;
    return false;
  }
  // Fill may stop halfway through a table, which is why it works on copies.
  auto bases = stats.baseData;
  auto enemies = stats.enemyData;
  if (!Fill(file.bases, "bases", bases, why) || !Fill(file.enemies, "enemies", enemies, why)) {
    err = path + ": " + why;
    return false;
  }
  stats.baseData = bases;
  stats.enemyData = enemies;
  return true;
}

}  // namespace game
