#pragma once
// A world's authored surface food (assets/worldfood/<world>.json): the
// generators that place a new level's food (ordinary food, bushes and
// clusters near the anthill; big food, flycatchers and snowdrifts), the big
// food kinds they place, and the timed spawners that keep food coming.
// Food, bush and drop templates are the surface tuning's, by index.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/EnemyEnums.h"
#include "game/Common/GameEnums.h"
#include "game/Common/SolidFoodData.h"
#include "game/SurfaceObjects/SolidFood.h"
#include "game/SurfaceObjects/SolidFoodRecords.h"

namespace game {

// One item of a cluster or group: a food template at an offset from its spot.
struct ClusterItem {
  int templateIndex = 0;
  eng::Vector2 offset;
  ANT_RECORD(ClusterItem, templateIndex, offset)
};

// "food", "bush" or "cluster": two items at two different start points.
struct StartGeneratorData {
  std::string kind = "food";
  std::vector<int> generateFoodOnStart;  // food or bush templates
  std::vector<std::vector<ClusterItem>> clusters;
  std::vector<eng::Vector2> startPoint;
  ANT_RECORD(StartGeneratorData, kind, generateFoodOnStart, clusters, startPoint)
};

struct SolidFoodLists {
  int solidFoodCount = 0;
  std::vector<eng::Vector2> solidFoodPoints;
  ANT_RECORD(SolidFoodLists, solidFoodCount, solidFoodPoints)
};

struct SnowdriftLists {
  std::string name;
  SnowdriftType snowdriftType = SnowdriftType::Stone;
  int solidFoodCount = 0;
  std::vector<eng::Vector2> solidFoodPoints;
  ANT_RECORD(SnowdriftLists, name, snowdriftType, solidFoodCount, solidFoodPoints)
};

struct FlycatherHeadAmountByDistance {
  float distance = 0;
  eng::Vector2Int headsAmount{8, 9};
  ANT_RECORD(FlycatherHeadAmountByDistance, distance, headsAmount)
};

// A big food kind: the template of its objects.
struct BigFoodKind {
  std::string name = "Chestnut";
  SolidFoodEnum solidFoodType = SolidFoodEnum::Chestnut;
  int startHealse = 60;
  float radiusObject = 1.2f;
  std::vector<std::string> sprites{"bigfood/chestnut", "bigfood/chestnut_damaged"};
  float colliderRadius = 0.5f;
  eng::Vector2 colliderOffset;
  eng::Vector2Int foodDropCount{6, 9};
  eng::Vector2Int chitinDropCount{0, 1};
  eng::Vector2 foodDropRadius{0.6f, 1.2f};
  int dropTemplate = 0;  // the surface tuning's drops[]
  std::string chitinSprite = "chitin";
  // flycatcher
  float reactionTime = 1.5f;
  int maxChitinAmount = 4;
  int headsAmount = 8;
  // snowdrift
  std::vector<SolidFoodVariator> variation;
  ANT_RECORD(BigFoodKind, name, solidFoodType, startHealse, radiusObject, sprites, colliderRadius, colliderOffset,
             foodDropCount, chitinDropCount, foodDropRadius, dropTemplate, chitinSprite, reactionTime, maxChitinAmount,
             headsAmount, variation)
};

// "solid", "flycatcher" or "snowdrift", placing objects of kinds[solidFoodObject].
struct BigFoodGeneratorData {
  std::string kind = "solid";
  int solidFoodObject = 0;
  std::vector<SolidFoodLists> solidFoodLists;
  float solidFoodAmountEndlessModeCoff = 1;
  std::vector<FlycatherHeadAmountByDistance> flycatherHeadAmountByDistances;
  float distanceToAvoid = 0;
  float offsetToAvoid = 0.3f;
  std::vector<SnowdriftLists> snowdriftLists;
  std::vector<std::string> stoneSprites;
  std::vector<int> foodsUnderSnow;  // bush templates
  std::vector<std::vector<EnemyType>> weakGroups, strongGroups;
  ANT_RECORD(BigFoodGeneratorData, kind, solidFoodObject, solidFoodLists, solidFoodAmountEndlessModeCoff,
             flycatherHeadAmountByDistances, distanceToAvoid, offsetToAvoid, snowdriftLists, stoneSprites,
             foodsUnderSnow, weakGroups, strongGroups)
};

// "point", "group", "bush" or "tree".
struct SpawnerData {
  std::string kind = "point";
  eng::Vector2 position;
  float generationRadius = 1.5f;
  int maxFoodInZone = 3;
  int foodOnStartCount = 1;
  int foodOnStartCountEndlessMod = 1;
  int startDelaySecond = 0;
  std::vector<int> generateFoodTimer{60};
  int reloadTimerGenerateFood = 120;
  int reloadTimerNotGenerateFood = 60;
  float generateFoodTimeNoise = 0.1f;
  int templateIndex = 0;  // food (point, tree) or bush (bush)
  std::vector<std::vector<ClusterItem>> groups;
  ANT_RECORD(SpawnerData, kind, position, generationRadius, maxFoodInZone, foodOnStartCount, foodOnStartCountEndlessMod,
             startDelaySecond, generateFoodTimer, reloadTimerGenerateFood, reloadTimerNotGenerateFood,
             generateFoodTimeNoise, templateIndex, groups)
};

struct WorldFoodData {
  std::vector<StartGeneratorData> startGenerators;
  std::vector<BigFoodKind> bigFoodKinds;
  std::vector<BigFoodGeneratorData> bigFoodGenerators;
  std::vector<SpawnerData> spawners;
  ANT_RECORD(WorldFoodData, startGenerators, bigFoodKinds, bigFoodGenerators, spawners)

  // Drops every entry that cannot be placed, each with an error line naming
  // the file and the entry; what is left is placed as authored.
  void DropUnusable(const std::string& file, std::size_t foods, std::size_t bushes, std::size_t drops);
  static std::string PathOf(World world);
  // Reads and checks; an unreadable file gives empty data and an error line.
  static WorldFoodData Read(const std::string& path, std::size_t foods, std::size_t bushes, std::size_t drops);
};

}  // namespace game
