#pragma once
// What a world's species bring to the templates: each species names its
// family and how its object is built from its file entry, and may check
// values of its own that the entry carries beside the common ones. The
// building blocks below fill the parts every species shares, so a world
// writes only what departs.
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/json/Record.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyMechanics.h"
#include "game/Enemies/MovementMechanics.h"
#include "game/FightSystem/Enemy.h"
#include "game/Species/SpeciesTemplates.h"

namespace game {

enum class SpeciesFamily {
  HidingNest,
  BossNest,
  SemiBossNest,
  NestRaider,
  NestWorker,
  Boss,
  SemiBoss,
  Roamer,
  EndlessRaider,
};

inline bool IsNestFamily(SpeciesFamily f) {
  return f == SpeciesFamily::HidingNest || f == SpeciesFamily::BossNest || f == SpeciesFamily::SemiBossNest;
}

// `entry` is the entry's whole JSON object, for values a species reads
// itself (eng::json::FromJson into its own record).
using NestMaker = void (*)(eng::GameObject& go, const SpeciesFile::Nest& v, const eng::json::Json& entry,
                           const SpeciesLevel& level);
using CreatureMaker = Enemy* (*)(eng::GameObject& go, const SpeciesFile::Creature& v, const eng::json::Json& entry);
// The first fault of the species' own values, or empty when they are sound.
using EntryCheck = std::string (*)(const eng::json::Json& entry);

struct SpeciesKind {
  std::string species;  // the file's "species" name
  SpeciesFamily family = SpeciesFamily::HidingNest;
  NestMaker nest = nullptr;          // nest families
  CreatureMaker creature = nullptr;  // creature families
  EntryCheck check = nullptr;        // optional
};

// Every world's species; each world lists its own in its species file.
std::vector<SpeciesKind> ForestSpeciesKinds();
std::vector<SpeciesKind> TropicsSpeciesKinds();
std::vector<SpeciesKind> SemidesertSpeciesKinds();
std::vector<SpeciesKind> MountainsSpeciesKinds();
std::vector<SpeciesKind> SwampSpeciesKinds();
std::vector<SpeciesKind> TundraSpeciesKinds();

// A species' own values from its entry; the reason they do not read, or
// empty. Makers read after the check has passed them.
template <class R>
std::string ReadOwnValues(const eng::json::Json& entry, R& out) {
  std::string why;
  return eng::json::FromJson(entry, out, &why) ? std::string{} : why;
}

// The species of that name of any world, or null.
const SpeciesKind* FindSpecies(const std::string& species);

namespace SpeciesFile {

// Keeps the first fault of an entry, named by its field.
class Faults {
 public:
  const std::string& first() const { return first_; }

  void Finite(const std::string& field, float v) {
    if (!std::isfinite(v)) Note(field + " is not a finite number");
  }
  void AtLeast(const std::string& field, float v, float low) {
    Finite(field, v);
    if (std::isfinite(v) && v < low) Note(field + " is " + Text(v) + ", below " + Text(low));
  }
  void Within(const std::string& field, int32_t v, int32_t low, int32_t high) {
    if (v < low || v > high)
      Note(field + " is " + std::to_string(v) + ", outside " + std::to_string(low) + ".." + std::to_string(high));
  }
  // A range: finite, not below `low`, and x not above y.
  void Range(const std::string& field, eng::Vector2 r, float low = 0) {
    AtLeast(field + ".x", r.x, low);
    AtLeast(field + ".y", r.y, low);
    if (std::isfinite(r.x) && std::isfinite(r.y) && r.x > r.y)
      Note(field + " (" + Text(r.x) + ", " + Text(r.y) + "): x is above y");
  }
  void Range(const std::string& field, eng::Vector2Int r, int32_t low = 0) {
    Range(field, eng::Vector2{static_cast<float>(r.x), static_cast<float>(r.y)}, static_cast<float>(low));
  }
  void Kind(const std::string& field, int32_t v, bool allowDefault) {
    Within(field, v, allowDefault ? 0 : 1, kEnemyTypeLast);
  }
  void Note(const std::string& fault) {
    if (first_.empty()) first_ = fault;
  }

