#pragma once
// Enemies that live in the tunnels from the moment they appear, and the
// underground spider that digging lets out of a marked cell.
#include <string>

#include "engine/core/Engine.h"
#include "game/Common/ISaveble.h"
#include "game/Enemies/EnemyMechanics.h"
#include "game/Enemies/EnemyWithUndergroundMovement.h"
#include "game/Enemies/MovementMechanics.h"

namespace game {

class CellManager;

class UndergroundEnemy : public EnemyWithUndergroundMovement {
 public:
  void SetBaseCache() override {}
  // In the tunnels at once: listed in the registry and the grid, it plans
  // from where it stands (a restored one too, so it never resumes a stale path).
  void BaseStart() override;
};

class UmbrikSpider : public UndergroundEnemy, public ISaveble {
 public:
  static constexpr char kSaveName[] = "UmbrikSpider";  // + its running number

  // Nothing but the planned path sets its target, so a plain movement walks
  // it; the full check re-plans it while it waits for a way.
  BaseMovement movement;
  CheckPosition checkPosition{1};

  void TimerUpdate() override;
  void Awake() override { BaseAwake(); }
  void Start() override;
  void Update() override;

  std::string Save() override;
  // A record that does not read changes nothing (error line).
  void Load(const std::string& file) override;
};

// The spider as the grid creates it when digging opens a marked cell: the
// level's grid manager, a fighter and a body.
eng::ObjectTemplate UmbrikSpiderTemplate(eng::Ref<CellManager> cellManager);

}  // namespace game
