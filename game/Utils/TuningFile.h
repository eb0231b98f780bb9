#pragma once
// Reading the tuning files authored in assets/tuning/, and keeping the values
// in use of one kind of tuning, read from its file on first use.
#include <optional>
#include <string>
#include <utility>

#include "engine/json/Record.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Common/ProcessWide.h"
#include "game/Common/RecordRead.h"

namespace game {

// Reads a tuning file into `out`; false with err set ("cannot open <path>:
// <why>" or "<path>: <why>") when it cannot, and then `out` keeps what it held.
template <class T>
bool ReadTuningFile(const std::string& path, T& out, std::string& err) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    err = "cannot open " + path + ": " + why;
    return false;
  }
  // A value the tuning's own checks refuse refuses the whole file.
  if (!DataBank::ReadRecord(text, out, &why)) {
    err = path + ": " + why;
    return false;
  }
  return true;
}

// The values in use of one kind of tuning. The first Get() reads the file at
// path(); a missing or unreadable file is reported as an error line naming
// `what` and leaves the defaults. The values are the same for the whole run,
// so they are kept process-wide (process::tuningInUse<T>); this only says
// where they come from, and may be a constant.
template <class T>
class CurrentTuning {
 public:
  constexpr CurrentTuning(const char* what, std::string (*path)()) : what_(what), path_(path) {}

  const T& Get() const {
    std::optional<T>& current = process::tuningInUse<T>;
    if (!current) {
      T read;
      std::string err;
      if (!ReadTuningFile(path_(), read, err)) {
        eng::Log::Error(std::string(what_) + " not read, the defaults stay: " + err);
        read = T{};
      }
      current = std::move(read);
    }
    return *current;
  }
  void Set(const T& tuning) const { process::tuningInUse<T> = tuning; }
  // The next Get() reads the file again.
  void Reset() const { process::tuningInUse<T>.reset(); }

 private:
  const char* what_;
  std::string (*path_)();
};

}  // namespace game
