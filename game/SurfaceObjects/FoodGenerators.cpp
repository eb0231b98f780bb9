/*
 * Builds a level's food sources and runs them. WorldFood::Build turns the level data into start
 * generators, big food generators and timed spawners that share one placer, and hands the
 * generators to the point system. Generate then places the opening items, and InitSpawners gives
 * the spawners their start stock and first timers, so both need Build before them. From then on a
 * spawner's Update counts its own clocks, asks the point system for room and a spot, and places
 * food through the small helpers at the top. Start generators report spots through foodPos;
 * spawners append them to the point system's own list.
 */
#include "game/SurfaceObjects/FoodGenerators.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/services/Log.h"
#include "game/Common/RecordRead.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/FightSystem/Enemy.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Surface/SurfaceWorld.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {

// The stone's order is one below the big food's, since a stone is put at the very position of the
// drift that covers it.
constexpr int kOrderBigFood = 7;
constexpr int kOrderStone = 6;
// Both belong to Tree::GenerateFood: how far above its landing spot a piece starts, and how far
// past the tree's radius the camera may be for the fall to be played.
constexpr float kTreeDropHeight = 10;
constexpr float kTreeSeenMargin = 10;

// A bare cast: -1 would turn into a huge index, so a value that can be negative is tested or
// clamped before it gets here.
std::size_t Ux(int v) { return static_cast<std::size_t>(v); }

// Depth follows the y coordinate: (3, -2) becomes (3, -2, -2).
eng::Vector3 Lying(eng::Vector2 at) { return {at.x, at.y, at.y}; }

// Without a hub or an enemy registry the level counts as a normal one.
bool EndlessLevel(const FoodPlacer& p) {
  const ManagerReqest* hub = p.hub.get();
  const IEnemyRegistry* r = hub ? hub->services.enemyRegistry.get() : nullptr;
  return r && r->GameMode() == EnumGameMode::EndlessMode;
}

// 1 is the neutral coefficient when there is no hub.
float Buff(const FoodPlacer& p) {
  const ManagerReqest* hub = p.hub.get();
  return hub ? hub->foodQueenBuffCoef : 1;
}

// Notes where the object stands at the moment of the call, so it has to be in its final place by
// then.
void Record(const FoodPlacer& p, const eng::GameObject* go) {
  if (FoodPointSystem* points = p.points.get(); points && go) points->foodPos.push_back(go->transform()->position());
}

// Returns null for an index outside the food list, and callers treat that as nothing placed. The
// tuning, points and hub are dereferenced without a test, so callers check placer.Ready() first.
Food* FoodAt(const FoodPlacer& p, int t, eng::Vector2 at, int lvl) {
  const std::vector<FoodTemplate>& foods = p.tuning->foods;
  if (t < 0 || Ux(t) >= foods.size()) return nullptr;
  return PlaceFood(*p.points, *p.hub, foods[Ux(t)], t, at, lvl);
}

// Takes no level, unlike FoodAt: a caller that wants a grown bush raises it afterwards with UpLvl.
Bush* BushAt(const FoodPlacer& p, int t, eng::Vector2 at) {
  const std::vector<BushTemplate>& bushes = p.tuning->bushes;
  if (t < 0 || Ux(t) >= bushes.size()) return nullptr;
  return PlaceBush(*p.points, *p.hub, bushes[Ux(t)], t, at);
}

// Draws on the same template list as BushAt, so an index means the same bush in both; only the
// placing call differs.
SquatBush* SquatBushAt(const FoodPlacer& p, int t, eng::Vector2 at) {
  const std::vector<BushTemplate>& bushes = p.tuning->bushes;
  if (t < 0 || Ux(t) >= bushes.size()) return nullptr;
  return PlaceSquatBush(*p.points, *p.hub, bushes[Ux(t)], t, at);
}

// A surface food piece that flies out of a broken big food object.
class PieceFlight : public eng::MonoBehaviour, public IFoodDropPiece {
 public:
  // Hands the call to the FoodDrop on the same object, so the one who throws the piece needs to
  // know only the IFoodDropPiece interface. Without a FoodDrop nothing happens.
  void SetDropPosition(eng::Vector2 landing) override {
    if (auto* d = gameObject()->GetComponent<FoodDrop>()) d->SetDropPosition(landing);
  }
  void SetSpeed(float speed) override {
    if (auto* d = gameObject()->GetComponent<FoodDrop>()) d->SetSpeed(speed);
  }
};

// Returns a recipe, not an object. The builder captures the hub reference, the template and the
// prefab number by value, because it runs after this function has returned and its arguments are
// gone.
eng::ObjectTemplate DropPieceTemplate(eng::Ref<ManagerReqest> hub, DropTemplate t, int templateIndex) {
  const int prefab = FoodPrefab::Of(FoodPrefab::Kind::FlyingDrop, templateIndex);
  return {t.name, [hub, t, prefab](eng::GameObject& go) {
            go.setTag("f1");
            auto* drop = go.AddComponent<FoodDrop>();
            drop->hub = hub;
            drop->foodPrefabIndex = prefab;
            drop->foodType = t.foodType;
            drop->hp = t.hp;
            drop->isBuildingDrop = true;
            auto* r = go.AddComponent<eng::SpriteRenderer>();
            // The fallback name also keeps front() from being called on an empty list.
            r->setSprite(t.beatSprite.empty() ? "food/drop" : t.beatSprite.front());
            r->sortingOrder = kOrderBigFood;
            drop->spriteRenderer = r;
            go.AddComponent<eng::CircleCollider2D>()->radius = 0.08f;
            drop->flight.dropCurve = t.dropCurve;
            drop->SetSpeed(t.speed);
            go.AddComponent<PieceFlight>();
          }};
}

