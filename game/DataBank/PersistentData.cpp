/*
 * Reads and redirects the engine's data folder; nothing is cached here, so a new folder shows in
 * the next path.
 */
#include "game/DataBank/PersistentData.h"

#include "engine/services/DataFolder.h"

namespace game::DataBank {

std::string PersistentDataPath() {
  std::string folder = eng::DataFolder::Path().string();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

void SetPersistentDataPath(const std::string& folder) { eng::DataFolder::SetPath(folder); }

}  // namespace game::DataBank
