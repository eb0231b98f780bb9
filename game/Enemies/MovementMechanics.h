#pragma once
// How a surface enemy moves: each frame its movement part lets the kind of
// movement pick new targets on its own timers, steps the enemy towards its
// target at its speed (landing exactly on it when within reach, depth equal
// to height) and turns the sprite the way it walks. Patrols visit points
// round their nest, workers the objects round it, roamers cross the map in
// bursts and hide beyond its edge; a plain movement only steps and turns.
#include <vector>

#include "engine/core/Engine.h"
#include "game/Enemies/MechanicsRecords.h"

namespace game {

class Enemy;
class EnemyBase;

class BaseMovement {
 public:
  Enemy* enemy = nullptr;  // the owning species, set when it first runs

  virtual ~BaseMovement() = default;
  virtual void MechanicStart() {}
  virtual void MechanicUpdate() {}
  void BaseStart();
  void BaseUpdate();

 protected:
  EnemyBase* Nest() const;
};

// The nest enemies' movements; defence points gather them on the anthill side.
class EnemyBaseBasicMovement : public BaseMovement {
 public:
  float offsetDistance = 1;
  float defenseDistance = 1.5f;
  float defenseNoise = 0.5f;

  eng::Vector3 GetRandomDefensePoint() const;
};

class PatrollingMovement : public EnemyBaseBasicMovement {
 public:
  int patrolPointsCount = 2;
  float patrolRadius = 2;
  eng::Vector2 standingTime{1, 2};
  float timeLeft = 0;
  int patrolPoints = 0;

  void MechanicStart() override { SetRandomTarget(); }
  void MechanicUpdate() override { UpdateTimer(); }
  void SetRandomTarget();
  void ResetPatrolling();
  void ShowAction(bool underRaid);
  void ExitDirectionOfRaid();
  void WaitAtTarget();
  void UpdateTimer();
  DB::PatrollingMovementDB ProcessSave() const { return {timeLeft, patrolPoints}; }
  void ProcessLoad(const DB::PatrollingMovementDB& data);
};

class ObjectMovement : public EnemyBaseBasicMovement {
 public:
  std::vector<eng::Ref<eng::GameObject>> objectsList;
  eng::Vector2 standingTime{1, 2};
  float timeLeft = 0;

  void MechanicStart() override { SetRandomTarget(); }
  void MechanicUpdate() override { UpdateTimer(); }
  void SetRandomTarget();
  void ShowAction(bool underRaid);
  void ExitDirectionOfRaid();
  void WaitAtObject();
  void UpdateTimer();
  DB::ObjectMovementDB ProcessSave() const { return {timeLeft}; }
  void ProcessLoad(const DB::ObjectMovementDB& data) { timeLeft = data.timeLeft; }

 private:
  bool warned_ = false;
};

// Roamers without a nest: walk and stand in bursts towards a goal, hide
// there, reappear at an entry point.
class DirectionMovement : public BaseMovement {
 public:
  static constexpr float MapSize = 30;
  eng::Vector2 movingTime{3, 5};
  eng::Vector2 standingTime{1, 2};
  eng::Vector2 hideTime{5, 10};
  float timeLeft = 0;
  std::vector<eng::Vector2> pointsList;  // entry points

  void MechanicStart() override;
  void MechanicUpdate() override { UpdateTimer(); }
  virtual void SetRandomTarget() {}
  void Hide();
  void UpdateTimer();
  DB::DirectionMovementDB ProcessSave() const { return {timeLeft}; }
  void ProcessLoad(const DB::DirectionMovementDB& data) { timeLeft = data.timeLeft; }

 protected:
  void MoveToPoint();
};

class DiagonalMovement : public DirectionMovement {
 public:
  void SetRandomTarget() override;
};

class HorizontalMovement : public DirectionMovement {
 public:
  void SetRandomTarget() override;
};

class BetweenObjectsMovement : public DirectionMovement {
 public:
  void SetRandomTarget() override;
};

class RandomDirectionMovement : public DirectionMovement {
 public:
  float randomDirectionRadius = 2;
  void SetRandomTarget() override;
  // The fly reached its hop: beyond the map it hides, else hops on.
  void CheckPosition();
};

}  // namespace game
