/*
 * Builds the surface scene and the food objects that lie on it. SurfaceWorld::Create lays the
 * ground, the anthill and the way-point carrier, then publishes the way-point system in the hub.
 * Food objects come from shared Make helpers that assemble the components from a template, and two
 * paths lead there. The Place functions and DropFoodPiece build a new piece and finish its set-up,
 * while RecreateFood decodes a saved number, builds the same object and leaves the rest to the
 * saved record. The prefab number written into each piece is what ties the two paths together.
 */
#include "game/Surface/SurfaceWorld.h"

#include "engine/services/AtomicFile.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Tilemap.h"
#include "engine/services/Log.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Assets.h"

namespace game {

namespace {

// The three layers keep this order: ground lowest, then the anthill, then food, drops and chitin
// on one shared value.
constexpr int kOrderGround = -10;
constexpr int kOrderAnthill = 5;
constexpr int kOrderFood = 7;

eng::SpriteRenderer* Picture(eng::GameObject& go, const std::string& sprite, int order) {
  auto* r = go.AddComponent<eng::SpriteRenderer>();
  r->setSprite(sprite);
  r->sortingOrder = order;
  return r;
}

// A null parent makes a root object, as the flying drops need. The position is set after the
// parent is in place.
eng::GameObject* Lying(const std::string& name, eng::Transform* parent, eng::Vector3 at) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  go->transform()->setPosition(at);
  return go;
}

// Depth copies the height on the plane, so (2, 3) becomes (2, 3, 3) and pieces at different
// heights get different depths. Saved pieces skip this, because their full position comes from the
// record.
eng::Vector3 OnGround(eng::Vector2 at) { return {at.x, at.y, at.y}; }

// Without a loaded controller the piece gets no Animator at all, and its animator field is left as
// it was.
void Animate(BaseFood& food, const FoodPointSystem& points) {
  if (!points.foodAnimator) return;
  auto* a = food.gameObject()->AddComponent<eng::Animator>();
  a->setController(points.foodAnimator);
  food.animator = a;
}

// Null for an index outside the list, which is how RecreateFood notices a number that no longer
// fits the tuning. The pointer refers into the list itself, so use it before the list changes.
template <class T>
const T* TemplateAt(const std::vector<T>& list, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)] : nullptr;
}

// The object of a food kind, before its set-up or its record.
template <class F>
F* MakeFood(FoodPointSystem& points, ManagerReqest& hub, const FoodTemplate& t, int prefab, eng::Vector3 at) {
  eng::GameObject* go = Lying(t.name, points.transform(), at);
  go->setTag("f1");
  auto* food = go->AddComponent<F>();
  food->hub = &hub;
  // The full number with its kind block, not the bare template index; RecreateFood divides it
  // again.
  food->foodPrefabIndex = prefab;
  // The template's values go in here, ahead of the Init that the Place functions call afterwards.
  food->ApplyTemplate(t);
  food->spriteRenderer = Picture(*go, "food", kOrderFood);
  food->collider = go->AddComponent<eng::BoxCollider2D>();
  Animate(*food, points);
  return food;
}

// Bush counterpart of MakeFood, shared by both bush kinds. Like it, this stops short of Init, so a
// recreated bush can take its record instead.
template <class B>
B* MakeBush(FoodPointSystem& points, ManagerReqest& hub, const BushTemplate& t, int prefab, eng::Vector3 at) {
  eng::GameObject* go = Lying(t.name, points.transform(), at);
  go->setTag("f1");
  auto* bush = go->AddComponent<B>();
  bush->hub = &hub;
  bush->foodPrefabIndex = prefab;
  bush->ApplyTemplate(t);
  bush->spriteRenderer = Picture(*go, "bush", kOrderFood);
  bush->circleCollider = go->AddComponent<eng::CircleCollider2D>();
  // The contact circle is sized from the last stage of the first look: with three stages that is
  // size[2]. When there is no look or no stage, the circle keeps the values it was created with.
  if (const BushStage* s = t.variation.empty() || t.variation.front().size.empty() ? nullptr
                                                                                   : &t.variation.front().size.back()) {
    bush->circleCollider->radius = s->colliderSize;
    bush->circleCollider->offset = s->colliderOffset;
  }
  Animate(*bush, points);
  return bush;
}

// A flying drop is a root object, not a child of the way-point carrier, and gets no animator. Its
// target and speed are not set here: DropFoodPiece adds them for a new piece.
FoodDrop* MakeFlyingDrop(ManagerReqest& hub, const DropTemplate& t, int prefab, eng::Vector3 at) {
  eng::GameObject* go = Lying(t.name, nullptr, at);
  go->setTag("f1");
  auto* drop = go->AddComponent<FoodDrop>();
  drop->hub = &hub;
  drop->foodPrefabIndex = prefab;
  drop->foodType = t.foodType;
  drop->hp = t.hp;
  drop->isBuildingDrop = true;
  // The first beat sprite is the starting picture; a template without any falls back to a fixed
  // sprite name, since front() on an empty vector is undefined.
  drop->spriteRenderer = Picture(*go, t.beatSprite.empty() ? "food/drop" : t.beatSprite.front(), kOrderFood);
  auto* c = go->AddComponent<eng::CircleCollider2D>();
  c->radius = 0.08f;
  drop->flight.dropCurve = t.dropCurve;
  return drop;
}

