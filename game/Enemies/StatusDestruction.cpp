/*
 * Shows a nest as inhabited or abandoned by choosing one of two sprite lists, then a sprite within
 * it from the nest's health. Populating a nest and loading a saved status both go through the same
 * status change; a load changes only the pictures.
 */
#include "game/Enemies/StatusDestruction.h"

namespace game {

void StatusDestruction::UpdateSprite(bool forceUpdate) {
  if (!enemyBase) return;
  const std::vector<std::string>& sprites = Sprites();
  if (sprites.empty()) return;
  const int idx = DestructionSpriteIndex(enemyBase->health, enemyBase->maxHealth, static_cast<int>(sprites.size()));
  enemyBase->SetSprite(idx, sprites, forceUpdate, false);
}

void StatusDestruction::SetBaseStatus(BaseStatus value, bool spritesOnly) {
  // Set first because Sprites() chooses its list by this field; without a nest the status is still
  // kept.
  baseStatus = value;
  if (!enemyBase) return;
  EnemyBase& b = *enemyBase;
  if (value == BaseStatus::Inhabited) {
    if (!spritesOnly) {
      b.populated = true;
      b.health = b.maxHealth;
    }
  } else if (!spritesOnly) {
    // Current and maximum health both take the truncated share: with 0.5, a maximum of 75 becomes
    // 37 of 37.
    const int kept = static_cast<int>(abandonedBaseHpCoefficient * static_cast<float>(b.maxHealth));
    b.health = b.maxHealth = kept;
    b.populated = false;
  }
  if (!Sprites().empty()) b.SetSprite(0, Sprites(), true, false);
  UpdateSprite(false);
}

void StatusDestruction::Populate() {
  SetBaseStatus(BaseStatus::Inhabited, false);
  // The icon has no picture of the nest's status yet: nothing to refresh.
}

bool StatusDestruction::ProcessLoad(const DB::StatusDestructionDB& data, std::string* err) {
  if (data.baseStatus != 0 && data.baseStatus != 1) {
    if (err) *err = "baseStatus: " + std::to_string(data.baseStatus) + " is not a nest status";
    return false;
  }
  SetBaseStatus(static_cast<BaseStatus>(data.baseStatus), true);
  return true;
}

}  // namespace game
