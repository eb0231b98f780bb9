#pragma once
// The surface's food registry, on the object tagged "point" (the parent of
// every food object): way-point rings around the nest entrance at the origin
// and the paths home they give, the occupied food spots, the keep-away
// circles, the spot pickers of the spawners and the last-chance feature, and
// the spawners' interval step. Saved as "FoodSystem".
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/AnimatorController.h"
#include "game/Common/ISaveble.h"
#include "game/Common/ISurfaceServices.h"
#include "game/Common/Link.h"
#include "game/Common/SurfaceSeams.h"
#include "game/Surface/FoodRecords.h"
#include "game/Surface/SurfaceTuning.h"

namespace game {

class ManagerReqest;

class FoodPointSystem : public eng::MonoBehaviour, public IFoodPointSystem, public ISaveble {
 public:
  static constexpr int kDiscTries = 100;
  static constexpr int kRectangleTries = 200;
  static constexpr int kGrowEvery = 500;  // the unlimited picker's radius grows after this many misses
  // The unlimited picker gives up after this many tries with its last candidate.
  static constexpr int kUnlimitedTryCap = 20000;
  // The unlimited picker never searches a disc smaller than this.
  static constexpr float kMinPickRadius = 0.1f;

  std::vector<Link<IFoodGenerator>> generators;
  std::vector<std::vector<eng::Vector3>> point;  // way points, one list per ring
  std::vector<RingBand> circleRadius;
  std::vector<int> colPointInCircle;
  std::vector<BuildingPoint> buildingPointsSize;  // the fixed circles placed in the scene
  float minimalDistanceToEatAndBuilding = 0.5f;
  int reloadGenerateStepTimerMinut = 5;
  float timerStep = 0;
  Link<IRain> rain;
  std::vector<eng::Vector3> foodPos;
  std::vector<BuildingPoint> buildingPoint;
  eng::Ref<ManagerReqest> hub;  // the tutorial flag
  // Advanced once per spawner interval step (the timed spawners, later).
  int intervalSteps = 0;
  // The clips of the food made under it (and of the big food and the
  // flycatchers' heads), read once per level.
  std::shared_ptr<const eng::AnimatorController> foodAnimator, bigFoodAnimator, headAnimator;

  void ApplyTuning(const SurfaceTuning& t);

  void Start() override;
  void Update() override;

  void AddBuildingPosition(eng::Vector2 position, float radius) override;
  // New-game generation: weather, generators (not in the tutorial), step timer, rings.
  void Generate() override;
  void GeneratorPoint(int index, int colElement);
  // Appends the path home from myPos; never clears the list.
  void CheckWay(std::vector<eng::Vector3>& path, eng::Vector2 myPos) const override;
  eng::Vector2 GeneratorEat(float generationRadius, eng::Vector3 positionPoint) const;
  eng::Vector2 GeneratorEatLastChance(eng::Vector2 positionX, eng::Vector2 positionY) const;
  eng::Vector2 GeneratorEatLastChance(float generationRadius, eng::Vector3 positionPoint) const;
  bool CheckMaxFood(int maxFoodInZone, float generationRadius, eng::Vector3 positionPoint) const;
  void DestroyFood(eng::GameObject* ob, eng::Vector3 pos) override;

  std::string Save() override;
  void Load(const std::string& file) override;
  // False with `why` when the record is refused; nothing changes then.
  bool LoadRecord(const std::string& file, std::string& why);

  static bool CheckDistenceToObject(eng::Vector2 spot, const std::vector<BuildingPoint>& circles);
  static bool CheckDistenceToFood(eng::Vector2 spot, const std::vector<eng::Vector3>& spots, float minDistance);

 private:
  bool Acceptable(eng::Vector2 spot) const;
  eng::Vector2 DiscCandidate(float radius, eng::Vector3 positionPoint) const;
};

}  // namespace game