// The tunnel version differs from the flying one: it has no collider and no flight curve, and it
// keeps the whole beat sprite list rather than just showing the first.
DropFoodWithBeatSpriteDungeon* MakeTunnelDrop(ManagerReqest& hub, const DropTemplate& t, int prefab, eng::Vector3 at) {
  eng::GameObject* go = eng::GameObject::Create(t.name);
  go->transform()->setPosition(at);
  go->setTag("f1");
  auto* drop = go->AddComponent<DropFoodWithBeatSpriteDungeon>();
  drop->hub = &hub;
  drop->foodPrefabIndex = prefab;
  drop->foodType = t.foodType;
  drop->hp = t.hp;
  drop->isBuildingDrop = true;
  drop->beatSprite = t.beatSprite;
  drop->spriteRenderer = Picture(*go, t.beatSprite.empty() ? "food/drop" : t.beatSprite.front(), kOrderFood);
  return drop;
}

// Adds a second picture to an ordinary bush. The decoration is a child of the bush at the same
// point, so it needs its own object and renderer.
SquatBush* MakeSquatBush(FoodPointSystem& points, ManagerReqest& hub, const BushTemplate& t, int prefab,
                         eng::Vector3 at) {
  auto* bush = MakeBush<SquatBush>(points, hub, t, prefab, at);
  bush->decorSprites = t.decorSprites;
  eng::GameObject* decor = eng::GameObject::Create("Decor", bush->transform());
  decor->transform()->setPosition(at);
  bush->decorSpriteRenderer = Picture(*decor, t.decorSprites.empty() ? "bush/decor" : t.decorSprites.front(), kOrderFood);
  return bush;
}

}  // namespace

// Ground and anthill are independent of each other, but the way-point system must be complete
// before the hub learns of it at the end.
SurfaceWorld SurfaceWorld::Create(ManagerReqest& hub, const SurfaceTuning& t) {
  SurfaceWorld s;

  s.ground = eng::GameObject::Create("SurfaceGround");
  auto* tiles = s.ground->AddComponent<eng::Tilemap>();
  tiles->setCellSize({t.groundTile, t.groundTile});
  tiles->sortingOrder = kOrderGround;
  // Half the side length of the layer. With 24 tiles of size 1 this is 12, so shifting the origin
  // by -12 makes tiles 0 to 23 run from -12 to 12 around the nest entrance.
  const float half = t.groundTile * static_cast<float>(t.groundTiles) / 2;
  s.ground->transform()->setPosition({-half, -half, 50});
  // Looked up once and shared by the whole layer.
  const eng::Sprite* ground = eng::SpriteRegistry::Get().Get(t.groundSprite);
  for (int x = 0; x < t.groundTiles; ++x)
    for (int y = 0; y < t.groundTiles; ++y) tiles->SetTile({x, y}, ground);

  s.anthill = eng::GameObject::Create("Anthill");
  s.anthill->transform()->setPosition({0, 0, 0});
  Picture(*s.anthill, t.anthillSprite, kOrderAnthill);
  // The contact sits on a child of its own because it carries the "home" tag, separate from the
  // anthill's picture.
  eng::GameObject* home = eng::GameObject::Create("Home", s.anthill->transform());
  home->setTag("home");
  auto* contact = home->AddComponent<eng::CircleCollider2D>();
  contact->radius = t.homeRadius;
  contact->isStatic = true;

  eng::GameObject* carrier = eng::GameObject::Create("FoodPoints");
  carrier->setTag("point");
  s.points = carrier->AddComponent<FoodPointSystem>();
  s.points->ApplyTuning(t);
  s.points->hub = &hub;
  s.points->foodAnimator = LoadAnimatorController("animators/surface_food.json");
  s.points->bigFoodAnimator = LoadAnimatorController("animators/big_food.json");
  s.points->headAnimator = LoadAnimatorController("animators/flycatcher_head.json");
  // Comes after the tuning, the back link and the animators, so whoever reaches the system through
  // the hub finds those in place.
  hub.foodPointSystem = s.points;
  return s;
}

// Init runs first, then UpLvl raises the piece to the wanted stage. Stage 0 or below skips the
// raise and keeps what Init set up.
Food* PlaceFood(FoodPointSystem& points, ManagerReqest& hub, const FoodTemplate& t, int templateIndex, eng::Vector2 at,
                int stage) {
  auto* food = MakeFood<Food>(points, hub, t, FoodPrefab::Of(FoodPrefab::Kind::Food, templateIndex), OnGround(at));
  food->Init();
  if (stage > 0) food->UpLvl(stage);
  return food;
}

FallingFood* PlaceFallingFood(FoodPointSystem& points, ManagerReqest& hub, const FoodTemplate& t, int templateIndex,
                              eng::Vector2 from, float posY) {
  auto* food =
      MakeFood<FallingFood>(points, hub, t, FoodPrefab::Of(FoodPrefab::Kind::Falling, templateIndex), OnGround(from));
  // The speed comes from the process-wide tuning because this function receives just the one
  // template. It, the falling flag and the landing height are set before Init runs.
  food->dropSpeed = SurfaceTuning::Current().dropSpeed;
  food->dropBool = true;
  food->posY = posY;
  food->Init();
  return food;
}