// The offset is added to the parent's position at this moment, so the parent must be placed before
// its children are made. The child keeps the parent's z.
eng::GameObject* Child(const std::string& name, eng::GameObject& parent, eng::Vector2 offset, bool active) {
  eng::GameObject* go = eng::GameObject::Create(name, parent.transform());
  const eng::Vector3 p = parent.transform()->position();
  go->transform()->setPosition({p.x + offset.x, p.y + offset.y, p.z});
  go->SetActive(active);
  return go;
}

}  // namespace

// --- big food objects ---------------------------------------------------------------------------------------------

SolidFood* MakeBigFood(const BigFoodKind& kind, const FoodPlacer& placer, eng::Transform* parent, eng::Vector2 at) {
  // Assembles the object from its kind but does not call Init. The generators still have to set
  // what differs per object, such as the head count or what lies under the snow, and call Init
  // after that.
  eng::GameObject* go = eng::GameObject::Create(kind.name, parent);
  go->transform()->setPosition(Lying(at));
  go->setTag("Base");
  SolidFood* f = nullptr;
  // The class chosen here decides which of the dynamic_cast blocks further down apply. A kind that
  // is neither flycatcher nor snowdrift becomes plain food with loot.
  if (kind.solidFoodType == SolidFoodEnum::Flycatcher)
    f = go->AddComponent<Flycatcher>();
  else if (kind.solidFoodType == SolidFoodEnum::Snowdrift)
    f = go->AddComponent<Snowdrift>();
  else
    f = go->AddComponent<SolidFoodWithLoot>();
  f->solidFoodType = kind.solidFoodType;
  f->startHealse = kind.startHealse;
  f->radiusObject = kind.radiusObject;
  // With fewer than two sprites the object keeps its default pair. Entry 0 is the whole look, and
  // entry 1 also gives the pieces their sprite name.
  if (kind.sprites.size() >= 2) f->stagesDestruction = {kind.sprites[0], kind.sprites[1]};
  f->managerReqest = placer.hub;
  auto* r = go->AddComponent<eng::SpriteRenderer>();
  r->setSprite(f->stagesDestruction[0]);
  r->sortingOrder = kOrderBigFood;
  f->spriteRenderer = r;
  const FoodPointSystem* points = placer.points.get();
  // The animator is optional: without a controller on the point system f->animator is left unset.
  if (points && points->bigFoodAnimator) {
    auto* a = go->AddComponent<eng::Animator>();
    a->setController(points->bigFoodAnimator);
    f->animator = a;
  }
  // Keeps the remembered sprite equal to the one given to the renderer above.
  f->shownSprite = f->stagesDestruction[0];
  auto* c = go->AddComponent<eng::CircleCollider2D>();
  c->radius = kind.colliderRadius;
  c->offset = kind.colliderOffset;
  f->circleCollider = c;
  f->particleObject = Child("Particles", *go, {}, false);
  // Two hidden pieces, a quarter unit to the left and to the right of the centre and 0.1 below it.
  for (int i = 0; i < 2; ++i) {
    eng::GameObject* piece = Child("Piece" + std::to_string(i), *go, {0.25f * (i == 0 ? -1.f : 1.f), -0.1f}, false);
    auto* pr = piece->AddComponent<eng::SpriteRenderer>();
    pr->setSprite(f->stagesDestruction[1] + "_piece");
    pr->sortingOrder = kOrderBigFood;
    f->pices.emplace_back(piece);
  }
  Mechanics::FoodDrop& d = f->foodDrop;
  d.spawnObject = go;
  d.foodDropCount = kind.foodDropCount;
  d.chitinDropCount = kind.chitinDropCount;
  d.foodDropRadius = kind.foodDropRadius;
  // A dropTemplate that is negative or past the end of the list leaves foodDropPrefab as it was,
  // so a kind may go without one.
  if (placer.tuning && kind.dropTemplate >= 0 && Ux(kind.dropTemplate) < placer.tuning->drops.size())
    d.foodDropPrefab = {DropPieceTemplate(placer.hub, placer.tuning->drops[Ux(kind.dropTemplate)], kind.dropTemplate)};
  d.chitinPrefab = ChitinTemplate(placer.hub, kind.chitinSprite);
  if (auto* fly = dynamic_cast<Flycatcher*>(f)) {
    fly->reactionTime = kind.reactionTime;
    fly->maxChitinAmount = kind.maxChitinAmount;
    fly->headsAmount = kind.headsAmount;
    // Spreads the heads evenly on a ring at three quarters of the collider's radius. Head k stands
    // at k / kHeads of a full turn, so head 0 is straight to the right, and a radius of 2 gives a
    // ring of 1.5. All kHeads are built and active whatever headsAmount says.
    for (int k = 0; k < Flycatcher::kHeads; ++k) {
      const float a = 6.2831855f * static_cast<float>(k) / Flycatcher::kHeads;
      const float ring = kind.colliderRadius * 0.75f;
      eng::GameObject* head = Child("Head" + std::to_string(k), *go, {ring * std::cos(a), ring * std::sin(a)}, true);
      head->AddComponent<eng::SpriteRenderer>()->setSprite("bigfood/flycatcher_head");
      auto* box = head->AddComponent<eng::BoxCollider2D>();
      box->size = {0.35f, 0.35f};
      box->isStatic = true;
      FlycatcherHead& h = fly->flycatcherHeads[Ux(k)];
      h.object = head;
      h.collider = box;
      // Like the body's animator, a head's animator is made only when the point system has a
      // controller for it.
      if (points && points->headAnimator) {
        auto* a = head->AddComponent<eng::Animator>();
        a->setController(points->headAnimator);
        h.animator = a;
      }
    }
    fly->shadow = Child("Shadow", *go, {0, -0.2f}, true);
    go->AddComponent<FlycatcherBody>()->flycathcer = f;
  }
  if (auto* snow = dynamic_cast<Snowdrift*>(f)) snow->variation = kind.variation;
  return f;
}

