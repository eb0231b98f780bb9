#pragma once
// The start-up scenes' values set in the scene: the main menu's strip and
// maps, the loading scene's target and the graphics levels' grass factors,
// read from assets/tuning/menu.json with checks; a bad value is refused with
// a line naming the file and the field, and its default stays.
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/json/Record.h"
#include "game/Common/EnemyKinds.h"
#include "game/Common/GameEnums.h"

namespace game {

// What finishing a map brings, as its panel tells it.
struct MenuRewardTuning {
  std::string icon;         // sprite
  std::string title;        // "Table/Entry"
  std::string description;  // "Table/Entry"
  ANT_RECORD(MenuRewardTuning, icon, title, description)
};

struct MenuMapTuning {
  World worldName = World::Forest;
  std::string nameLocation;  // "Table/Entry"
  std::string discriptionLocationNormal;
  std::string discriptionLocationHard;
  // The nest and creature kinds the map's panel shows per difficulty; their
  // icons come from the kinds' display table (colour once met, else grey).
  std::vector<BaseTypes> baseNormal, baseHard;
  std::vector<EnemyType> enemyNormal, enemyHard;
  MenuRewardTuning locationReward;
  // Sprites: the map's picture on the panel and the filled slot's face.
  std::string iconSlotNormal, iconSlotHard, buttonSlotNormal, buttonSlotHard;
  ANT_RECORD(MenuMapTuning, worldName, nameLocation, discriptionLocationNormal, discriptionLocationHard, baseNormal,
             baseHard, enemyNormal, enemyHard, locationReward, iconSlotNormal, iconSlotHard, buttonSlotNormal,
             buttonSlotHard)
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
  // The unlock scroll's share of the way per frame over its time (0 to 1):
  // a pause on the last finished map, then a glide to the new one.
  eng::AnimationCurve nextLevelScrollMovementCurveAndDelay{{0, 0}, {0.3f, 0}, {1, 0.3f}};
  std::string starOnSprite = "StarOnIcon";
  std::string starOffSprite = "StarOffIcon";
  std::vector<MenuMapTuning> maps = DefaultMaps();
  std::string sceneName = "Game";
  std::vector<float> grassCountKoff{0.0f, 0.4f, 0.7f, 1.0f};
  // The team's web page, which the credits screen's button opens.
  std::string teamPageURL = "https://team.example.invalid/ant-colony";

  ANT_RECORD(MenuTuning, targetVersion, ScrallRectLocationWinValue, procentDeltaScrall, scrollSpeed,
             scrallStopDistance, scrallPadding, timeScrollToOpened, nextLevelScrollMovementCurveAndDelay, starOnSprite,
             starOffSprite, maps, sceneName, grassCountKoff, teamPageURL)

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
