#include "game/Surface/SurfaceWorld.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Tilemap.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

namespace {

constexpr int kOrderGround = -10;
constexpr int kOrderAnthill = 5;
constexpr int kOrderFood = 7;

eng::SpriteRenderer* Picture(eng::GameObject& go, const std::string& sprite, int order) {
  auto* r = go.AddComponent<eng::SpriteRenderer>();
  r->setSprite(sprite);
  r->sortingOrder = order;
  return r;
}

eng::GameObject* Lying(const std::string& name, eng::Transform* parent, eng::Vector2 at) {
  eng::GameObject* go = eng::GameObject::Create(name, parent);
  go->transform()->setPosition({at.x, at.y, at.y});
  return go;
}

}  // namespace

SurfaceWorld SurfaceWorld::Create(ManagerReqest& hub, const SurfaceTuning& t) {
  SurfaceWorld s;

  s.ground = eng::GameObject::Create("SurfaceGround");
  auto* tiles = s.ground->AddComponent<eng::Tilemap>();
  tiles->setCellSize({t.groundTile, t.groundTile});
  tiles->sortingOrder = kOrderGround;
  const float half = t.groundTile * static_cast<float>(t.groundTiles) / 2;
  s.ground->transform()->setPosition({-half, -half, 50});
  const eng::Sprite* ground = eng::SpriteRegistry::Get().Get(t.groundSprite);
  for (int x = 0; x < t.groundTiles; ++x)
    for (int y = 0; y < t.groundTiles; ++y) tiles->SetTile({x, y}, ground);

  s.anthill = eng::GameObject::Create("Anthill");
  s.anthill->transform()->setPosition({0, 0, 0});
  Picture(*s.anthill, t.anthillSprite, kOrderAnthill);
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
  hub.foodPointSystem = s.points;
  return s;
}

Food* PlaceFood(FoodPointSystem& points, ManagerReqest& hub, const FoodTemplate& t, int templateIndex, eng::Vector2 at,
                int stage) {
  eng::GameObject* go = Lying(t.name, points.transform(), at);
  go->setTag("f1");
  auto* food = go->AddComponent<Food>();
  food->hub = &hub;
  food->foodPrefabIndex = templateIndex;
  food->ApplyTemplate(t);
  food->spriteRenderer = Picture(*go, "food", kOrderFood);
  food->collider = go->AddComponent<eng::BoxCollider2D>();
  food->Init();
  if (stage > 0) food->UpLvl(stage);
  return food;
}

FallingFood* PlaceFallingFood(FoodPointSystem& points, ManagerReqest& hub, const FoodTemplate& t, int templateIndex,
                              eng::Vector2 from, float posY) {
  eng::GameObject* go = Lying(t.name, points.transform(), from);
  go->setTag("f1");
  auto* food = go->AddComponent<FallingFood>();
  food->hub = &hub;
  food->foodPrefabIndex = templateIndex;
  food->ApplyTemplate(t);
  food->spriteRenderer = Picture(*go, "food", kOrderFood);
  food->collider = go->AddComponent<eng::BoxCollider2D>();
  food->dropSpeed = SurfaceTuning::Current().dropSpeed;
  food->dropBool = true;
  food->posY = posY;
  food->Init();
  return food;
}

Bush* PlaceBush(FoodPointSystem& points, ManagerReqest& hub, const BushTemplate& t, int templateIndex, eng::Vector2 at) {
  eng::GameObject* go = Lying(t.name, points.transform(), at);
  go->setTag("f1");
  auto* bush = go->AddComponent<Bush>();
  bush->hub = &hub;
  bush->foodPrefabIndex = templateIndex;
  bush->ApplyTemplate(t);
  bush->spriteRenderer = Picture(*go, "bush", kOrderFood);
  bush->circleCollider = go->AddComponent<eng::CircleCollider2D>();
  bush->Init();
  if (const BushStage* s = bush->stage.empty() ? nullptr : &bush->stage.back()) {
    bush->circleCollider->radius = s->colliderSize;
    bush->circleCollider->offset = s->colliderOffset;
  }
  return bush;
}

FoodDrop* DropFoodPiece(ManagerReqest& hub, const DropTemplate& t, eng::Vector2 from, eng::Vector2 to) {
  eng::GameObject* go = Lying(t.name, nullptr, from);
  go->setTag("f1");
  auto* drop = go->AddComponent<FoodDrop>();
  drop->hub = &hub;
  drop->foodType = t.foodType;
  drop->hp = t.hp;
  drop->isBuildingDrop = true;
  drop->spriteRenderer = Picture(*go, t.beatSprite.empty() ? "food/drop" : t.beatSprite.front(), kOrderFood);
  auto* c = go->AddComponent<eng::CircleCollider2D>();
  c->radius = 0.08f;
  drop->flight.dropCurve = t.dropCurve;
  drop->SetDropPosition(to);
  drop->SetSpeed(t.speed);
  return drop;
}

DropFoodWithBeatSpriteDungeon* PlaceDungeonFood(ManagerReqest& hub, const DropTemplate& t, eng::Vector3 at) {
  eng::GameObject* go = eng::GameObject::Create(t.name);
  go->transform()->setPosition(at);
  go->setTag("f1");
  auto* drop = go->AddComponent<DropFoodWithBeatSpriteDungeon>();
  drop->hub = &hub;
  drop->foodType = t.foodType;
  drop->hp = t.hp;
  drop->isBuildingDrop = true;
  drop->beatSprite = t.beatSprite;
  drop->spriteRenderer = Picture(*go, t.beatSprite.empty() ? "food/drop" : t.beatSprite.front(), kOrderFood);
  return drop;
}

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