Bush* PlaceBush(FoodPointSystem& points, ManagerReqest& hub, const BushTemplate& t, int templateIndex, eng::Vector2 at) {
  auto* bush = MakeBush<Bush>(points, hub, t, FoodPrefab::Of(FoodPrefab::Kind::Bush, templateIndex), OnGround(at));
  bush->Init();
  return bush;
}

SquatBush* PlaceSquatBush(FoodPointSystem& points, ManagerReqest& hub, const BushTemplate& t, int templateIndex,
                          eng::Vector2 at) {
  auto* bush = MakeSquatBush(points, hub, t, FoodPrefab::Of(FoodPrefab::Kind::SquatBush, templateIndex), OnGround(at));
  bush->Init();
  return bush;
}

// Builds the piece at its starting point, then gives it the target and speed. The depth is taken
// from the height of the starting point.
FoodDrop* DropFoodPiece(ManagerReqest& hub, const DropTemplate& t, eng::Vector2 from, eng::Vector2 to,
                        int templateIndex) {
  FoodDrop* drop = MakeFlyingDrop(hub, t, FoodPrefab::Of(FoodPrefab::Kind::FlyingDrop, templateIndex), OnGround(from));
  drop->SetDropPosition(to);
  drop->SetSpeed(t.speed);
  return drop;
}

// Takes a full 3D point and uses it unchanged, since the surface rule of depth equal to height is
// not applied in a tunnel.
DropFoodWithBeatSpriteDungeon* PlaceDungeonFood(ManagerReqest& hub, const DropTemplate& t, eng::Vector3 at,
                                                int templateIndex) {
  return MakeTunnelDrop(hub, t, FoodPrefab::Of(FoodPrefab::Kind::TunnelDrop, templateIndex), at);
}

// Undoes FoodPrefab::Of: 3002 splits into kind 3, a squat bush, and index 2, so bushes[2] is used.
// Init is deliberately absent from these branches, as the saved record supplies the state.
BaseFood* RecreateFood(FoodPointSystem& points, ManagerReqest& hub, const SurfaceTuning& t, int prefabIndex,
                       eng::Vector3 at) {
  // Must come before the division, which rounds toward zero: -1 / 1000 is 0 and would pass for the
  // Food block.
  if (prefabIndex < 0) return nullptr;
  const int i = prefabIndex % FoodPrefab::kBlock;
  switch (static_cast<FoodPrefab::Kind>(prefabIndex / FoodPrefab::kBlock)) {
    case FoodPrefab::Kind::Food:
      if (const FoodTemplate* f = TemplateAt(t.foods, i)) return MakeFood<Food>(points, hub, *f, prefabIndex, at);
      break;
    // Falling food shares the foods list with plain food, so foods[4] is saved as 4 when placed
    // and as 1004 when falling. The two bush kinds share their list in the same way.
    case FoodPrefab::Kind::Falling:
      if (const FoodTemplate* f = TemplateAt(t.foods, i)) {
        auto* food = MakeFood<FallingFood>(points, hub, *f, prefabIndex, at);
        // Speed is taken from the tuning passed in. The falling flag and landing height are not
        // set here, unlike in PlaceFallingFood.
        food->dropSpeed = t.dropSpeed;
        return food;
      }
      break;
    case FoodPrefab::Kind::Bush:
      if (const BushTemplate* b = TemplateAt(t.bushes, i)) return MakeBush<Bush>(points, hub, *b, prefabIndex, at);
      break;
    case FoodPrefab::Kind::SquatBush:
      if (const BushTemplate* b = TemplateAt(t.bushes, i)) return MakeSquatBush(points, hub, *b, prefabIndex, at);
      break;
    case FoodPrefab::Kind::FlyingDrop:
      if (const DropTemplate* d = TemplateAt(t.drops, i)) return MakeFlyingDrop(hub, *d, prefabIndex, at);
      break;
    case FoodPrefab::Kind::TunnelDrop:
      if (const DropTemplate* d = TemplateAt(t.drops, i)) return MakeTunnelDrop(hub, *d, prefabIndex, at);
      break;
  }
  // Reached when the index is past its list, or when the block matches no kind, such as 6000.
  return nullptr;
}

// Makes no object yet: it returns a name and a function that fits out an object when called. The
// hub reference and the sprite name are captured by value, so the template can outlive this call.
eng::ObjectTemplate ChitinTemplate(eng::Ref<ManagerReqest> hub, std::string sprite) {
  return {"Chitin", [hub, sprite = std::move(sprite)](eng::GameObject& go) {
            go.setTag("chitin");
            auto* chitin = go.AddComponent<Chitin>();
            chitin->hub = hub;
            Picture(go, sprite, kOrderFood);
            auto* c = go.AddComponent<eng::CircleCollider2D>();
            c->radius = 0.06f;
          }};
}

}  // namespace game
