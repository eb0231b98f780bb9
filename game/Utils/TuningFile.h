#pragma once
// Reading the tuning files authored in assets/tuning/, and keeping the values
// in use of one kind of tuning, read from its file on first use.
#include <optional>
#include <string>
#include <utility>

#include "engine/json/Record.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace game {

// Reads a tuning file into `out`; false with err set ("cannot open <path>" or
// "<path>: <why>") when it cannot, and then `out` keeps what it held.
template <class T>
bool ReadTuningFile(const std::string& path, T& out, std::string& err) {
  std::string text;
  if (!eng::ReadWholeFile(path, text)) {
    err = "cannot open " + path;
    return false;
  }
  std::string why;
  if (!eng::json::Read(text, out, &why)) {
    err = path + ": " + why;
    return false;
  }
  return true;
}

// The values in use of one kind of tuning. The first Get() reads the file at
// path(); a missing or unreadable file is reported as an error line naming
// `what` and leaves the defaults. Constant-initialised, so it may be defined at
// namespace scope and used from anywhere.
template <class T>
class CurrentTuning {
 public:
  constexpr CurrentTuning(const char* what, std::string (*path)()) : what_(what), path_(path) {}

  const T& Get() {
    if (!current_) {
      T read;
      std::string err;
      if (!ReadTuningFile(path_(), read, err)) {
        eng::Log::Error(std::string(what_) + " not read, the defaults stay: " + err);
        read = T{};
      }
      current_ = std::move(read);
    }
    return *current_;
  }
  void Set(const T& tuning) { current_ = tuning; }
  // The next Get() reads the file again.
  void Reset() { current_.reset(); }

 private:
  const char* what_;
  std::string (*path_)();
  std::optional<T> current_;
};

}  // namespace game