 private:
  static std::string Text(float v) {
    std::string s = std::to_string(v);
    while (s.size() > 1 && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
  }
  std::string first_;
};

}  // namespace SpeciesFile

// --- building blocks ----------------------------------------------------------------------------------------

inline constexpr int kSpeciesOrderNest = 6;
inline constexpr int kSpeciesOrderCreature = 7;

// Food lying where a creature died, food and chitin thrown out of a ruined
// nest, and a flower (or any object) of a nest's ring.
eng::ObjectTemplate LyingFood(const SpeciesLevel& level);
eng::ObjectTemplate ThrownFood(const SpeciesLevel& level);
eng::ObjectTemplate ThrownChitin(const SpeciesLevel& level);
eng::ObjectTemplate Flower(const std::string& sprite);

// A movement takes the entry values it walks with.
void Apply(PatrollingMovement& m, const SpeciesFile::Movement& v);
void Apply(ObjectMovement& m, const SpeciesFile::Movement& v);
void Apply(DirectionMovement& m, const SpeciesFile::Movement& v);
void Apply(BaseMovement& m, const SpeciesFile::Movement& v);

// The creature class S with its movement's values; the common values
// (kind, speed, fighter, body, sprite, raid) are the template's.
template <class S>
Enemy* AddCreature(eng::GameObject& go, const SpeciesFile::Creature& v, const eng::json::Json&) {
  S* s = go.AddComponent<S>();
  Apply(s->movement, v.movement);
  return s;
}

// The values every nest species takes from its entry, its sprite and its
// health bar.
void ApplyNest(EnemyBase& n, const SpeciesFile::Nest& v, const SpeciesLevel& level);

inline void ApplySpawn(ChanceSpawn& s, const SpeciesFile::Nest& v) {
  s.firstEnemyType = static_cast<EnemyType>(v.spawn.firstEnemyType);
  s.secondEnemyType = static_cast<EnemyType>(v.spawn.secondEnemyType);
  s.populationNeed = v.spawn.populationNeed;
  s.spawnChance = v.spawn.spawnChance;
}
// A nest of one kind breeds the entry's first kind.
inline void ApplySpawn(DefaultSpawn& s, const SpeciesFile::Nest& v) {
  s.enemyType = static_cast<EnemyType>(v.spawn.firstEnemyType);
}

// The parts of a hiding or boss nest: hiding, spawn, destruction sprites
// and, on a boss nest, the boss kind and leave fraction.
template <class N>
void ApplyHidingParts(N& n, const SpeciesFile::Nest& v) {
  n.hiding.hideTime = v.hideTime;
  // A nest drawn by levels takes its sprites from its own values.
  if constexpr (requires { n.destruction.sprites; }) n.destruction.sprites = v.destructionSprites;
  ApplySpawn(n.enemySpawn, v);
  if constexpr (requires { n.baseBoss; }) {
    n.baseBoss.bossType = static_cast<EnemyType>(v.boss.bossType);
    n.baseBoss.healthCoefficientBossLeave = v.boss.healthCoefficientBossLeave;
  }
}

// A semi-boss nest's spawn and destruction sprites.
template <class N>
void ApplySemiBossNestParts(N& n, const SpeciesFile::Nest& v) {
  n.destruction.sprites = v.destructionSprites;
  ApplySpawn(n.enemySpawn, v);
}

// The ring of objects round a nest.
void ApplyRing(ObjectsAround& ring, const SpeciesFile::Nest& v);

// The entry's figure sprites on the nest, hidden until creatures hide.
void AddNestFigures(eng::GameObject& go, const SpeciesFile::Nest& v,
                    std::vector<eng::Ref<eng::SpriteRenderer>>& figures);

// A nest of class N with the common parts it carries: hiding or a semi-boss
// nest's spawn, its boss, its ring of objects, its figures. A species with
// values of its own adds them to the nest this returns.
template <class N>
N* AddNest(eng::GameObject& go, const SpeciesFile::Nest& v, const SpeciesLevel& level) {
  N* n = go.AddComponent<N>();
  ApplyNest(*n, v, level);
  if constexpr (requires { n->hiding; })
    ApplyHidingParts(*n, v);
  else
    ApplySemiBossNestParts(*n, v);
  if constexpr (requires { n->objectsAround; }) ApplyRing(n->objectsAround, v);
  if constexpr (requires { n->enemiesOnBase; }) AddNestFigures(go, v, n->enemiesOnBase.enemiesOnBaseList);
  return n;
}

template <class N>
void MakeNest(eng::GameObject& go, const SpeciesFile::Nest& v, const eng::json::Json&, const SpeciesLevel& level) {
  AddNest<N>(go, v, level);
}

}  // namespace game
