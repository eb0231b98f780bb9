#pragma once
// The base of the ants that carry something (builders, loaders, scouts): the
// load (food units of one kind, or one chitin piece) and how it shows, the
// routes to the stocks with a delivery reservation, the delivery itself, the
// roads to food on the surface, the patrol an ant walks while no stock can
// take its load, the way into the grid at home and out to the exit, chitin
// picked up on the way, and the `AntWithFoodBD` record.
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "game/AntScripts/Ant.h"
#include "game/BuildingScripts/CertificateCell.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

class AntWithFood : public Ant {
 public:
  int _chitin = 0;  // see ChitinCount()
  int foodType = 0;
  int foodDamage = 0;  // units taken per bite; also a builder's pick-up reservation
  int patrolCounter = 0;
  std::vector<eng::Vector3> patriolPos;
  int maxPotrolingToDeleteFood = 6;
  int patrolCounterToDeleteFood = 0;
  float patrolNoise = 0;
  CellIndex patrolStopTimerRange;
  float patrolProbabilityStop = 0;
  float patrolStopTimer = 0;
  float doubleFoodProbably = 0;
  float delayTakingFood = 0;
  int _foodCount = 0;  // see FoodCount()
  float noisUpWorld = 0;
  eng::Ref<eng::GameObject> resourcs;  // the carried piece
  std::string chitinSprite;
  eng::Ref<eng::SpriteRenderer> resourcesSprite;
  bool knowAboutFood = false;
  CertificateCell certificateCell;  // the delivery reservation

  // The carried piece's sprites per food kind, small loads and large ones
  // (the grid manager's piece sets), and the template a dropped chitin piece
  // is made from.
  std::vector<std::string> piceSmall_2, piceSmall_4;
  eng::ObjectTemplate chitinObj;

  // --- the load ---
  int FoodCount() const { return _foodCount; }
  // Shows the piece exactly while food is carried, small or large by amount.
  void SetFoodCount(int value);
  int ChitinCount() const { return _chitin; }
  void SetChitinCount(int value);
  // Shows or hides the carried piece.
  void ShowPiece(bool shown);

  using Ant::AnimatonMove;
  void AnimatonMove(bool move, bool act);

  // --- virtual operations added here ---
  virtual void TriggerChitin(eng::GameObject* chitin);
  virtual void stopToTransmitInformation();
  virtual void DropFood();
  virtual void sawFood(eng::Vector3 point);
  virtual void StopFighting();
  virtual void StartFighting();
  // The target is a food room that can take more.
  virtual bool CheckEatEmpty();

  void FindTask() override;
  void Death() override;
  void CheckWayForExit() override;
  // The leaves save and load; the carrying base has no record of its own.
  std::string Save() override { return {}; }
  void Load(const std::string&) override {}

  // --- stock routes (they set no state; the caller does) ---
  void CheckWayJPSWithCellIfNotCellGoExit(const CellList& cells);
  void CheckWayJPSWithCellIfNotCellGoExitWithCertificate(const CellList& cells);
  void DropChitin();
  void DropChitinTimeOut();

  // --- the surface ---
  void SetPathToDropFood();
  void MovingTowardsFoodFromHome();
  bool CanGoGetFood() const;
  bool CanSetFoodPath() const;
  void GoToTarget();
  void PatrolInit();
  void PatrolState();
  bool CheckWayToTriggerHome(const CellList& firstTarget, const CellList& target, int maxCellForAntInDunge);

  // --- saving ---
  void SaveAntWithFood(DB::AntWithFoodBD& r) const;
  void LoadAntWithFood(const DB::AntWithFoodBD& r);

 protected:
  // The shared part of both stock routes; true when a route was found.
  bool RouteToStock(const CellList& cells, bool reserve);
  void ShowNumber(eng::Vector3 at, int value, UIType kind, IconType icon, bool positive) const;
  void ShowNumber(eng::Vector3 at, int value, UIType kind, bool positive) const;
  void DropChitinPiece();
  // A patrol stop with a load: counts toward dropping it.
  void PatrolPauseWithLoad();
};

}  // namespace game
