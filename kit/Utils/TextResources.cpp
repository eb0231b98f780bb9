/*
 * Named texts are looked up in the overrides first and then on disk, folder by folder. The
 * overrides are shared by the whole process and guarded by one mutex, which is released before any
 * file is read.
 */
#include "kit/Utils/TextResources.h"
#include "SourceDir.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

#include "engine/services/AtomicFile.h"

namespace kit::TextResources {

namespace {

std::mutex mutex;
std::map<std::string, std::optional<std::string>>& Overrides() {
  static std::map<std::string, std::optional<std::string>> overrides;
  return overrides;
}

std::filesystem::path AuthoredFolder() {
  // An ANT_ASSETS that is set but empty counts as unset.
  if (const char* env = std::getenv("ANT_ASSETS"); env && *env) return std::filesystem::path(env) / "kit";
  return std::filesystem::path(ANT_SOURCE_DIR) / "assets" / "kit";
}

}  // namespace

std::optional<std::string> Load(const std::string& name) {
  {
    std::lock_guard lock(mutex);
    auto it = Overrides().find(name);
    // An entry holding nullopt is returned as it is, so a resource marked missing never falls
    // through to the files.
    if (it != Overrides().end()) return it->second;
  }
  std::vector<std::filesystem::path> folders{AuthoredFolder()};
#ifdef ANT_KIT_BUILD_RESOURCES
  folders.emplace_back(ANT_KIT_BUILD_RESOURCES);
#endif
  for (const auto& folder : folders) {
    const std::filesystem::path file = folder / (name + ".json");
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) continue;
    std::string text, why;
    // A file that exists but can't be read doesn't end the search; the next folder is still tried.
    if (eng::ReadWholeFile(file.string(), text, eng::ReadLimit::kSettings, &why)) return text;
  }
  return std::nullopt;
}

void Override(const std::string& name, std::optional<std::string> text) {
  std::lock_guard lock(mutex);
  Overrides()[name] = std::move(text);
}

void Reset() {
  std::lock_guard lock(mutex);
  Overrides().clear();
}

}  // namespace kit::TextResources
