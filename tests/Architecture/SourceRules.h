#pragma once
// Source rules that keep the game layer's architecture honest, checked on the
// text of the tree itself so they need neither the compiler nor the game.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace arch {

struct Finding {
  std::string file;  // relative to the checked root, '/'-separated
  int line = 0;      // 0 when the finding is about a whole folder or file
  std::string message;

  // "file:line: message", or "file: message" without a line.
  std::string ToString() const;
  bool operator==(const Finding&) const = default;
};

// The include rules: game/'s floors in the order of game/Layers.txt (a file may
// include only its own floor or lower ones, the ground floor only engine/),
// every folder under game/ listed, engine/ free of game/ and kit/, kit/ free
// of game/.
std::vector<Finding> CheckLayering(const std::filesystem::path& root);

// Mutable static storage declared anywhere in game/ except game/Common/ProcessWide.h.
std::vector<Finding> CheckStaticState(const std::filesystem::path& root);

// The static-state rule over one file's text; `file` only names the findings.
std::vector<Finding> FindStaticState(const std::string& file, std::string_view source);

// The source with comments blanked, string and character literals reduced to
// their quotes, and (unless kept) preprocessor lines blanked; every newline
// stays where it was, so line numbers still hold. Kept directives keep their
// literals, so #include "..." survives.
std::string StripSource(std::string_view source, bool keepDirectives);

}  // namespace arch
