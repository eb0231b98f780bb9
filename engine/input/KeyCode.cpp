/*
 * Translates key names to KeyCode values and back through one table, built on first use and
 * scanned from the front by both lookups. Reading a name ignores case and tries a few extra
 * spellings once the table has no match; writing one gives the table's own spelling.
 */
#include "engine/input/KeyCode.h"

#include <cctype>
#include <string>
#include <utility>
#include <vector>

namespace eng {
namespace {

// KeyCodeName hands out views into these strings, so the table must stay unchanged once built.
const std::vector<std::pair<std::string, KeyCode>>& Names() {
  static const std::vector<std::pair<std::string, KeyCode>> names = [] {
    std::vector<std::pair<std::string, KeyCode>> n = {
        {"None", KeyCode::None},           {"Backspace", KeyCode::Backspace}, {"Tab", KeyCode::Tab},
        {"Return", KeyCode::Return},       {"Escape", KeyCode::Escape},       {"Space", KeyCode::Space},
        {"Minus", KeyCode::Minus},         {"Period", KeyCode::Period},       {"Equals", KeyCode::Equals},
        {"Delete", KeyCode::Delete},       {"UpArrow", KeyCode::UpArrow},     {"DownArrow", KeyCode::DownArrow},
        {"RightArrow", KeyCode::RightArrow}, {"LeftArrow", KeyCode::LeftArrow}, {"Insert", KeyCode::Insert},
        {"Home", KeyCode::Home},           {"End", KeyCode::End},             {"PageUp", KeyCode::PageUp},
        {"PageDown", KeyCode::PageDown},   {"RightShift", KeyCode::RightShift}, {"LeftShift", KeyCode::LeftShift},
        {"RightControl", KeyCode::RightControl}, {"LeftControl", KeyCode::LeftControl},
        {"RightAlt", KeyCode::RightAlt},   {"LeftAlt", KeyCode::LeftAlt},
    };
    // These loops count up from the first code of a run, so digits, letters and function keys must
    // each stay consecutive in the enum. "F5" becomes 282 + 5 - 1 = 286.
    for (int d = 0; d <= 9; ++d)
      n.emplace_back("Alpha" + std::to_string(d), static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + d));
    for (char c = 'A'; c <= 'Z'; ++c)
      n.emplace_back(std::string(1, c), static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A')));
    for (int f = 1; f <= 12; ++f)
      n.emplace_back("F" + std::to_string(f), static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + f - 1));
    return n;
  }();
  return names;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // std::tolower is undefined for negative values, hence the casts to unsigned char.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  for (auto& [n, k] : Names())
    if (SameIgnoringCase(n, name)) return k;
  if (SameIgnoringCase(name, "Enter")) return KeyCode::Return;
  if (SameIgnoringCase(name, "Back")) return KeyCode::Escape;
  // The table knows digits only as "Alpha1" and the like, so a bare "1" is worked out here: 48 + 1
  // = 49.
  if (name.size() == 1 && std::isdigit(static_cast<unsigned char>(name[0])))
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  return std::nullopt;
}

std::string_view KeyCodeName(KeyCode key) {
  for (auto& [n, k] : Names())
    if (k == key) return n;
  // A code without a name gives the same answer as KeyCode::None.
  return "None";
}

}  // namespace eng