// --- start generators ---------------------------------------------------------------------------------------------

void FoodGeneratorStart::Generate(std::vector<eng::Vector3>& foodPos) {
  // Places two items, the first at FirstLevel() and the second one level higher, while the derived
  // class decides in Place what an item is.
  if (!placer.Ready()) return;
  // Two items at two different start points: fewer points would draw from
  // an empty list.
  if (startPoint.size() < 2) {
    eng::Log::Error("!FoodGenerator " + gameObject()->name() + " has " + std::to_string(startPoint.size()) +
                    " start points, two are needed; nothing placed");
    return;
  }
  // Drawing from a copy leaves startPoint whole. Erasing the drawn point keeps the two items
  // apart: with three points the first draw is from indices 0 to 2 and the second from 0 to 1.
  std::vector<eng::Vector2> work = startPoint;
  for (int item = 0; item < 2; ++item) {
    const std::size_t k = Ux(Rand::Random(0, static_cast<int>(work.size())));
    Place(FirstLevel() + item, work[k], foodPos);
    work.erase(work.begin() + static_cast<std::ptrdiff_t>(k));
  }
}

// Draws one template from the list, where a repeated index is simply more likely. If the index
// names no template, the point stays empty and nothing is reported in foodPos.
void FoodGeneratorFood::Place(int lvl, eng::Vector2 point, std::vector<eng::Vector3>& foodPos) {
  if (generateFoodOnStart.empty()) return;
  const int t = generateFoodOnStart[Ux(Rand::Random(0, static_cast<int>(generateFoodOnStart.size())))];
  if (Food* f = FoodAt(placer, t, point, lvl)) {
    f->ApplyQuuenOfFields(Buff(placer));
    foodPos.push_back(f->transform()->position());
  }
}

// Works like the food version, except that the level is raised after placing and the bush also
// joins the hub's list.
void FoodGeneratorBush::Place(int lvl, eng::Vector2 point, std::vector<eng::Vector3>& foodPos) {
  if (generateFoodOnStart.empty()) return;
  const int t = generateFoodOnStart[Ux(Rand::Random(0, static_cast<int>(generateFoodOnStart.size())))];
  if (Bush* b = BushAt(placer, t, point)) {
    b->UpLvl(lvl);
    b->ApplyQuuenOfFields(Buff(placer));
    foodPos.push_back(b->transform()->position());
    if (ManagerReqest* hub = placer.hub.get()) hub->bushesList.emplace_back(b->gameObject());
  }
}

// One random group is placed whole around the point: with the point at (4, 2), an item with offset
// (1, 0) lands at (5, 2). An item whose index names no template is left out and the others still
// come.
void FoodGeneratorFoodClaster::Place(int lvl, eng::Vector2 point, std::vector<eng::Vector3>& foodPos) {
  if (clusters.empty()) return;
  const std::vector<ClusterItem>& group = clusters[Ux(Rand::Random(0, static_cast<int>(clusters.size())))];
  for (const ClusterItem& item : group)
    if (Food* f = FoodAt(placer, item.templateIndex, {point.x + item.offset.x, point.y + item.offset.y}, lvl - 0)) {
      f->ApplyQuuenOfFields(Buff(placer));
      foodPos.push_back(f->transform()->position());
    }
}

// --- big food generators ------------------------------------------------------------------------------------------

int FoodGeneratorSolidFood::CountOf(const SolidFoodLists& entry) const {
  // The endless count is cut down to a whole number: 3 objects with a coefficient of 1.5 give 4,
  // not 5.
  if (!endless) return entry.solidFoodCount;
  return static_cast<int>(solidFoodAmountEndlessModeCoff * static_cast<float>(entry.solidFoodCount));
}

// Draws a position and removes it, so no two objects share one entry. It works on the caller's own
// list, which therefore shrinks as objects are placed. The list must not be empty.
eng::Vector2 FoodGeneratorSolidFood::TakePosition(std::vector<eng::Vector2>& positions) {
  const std::size_t k = Ux(Rand::Random(0, static_cast<int>(positions.size())));
  const eng::Vector2 p = positions[k];
  positions.erase(positions.begin() + static_cast<std::ptrdiff_t>(k));
  return p;
}

// Every object made goes into placed, which CollectBigFood and the flycatcher generator read
// later. Init is left to the caller.
SolidFood* FoodGeneratorSolidFood::Create(eng::Vector2 at) {
  SolidFood* f = MakeBigFood(solidFoodObject, placer, transform(), at);
  placed.emplace_back(f);
  return f;
}

void FoodGeneratorSolidFood::Generate(std::vector<eng::Vector3>& /*foodPos*/) {
  if (!placer.Ready()) return;
  // Has to be set before the loop, because CountOf reads it.
  endless = EndlessLevel(placer);
  for (SolidFoodLists& entry : solidFoodLists) {
    const int n = CountOf(entry);
    for (int i = 0; i < n; ++i) {
      if (entry.solidFoodPoints.empty()) {
        eng::Log::Error("!FoodGeneratorSolidFood " + gameObject()->name() + ": count " +
                        std::to_string(entry.solidFoodCount) + " is more than its positions; the rest is not placed");
        // Ends this entry only; the next entry has its own positions and is still served.
        break;
      }
      Create(TakePosition(entry.solidFoodPoints))->Init();
    }
  }
}

