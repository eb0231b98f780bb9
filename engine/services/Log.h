#pragma once
// Information, warning and error lines with listeners, so the game's own log
// files can subscribe. Lines also go to stderr unless muted (tests mute them).
#include <functional>
#include <string>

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
}  // namespace Log

}  // namespace eng
