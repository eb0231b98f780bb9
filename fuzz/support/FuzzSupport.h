#pragma once
// What every fuzz target shares: a scratch folder of its own for the readers
// that take a path, and a quiet log (a fuzz run reads millions of damaged
// inputs; their error lines are expected and only slow it down).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

// A fresh folder for this process, in memory when /dev/shm is there, removed
// at exit. Created on first use.
const std::string& ScratchFolder();

// Writes the bytes to ScratchFolder()/name, replacing it; the file's path.
std::string WriteScratch(const std::string& name, std::string_view bytes);

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// Mutes the log's echo to stderr; listeners still hear every line.
void QuietLog();

// Stops the run as a finding: the message, then abort, which libFuzzer
// reports with the input that led here.
[[noreturn]] void Fail(const std::string& what);

}  // namespace fuzz
