#pragma once
// "/[menu]/WorldsImage.json": what the save slots on the world map show, and
// the endless run's slot.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/DataBank/DataClases/MenuFile.h"
#include "game/DataBank/ErrorEnum.h"
#include "game/Common/EnemyKinds.h"

namespace game::Menu {

// One campaign slot's picture; (difficulty, world, index) is its key.
struct WorldImage {
  DifficultyLevel difficulty = DifficultyLevel::Normal;
  World world = World::Default;
  int32_t index = 0;  // slot 0 to 2
  int32_t antCount = 0;
  int32_t hours = 0;  // whole hours of play, days counted in
  int32_t minut = 0;
  int32_t second = 0;
  int32_t day = 0;  // local date the slot was started
  int32_t month = 0;
  int32_t year = 0;
  int32_t status = 0;  // 1 once the map has been won in this slot
  DataBank::FileStatus condition = DataBank::FileStatus::Normal;
  DataBank::ErrorEnum errorCode = DataBank::ErrorEnum::NoError;

  bool Validate(std::string& err) const;

  ANT_RECORD(WorldImage, difficulty, world, index, antCount, hours, minut, second, day, month, year, status,
             condition, errorCode)
};

// Sets the picture's date to today on the player's calendar, as a slot
// started now shows it. False, the date left as it was and the reason in
// `why`, when the clock does not read.
bool StampToday(WorldImage& image, std::string* why = nullptr);

struct SaveImages : MenuFile<SaveImages> {
  static constexpr char kFile[] = "/[menu]/WorldsImage.json";

  std::vector<WorldImage> worldImages;
  bool endlessModeSaveExist = false;
  DataBank::FileStatus endlessModeSaveStatus = DataBank::FileStatus::Normal;
  DataBank::ErrorEnum endlessModeErrorType = DataBank::ErrorEnum::NoError;
  World worldNameEndlessMode = World::Default;

  // The first picture with that key; none logs "Get NullebleSave". The
  // pointer stays valid until the list changes.
  WorldImage* GetSave(DifficultyLevel difficulty, World world, int n);
  bool Contains(DifficultyLevel difficulty, World world, int n) const;
  // Removes the first picture with that key, if any; the rest keep their order.
  void DeleteSave(DifficultyLevel difficulty, World world, int n);
  // Appends a copy unless image is itself one of the listed pictures (the
  // same object, not an equal key: callers delete before they add).
  void AddSave(const WorldImage& image);

  bool Validate(std::string& err) const;

  ANT_RECORD(SaveImages, worldImages, endlessModeSaveExist, endlessModeSaveStatus, endlessModeErrorType,
             worldNameEndlessMode)
};

}  // namespace game::Menu
