#pragma once
// Information, warning and error lines with listeners, so the game's own log
// files can subscribe. Lines also go to stderr unless muted (tests mute them).
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(const std::string& line);
void Warning(const std::string& line);
void Error(const std::string& line);
void Write(LogLevel level, const std::string& line);

using Listener = std::function<void(LogLevel, const std::string&)>;
int AddListener(Listener fn);
void RemoveListener(int id);
// Stops printing to stderr; listeners still hear every line.
void SetEcho(bool echo);
bool Echo();
}  // namespace Log

// Collects every line logged while it lives and mutes stderr meanwhile, so a
// test can check what was reported without cluttering its output.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::pair<LogLevel, std::string>>& lines() const { return lines_; }
  // Whether a line of that level contains the text.
  bool Contains(LogLevel level, const std::string& text) const;
  int Count(LogLevel level) const;
  void Clear() { lines_.clear(); }

 private:
  std::vector<std::pair<LogLevel, std::string>> lines_;
  int listener_ = 0;
  bool echo_ = true;
};

}  // namespace eng
