#include "engine/services/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace eng::Log {
namespace {
// Lines come from any thread (the kit's outside services answer on their own):
// the listener list is read and changed under the lock, and the listeners are
// called outside it, so a listener that logs or waits on another lock cannot
// deadlock against a thread that is logging.
struct State {
  std::mutex mutex;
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
  std::vector<std::pair<int, Listener>> copy;
  bool echo = false;
  {
    // A listener may add or remove listeners; walk a copy.
    std::lock_guard lock(s.mutex);
    copy = s.listeners;
    echo = s.echo;
  }
  if (echo) {
    const char* tag = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", tag, line.c_str());
  }
  for (auto& [id, fn] : copy) fn(level, line);
}
void Info(const std::string& line) { Write(LogLevel::Info, line); }
void Warning(const std::string& line) { Write(LogLevel::Warning, line); }
void Error(const std::string& line) { Write(LogLevel::Error, line); }
int AddListener(Listener fn) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  s.listeners.emplace_back(s.nextId, std::move(fn));
  return s.nextId++;
}
void RemoveListener(int id) {
  auto& s = state();
  std::lock_guard lock(s.mutex);
  std::erase_if(s.listeners, [id](auto& p) { return p.first == id; });
}
void SetEcho(bool echo) {
  std::lock_guard lock(state().mutex);
  state().echo = echo;
}
bool Echo() {
  std::lock_guard lock(state().mutex);
  return state().echo;
}

}  // namespace eng::Log

namespace eng {

namespace {
// Guards every capture's lines: they may come from other threads.
std::mutex& CaptureMutex() {
  static std::mutex m;
  return m;
}
}  // namespace

LogCapture::LogCapture() : echo_(Log::Echo()) {
  Log::SetEcho(false);
  listener_ = Log::AddListener([this](LogLevel level, const std::string& line) {
    std::lock_guard lock(CaptureMutex());
    lines_.emplace_back(level, line);
  });
}

LogCapture::~LogCapture() {
  Log::RemoveListener(listener_);
  Log::SetEcho(echo_);
}

bool LogCapture::Contains(LogLevel level, const std::string& text) const {
  std::lock_guard lock(CaptureMutex());
  for (auto& [l, line] : lines_)
    if (l == level && line.find(text) != std::string::npos) return true;
  return false;
}

int LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(CaptureMutex());
  int n = 0;
  for (auto& [l, line] : lines_) n += l == level;
  return n;
}

}  // namespace eng