// Compares squared distances from the origin and lets each later match overwrite the earlier one,
// so the entries should run from near to far. At (3, 4) the square is 25: entries at distance 2
// and 4 both match and the second one's range wins, while one at 6 needs more than 36. With no
// match the fallback stays.
int FoodGeneratorFlycathcer::HeadsAt(eng::Vector2 at, int fallback) const {
  int heads = fallback;
  const float d2 = at.x * at.x + at.y * at.y;
  for (const FlycatherHeadAmountByDistance& e : flycatherHeadAmountByDistances)
    if (d2 > e.distance * e.distance) heads = Rand::Random(e.headsAmount.x, e.headsAmount.y);
  return heads;
}

// Takes solidFoodCount as it stands, without the endless coefficient that the base generator
// applies through CountOf.
void FoodGeneratorFlycathcer::Generate(std::vector<eng::Vector3>& /*foodPos*/) {
  if (!placer.Ready()) return;
  for (SolidFoodLists& entry : solidFoodLists) {
    for (int i = 0; i < entry.solidFoodCount; ++i) {
      if (entry.solidFoodPoints.empty()) {
        eng::Log::Error("!FoodGeneratorFlycathcer " + gameObject()->name() + ": count " +
                        std::to_string(entry.solidFoodCount) + " is more than its positions; the rest is not placed");
        break;
      }
      const eng::Vector2 at = TakePosition(entry.solidFoodPoints);
      SolidFood* f = Create(at);
      // The head count depends on the position just drawn, so it is set between Create and Init.
      if (auto* fly = dynamic_cast<Flycatcher*>(f)) fly->headsAmount = HeadsAt(at, fly->headsAmount);
      f->Init();
    }
  }
  // Publishes where the flycatchers stand, read from the objects themselves, once all entries are
  // done.
  for (const eng::Ref<SolidFood>& f : placed)
    if (const SolidFood* s = f.get()) {
      const eng::Vector3 p = s->transform()->position();
      solidFoodTransform.push_back({p.x, p.y});
    }
  // The first flycatcher's collider value plus the offset replaces the distance from the level
  // data, and so speaks for all of them. If none was placed, the authored distance stays.
  if (!placed.empty() && placed.front()) distanceToAvoid = placed.front()->GetUIDamageCollider() + offsetToAvoid;
}

// Picks the sprite from the position instead of a random draw, so a stone made again at the same
// spot looks the same. With 3 sprites, (-5, 0) gives a remainder of -2, made positive to index 2;
// (2.5, 2) gives 1.5, cut to 1.
std::size_t FoodGeneratorSnowdrift::StoneSpriteIndex(eng::Vector2 at, std::size_t sprites) {
  if (sprites == 0) return 0;
  return static_cast<std::size_t>(std::fabs(std::fmod(at.x + at.y, static_cast<float>(sprites))));
}

eng::GameObject* FoodGeneratorSnowdrift::SpawnSnowdriftStone(eng::Vector3 at) {
  eng::GameObject* stone = eng::GameObject::Create("StoneUnderSnow", transform());
  stone->transform()->setPosition(at);
  auto* r = stone->AddComponent<eng::SpriteRenderer>();
  r->sortingOrder = kOrderStone;
  // The empty test must come first, as size() - 1 would wrap around on an empty list.
  if (!stoneSprites.empty()) r->setSprite(stoneSprites[std::min(StoneSpriteIndex({at.x, at.y}, stoneSprites.size()), stoneSprites.size() - 1)]);
  return stone;
}

// Puts one random group of creatures under a drift. The two enemy types differ only in the list
// the group is drawn from, and any other type is logged and leaves the drift as it is.
void FoodGeneratorSnowdrift::SpawnSnowdriftMobs(eng::Vector3 at, Snowdrift& snowdrift, SnowdriftType type) {
  const std::vector<std::vector<EnemyType>>* groups = type == SnowdriftType::EnemyWeak     ? &weakGroups
                                                      : type == SnowdriftType::EnemyStrong ? &strongGroups
                                                                                           : nullptr;
  if (!groups) {
    eng::Log::Error("SpawnSnowdriftMobs unsuported type");
    return;
  }
  DataManager* registry = placer.registry.get();
  // With no groups or no registry the drift simply has no creatures under it.
  if (groups->empty() || !registry) return;
  const std::vector<EnemyType>& group = (*groups)[Ux(Rand::Random(0, static_cast<int>(groups->size())))];
  // The whole group hangs under one holder at the drift's position, so the drift needs a single
  // reference to reach all of them.
  eng::GameObject* holder = eng::GameObject::Create("ObjectUnderSnow", transform());
  holder->transform()->setPosition(at);
  snowdrift.objectUnderSnow = holder;
  // The list must name this group only, since the drift uses it to find its creatures again.
  snowdrift.objectsIndexes.clear();
  for (EnemyType kind : group) {
    eng::GameObject* enemy = registry->SpawnByType(kind, holder->transform());
    // A kind the registry does not deliver is skipped; the rest of the group still comes.
    if (!enemy) continue;
    enemy->AddComponent<RestsUnderSnow>();
    // A creature takes its number at its first run, which waits until the
    // drift is broken; the drift needs it now to find its group after a load.
    if (auto* e = enemy->GetComponent<Enemy>()) {
      e->SetupIndex();
      snowdrift.objectsIndexes.push_back(e->index);
    }
  }
}

