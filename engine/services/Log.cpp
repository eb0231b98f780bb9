#include "engine/services/Log.h"

#include <cstdio>
#include <utility>
#include <vector>

namespace eng::Log {
namespace {
struct State {
  std::vector<std::pair<int, Listener>> listeners;
  int nextId = 1;
  bool echo = true;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

void Write(LogLevel level, const std::string& line) {
  auto& s = state();
  if (s.echo) {
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", tag, line.c_str());
  }
  // A listener may add or remove listeners; walk a copy.
  auto copy = s.listeners;
  for (auto& [id, fn] : copy) fn(level, line);
}
void Info(const std::string& line) { Write(LogLevel::Info, line); }
void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Error(const std::string& line) { Write(LogLevel::Error, line); }
int AddListener(Listener fn) {
  auto& s = state();
  s.listeners.emplace_back(s.nextId, std::move(fn));
  return s.nextId++;
}
void RemoveListener(int id) {
  auto& l = state().listeners;
  std::erase_if(l, [id](auto& p) { return p.first == id; });
}
void SetEcho(bool echo) { state().echo = echo; }
bool Echo() { return state().echo; }

}  // namespace eng::Log

namespace eng {

LogCapture::LogCapture() : echo_(Log::Echo()) {
  Log::SetEcho(false);
  listener_ = Log::AddListener([this](LogLevel level, const std::string& line) { lines_.emplace_back(level, line); });
}

LogCapture::~LogCapture() {
  Log::RemoveListener(listener_);
  Log::SetEcho(echo_);
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
  for (auto& [l, line] : lines_)
    if (l == level && line.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  int n = 0;
  for (auto& [l, line] : lines_) n += l == level;
  return n;
}

}  // namespace eng
