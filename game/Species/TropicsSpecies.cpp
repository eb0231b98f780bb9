/*
 * Runs the spider nest and the snail, and handles the values that only some tropical species have
 * in their entries. A Check function reads an entry into a local record and returns its first
 * fault as text; the matching Make function reads the same entry again and copies the values onto
 * the new components. While the level runs, the spider nest hands start, update, save and load on
 * to its parts one by one. TropicsSpeciesKinds ties each species name to its family, its maker
 * and, where there is one, its check.
 */
#include "game/Species/TropicsSpecies.h"

#include <cmath>

#include "engine/json/Json.h"
#include "engine/json/Record.h"
#include "game/Species/SpeciesBuild.h"
#include "game/Utils/Assets.h"

namespace game {

// --- the spider nest ----------------------------------------------------------------------------------------

void SpiderBase::LinkParts() {
  // The mutation part gets its nest here, while the blink part has to wait for StartParts.
  WithNestFigures::LinkParts();
  mutation.enemyBase = this;
}

// The blink part learns its nest only now: the figures it blinks are the
// ones the nest holds once everything is in place.
void SpiderBase::StartParts() {
  // This override does not call the family's StartParts, so the hiding part has to be started here
  // as well.
  hiding.BaseStart();
  mutation.BaseStart();
  randomBlink.enemyBase = this;
  randomBlink.BaseStart();
}

void SpiderBase::Update() {
  // The family's Update is replaced, not extended: each part gets its frame from this method, and
  // a new part needs a line here too.
  BaseUpdate();
  hiding.BaseUpdate();
  mutation.BaseUpdate();
  randomBlink.BaseUpdate();
}

eng::GameObject* SpiderBase::SpawnEnemy() {
  eng::GameObject* go = enemySpawn.SpawnEnemy();
  // The spawner may return null, which is passed on to the caller; only a spider that was really
  // made gets the stats of the stage.
  if (go) mutation.SetStats(go->GetComponent<Enemy>());
  return go;
}

std::string SpiderBase::Save() {
  // The blink part has no field in this record, so nothing of its timing is kept.
  DB::SpiderBaseDB r;
  r.enemyBase = ProcessSave();
  r.hiding = hiding.ProcessSave();
  r.mutation = mutation.ProcessSave();
  return eng::json::Write(r);
}

void SpiderBase::Load(const std::string& file) {
  const DB::SpiderBaseDB r = ReadSpeciesRecord<DB::SpiderBaseDB>(*gameObject(), file);
  ProcessLoad(r.enemyBase);
  hiding.ProcessLoad(r.hiding);
  mutation.ProcessLoad(r.mutation);
}

// --- the snail ----------------------------------------------------------------------------------------------

std::string Snail::Save() {
  DB::SnailDB r;
  r.enemy = EnemyWithoutBase::ProcessSave();
  r.movement = movement.ProcessSave();
  // Without a fighting script the record keeps its default of 0 seconds.
  if (const SnailFighting* f = snailFighting.get()) r.shellTimeLeft = f->shellTimeLeft;
  return eng::json::Write(r);
}

void Snail::Load(const std::string& file) {
  const DB::SnailDB r = ReadSpeciesRecord<DB::SnailDB>(*gameObject(), file);
  EnemyWithoutBase::ProcessLoad(r.enemy);
  movement.ProcessLoad(r.movement);
  if (SnailFighting* f = snailFighting.get()) f->RestoreShellTimeLeft(r.shellTimeLeft);
}

// --- the templates' own values ------------------------------------------------------------------------------

namespace {

using SpeciesFile::Faults;

// One stage of the spider nest's spiders.
struct StageEntry {
  int32_t health = 10;
  int32_t damage = 1;
  std::string animator;  // under assets/
  ANT_RECORD(StageEntry, health, damage, animator)
};
struct MutationEntry {
  eng::Vector2Int nextLevelTime{60, 120};
  std::vector<StageEntry> mutationLevels;
  ANT_RECORD(MutationEntry, nextLevelTime, mutationLevels)
};
struct BlinkEntry {
  eng::Vector2 blinkResetTime{0.2f, 0.4f};
  eng::Vector2 timeBetweenBlink{2, 4};
  ANT_RECORD(BlinkEntry, blinkResetTime, timeBetweenBlink)
};
struct SpiderNestEntry {
  MutationEntry mutation;
  BlinkEntry randomBlink;
  ANT_RECORD(SpiderNestEntry, mutation, randomBlink)
};

struct RaidGroupEntry {
  // Wider than the uint16_t the nest stores, so that a bad number is still visible to the check:
  // 70000 is refused there, while a plain cast would turn it into 4464.
  int32_t enemyVariety = 0;
  int32_t additionalTime = 0;
  ANT_RECORD(RaidGroupEntry, enemyVariety, additionalTime)
};
struct RaidGroupingEntry {
  std::vector<RaidGroupEntry> raidGroups;
  ANT_RECORD(RaidGroupingEntry, raidGroups)
};
struct HermitCrabNestEntry {
  RaidGroupingEntry raidGrouping;
  ANT_RECORD(HermitCrabNestEntry, raidGrouping)
};

struct ShellEntry {
  eng::Vector2Int shellTime{2, 4};
  eng::Vector2Int withoutShellTime{3, 6};
  ANT_RECORD(ShellEntry, shellTime, withoutShellTime)
};
struct SnailEntry {
  ShellEntry shell;
  ANT_RECORD(SnailEntry, shell)
};

std::string CheckSpiderNest(const eng::json::Json& entry) {
  SpiderNestEntry e;
  // An entry that cannot be read ends the check at once, since the tests below would only see
  // half-filled values.
  if (std::string why = ReadOwnValues(entry, e); !why.empty()) return why;
  Faults f;
  // A bound of 1 is passed here; the blink and shell ranges leave it at the default.
  f.Range("mutation.nextLevelTime", e.mutation.nextLevelTime, 1);
  if (e.mutation.mutationLevels.empty()) f.Note("mutation.mutationLevels is empty");
  for (std::size_t i = 0; i < e.mutation.mutationLevels.size(); ++i) {
    const StageEntry& s = e.mutation.mutationLevels[i];
    // Gives a fault its full path, such as "mutation.mutationLevels[2].health" for the third
    // stage.
    const std::string at = "mutation.mutationLevels[" + std::to_string(i) + "].";
    f.AtLeast(at + "health", static_cast<float>(s.health), 1);
    // A stage may do no damage, but its health has to be at least 1.
    f.AtLeast(at + "damage", static_cast<float>(s.damage), 0);
    if (s.animator.empty()) f.Note(at + "animator is empty");
  }
  f.Range("randomBlink.blinkResetTime", e.randomBlink.blinkResetTime);
  f.Range("randomBlink.timeBetweenBlink", e.randomBlink.timeBetweenBlink);
  return f.first();
}

std::string CheckHermitCrabNest(const eng::json::Json& entry) {
  HermitCrabNestEntry e;
  if (std::string why = ReadOwnValues(entry, e); !why.empty()) return why;
  Faults f;
  // An empty list of raid groups passes, unlike the spider nest's list of stages.
  for (std::size_t i = 0; i < e.raidGrouping.raidGroups.size(); ++i) {
    const std::string at = "raidGrouping.raidGroups[" + std::to_string(i) + "].";
    f.Within(at + "enemyVariety", e.raidGrouping.raidGroups[i].enemyVariety, 0, 65535);
    f.AtLeast(at + "additionalTime", static_cast<float>(e.raidGrouping.raidGroups[i].additionalTime), 0);
  }
  return f.first();
}

std::string CheckSnail(const eng::json::Json& entry) {
  SnailEntry e;
  if (std::string why = ReadOwnValues(entry, e); !why.empty()) return why;
  Faults f;
  f.Range("shell.shellTime", e.shell.shellTime);
  f.Range("shell.withoutShellTime", e.shell.withoutShellTime);
  return f.first();
}

void MakeSpiderBase(eng::GameObject& go, const SpeciesFile::Nest& v, const eng::json::Json& entry,
                    const SpeciesLevel& level) {
  // The common nest values and the level go in here, which leaves only the spider nest's own
  // values to copy below.
  auto* n = AddNest<SpiderBase>(go, v, level);
  SpiderNestEntry own;
  ReadOwnValues(entry, own);  // checked when the file was read
  n->mutation.nextLevelTime = own.mutation.nextLevelTime;
  // Stages keep the order they have in the file, and their animators are loaded here, not when a
  // spider spawns.
  for (const StageEntry& s : own.mutation.mutationLevels)
    n->mutation.mutationLevels.push_back({s.health, s.damage, LoadAnimatorController(s.animator)});
  n->randomBlink.blinkResetTime = own.randomBlink.blinkResetTime;
  n->randomBlink.timeBetweenBlink = own.randomBlink.timeBetweenBlink;
}

void MakeHermitCrabBase(eng::GameObject& go, const SpeciesFile::Nest& v, const eng::json::Json& entry,
                        const SpeciesLevel& level) {
  auto* n = AddNest<HermitCrabBase>(go, v, level);
  HermitCrabNestEntry own;
  ReadOwnValues(entry, own);
  // The cast loses nothing, because CheckHermitCrabNest lets only 0 to 65535 through.
  for (const RaidGroupEntry& g : own.raidGrouping.raidGroups)
    n->raidGrouping.raidGroups.push_back({static_cast<uint16_t>(g.enemyVariety), g.additionalTime});
}

// The shell goes on first, so the common fighting values land on it.
Enemy* MakeSnail(eng::GameObject& go, const SpeciesFile::Creature& v, const eng::json::Json& entry) {
  auto* shell = go.AddComponent<SnailFighting>();
  SnailEntry own;
  ReadOwnValues(entry, own);
  shell->shellTime = own.shell.shellTime;
  shell->withoutShellTime = own.shell.withoutShellTime;
  auto* snail = go.AddComponent<Snail>();
  Apply(snail->movement, v.movement);
  // Save and Load reach the shell's remaining time through this link; without it they would skip
  // the shell.
  snail->snailFighting = shell;
  return snail;
}

}  // namespace

std::vector<SpeciesKind> TropicsSpeciesKinds() {
  using F = SpeciesFamily;
  // Species with values of their own name a maker from this file and a check in the fifth field;
  // the others use the shared makers and leave the check out.
  return {
      {"SpiderBase", F::HidingNest, &MakeSpiderBase, nullptr, &CheckSpiderNest},
      {"HermitCrabBase", F::HidingNest, &MakeHermitCrabBase, nullptr, &CheckHermitCrabNest},
      {"CrabBase", F::SemiBossNest, &MakeNest<CrabBase>},
      {"Spider", F::NestRaider, nullptr, &AddCreature<Spider>},
      {"HermitCrab", F::NestRaider, nullptr, &AddCreature<HermitCrab>},
      {"Crab", F::SemiBoss, nullptr, &AddCreature<Crab>},
      {"Snail", F::Roamer, nullptr, &MakeSnail, &CheckSnail},
      {"YoungCrab", F::EndlessRaider, nullptr, &AddCreature<YoungCrab>},
  };
}

}  // namespace game
