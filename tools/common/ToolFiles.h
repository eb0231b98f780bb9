#pragma once
// The tools' file reading and writing. A tool stops at the first file it
// cannot read or write: each tool defines tools::Die, which prints its error
// line under the tool's name and exits.
#include <fstream>
#include <string>

#include "engine/services/AtomicFile.h"

namespace tools {

[[noreturn]] void Die(const std::string& line);

inline std::string ReadText(const std::string& path) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kToolInput, &why)) Die("cannot read " + path + ": " + why);
  return text;
}

inline void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text << "\n";
  if (!out) Die("cannot write " + path);
}

}  // namespace tools
