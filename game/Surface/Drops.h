#pragma once
// Pieces that are dropped rather than grown: chitin and food pieces that fly
// from a ruined base, a killed enemy or a big food object to a spot nearby,
// food pieces lying on the surface, and food lying in a tunnel cell for the
// builders. Each knows its path home; the flying ones list it in the hub's
// routes (`posEat`, `posChitin`) so foragers go out for them, the
// underground ones list themselves for the builders.
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GridLinks.h"
#include "game/Common/IAntServices.h"
#include "game/Common/SurfaceSeams.h"
#include "game/Surface/SurfaceFood.h"

namespace game {

class ManagerReqest;

// A flight along a cubic Bezier curve from where the piece was dropped to its
// spot; the curve's keys 1 and 2 lift the two middle control points.
struct DropFlight {
  eng::AnimationCurve dropCurve;
  float speed = 0;
  eng::Vector2 P0, P1, P2, P3;
  float currentTime = 0;

  void SetDropPosition(eng::Vector2 from, eng::Vector2 target);
  // All four control points were set (none at the origin).
  bool Ready() const;
  // One frame of flight; false once the piece has landed (or cannot fly).
  bool Step(eng::Transform& t, float dt);
  static eng::Vector2 Bezier(eng::Vector2 p0, eng::Vector2 p1, eng::Vector2 p2, eng::Vector2 p3, float t);
};

// A chitin piece (tag "chitin"); the world save keeps those not taken.
class Chitin : public eng::MonoBehaviour, public IChitinPiece {
 public:
  std::vector<eng::Vector3> pathHome;  // PosPointToHome
  eng::Ref<ManagerReqest> hub;
  bool isTaken = false;

  void Start() override;
  std::vector<eng::Vector3> ReturnPosPointToHome() const { return pathHome; }
  bool IsTaken() const override { return isTaken; }
  void SetTaken() override { isTaken = true; }
  std::vector<eng::Vector3> PosPointToHome() const override { return pathHome; }

 protected:
  // Asks for the way home once, when it first has a hub.
  void AskPathHome();
  bool asked_ = false;
};

class ChitinDrop : public Chitin, public IFoodDrop {
 public:
  DropFlight flight;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void SetSpeed(float val) override { flight.speed = val; }
  void AddToList() override;
  void RemoveOutList() override;
  void SetDropPosition(eng::Vector2 position) override;
};

// A food piece lying on the surface.
class DropFood : public BaseFood {
 public:
  int foodType = 0;

  void Start() override;
  int TakeFood(int damage) override;
  int CheckEatType() const override { return foodType; }
  std::vector<eng::Vector3> ReturnPosPointToHome() const override;
  std::string Save() override;
  bool LoadRecord(const std::string& text, std::string& why) override;

 protected:
  bool asked_ = false;
};

class FoodDrop : public DropFood, public IFoodDrop {
 public:
  DropFlight flight;

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void SetSpeed(float val) override { flight.speed = val; }
  void AddToList() override;
  void RemoveOutList() override;
  void SetDropPosition(eng::Vector2 position) override;
  bool LoadRecord(const std::string& text, std::string& why) override;

 private:
  bool loaded_ = false;
};

// A surface piece whose sprite shows how much is left.
class DropFoodWithBeatSprite : public BaseFood {
 public:
  int foodType = 0;
  std::vector<std::string> beatSprite;  // whole, bitten
  int maxHp = 0;

  void Start() override;
  int TakeFood(int damage) override;
  int CheckEatType() const override { return foodType; }
  void ChooseSprite();
  std::string Save() override;
  bool LoadRecord(const std::string& text, std::string& why) override;
};

// A food piece lying in a tunnel cell, carried by the builders.
class DropFoodWithBeatSpriteDungeon : public BaseFood, public IDungeonDrop {
 public:
  int foodType = 0;
  std::vector<std::string> beatSprite;  // whole to nearly eaten
  int maxHp = 0;
  CellIndex posThis;

  void Start() override;
  int TakeFood(int damage) override;
  int CheckEatType() const override { return foodType; }
  CellIndex PosThis() const override { return posThis; }
  void ChooseSprite();
  std::string Save() override;
  bool LoadRecord(const std::string& text, std::string& why) override;

 private:
  void Unlist();
  bool loaded_ = false;
};

// A marker that only knows its way home: where a path label stands, the
// way-point system gives the path that food lying there would have.
class PathLabel : public eng::MonoBehaviour {
 public:
  std::vector<eng::Vector3> PosPointToHome;
  eng::Ref<ManagerReqest> hub;

  void Start() override;
};

}  // namespace game
