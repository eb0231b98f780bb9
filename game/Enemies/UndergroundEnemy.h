#pragma once
// Enemies that live in the tunnels from the moment they appear, and the
// underground spider that digging lets out of a marked cell.
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "game/Common/ISaveble.h"
#include "game/Enemies/EnemyWithUndergroundMovement.h"

namespace game {

class CellManager;
// The enemy mechanics' movement and position check; the spider's are bound
// where both exist.
class BaseMovement;
class CheckPosition;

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

  // Walks it towards `target` (its own step runs every frame) and checks its
  // position every `updateTime`; filled in where the mechanics are bound.
  std::shared_ptr<BaseMovement> movement;
  std::shared_ptr<CheckPosition> checkPosition;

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
