#pragma once
// The food of a level: the world generators that place a new level's first
// food (once, at new-game generation outside the tutorial) and the timed
// spawners that keep food appearing during play, faster while it rains and
// at the pace of their interval tables. WorldFood builds both from the
// chosen world's authored data on the object that carries the way-point
// system.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "game/Common/IFlycatcherAvoidance.h"
#include "game/Common/ISaveble.h"
#include "game/Common/Link.h"
#include "game/Common/SurfaceSeams.h"
#include "game/Surface/FoodPointSystem.h"
#include "game/Surface/SurfaceTuning.h"
#include "game/SurfaceObjects/SolidFood.h"
#include "game/SurfaceObjects/WorldFoodData.h"

namespace game {


class DataManager;
class ManagerReqest;

// Whatever a generator or spawner needs of the level.
struct FoodPlacer {
  eng::Ref<ManagerReqest> hub;
  eng::Ref<FoodPointSystem> points;
  eng::Ref<DataManager> registry;
  const SurfaceTuning* tuning = nullptr;  // the food, bush and drop templates
  bool Ready() const { return hub && points && tuning; }
};

// --- generators ---------------------------------------------------------------------------------------------------

class FoodGeneratorStart : public eng::MonoBehaviour, public IFoodGenerator {
 public:
  FoodPlacer placer;
  std::vector<int> generateFoodOnStart;
  std::vector<std::vector<ClusterItem>> clusters;  // FoodGeneratorFoodClaster's groups
  std::vector<eng::Vector2> startPoint;

  void Generate(std::vector<eng::Vector3>& foodPos) override;

 protected:
  // Places the template at the point, raised to lvl (1 or 2 for the second).
  virtual void Place(int lvl, eng::Vector2 point, std::vector<eng::Vector3>& foodPos) = 0;
  virtual int FirstLevel() const { return 1; }
};

class FoodGeneratorFood : public FoodGeneratorStart {
 protected:
  void Place(int lvl, eng::Vector2 point, std::vector<eng::Vector3>& foodPos) override;
};

class FoodGeneratorBush : public FoodGeneratorStart {
 protected:
  void Place(int lvl, eng::Vector2 point, std::vector<eng::Vector3>& foodPos) override;
  int FirstLevel() const override { return 2; }
};

class FoodGeneratorFoodClaster : public FoodGeneratorStart {
 protected:
  void Place(int lvl, eng::Vector2 point, std::vector<eng::Vector3>& foodPos) override;
};

class FoodGeneratorSolidFood : public eng::MonoBehaviour, public IFoodGenerator {
 public:
  FoodPlacer placer;
  BigFoodKind solidFoodObject;
  std::vector<SolidFoodLists> solidFoodLists;
  float solidFoodAmountEndlessModeCoff = 1;
  bool endless = false;
  std::vector<eng::Ref<SolidFood>> placed;

  void Generate(std::vector<eng::Vector3>& foodPos) override;
  // How many of an entry are placed in this mode.
  int CountOf(const SolidFoodLists& entry) const;
  // Takes a random remaining position of the entry out of it.
  static eng::Vector2 TakePosition(std::vector<eng::Vector2>& positions);

 protected:
  SolidFood* Create(eng::Vector2 at);
};

class FoodGeneratorFlycathcer : public FoodGeneratorSolidFood, public IFlycatcherAvoidance {
 public:
  std::vector<FlycatherHeadAmountByDistance> flycatherHeadAmountByDistances;
  float distanceToAvoid = 0;
  float offsetToAvoid = 0.3f;
  std::vector<eng::Vector2> solidFoodTransform;

  void Generate(std::vector<eng::Vector3>& foodPos) override;
  // The head count of a flycatcher at the position, or `fallback`.
  int HeadsAt(eng::Vector2 at, int fallback) const;
  std::pair<std::vector<eng::Vector2>, float> GetSolidFoodAvoidParametrs() const override {
    return {solidFoodTransform, distanceToAvoid};
  }
};

class FoodGeneratorSnowdrift : public FoodGeneratorSolidFood {
 public:
  std::vector<SnowdriftLists> snowdriftLists;
  std::vector<std::string> stoneSprites;
  std::vector<int> foodsUnderSnow;
  std::vector<std::vector<EnemyType>> weakGroups, strongGroups;

