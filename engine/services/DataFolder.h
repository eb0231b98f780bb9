#pragma once
// The persistent data folder: where saves, menu files, settings and logs live.
// Chosen, in order, by SetPath (the command line's --data-dir), the
// environment variable ANT_DATA_DIR (tests and scripted runs), then the user's
// data folder: $XDG_DATA_HOME/antcolony, or ~/.local/share/antcolony.
// It is created the first time Path() is asked for.
#include <filesystem>

namespace eng::DataFolder {

// Fixes the folder for the rest of the run; an empty path goes back to the
// environment and the default.
void SetPath(const std::filesystem::path& dir);
// The folder, created on first use. A folder that cannot be created is
// reported once as an error line; the path is still answered, so the file
// writes that follow fail with their own clear errors.
const std::filesystem::path& Path();
// The choice Path() would make, without creating anything.
std::filesystem::path Resolve();
// Forgets SetPath and the cached choice (tests).
void Reset();

}  // namespace eng::DataFolder
