#pragma once
// The surface's values that are set in the scene: the way-point rings, the
// spacing of new food, the spawner step, the fixed keep-away circles, the
// food, bush and drop templates, and the start food the generator stand-in
// places until the world generators exist. Authored in
// assets/tuning/surface.json, read once on first use and checked: a bad
// value is refused with an error line naming the file and the field, and
// the defaults stay.
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/json/Record.h"

namespace game {

struct RingBand {
  float min = 0;
  float max = 0;
  ANT_RECORD(RingBand, min, max)
};

struct FixedCircle {
  float x = 0;
  float y = 0;
  float radius = 0;
  ANT_RECORD(FixedCircle, x, y, radius)
};

// A bite level of a food stage: one sprite per rot step.
struct FoodBiteLevel {
  std::vector<std::string> rotten;
  ANT_RECORD(FoodBiteLevel, rotten)
};

// One growth stage of a food item (`StageSpriteFood`); pairs are [min, max).
struct FoodStage {
  eng::Vector2Int reloadStage{30, 60};
  eng::Vector2Int foodOnStage{10, 20};
  eng::Vector2Int rottenReload{60, 120};
  eng::Vector2 colliderOffset;
  eng::Vector2 colliderSize{0.2f, 0.2f};
  std::vector<FoodBiteLevel> bitten;
  ANT_RECORD(FoodStage, reloadStage, foodOnStage, rottenReload, colliderOffset, colliderSize, bitten)
};

struct FoodLook {
  std::vector<FoodStage> size;
  ANT_RECORD(FoodLook, size)
};

struct FoodTemplate {
  std::string name = "Food";
  int foodType = 0;
  float foodRottenKoff = 0.5f;
  int beforeStartRottenReload = 120;
  bool height = true;  // starts growing
  bool fixedLook = false;  // nonСhangeableМariation: the look prefabVariator, not a drawn one
  int prefabVariator = 0;
  std::vector<FoodLook> variation;
  ANT_RECORD(FoodTemplate, name, foodType, foodRottenKoff, beforeStartRottenReload, height, fixedLook, prefabVariator,
             variation)
};

struct BushStage {
  eng::Vector2Int timeGrowthReload{20, 40};
  eng::Vector2Int foodOnStage{5, 10};
  eng::Vector2 colliderOffset;
  float colliderSize = 0.15f;
  std::vector<std::string> bitten;  // whole to eaten
  ANT_RECORD(BushStage, timeGrowthReload, foodOnStage, colliderOffset, colliderSize, bitten)
};

struct BushLook {
  std::vector<BushStage> size;
  ANT_RECORD(BushLook, size)
};

struct BushTemplate {
  std::string name = "Bush";
  int foodType = 0;
  eng::Vector2Int timerReload{60, 120};
  std::vector<BushLook> variation;
  std::vector<std::string> decorSprites;  // a buried bush's decoration, one per look
  ANT_RECORD(BushTemplate, name, foodType, timerReload, variation, decorSprites)
};

// A dropped piece: food or chitin that flies to its spot.
struct DropTemplate {
  std::string name = "Drop";
  int foodType = 0;
  int hp = 5;
  std::vector<std::string> beatSprite;
  eng::AnimationCurve dropCurve;
  float speed = 1;
  ANT_RECORD(DropTemplate, name, foodType, hp, beatSprite, dropCurve, speed)
};

// A piece of the start food: a food template (stage given) or a bush.
struct PlacedFood {
  std::string kind = "food";  // "food" or "bush"
  int templateIndex = 0;
  eng::Vector2 position;
  int stage = 0;
  ANT_RECORD(PlacedFood, kind, templateIndex, position, stage)
};

// The surface fog's grid: `count` cells of side `mixing` centred on the nest
// entrance, the half-size of the rectangle a new game opens, the fog tile.
struct FogTuning {
  eng::Vector2Int count{50, 50};
  eng::Vector2Int destroyCount{6, 6};
  float mixing = 0.5f;
  std::string tile = "surface/fog";
  ANT_RECORD(FogTuning, count, destroyCount, mixing, tile)

  bool Validate(std::string& err) const;
};

struct SurfaceTuning {
  std::vector<RingBand> circleRadius{{1, 2}, {3, 4}, {5, 6}, {7, 8}};
  std::vector<int> colPointInCircle{8, 8, 8, 8};
  float minimalDistanceToEatAndBuilding = 0.5f;
  int reloadGenerateStepTimerMinut = 5;
  std::vector<FixedCircle> buildingPointsSize;
  float anthillRadius = 2;  // the anthill's keep-away circle
  float homeRadius = 0.15f;  // the anthill's "home" contact
  float dropSpeed = 0.5f;    // falling food, units per second
  std::vector<FoodTemplate> foods;
  std::vector<BushTemplate> bushes;
  std::vector<DropTemplate> drops;
  std::vector<PlacedFood> startFood;
  std::string groundSprite = "surface/ground";
  float groundTile = 1;
  int groundTiles = 24;  // tiles per side of the ground layer
  std::string anthillSprite = "surface/anthill";
  eng::Vector2 surfaceBounds{11, 11};  // foragers beyond |x| or |y| turn home
  FogTuning fog;
  ANT_RECORD(SurfaceTuning, circleRadius, colPointInCircle, minimalDistanceToEatAndBuilding,
             reloadGenerateStepTimerMinut, buildingPointsSize, anthillRadius, homeRadius, dropSpeed, foods, bushes,
             drops, startFood, groundSprite, groundTile, groundTiles, anthillSprite, surfaceBounds, fog)

  // False with err naming the field when a value cannot be used.
  bool Validate(std::string& err) const;

  static const SurfaceTuning& Current();
  static void SetCurrent(const SurfaceTuning& tuning);
  static void Reset();
  // Reads and checks; false with err ("<path>: <field> ...") and out unchanged.
  static bool ReadFile(const std::string& path, SurfaceTuning& out, std::string& err);
  static std::string DefaultPath();
};

}  // namespace game