// Builds each drift in a fixed order: create it, tell the blizzard, put something under it, set
// its type, then Init. Counts are used as authored, without the endless coefficient.
void FoodGeneratorSnowdrift::Generate(std::vector<eng::Vector3>& /*foodPos*/) {
  if (!placer.Ready()) return;
  ManagerReqest* hub = placer.hub.get();
  for (SnowdriftLists& entry : snowdriftLists) {
    for (int i = 0; i < entry.solidFoodCount; ++i) {
      if (entry.solidFoodPoints.empty()) {
        eng::Log::Error("!FoodGeneratorSnowdrift " + entry.name + ": count " + std::to_string(entry.solidFoodCount) +
                        " is more than its positions; the rest is not placed");
        break;
      }
      const eng::Vector2 p = TakePosition(entry.solidFoodPoints);
      auto* snow = dynamic_cast<Snowdrift*>(Create(p));
      if (!snow) continue;
      // The drift keeps a link back to its generator; WorldFood::RecreateBigFood sets the same
      // link on drifts it makes.
      snow->generator = this;
      // Registers the drift with its position so that a blizzard passing near can pile snow back
      // on. A map without a blizzard has no such service, and the step is skipped.
      if (IBlizzard* blizzard = hub->services.blizzard.get()) blizzard->AddSnowdrift(snow, p);
      switch (entry.snowdriftType) {
        case SnowdriftType::Stone:
          snow->objectUnderSnow = SpawnSnowdriftStone(Lying(p));
          break;
        case SnowdriftType::Bush:
          // With no templates listed the drift is still made, just with no bush beneath.
          if (!foodsUnderSnow.empty()) {
            const int t = foodsUnderSnow[Ux(Rand::Random(0, static_cast<int>(foodsUnderSnow.size())))];
            if (Bush* b = SquatBushAt(placer, t, p)) {
              snow->objectUnderSnow = b->gameObject();
              // The bush's number is kept next to the reference, as is done for creatures, and the
              // bush joins the hub's list like any other.
              snow->objectsIndexes.push_back(b->GetIndex());
              hub->bushesList.emplace_back(b->gameObject());
            }
          }
          break;
        case SnowdriftType::EnemyWeak:
        case SnowdriftType::EnemyStrong:
          SpawnSnowdriftMobs(Lying(p), *snow, entry.snowdriftType);
          break;
        default:
          eng::Log::Error("SpawnSnowdriftMobs unsuported type");
      }
      // What lies beneath and the type are both in place before Init runs.
      snow->snowdriftType = entry.snowdriftType;
      snow->Init();
    }
  }
}

// --- spawners -----------------------------------------------------------------------------------------------------

void Mycelium::BaseStart() {
  // The hub's coefficient holds at every start, a loaded level's too.
  queenOfFieldsFoodBuff = Buff(placer);
  // Marks the interval steps so far as seen, so Update reacts only to those that come after this
  // start.
  if (const FoodPointSystem* points = placer.points.get()) stepsSeen = points->intervalSteps;
}

// Places the start stock, then draws the first interval and the first phase. The interval varies
// by the noise share: 60 seconds with a noise of 0.1 gives 54 to 66. Rain is not considered for
// this first one.
void Mycelium::init(bool endless) {
  BaseStart();
  GenerateStartFood(endless ? foodOnStartCountEndlessMod : foodOnStartCount);
  const int T = generateFoodTimer.empty() ? 0 : generateFoodTimer[Ux(std::clamp(reloadCounter, 0, static_cast<int>(generateFoodTimer.size()) - 1))];
  timer = Rand::Random((1 - generateFoodTimeNoise) * static_cast<float>(T), (1 + generateFoodTimeNoise) * static_cast<float>(T));
  // Without a delay the spawner begins in a producing phase of random length. With one it begins
  // at rest, and Update switches it on when the delay has run out.
  if (startDelaySecond <= 0) {
    generate = true;
    generateTimer = static_cast<float>(Rand::Random(0, reloadTimerGenerateFood));
  } else {
    generate = false;
    generateTimer = static_cast<float>(startDelaySecond);
  }
}

// Draws the time to the next food from the table entry that reloadCounter points at. With an entry
// of 40, a noise of 0.25 and a rain divisor of 2, the draw is 30 to 50 seconds and becomes 15 to
// 25. An empty table gives 0.
float Mycelium::NextInterval() const {
  if (generateFoodTimer.empty()) return 0;
  const int i = std::clamp(reloadCounter, 0, static_cast<int>(generateFoodTimer.size()) - 1);
  const float T = static_cast<float>(generateFoodTimer[Ux(i)]);
  float t = Rand::Random((1 - generateFoodTimeNoise) * T, (1 + generateFoodTimeNoise) * T);
  // Rain is looked at only when an interval is drawn, so a shower that starts midway shortens the
  // next interval, not the running one. The test above zero guards the division.
  if (const IRain* r = rain.get(); r && r->rain() && r->eatSpawnKoff() > 0) t /= r->eatSpawnKoff();
  return t;
}

