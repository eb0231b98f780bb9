#pragma once
// The enemies moving underground and the spider eyes watching from the dark:
// the list the grid re-routes after every change, the enemies and eyes the
// generator's templates make, and the eyes' blinking.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GridLinks.h"
#include "game/Common/IDungeonGenerator.h"
#include "game/Common/Link.h"

namespace game {

class SpiderEyes;

class UndergroundEnemies {
 public:
  // The templates come from the level's generator, which the grid manager links.
  explicit UndergroundEnemies(const Link<IDungeonGenerator>* generator) : generator_(generator) {}
  UndergroundEnemies(const UndergroundEnemies&) = delete;
  UndergroundEnemies& operator=(const UndergroundEnemies&) = delete;

  std::vector<Link<ITunnelWalker>> enemyList;  // enemies moving underground
  std::vector<eng::Ref<SpiderEyes>> eyesList;

  // Unless it is listed already.
  void AddEnemyToList(const Link<ITunnelWalker>& enemy);
  void RemoveEnemyFromList(ITunnelWalker* enemy);
  void AddDungeonEnemy(eng::Vector3 position);
  void AddDungeonEye(eng::Vector3 position, CellIndex index);
  // Closes the eyes at that cell (and forgets eyes already gone).
  void CheckEyes(CellIndex index);
  void ShowEye();

 private:
  const Link<IDungeonGenerator>* generator_;
};

}  // namespace game
