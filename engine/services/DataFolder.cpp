/*
 * Picks one folder by falling through an ordered list of sources, then caches it, so later changes
 * to the environment have no effect. Resolve only computes the choice; Path adds the creation and
 * the cache, which SetPath and Reset clear.
 */
#include "engine/services/DataFolder.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "engine/services/Log.h"

namespace eng::DataFolder {
namespace fs = std::filesystem;
namespace {
struct State {
  fs::path override;
  std::optional<fs::path> resolved;
};
State& state() {
  static State s;
  return s;
}
// A variable that is set but empty counts as unset.
const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}
}  // namespace

void SetPath(const fs::path& dir) {
  state().override = dir;
  state().resolved.reset();
}

fs::path Resolve() {
  auto& s = state();
  if (!s.override.empty()) return s.override;
  if (const char* dir = Env("ANT_DATA_DIR")) return dir;
  if (const char* xdg = Env("XDG_DATA_HOME")) return fs::path(xdg) / "antcolony";
  if (const char* home = Env("HOME")) return fs::path(home) / ".local" / "share" / "antcolony";
  // No home at all (a bare service account): keep the data beside the run.
  return fs::current_path() / "antcolony-data";
}

// The reference points into the cache, so it must not be kept across SetPath or Reset.
const fs::path& Path() {
  auto& s = state();
  if (!s.resolved) {
    fs::path dir = Resolve();
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
      Log::Error("Data folder '" + dir.string() + "' could not be created: " +
                 (ec ? ec.message() : std::string("a file of that name is in the way")));
    }
    // Cached even after a failure, so the error is not repeated on each call.
    s.resolved = std::move(dir);
  }
  return *s.resolved;
}

void Reset() {
  state().override.clear();
  state().resolved.reset();
}

}  // namespace eng::DataFolder