// Runs two clocks. generateTimer flips the spawner between producing and resting and counts all
// the time; timer counts to the next food and moves only while producing, so a rest freezes it
// where it was.
void Mycelium::Update() {
  if (!Produces()) return;
  if (const FoodPointSystem* points = placer.points.get()) {
    // The way-point system steps the interval tables every few minutes.
    while (stepsSeen < points->intervalSteps) {
      ++stepsSeen;
      // Each step moves one entry further and stops at the last: a table of 4 never goes past
      // index 3. The inner max keeps the index at 0 for an empty table, where size minus one would
      // be -1.
      reloadCounter = std::min(reloadCounter + 1, std::max(0, static_cast<int>(generateFoodTimer.size()) - 1));
    }
  }
  const float dt = eng::Time::deltaTime();
  generateTimer -= dt;
  if (generate) {
    timer -= dt;
    if (timer < 0) {
      const FoodPointSystem* points = placer.points.get();
      // When the zone is full the food is dropped, not postponed: the interval starts again either
      // way, so a full zone is asked about once per interval and not every frame.
      if (points && points->CheckMaxFood(maxFoodInZone, generationRadius, Position())) GenerateFood();
      timer = NextInterval();
    }
    // Checked after the food timer, so food due in the same frame still comes out before the rest
    // begins.
    if (generateTimer < 0) {
      generate = false;
      generateTimer = static_cast<float>(Rand::Random(0, reloadTimerNotGenerateFood));
    }
  } else if (generateTimer < 0) {
    generate = true;
    generateTimer = static_cast<float>(Rand::Random(0, reloadTimerGenerateFood));
  }
}

// Start food gets 0, 1 or 2 extra levels with equal chance. A null object is accepted because
// GenerateFood returns null when it could not place anything.
void Mycelium::UpFoodLevel(eng::GameObject* obj) {
  const int r = Rand::Random(0, 3);
  if (r == 0 || !obj) return;
  if (auto* f = obj->GetComponent<Food>()) f->UpLvl(r);
}

// Goes through GenerateFood, so each kind of spawner fills its start stock in its own way.
void Mycelium::GenerateStartFood(int count) {
  for (int i = 0; i < count; ++i) UpFoodLevel(GenerateFood());
}

// Shared by the point and tree spawners: one piece at level 0, noted in the point system's
// foodPos. buff is false only for a tree's start stock, which goes without the coefficient.
eng::GameObject* Mycelium::PlaceSingle(eng::Vector2 spot, bool buff) {
  if (!placer.Ready()) return nullptr;
  Food* f = FoodAt(placer, templateIndex, spot, 0);
  if (!f) return nullptr;
  if (buff) f->ApplyQuuenOfFields(queenOfFieldsFoodBuff);
  f->SetFirstTime();
  Record(placer, f->gameObject());
  return f->gameObject();
}

// The point system chooses the spot around the spawner within generationRadius.
eng::GameObject* MyceliumPoint::GenerateFood() {
  const FoodPointSystem* points = placer.points.get();
  if (!points) return nullptr;
  return PlaceSingle(points->GeneratorEat(generationRadius, Position()), true);
}

void MuceliumGroupPoint::UpFoodLevel(eng::GameObject* obj) { Mycelium::UpFoodLevel(obj); }

// Places a whole random group around one spot but returns only its first piece, or null if none
// could be placed. The full group is left in lastGroup_, where GenerateStartFood picks it up.
eng::GameObject* MuceliumGroupPoint::GenerateFood() {
  const FoodPointSystem* points = placer.points.get();
  if (!points || !placer.Ready() || groups.empty()) return nullptr;
  const eng::Vector2 spot = points->GeneratorEat(generationRadius, Position());
  const std::vector<ClusterItem>& group = groups[Ux(Rand::Random(0, static_cast<int>(groups.size())))];
  eng::GameObject* first = nullptr;
  for (const ClusterItem& item : group)
    if (Food* f = FoodAt(placer, item.templateIndex, {spot.x + item.offset.x, spot.y + item.offset.y}, 0)) {
      f->SetFirstTime();
      Record(placer, f->gameObject());
      f->ApplyQuuenOfFields(queenOfFieldsFoodBuff);
      lastGroup_.emplace_back(f->gameObject());
      if (!first) first = f->gameObject();
    }
  return first;
}

// The base version would raise only the one piece that GenerateFood returns, so this one walks
// lastGroup_ instead. The list is emptied before each group, or the items of the previous one
// would be raised a second time.
void MuceliumGroupPoint::GenerateStartFood(int count) {
  for (int i = 0; i < count; ++i) {
    lastGroup_.clear();
    GenerateFood();
    // Every item of the group draws its own level.
    for (const eng::Ref<eng::GameObject>& item : lastGroup_) UpFoodLevel(item.get());
  }
  lastGroup_.clear();
}

// Draws no interval and no phase, because bushes come only as start stock.
void MyceliumBushPoint::init(bool endless) {
  BaseStart();
  GenerateStartFood(endless ? foodOnStartCountEndlessMod : foodOnStartCount);
}

// Places the bushes itself, since GenerateFood refuses for this spawner. They get neither extra
// levels nor the hub's coefficient, but do join the hub's bush list.
void MyceliumBushPoint::GenerateStartFood(int count) {
  const FoodPointSystem* points = placer.points.get();
  if (!points || !placer.Ready()) return;
  for (int i = 0; i < count; ++i)
    if (Bush* b = BushAt(placer, templateIndex, points->GeneratorEat(generationRadius, Position()))) {
      b->SetFirstTime();
      Record(placer, b->gameObject());
      placer.hub->bushesList.emplace_back(b->gameObject());
    }
}

// Timed production is not meant for bushes, so a call is logged and yields nothing.
eng::GameObject* MyceliumBushPoint::GenerateFood() {
  eng::Log::Error("BushPointNotCangenerateFood");
  return nullptr;
}

void Tree::BaseStart() { Mycelium::BaseStart(); }

// Start stock is laid directly on the ground, without a fall, extra levels or the coefficient.
void Tree::GenerateStartFood(int count) {
  const FoodPointSystem* points = placer.points.get();
  if (!points) return;
  for (int i = 0; i < count; ++i) PlaceSingle(points->GeneratorEat(generationRadius, Position()), false);
}

