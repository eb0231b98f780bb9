// The authored tuning files under assets/tuning/, each through its own
// loader: a file reads whole or is refused with a reason, and a refused file
// leaves the values the loader was given.
#include <cstdint>
#include <string>

#include "engine/json/Record.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/AntScripts/AntTuning.h"
#include "game/BuildMode/BuildModeTuning.h"
#include "game/BuildingScripts/RoomTuning.h"
#include "game/Manager/LevelTuning.h"

namespace {

template <class T, class Loader>
void Check(const char* what, const std::string& path, Loader&& load) {
  T values;
  const std::string before = eng::json::Write(values);
  std::string err;
  if (load(path, values, err)) {
    // What was read is written as a file that reads back the same.
    const std::string written = eng::json::Write(values);
    T back;
    std::string again;
    const std::string copy = fuzz::WriteScratch("written.json", written);
    if (!load(copy, back, again)) fuzz::Fail(std::string(what) + ": the written values are refused: " + again);
    if (eng::json::Write(back) != written) fuzz::Fail(std::string(what) + ": the values do not round-trip");
    return;
  }
  if (err.empty()) fuzz::Fail(std::string(what) + ": refused without a reason");
  if (eng::json::Write(values) != before) fuzz::Fail(std::string(what) + ": a refused file changed the values");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string path = fuzz::WriteScratch("tuning.json", fuzz::Bytes(data, size));
  Check<game::AntsTuning>("ants", path, game::AntsTuning::ReadFile);
  Check<game::BuildModeTuning>("build mode", path, game::BuildModeTuning::ReadFile);
  Check<game::LevelTuning>("level", path, game::LevelTuning::ReadFile);
  Check<game::RoomTuning>("rooms", path, [](const std::string& p, game::RoomTuning& out, std::string& err) {
    // The room loader reports on the log only; a refusal's reason is its error line.
    if (game::LoadRoomTuning(p, out)) return true;
    err = "refused";
    return false;
  });
  return 0;
}
