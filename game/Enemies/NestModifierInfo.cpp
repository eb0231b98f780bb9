// The nest's tuning read-outs and their write-back, for a balancing tool:
// the values a nest's template sets, as texts and back.
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "engine/services/Log.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"

namespace game {

namespace {

std::string Pair(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// The shortest text that reads back as the same float, with a point whatever
// the locale: 1, 1.5, 0.85.
std::string Number(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool Refuse(const std::string& field, const std::string& why) {
  eng::Log::Error("!SetModifierInfo " + field + " " + why + "; nothing changed");
  return false;
}

bool RangeOk(eng::Vector2Int r) { return r.x >= 0 && r.x <= r.y; }

}  // namespace

std::vector<std::string> Mechanics::FoodDrop::GetModifierInfo() const {
  return {Pair(foodDropCount.x, foodDropCount.y), Pair(chitinDropCount.x, chitinDropCount.y)};
}

void Mechanics::FoodDrop::SetModifierInfo(eng::Vector2Int foodCount, eng::Vector2Int chitinCount) {
  foodDropCount = foodCount;
  chitinDropCount = chitinCount;
}

std::vector<std::string> EnemyBase::GetModifierInfo() const {
  const std::vector<std::string> drop = baseDrop.GetModifierInfo();
  std::string chances;
  for (std::size_t i = 0; i < cardCount.chance.size(); ++i)
    chances += (i ? ", " : "") + std::to_string(cardCount.chance[i]);
  return {std::to_string(health),
          drop[0],
          drop[1],
          Pair(static_cast<int>(spawnTime.x), static_cast<int>(spawnTime.y)),
          std::to_string(maxMobCount),
          Number(spawnTimeCoff),
          Number(maxMobCountCoff),
          Pair(sugarCountRange.x, sugarCountRange.y),
          chances};
}

bool EnemyBase::SetModifierInfo(int _health, eng::Vector2Int _chitinDrop, eng::Vector2Int _foodDrop,
                                eng::Vector2Int _spawnTime, int _maxMobCount, float _spawnTimeCoff,
                                float _maxMobCountCoff, eng::Vector2Int _sugarCountRange,
                                const std::vector<int>& chance) {
  // Every value is checked before any is written: a half-applied set would
  // leave a nest no template describes. Ranges feed draws "low to high".
  if (_health < 1) return Refuse("health", "must be at least 1");
  if (!RangeOk(_chitinDrop)) return Refuse("chitinDrop", "must be a range from 0 up");
  if (!RangeOk(_foodDrop)) return Refuse("foodDrop", "must be a range from 0 up");
  if (!RangeOk(_spawnTime)) return Refuse("spawnTime", "must be a range from 0 up");
  if (_maxMobCount < 0) return Refuse("maxMobCount", "must not be negative");
  if (!std::isfinite(_spawnTimeCoff) || _spawnTimeCoff <= 0) return Refuse("spawnTimeCoff", "must be above 0");
  if (!std::isfinite(_maxMobCountCoff) || _maxMobCountCoff <= 0) return Refuse("maxMobCountCoff", "must be above 0");
  if (!RangeOk(_sugarCountRange)) return Refuse("sugarCountRange", "must be a range from 0 up");
  for (int c : chance)
    if (c < 0 || c > 100) return Refuse("chance", "entries must lie in 0..100");
  health = _health;
  baseDrop.SetModifierInfo(_foodDrop, _chitinDrop);
  spawnTime = {static_cast<float>(_spawnTime.x), static_cast<float>(_spawnTime.y)};
  maxMobCount = _maxMobCount;
  spawnTimeCoff = _spawnTimeCoff;
  maxMobCountCoff = _maxMobCountCoff;
  sugarCountRange = _sugarCountRange;
  cardCount.chance = chance;
  return true;
}

}  // namespace game
