#pragma once
// Whole-file reads and crash-safe writes: a write goes to a temporary file
// beside the target, is flushed to disk, and then renamed over the target, so
// a reader only ever sees the old or the new content, never half of one.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// False with a reason in error when the file is missing or unreadable.
bool ReadWholeFile(const std::filesystem::path& file, std::string& out, std::string* error = nullptr);
// Writes temp + fsync + rename + fsync of the folder. On failure the target
// keeps its old content, the temporary file is removed and error says why.
bool WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes, std::string* error = nullptr);

}  // namespace eng