// Lets food drop from above when the camera is near the tree, and lays it straight on the ground
// when it is far. With a radius of 5 the limit is 15: at 12 units the piece falls, at 20 it is
// simply placed.
eng::GameObject* Tree::GenerateFood() {
  const FoodPointSystem* points = placer.points.get();
  if (!points || !placer.Ready()) return nullptr;
  const eng::Vector2 spot = points->GeneratorEat(generationRadius, Position());
  const eng::Vector3 me = Position();
  // Without a camera a point very far off stands in for it, so the distance test picks the plain
  // placing.
  const eng::Vector3 cam = mainCamera ? mainCamera->position() : eng::Vector3{1e6f, 1e6f, 0};
  // Only x and y count: z carries depth and would distort the distance.
  const float seen = eng::Vector2::Distance({cam.x, cam.y}, {me.x, me.y});
  if (seen > generationRadius + kTreeSeenMargin) return PlaceSingle(spot, true);
  const std::vector<FoodTemplate>& foods = placer.tuning->foods;
  if (templateIndex < 0 || Ux(templateIndex) >= foods.size()) return nullptr;
  FallingFood* f = PlaceFallingFood(*placer.points, *placer.hub, foods[Ux(templateIndex)], templateIndex,
                                    {spot.x, spot.y + kTreeDropHeight}, spot.y);
  // Notes the landing spot by hand, because Record would take the position in the air, ten units
  // too high.
  placer.points->foodPos.push_back(Lying(spot));
  return f->gameObject();
}

// Saves only what changes while running. The tables and ranges come from the level data, and the
// food coefficient is read from the hub again in Load.
std::string Mycelium::Save() {
  DB::MyceliumDB r;
  r.timer = timer;
  r.generateTimer = generateTimer;
  r.generate = generate;
  r.reloadCounter = reloadCounter;
  return eng::json::Write(r);
}

// Both checks come before the first assignment, so a refused record throws and leaves the
// spawner's state untouched.
void Mycelium::Load(const std::string& text) {
  DB::MyceliumDB r;
  std::string why;
  if (!DataBank::ReadSavedRecord(text, r, &why)) throw DataBank::RecordRefused("Mycelium record refused: " + why);
  // The counter must be a valid table index: with 4 entries 0 to 3 pass. The lower limit of 1 on
  // the size lets the counter 0 through for an empty table.
  if (r.reloadCounter < 0 || r.reloadCounter >= static_cast<int>(std::max<std::size_t>(generateFoodTimer.size(), 1)))
    throw DataBank::RecordRefused("Mycelium record refused: reloadCounter " + std::to_string(r.reloadCounter) +
                                  " names no entry of generateFoodTimer");
  timer = r.timer;
  generateTimer = r.generateTimer;
  generate = r.generate;
  reloadCounter = r.reloadCounter;
  queenOfFieldsFoodBuff = Buff(placer);
}

// --- the world's food ---------------------------------------------------------------------------------------------

void WorldFood::Choose(World chosen) {
  // Choosing the world that is already built changes nothing. An empty made_ means nothing was
  // built yet, so the first call builds even if the world matches the initial value.
  if (chosen == world && !made_.empty()) return;
  world = chosen;
  const SurfaceTuning& t = placer.tuning ? *placer.tuning : SurfaceTuning::Current();
  Build(WorldFoodData::Read(WorldFoodData::PathOf(chosen), t.foods.size(), t.bushes.size(), t.drops.size()));
}

