/*
 * Growth, saving and building of the termite mound, plus the table of the semidesert's species.
 * CheckTermiteBase judges the levels written on an entry, MakeTermiteBase copies them into the
 * destruction part, and each SpawnEnemy lets that part choose the level again.
 */
#include "game/Species/SemidesertSpecies.h"

#include "game/Enemies/HealseBar.h"
#include "game/Species/SpeciesBuild.h"

namespace game {

// --- the termite mound -----------------------------------------------------------------------------------

eng::GameObject* TermiteBase::SpawnEnemy() {
  // Both values are remembered because the sprite update below may change either one; when neither
  // differs, the bar is left alone.
  const int levelBefore = destruction.level;
  const int maxHealthBefore = maxHealth;
  eng::GameObject* spawned = enemySpawn.SpawnEnemy();
  // The spawn's result is not tested, so this runs even when nothing was bred.
  destruction.UpdateSprite(false);
  // A rise heals the mound to a new maximum; its bar must show that one.
  if (destruction.level != levelBefore || maxHealth != maxHealthBefore)
    if (HealseBar* bar = healseBar.get()) bar->Init(maxHealth, health, difficulty == DifficultyLevel::Hard);
  return spawned;
}

// Written out here because the boss nest family's Save does not store the destruction part, and
// the level would be lost.
std::string TermiteBase::Save() {
  DB::TermiteBaseDB r;
  r.enemyBase = ProcessSave();
  r.baseHiding = hiding.ProcessSave();
  r.destruction = destruction.ProcessSave();
  r.baseBoss = baseBoss.ProcessSave();
  return eng::json::Write(r);
}

void TermiteBase::Load(const std::string& file) {
  // A record that does not read throws here, before any part has been changed.
  const DB::TermiteBaseDB r = ReadSpeciesRecord<DB::TermiteBaseDB>(*gameObject(), file);
  destruction.ProcessLoad(r.destruction);
  ProcessLoad(r.enemyBase);
  hiding.ProcessLoad(r.baseHiding);
  baseBoss.ProcessLoad(r.baseBoss);
}

// --- the templates -------------------------------------------------------------------------------------

namespace {

// The mound's levels are its entry's own; the check below has passed them.
void MakeTermiteBase(eng::GameObject& go, const SpeciesFile::Nest& v, const eng::json::Json& entry,
                     const SpeciesLevel& level) {
  auto* n = AddNest<TermiteBase>(go, v, level);
  SpeciesFile::TermiteLevels own;
  ReadOwnValues(entry, own);  // checked when the file was read
  // Kept in the entry's order, so index 0 is the smallest level, whose first sprite the new mound
  // shows.
  for (const SpeciesFile::TermiteLevel& l : own.levels) n->destruction.levels.push_back({l.health, l.sprites});
  if (eng::SpriteRenderer* r = n->spriteRenderer.get(); r && !own.levels.empty() && !own.levels[0].sprites.empty())
    r->setSprite(own.levels[0].sprites.front());
}

// An empty answer means the entry can be used. Levels that do not read end the check at once,
// since the later tests need them.
std::string CheckTermiteBase(const eng::json::Json& entry) {
  SpeciesFile::TermiteLevels own;
  SpeciesFile::Nest common;
  if (std::string why = ReadOwnValues(entry, own); !why.empty()) return "levels do not read: " + why;
  eng::json::FromJson(entry, common);
  SpeciesFile::Faults f;
  if (own.levels.empty()) f.Note("levels is empty: the mound has nothing to grow through");
  for (std::size_t i = 0; i < own.levels.size(); ++i) {
    const std::string at = "levels[" + std::to_string(i) + "]";
    // Health must be at least 1: a second level with 0 is reported as levels[1].health.
    f.AtLeast(at + ".health", static_cast<float>(own.levels[i].health), 1);
    if (own.levels[i].sprites.empty()) f.Note(at + ".sprites is empty");
  }
  // Fewer places than levels leaves every population band empty, and the
  // mound would stand at its last level from the start.
  if (!own.levels.empty() && common.maxMobCount < static_cast<int32_t>(own.levels.size()))
    f.Note("maxMobCount " + std::to_string(common.maxMobCount) + " is below the " +
           std::to_string(own.levels.size()) + " levels");
  // Three levels with a maxMobCount of 2 give "maxMobCount 2 is below the 3 levels"; a maxMobCount
  // of 3 passes that test.
  return f.first();
}

}  // namespace

std::vector<SpeciesKind> SemidesertSpeciesKinds() {
  using F = SpeciesFamily;
  // TermiteBase has its own builder instead of MakeNest, and a fifth field with the check of its
  // levels.
  return {
      {"ScorpionBase", F::BossNest, &MakeNest<ScorpionBase>},
      {"TermiteBase", F::BossNest, &MakeTermiteBase, nullptr, &CheckTermiteBase},
      {"CamelSpiderBase", F::SemiBossNest, &MakeNest<CamelSpiderBase>},
      {"Scorpion", F::NestRaider, nullptr, &AddCreature<Scorpion>},
      {"ScorpionBoss", F::Boss, nullptr, &AddCreature<ScorpionBoss>},
      {"Termite", F::NestRaider, nullptr, &AddCreature<Termite>},
      {"TermiteQueen", F::Boss, nullptr, &AddCreature<TermiteQueen>},
      {"CamelSpider", F::SemiBoss, nullptr, &AddCreature<CamelSpider>},
      {"Scarab", F::Roamer, nullptr, &AddCreature<Scarab>},
  };
}

}  // namespace game
