/*
 * Turns each list into one line of text and writes it to the log as information.
 */
#include "game/Utils/Tools.h"

#include "engine/core/FloatText.h"
#include "engine/services/Log.h"

namespace game {
namespace {
// text turns one element into a string. The separator goes in front of each element but the first,
// so {1, 2} gives "1 , 2" and an empty list gives an empty line.
template <class T, class F>
std::string Join(const std::vector<T>& list, F text) {
  std::string line;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) line += " , ";
    line += text(list[i]);
  }
  return line;
}
}  // namespace

void Tools::PrintList(const std::vector<std::string>& list) {
  eng::Log::Info(Join(list, [](const std::string& s) { return s; }));
}
void Tools::PrintList(const std::vector<int>& list) {
  eng::Log::Info(Join(list, [](int v) { return std::to_string(v); }));
}
void Tools::PrintList(const std::vector<float>& list) { eng::Log::Info(Join(list, eng::FloatToText)); }
void Tools::PrintMatrix(const std::vector<std::vector<std::string>>& matrix) {
  for (const auto& row : matrix) PrintList(row);
}

}  // namespace game