// Starts over on each call: it destroys what an earlier build made, empties the lists that pointed
// into it, and creates everything anew from the data. It only sets components up; food appears
// when the generators and InitSpawners run.
void WorldFood::Build(const WorldFoodData& data) {
  for (const eng::Ref<eng::GameObject>& go : made_)
    if (go) eng::Destroy(go.get());
  made_.clear();
  generators.clear();
  myceliums.clear();
  bigFood.clear();
  // Kept after the build because RecreateBigFood looks the kinds up later.
  bigFoodKinds = data.bigFoodKinds;
  eng::GameObject* holder = eng::GameObject::Create("FoodGenerators", transform());
  made_.emplace_back(holder);
  for (std::size_t i = 0; i < data.startGenerators.size(); ++i) {
    const StartGeneratorData& d = data.startGenerators[i];
    eng::GameObject* go = eng::GameObject::Create("startGenerators[" + std::to_string(i) + "]", holder->transform());
    FoodGeneratorStart* g = nullptr;
    // A kind other than "bush" or "cluster" becomes the plain food generator; the two chains below
    // fall back to their plain class in the same way.
    if (d.kind == "bush")
      g = go->AddComponent<FoodGeneratorBush>();
    else if (d.kind == "cluster")
      g = go->AddComponent<FoodGeneratorFoodClaster>();
    else
      g = go->AddComponent<FoodGeneratorFood>();
    g->placer = placer;
    g->generateFoodOnStart = d.generateFoodOnStart;
    g->clusters = d.clusters;
    g->startPoint = d.startPoint;
    generators.emplace_back(g);
  }
  for (std::size_t i = 0; i < data.bigFoodGenerators.size(); ++i) {
    const BigFoodGeneratorData& d = data.bigFoodGenerators[i];
    eng::GameObject* go = eng::GameObject::Create("bigFoodGenerators[" + std::to_string(i) + "]", holder->transform());
    FoodGeneratorSolidFood* g = nullptr;
    if (d.kind == "flycatcher") {
      auto* f = go->AddComponent<FoodGeneratorFlycathcer>();
      f->flycatherHeadAmountByDistances = d.flycatherHeadAmountByDistances;
      f->distanceToAvoid = d.distanceToAvoid;
      f->offsetToAvoid = d.offsetToAvoid;
      // Offers the flycatcher generator through the hub. If the data holds several, the last one
      // built is the one that stays.
      if (ManagerReqest* hub = placer.hub.get()) hub->services.flycatchers = f;
      g = f;
    } else if (d.kind == "snowdrift") {
      auto* s = go->AddComponent<FoodGeneratorSnowdrift>();
      s->snowdriftLists = d.snowdriftLists;
      s->stoneSprites = d.stoneSprites;
      s->foodsUnderSnow = d.foodsUnderSnow;
      s->weakGroups = d.weakGroups;
      s->strongGroups = d.strongGroups;
      g = s;
    } else {
      g = go->AddComponent<FoodGeneratorSolidFood>();
    }
    g->placer = placer;
    // An index outside the kinds leaves the generator's default object in place.
    if (d.solidFoodObject >= 0 && Ux(d.solidFoodObject) < data.bigFoodKinds.size())
      g->solidFoodObject = data.bigFoodKinds[Ux(d.solidFoodObject)];
    g->solidFoodLists = d.solidFoodLists;
    g->solidFoodAmountEndlessModeCoff = d.solidFoodAmountEndlessModeCoff;
    generators.emplace_back(g);
  }
  // Handed over once the list is complete, with the start generators ahead of the big food ones.
  if (FoodPointSystem* points = placer.points.get()) points->generators = generators;

  eng::GameObject* spawners = eng::GameObject::Create("Myceliums", transform());
  made_.emplace_back(spawners);
  for (std::size_t i = 0; i < data.spawners.size(); ++i) {
    const SpawnerData& d = data.spawners[i];
    eng::GameObject* go = eng::GameObject::Create("spawners[" + std::to_string(i) + "]", spawners->transform());
    // This position is the centre for both the search for a spot and the count of food in the
    // zone, so it matters for every spawner.
    go->transform()->setPosition(Lying(d.position));
    Mycelium* m = nullptr;
    if (d.kind == "group") {
      auto* g = go->AddComponent<MuceliumGroupPoint>();
      g->groups = d.groups;
      m = g;
    } else if (d.kind == "bush") {
      m = go->AddComponent<MyceliumBushPoint>();
    } else if (d.kind == "tree") {
      auto* t = go->AddComponent<Tree>();
      // The camera is optional; a tree without one never shows its food falling.
      if (eng::GameObject* cam = mainCamera.get()) t->mainCamera = cam->transform();
      m = t;
    } else {
      m = go->AddComponent<MyceliumPoint>();
    }
    m->placer = placer;
    // NextInterval asks this link whether it is raining.
    m->rain = rain;
    m->generationRadius = d.generationRadius;
    m->maxFoodInZone = d.maxFoodInZone;
    m->foodOnStartCount = d.foodOnStartCount;
    m->foodOnStartCountEndlessMod = d.foodOnStartCountEndlessMod;
    m->startDelaySecond = d.startDelaySecond;
    m->generateFoodTimer = d.generateFoodTimer;
    m->reloadTimerGenerateFood = d.reloadTimerGenerateFood;
    m->reloadTimerNotGenerateFood = d.reloadTimerNotGenerateFood;
    m->generateFoodTimeNoise = d.generateFoodTimeNoise;
    m->templateIndex = d.templateIndex;
    myceliums.emplace_back(m);
  }
}

// Needs a finished Build. The game mode is read once and given to all spawners, where it selects
// which start count they use.
void WorldFood::InitSpawners() {
  const bool endlessLevel = EndlessLevel(placer);
  for (const eng::Ref<Mycelium>& m : myceliums)
    if (Mycelium* s = m.get()) s->init(endlessLevel);
}

// Makes one big food object again at a given place, from the first kind of that type, and returns
// null if the level has none. Init is not called, and the object goes into bigFood but not into
// its generator's placed list.
SolidFood* WorldFood::RecreateBigFood(SolidFoodEnum kind, eng::Vector3 at) {
  for (const BigFoodKind& k : bigFoodKinds)
    if (k.solidFoodType == kind) {
      // Under the generator that places that kind, as a new level has it.
      eng::Transform* parent = transform();
      // If no generator places that kind, the object stays under this component's own transform.
      for (const Link<IFoodGenerator>& g : generators)
        if (auto* s = dynamic_cast<FoodGeneratorSolidFood*>(g.component()); s && s->solidFoodObject.solidFoodType == kind) {
          parent = s->transform();
          break;
        }
      SolidFood* f = MakeBigFood(k, placer, parent, {at.x, at.y});
      // MakeBigFood set z equal to y, so the full position is put back with the z that was passed
      // in.
      f->transform()->setPosition(at);
      if (auto* snow = dynamic_cast<Snowdrift*>(f)) snow->generator = SnowdriftGenerator();
      bigFood.emplace_back(f);
      return f;
    }
  return nullptr;
}

// Returns the first snowdrift generator, or null on a map without one.
FoodGeneratorSnowdrift* WorldFood::SnowdriftGenerator() const {
  for (const Link<IFoodGenerator>& g : generators)
    if (auto* s = dynamic_cast<FoodGeneratorSnowdrift*>(g.component())) return s;
  return nullptr;
}

// Rebuilds the list from what the generators have placed, so it must run after them. Clearing
// first means a repeated call does not double the entries, but it also drops objects added by
// RecreateBigFood.
void WorldFood::CollectBigFood() {
  bigFood.clear();
  for (const Link<IFoodGenerator>& g : generators)
    if (auto* s = dynamic_cast<FoodGeneratorSolidFood*>(g.component()))
      for (const eng::Ref<SolidFood>& f : s->placed) bigFood.push_back(f);
}

}  // namespace game
