#pragma once
// The keyed operations through which saving components reach the world save.
// The level's Save component holds one of these; components never touch the
// DataSet directly. Keys join a base name with a number or a cell index and no
// separator: "Food" and 10 give Food10, "Cell" and (3, 5) give Cell(3, 5).
#include <concepts>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/DataBank/DataSet.h"
#include "game/Common/ISaveble.h"

namespace game {

// name followed by the index in decimal digits (a minus sign for negatives).
std::string SaveKey(const std::string& name, int index);
// name followed by "(x, y)".
std::string SaveKey(const std::string& name, eng::Vector2Int index);

// An object that saves under its own index: raid groups and enemy base icons.
template <class T>
concept IndexedSaveble = std::derived_from<T, ISaveble> && requires(const T& t) {
  { t.index } -> std::convertible_to<int>;
};

class SaveRecordStore {
 public:
  DB::DataSet dataSet;

  // Adding a key that is present throws DB::DataSetError; the world save
  // reports it as a damaged save.
  void SaveData(const std::string& name, ISaveble& script);
  void SaveData(const std::string& name, ISaveble& script, int index);
  void SaveData(const std::string& name, ISaveble& script, eng::Vector2Int index);
  void SaveData(const std::string& name, const std::string& data);
  // The one writer that replaces an entry.
  void SaveDataHard(const std::string& name, const std::string& data);

  // A missing key throws DB::DataSetError; the world load reports it.
  void LoadData(const std::string& name, ISaveble& script) const;
  void LoadData(const std::string& name, ISaveble& script, int index) const;
  void LoadData(const std::string& name, ISaveble& script, eng::Vector2Int index) const;
  // Nothing when the key is missing.
  std::optional<std::string> LoadData(const std::string& name) const;
  bool CheckContainsData(const std::string& name) const;

  void SavePosition(const std::string& name, const std::vector<eng::Vector3>& positions);
  // Nothing when the key is missing; a record that does not read throws.
  std::optional<std::vector<eng::Vector3>> LoadPosition(const std::string& name) const;

  template <IndexedSaveble G>
  void SaveRaidGroup(G& raidGroup) {
    SaveData("RaidGroup", raidGroup, raidGroup.index);
  }
  template <IndexedSaveble G>
  void LoadRaidGroup(G& raidGroup) const {
    LoadData("RaidGroup", raidGroup, raidGroup.index);
  }
  template <IndexedSaveble I>
  void LoadEnemyBaseIcons(I& icon) const {
    LoadData("EnemyBaseIcon", icon, icon.index);
  }
};

}  // namespace game
