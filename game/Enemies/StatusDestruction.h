#pragma once
// A nest's picture by whether it is inhabited or abandoned: one sprite list
// per status, the sprite within it following the nest's health. An
// abandoned nest keeps only a share of its health until it is populated.
#include <array>
#include <string>
#include <vector>

#include "game/Enemies/EnemyRegistry.h"  // before the nest, which reads the registry inline
#include "game/Enemies/EnemyBase.h"

namespace game {

class StatusDestruction {
 public:
  EnemyBase* enemyBase = nullptr;
  // Indexed by BaseStatus: Abandoned, Inhabited.
  std::array<std::vector<std::string>, 2> baseStatusSpritesList{};
  float abandonedBaseHpCoefficient = 0.5f;
  BaseStatus baseStatus = BaseStatus::Inhabited;

  void UpdateSprite(bool forceUpdate);
  // spritesOnly: the pictures change, the nest's health and population stay
  // (a load, whose health comes from the nest's own record).
  void SetBaseStatus(BaseStatus value, bool spritesOnly);
  void Populate();
  DB::StatusDestructionDB ProcessSave() const { return {static_cast<int32_t>(baseStatus)}; }
  // False with err set for a status outside Abandoned..Inhabited; nothing changes then.
  bool ProcessLoad(const DB::StatusDestructionDB& data, std::string* err = nullptr);

 private:
  const std::vector<std::string>& Sprites() const {
    return baseStatusSpritesList[baseStatus == BaseStatus::Abandoned ? 0 : 1];
  }
};

}  // namespace game
