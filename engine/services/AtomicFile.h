#pragma once
// Whole-file reads and crash-safe writes: a write goes to a temporary file
// beside the target, is flushed to disk, and then renamed over the target, so
// a reader only ever sees the old or the new content, never half of one.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// The most a whole-file read takes in, by the kind of file. Each is far above
// what the game writes or ships, and low enough that a wrong path (a huge
// file, a device that never ends) is refused at once instead of filling the
// memory.
namespace ReadLimit {
inline constexpr std::size_t kSettings = std::size_t{1} << 20;     // prefs.json, the kit's kept data
inline constexpr std::size_t kInputScript = std::size_t{8} << 20;  // timed input events
inline constexpr std::size_t kStringTable = std::size_t{8} << 20;  // one language's texts
inline constexpr std::size_t kTuning = std::size_t{4} << 20;       // assets/tuning/*.json
inline constexpr std::size_t kAssetTable = std::size_t{32} << 20;  // map catalogue, sprite and atlas tables
inline constexpr std::size_t kMapPicture = std::size_t{16} << 20;  // one PNG of a map
inline constexpr std::size_t kSaveFile = std::size_t{64} << 20;    // one record of a save slot or the menus
inline constexpr std::size_t kToolInput = std::size_t{256} << 20;  // what the asset tools read
inline constexpr std::size_t kMediaFile = std::size_t{64} << 20;   // one sprite picture or sound file
}  // namespace ReadLimit

// False with a reason in error when the file is missing, unreadable, not a
// regular file (a folder, a device, a pipe) or larger than maxBytes.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out, std::size_t maxBytes,
                   std::string* error = nullptr);

// The temporary file a write of `file` goes through: beside it, and named by
// the writing thread's id, which no other live thread of any process shares,
// so two writers of one file never write into each other's temporary file.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& file);
// Removes temporary files beside `file` left by writers that are gone (killed
// halfway through a write); those of live writers stay.
void RemoveStaleTemporaries(const std::filesystem::path& file);

// Why a write failed: the step that failed and the system's error number of it.
struct WriteFailure {
  std::string step;  // "open", "write", "fsync", "close" or "rename"
  int errorNumber = 0;
};

// Writes temp + fsync + rename + fsync of the folder. On failure the target
// keeps its old content, the temporary file is removed and error says why
// ("<step>: <reason>"); failure, when given, gets the step and error number.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr,
                         WriteFailure* failure = nullptr);

}  // namespace eng
