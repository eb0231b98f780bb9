#pragma once
// The semidesert's species: the scorpion nest, whose boss waits inside
// until the nest is hurt; the termite mound, which grows through levels as
// its population grows and has a queen of its own; the camel spider's nest,
// whose spider raids the anthill, patrols there and never goes
// underground; and the scarab, wandering between the places its spawner
// gives it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Species/CreatureFamilies.h"
#include "game/Species/NestFamilies.h"

namespace game {

namespace DB {
struct ScorpionBaseDB : BossNestShape {
  ANT_RECORD_DERIVED(ScorpionBaseDB, BossNestShape)
};
// The mound keeps its growth beside the boss nest's parts, in its own order.
struct TermiteBaseDB {
  EnemyBaseDB enemyBase;
  BaseHidingDB baseHiding;
  LevelDestructionDB destruction;
  BaseBossDB baseBoss;
  ANT_RECORD(TermiteBaseDB, enemyBase, baseHiding, destruction, baseBoss)
};
struct CamelSpiderBaseDB : SemiBossNestShape {
  ANT_RECORD_DERIVED(CamelSpiderBaseDB, SemiBossNestShape)
};
struct ScorpionDB : NestRaiderShape {
  ANT_RECORD_DERIVED(ScorpionDB, NestRaiderShape)
};
struct ScorpionBossDB : BossShape {
  ANT_RECORD_DERIVED(ScorpionBossDB, BossShape)
};
struct TermiteDB : NestRaiderShape {
  ANT_RECORD_DERIVED(TermiteDB, NestRaiderShape)
};
struct TermiteQueenDB : BossShape {
  ANT_RECORD_DERIVED(TermiteQueenDB, BossShape)
};
struct CamelSpiderDB : SemiBossShape {
  ANT_RECORD_DERIVED(CamelSpiderDB, SemiBossShape)
};
struct ScarabDB : RoamerShape {
  ANT_RECORD_DERIVED(ScarabDB, RoamerShape)
};
}  // namespace DB

class ScorpionBase : public BossNestFamily<ChanceSpawn, DB::ScorpionBaseDB> {
 protected:
  // The boss is placed before the hiding part looks for its hidden ones.
  void StartParts() override {
    baseBoss.BaseStart();
    hiding.BaseStart();
  }
};

class TermiteBase : public BossNestFamily<ChanceSpawn, DB::TermiteBaseDB, LevelDestruction> {
 public:
  // Every new termite may lift the mound to its next level; the sprite is
  // drawn again either way.
  eng::GameObject* SpawnEnemy() override;
  std::string Save() override;
  // The level comes back first, so that the nest's own values, restored
  // after it, draw the final sprite.
  void Load(const std::string& file) override;
};

class CamelSpiderBase : public SemiBossNestFamily<DB::CamelSpiderBaseDB> {};

// Serves ScorpionBrown and ScorpionBlack; each is saved under its own kind.
class Scorpion : public NestRaider<ScorpionBase, DB::ScorpionDB> {};
class ScorpionBoss : public NestBoss<ScorpionBase, DB::ScorpionBossDB> {};
// Serves TermiteBrown and TermiteWhite; each is saved under its own kind.
class Termite : public NestRaider<TermiteBase, DB::TermiteDB> {};
class TermiteQueen : public NestBoss<TermiteBase, DB::TermiteQueenDB> {};
class CamelSpider : public SemiBoss<CamelSpiderBase, DB::CamelSpiderDB> {};
class Scarab : public Roamer<BetweenObjectsMovement, DB::ScarabDB> {};

namespace SpeciesFile {
// The termite mound's growth, authored on its entry beside the common
// nest values: smallest level first.
struct TermiteLevel {
  int32_t health = 40;
  std::vector<std::string> sprites;  // intact first
  ANT_RECORD(TermiteLevel, health, sprites)
};
struct TermiteLevels {
  std::vector<TermiteLevel> levels;
  ANT_RECORD(TermiteLevels, levels)
};
}  // namespace SpeciesFile

}  // namespace game
