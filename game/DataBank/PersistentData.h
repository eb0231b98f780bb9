#pragma once
// The application's persistent data folder (the engine's data folder) as the
// state files' paths are built from it: without a trailing separator, so
// callers append "/[menu]/Progress.json" and the like.
#include <string>

namespace game::DataBank {

std::string PersistentDataPath();

// Points the game's state files, with the rest of the engine's data, at
// another folder (the command line's data folder, a test's temporary folder).
void SetPersistentDataPath(const std::string& folder);

}  // namespace game::DataBank
