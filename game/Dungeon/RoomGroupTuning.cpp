/*
 * Loads the room group values from the level tuning file and checks them before use. Read takes
 * the text through the record reader into a small wrapper holding just the "roomGroups" part,
 * whose Validate hands on to RoomGroupTuning's own. A failure at either step is logged and yields
 * the defaults.
 */
#include "game/Dungeon/RoomGroupTuning.h"

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Common/RangeCheck.h"
#include "game/Common/RecordRead.h"
#include "game/Utils/Assets.h"

namespace game {

namespace {
// The part of the level file this reads; the rest is the level tuning's.
struct LevelFileGroups {
  RoomGroupTuning roomGroups;
  ANT_RECORD(LevelFileGroups, roomGroups)
  bool Validate(std::string& err) const { return DataBank::CheckNested("roomGroups", roomGroups, err); }
};
}  // namespace

bool RoomGroupTuning::Validate(std::string& err) const {
  // The upper bound is excluded from the draw, so equal bounds such as [30, 30) leave nothing to
  // draw and are refused too.
  if (swichAttacerReload.x >= swichAttacerReload.y) {
    err = "swichAttacerReload is [" + std::to_string(swichAttacerReload.x) + ", " +
          std::to_string(swichAttacerReload.y) + "), whose lower bound is not below its upper one";
    return false;
  }
  if (swichAttacerReload.x < 0) {
    err = "swichAttacerReload starts below 0";
    return false;
  }
  if (!DataBank::CheckRange("warriorSwitchType", warriorSwitchType, 0, static_cast<int>(AntSubType::Tank), err))
    return false;
  // Written as a negated range test so that a NaN, which fails both comparisons, is refused as
  // well.
  if (!(reviveTier2FoodFraction > 0 && reviveTier2FoodFraction <= 1)) {
    err = "reviveTier2FoodFraction is " + std::to_string(reviveTier2FoodFraction) + ", outside (0, 1]";
    return false;
  }
  return true;
}

std::string RoomGroupTuning::DefaultPath() { return AssetPath("tuning/level.json"); }

RoomGroupTuning RoomGroupTuning::Read(const std::string& path) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    eng::Log::Error("Room group tuning: cannot read " + path + ", the defaults stay: " + why);
    return {};
  }
  LevelFileGroups file;
  if (!DataBank::ReadRecord(text, file, &why)) {
    eng::Log::Error("Room group tuning " + path + " refused, the defaults stay: " + why);
    // A fresh record is returned instead of file, which may already hold some of the refused
    // values.
    return {};
  }
  return file.roomGroups;
}

}  // namespace game
