// The queue's and the counters panel's records through the level's record
// store, apart from the record classes (the store's file has its own).
#include <optional>

#include "game/DataBank/SaveRecordStore.h"
#include "game/OrderQueue/AntCountersPanel.h"
#include "game/OrderQueue/ShopManager.h"

namespace game {

void ShopManager::Save(SaveRecordStore& store) { store.SaveDataHard("ShopManager", Save()); }

bool ShopManager::Load(const SaveRecordStore& store, std::string* error) {
  const std::optional<std::string> text = store.LoadData("ShopManager");
  if (!text) {
    if (error) *error = "ShopManager: no record";
    return false;
  }
  return LoadRecord(*text, error);
}

void AntCountersPanel::Save(SaveRecordStore& store) { store.SaveDataHard("AntCountersPanel", Save()); }

bool AntCountersPanel::Load(const SaveRecordStore& store, std::string* error) {
  const std::optional<std::string> text = store.LoadData("AntCountersPanel");
  if (!text) {
    if (error) *error = "AntCountersPanel: no record";
    return false;
  }
  return LoadRecord(*text, error);
}

}  // namespace game
