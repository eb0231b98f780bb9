#pragma once
// The start-up scenes' values set in the scene: the main menu's strip and
// maps, the loading scene's target and the graphics levels' grass factors,
// read from assets/tuning/menu.json with checks; a bad value is refused with
// a line naming the file and the field, and its default stays.
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Common/GameEnums.h"

namespace game {

struct MenuMapTuning {
  World worldName = World::Forest;
  std::string nameLocation;  // "Table/Entry"
  std::string discriptionLocationNormal;
  std::string discriptionLocationHard;
  ANT_RECORD(MenuMapTuning, worldName, nameLocation, discriptionLocationNormal, discriptionLocationHard)
};

struct MenuTuning {
  int32_t targetVersion = 1;
  // The strip's position that centres it for each value of openMap + 1.
  std::vector<float> ScrallRectLocationWinValue{0.0f, 0.0f, 0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f};
  float procentDeltaScrall = 0.2f;
  float scrollSpeed = 6;
  float scrallStopDistance = 0.005f;
  float scrallPadding = 0.05f;
  float timeScrollToOpened = 1.5f;
  std::vector<MenuMapTuning> maps = DefaultMaps();
  std::string sceneName = "Game";
  std::vector<float> grassCountKoff{0.0f, 0.4f, 0.7f, 1.0f};

  ANT_RECORD(MenuTuning, targetVersion, ScrallRectLocationWinValue, procentDeltaScrall, scrollSpeed,
             scrallStopDistance, scrallPadding, timeScrollToOpened, maps, sceneName, grassCountKoff)

  static std::vector<MenuMapTuning> DefaultMaps();
  // The file's values, each refused one (with its line) at its default.
  static MenuTuning Read(const std::string& path);
  // assets/tuning/menu.json, read once per run.
  static const MenuTuning& Current();
  static void SetCurrent(const MenuTuning& t);
  static std::string Path();
};

// "Forest" ... "Tundra"; the folder names of the saves.
std::string WorldName(World w);
std::string DifficultyName(DifficultyLevel d);

}  // namespace game
