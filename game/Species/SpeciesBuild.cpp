/*
 * Finds species by name and turns authored values into live objects. FindSpecies gathers the
 * worlds' tables into one map. The Apply functions, ApplyRing and AddNestFigures copy a species
 * file's values onto components, while the template functions return a name with a function that
 * dresses a new object as food, chitin or a flower. ApplyNest and ApplyRing store such templates
 * on the nest, so the templates capture what they need by value and can run after the builder has
 * returned.
 */
#include "game/Species/SpeciesBuild.h"

#include <map>

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/HealseBar.h"
#include "game/Surface/Drops.h"
#include "game/Surface/SurfaceTuning.h"
#include "game/Surface/SurfaceWorld.h"

namespace game {

// Returns null for an unknown name. Otherwise the pointer leads into a static map that does not
// change once built, so callers may keep it.
const SpeciesKind* FindSpecies(const std::string& species) {
  static const std::map<std::string, SpeciesKind> kinds = [] {
    std::map<std::string, SpeciesKind> all;
    const std::initializer_list<std::vector<SpeciesKind> (*)()> worlds = {
        &ForestSpeciesKinds,
        &TropicsSpeciesKinds,
        &SemidesertSpeciesKinds,
        &MountainsSpeciesKinds,
        &SwampSpeciesKinds,
        &TundraSpeciesKinds,
    };
    // emplace keeps the entry already there, so if two worlds used the same name, the one listed
    // earlier would win.
    for (auto* world : worlds)
      for (SpeciesKind& k : world()) all.emplace(k.species, std::move(k));
    return all;
  }();
  const auto it = kinds.find(species);
  return it == kinds.end() ? nullptr : &it->second;
}

namespace {

constexpr int kOrderPiece = 7;

// A piece thrown out of a ruined nest flies to its landing.
class ThrownPiece : public eng::MonoBehaviour, public IFoodDropPiece {
 public:
  // Passed on to the IFoodDrop on the same object; without one the call does nothing.
  void SetDropPosition(eng::Vector2 landing) override {
    if (IFoodDrop* d = GetComponent<IFoodDrop>()) d->SetDropPosition(landing);
  }
  void SetSpeed(float speed) override {
    if (IFoodDrop* d = GetComponent<IFoodDrop>()) d->SetSpeed(speed);
  }
};

// Uses the first drop of the current tuning, or a default DropTemplate when the list is empty.
DropTemplate DropLook() {
  const auto& drops = SurfaceTuning::Current().drops;
  return drops.empty() ? DropTemplate{} : drops.front();
}

// Shared by lying and thrown food, whose component types differ; Piece only needs the five fields
// set here.
template <class Piece>
void FillPiece(Piece& piece, eng::GameObject& go, const SpeciesLevel& level, const DropTemplate& look) {
  piece.hub = level.hub;
  piece.foodType = look.foodType;
  piece.hp = look.hp;
  piece.isBuildingDrop = true;
  auto* r = go.AddComponent<eng::SpriteRenderer>();
  r->setSprite(look.beatSprite.empty() ? "food/drop" : look.beatSprite.front());
  r->sortingOrder = kOrderPiece;
  piece.spriteRenderer = r;
  go.AddComponent<eng::CircleCollider2D>()->radius = 0.08f;
}

}  // namespace

eng::ObjectTemplate LyingFood(const SpeciesLevel& level) {
  // DropLook runs when the template is made, not when an object is created, so the pieces of one
  // template share one look even if the tuning changes in between.
  return {"EnemyFood", [level, look = DropLook()](eng::GameObject& go) {
            go.setTag("f1");
            FillPiece(*go.AddComponent<DropFood>(), go, level, look);
          }};
}

eng::ObjectTemplate ThrownFood(const SpeciesLevel& level) {
  return {"NestFood", [level, look = DropLook()](eng::GameObject& go) {
            go.setTag("f1");
            auto* piece = go.AddComponent<FoodDrop>();
            FillPiece(*piece, go, level, look);
            piece->flight.dropCurve = look.dropCurve;
            piece->SetSpeed(look.speed);
            // Gives the object its IFoodDropPiece side, which forwards the landing and speed to
            // the drop component.
            go.AddComponent<ThrownPiece>();
          }};
}

// Chitin takes nothing from the drop look: its sprite is fixed, and its collider is smaller than
// the food's, 0.06 against 0.08.
eng::ObjectTemplate ThrownChitin(const SpeciesLevel& level) {
  return {"NestChitin", [level](eng::GameObject& go) {
            go.setTag("chitin");
            auto* chitin = go.AddComponent<ChitinDrop>();
            chitin->hub = level.hub;
            auto* r = go.AddComponent<eng::SpriteRenderer>();
            r->setSprite("food/chitin");
            r->sortingOrder = kOrderPiece;
            go.AddComponent<eng::CircleCollider2D>()->radius = 0.06f;
            go.AddComponent<ThrownPiece>();
          }};
}

eng::ObjectTemplate Flower(const std::string& sprite) {
  return {"Flower", [sprite](eng::GameObject& go) {
            auto* r = go.AddComponent<eng::SpriteRenderer>();
            r->setSprite(sprite);
            r->sortingOrder = kSpeciesOrderNest;
          }};
}


// The movement's type picks the overload, and each one copies only the values that its kind of
// movement uses.
void Apply(PatrollingMovement& m, const SpeciesFile::Movement& v) {
  m.patrolPointsCount = v.patrolPointsCount;
  m.patrolRadius = v.patrolRadius;
  m.standingTime = v.standingTime;
  m.offsetDistance = v.offsetDistance;
  m.defenseDistance = v.defenseDistance;
  m.defenseNoise = v.defenseNoise;
}
void Apply(ObjectMovement& m, const SpeciesFile::Movement& v) {
  m.standingTime = v.standingTime;
  m.offsetDistance = v.offsetDistance;
  m.defenseDistance = v.defenseDistance;
  m.defenseNoise = v.defenseNoise;
}
void Apply(DirectionMovement& m, const SpeciesFile::Movement& v) {
  m.movingTime = v.movingTime;
  m.standingTime = v.standingTime;
  m.hideTime = v.hideTime;
}
// A movement that matches no closer overload lands here and takes no authored values. A new kind
// that needs them must get its own Apply, or its values are ignored without an error.
void Apply(BaseMovement&, const SpeciesFile::Movement&) {}

// The nest must already sit on a game object. Call this once per nest, as it adds a renderer and a
// health bar child each time.
void ApplyNest(EnemyBase& n, const SpeciesFile::Nest& v, const SpeciesLevel& level) {
  // The number is cast as it stands, so the file has to hold a value of BaseTypes; the patrol
  // shift type below works the same way.
  n.baseType = static_cast<BaseTypes>(v.baseType);
  n.health = v.health;
  n.startMobCount = v.startMobCount;
  n.spawnTime = v.spawnTime;
  n.maxMobCount = v.maxMobCount;
  n.maxMobCountCoff = v.maxMobCountCoff;
  n.spawnTimeCoff = v.spawnTimeCoff;
  n.raidGroupTime = v.raidGroupTime;
  n.raidsMinMobRequest = v.raidsMinMobRequest;
  n.baseRaidPercent = v.baseRaidPercent;
  n.cardCount.chance = v.cardChance;
  n.sugarCountRange = v.sugarCountRange;
  n.mobBaseExitPercentage = v.mobBaseExitPercentage;
  n.healthRegenerateChance = v.healthRegenerateChance;
  n.healthRegenerateReloadTimer = v.healthRegenerateReloadTimer;
  n.circleRadius = v.circleRadius;
  n.circleOffset = v.circleOffset;
  n.hardRadius = v.hardRadius;
  n.softRadius = v.softRadius;
  n.raidSoundName = v.raidSoundName;
  n.patrollingMovementShift.patrollingShiftType = static_cast<PatrollingMovementShiftType>(v.patrolShift.type);
  n.patrollingMovementShift.shiftToSpecifiedCoordinatesCoefficient = v.patrolShift.coordinates;
  n.patrollingMovementShift.shiftToAnthillCoefficient = v.patrolShift.anthillCoefficient;
  n.cellManager = level.cellManager;
  Mechanics::FoodDrop& d = n.baseDrop;
  d.foodDropCount = v.drop.foodDropCount;
  d.chitinDropCount = v.drop.chitinDropCount;
  d.foodDropRadius = v.drop.foodDropRadius;
  d.foodDropDeltaY = v.drop.foodDropDeltaY;
  d.foodDropSpeed = v.drop.foodDropSpeed;
  d.foodDropPrefab = {ThrownFood(level)};
  d.chitinPrefab = ThrownChitin(level);
  auto* r = n.gameObject()->AddComponent<eng::SpriteRenderer>();
  // Only the starting look: the nest's destruction part draws the sprite from then on. With no
  // sprites listed, none is set here.
  if (!v.destructionSprites.empty()) r->setSprite(v.destructionSprites.front());
  r->sortingOrder = kSpeciesOrderNest;
  n.spriteRenderer = r;
  n.sortingOrder = kSpeciesOrderNest;
  eng::GameObject* bar = eng::GameObject::Create("HealseBar", n.transform());
  n.healseBar = bar->AddComponent<HealseBar>();
  // Over the nest's mound, not across it.
  n.healseBar->worldOffset = {0, 0.9f};
}

// Has to run before the nest's Awake, which places the ring from these values. The flowers are
// appended, so a second call would list each sprite twice.
void ApplyRing(ObjectsAround& ring, const SpeciesFile::Nest& v) {
  ring.objectsCount = v.objectsAround.objectsCount;
  ring.objectsSize = v.objectsAround.objectsSize;
  ring.objectsRadius = v.objectsAround.objectsRadius;
  for (const std::string& s : v.objectsAround.objectSprites) ring.objectsPrefabs.push_back(Flower(s));
}

void AddNestFigures(eng::GameObject& go, const SpeciesFile::Nest& v,
                    std::vector<eng::Ref<eng::SpriteRenderer>>& figures) {
  // One child per authored place: three places give Figure0, Figure1 and Figure2, positioned
  // relative to the nest. No places means no figures.
  for (std::size_t i = 0; i < v.figures.places.size(); ++i) {
    eng::GameObject* figure = eng::GameObject::Create("Figure" + std::to_string(i), go.transform());
    figure->transform()->setLocalPosition({v.figures.places[i].x, v.figures.places[i].y, 0});
    auto* r = figure->AddComponent<eng::SpriteRenderer>();
    r->setSprite(v.figures.sprite);
    // One step above the nest's own order, so the figure is drawn over the nest and not behind it.
    r->sortingOrder = kSpeciesOrderNest + 1;
    // Starts switched off, since a figure stands for a creature hiding inside.
    r->setEnabled(false);
    figures.emplace_back(r);
  }
}

}  // namespace game