  void Generate(std::vector<eng::Vector3>& foodPos) override;
  eng::GameObject* SpawnSnowdriftStone(eng::Vector3 at);
  void SpawnSnowdriftMobs(eng::Vector3 at, Snowdrift& snowdrift, SnowdriftType type);
  // The stone sprite a position shows.
  static std::size_t StoneSpriteIndex(eng::Vector2 at, std::size_t sprites);
};

// A big food object of the kind at the position, under `parent`.
SolidFood* MakeBigFood(const BigFoodKind& kind, const FoodPlacer& placer, eng::Transform* parent, eng::Vector2 at);

// --- spawners -----------------------------------------------------------------------------------------------------

class Mycelium : public eng::MonoBehaviour, public ISaveble {
 public:
  float generationRadius = 1.5f;
  int maxFoodInZone = 3;
  int foodOnStartCount = 0;
  int foodOnStartCountEndlessMod = 0;
  int startDelaySecond = 0;
  std::vector<int> generateFoodTimer{60};
  int reloadTimerGenerateFood = 120;
  int reloadTimerNotGenerateFood = 60;
  float generateFoodTimeNoise = 0.1f;
  int reloadCounter = 0;
  bool generate = false;
  float timer = 0;
  float generateTimer = 0;
  Link<IRain> rain;
  FoodPlacer placer;
  float queenOfFieldsFoodBuff = 1;
  int templateIndex = 0;
  // The way-point system's interval steps already counted into reloadCounter.
  int stepsSeen = 0;

  std::string Save() override;
  void Load(const std::string& text) override;
  virtual void BaseStart();
  virtual void UpFoodLevel(eng::GameObject* obj);
  virtual void GenerateStartFood(int count);
  virtual void init(bool endless);
  virtual eng::GameObject* GenerateFood() = 0;

  void Start() override { BaseStart(); }
  void Update() override;
  // The interval until the next attempt: T of the table with its noise,
  // shortened while it rains.
  float NextInterval() const;
  eng::Vector3 Position() const { return transform()->position(); }

 protected:
  // The producing rule; the bush spot has none.
  virtual bool Produces() const { return true; }
  eng::GameObject* PlaceSingle(eng::Vector2 spot, bool buff);
};

class MyceliumPoint : public Mycelium {
 public:
  eng::GameObject* GenerateFood() override;
};

class MuceliumGroupPoint : public Mycelium {
 public:
  std::vector<std::vector<ClusterItem>> groups;
  void UpFoodLevel(eng::GameObject* obj) override;
  void GenerateStartFood(int count) override;
  eng::GameObject* GenerateFood() override;

 private:
  std::vector<eng::Ref<eng::GameObject>> lastGroup_;
};

class MyceliumBushPoint : public Mycelium {
 public:
  void GenerateStartFood(int count) override;
  void init(bool endless) override;
  eng::GameObject* GenerateFood() override;

 protected:
  bool Produces() const override { return false; }
};

class Tree : public Mycelium {
 public:
  eng::Ref<eng::Transform> mainCamera;
  void BaseStart() override;
  void GenerateStartFood(int count) override;
  eng::GameObject* GenerateFood() override;
};

// --- the world's food ---------------------------------------------------------------------------------------------

class WorldFood : public eng::MonoBehaviour {
 public:
  FoodPlacer placer;
  Link<IRain> rain;
  eng::Ref<eng::GameObject> mainCamera;
  World world = World::Default;
  bool endless = false;
  std::vector<Link<IFoodGenerator>> generators;
  std::vector<eng::Ref<Mycelium>> myceliums;
  std::vector<eng::Ref<SolidFood>> bigFood;  // what the generators placed
  std::vector<BigFoodKind> bigFoodKinds;     // the world's big food templates

  // Builds the world's generators and spawners (again for another world).
  void Choose(World chosen);
  void Build(const WorldFoodData& data);
  // New game, outside the tutorial: every spawner's set-up, in order.
  void InitSpawners();
  // What the generators placed, once they have run.
  void CollectBigFood();
  // A saved big food object of the kind again, at its saved place, before
  // its record is read; null when the world has no template of that kind.
  SolidFood* RecreateBigFood(SolidFoodEnum kind, eng::Vector3 at);
  // The world's snowdrift generator (the tundra's), which re-makes stones
  // and enemy groups under a loaded drift; null elsewhere.
  FoodGeneratorSnowdrift* SnowdriftGenerator() const;

 private:
  std::vector<eng::Ref<eng::GameObject>> made_;
};

}  // namespace game
