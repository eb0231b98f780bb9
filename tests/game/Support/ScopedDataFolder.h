#pragma once
// A persistent data folder of one's own for as long as this object lives:
// new, empty, in memory where the machine has it, and removed afterwards
// with whatever the run wrote; the folder in use before comes back. A run
// that starts a level through the menu files (tests, tools, benchmarks) uses
// one, so it never continues a slot that another run saved.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "engine/services/DataFolder.h"
#include "game/DataBank/PersistentData.h"

namespace gametest {

class ScopedDataFolder {
 public:
  ScopedDataFolder() {
    std::error_code ec;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
      base = std::filesystem::temp_directory_path();
    std::string tmpl = (base / "antdata-XXXXXX").string();
    if (!::mkdtemp(tmpl.data())) return;
    folder_ = tmpl;
    previous_ = game::DataBank::PersistentDataPath();
    game::DataBank::SetPersistentDataPath(folder_.string());
  }
  ~ScopedDataFolder() {
    if (folder_.empty()) return;
    game::DataBank::SetPersistentDataPath(previous_);
    Remove(folder_);
  }
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

  const std::filesystem::path& path() const { return folder_; }

  // Removes a folder, read-only parts included.
  static void Remove(const std::filesystem::path& folder) {
    std::error_code ec;
    const auto all = std::filesystem::perms::owner_all;
    std::filesystem::permissions(folder, all, std::filesystem::perm_options::add, ec);
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      std::filesystem::permissions(it->path(), all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(folder, ec);
  }

 private:
  std::filesystem::path folder_;
  std::string previous_;
};

}  // namespace gametest
