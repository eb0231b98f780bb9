#include "game/DataBank/PersistentData.h"

#include "engine/services/Log.h"

namespace game::DataBank {

namespace {
std::string g_folder;
}

std::string PersistentDataPath() {
  if (g_folder.empty()) {
    // Never build paths at the file system's root.
    eng::Log::Error("PersistentDataPath: no persistent data folder set; using the working folder");
    return ".";
  }
  return g_folder;
}

void SetPersistentDataPath(const std::string& folder) {
  g_folder = folder;
  while (g_folder.size() > 1 && g_folder.back() == '/') g_folder.pop_back();
}

}  // namespace game::DataBank
