/*
 * Plants grass, rolls tumbleweeds and moves the other scenery of the surface and menu. Grass
 * starts at the markers: PlantAll turns the quality into a factor, each marker asks the generator
 * for that share of its count, and a candidate becomes an object only if the exclude areas and the
 * tile beneath allow it. The `grass` list is what RemoveGrass and Replant later work from.
 * Tumbleweeds are made from a template and choose their own speed and entry point whenever they
 * leave the allowed width.
 */
#include "game/Surface/Decoration.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "game/Common/RecordRead.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {
constexpr float kTwoPi = 6.2831855f;

void DepthFollowsY(eng::Transform* t) {
  const eng::Vector3 p = t->position();
  t->setPosition({p.x, p.y, p.y});
}

// The parent is set before its children, so that any shift its move gives them is overwritten by
// their own depth.
void DepthFollowsYBelow(eng::Transform* t) {
  DepthFollowsY(t);
  for (eng::Transform* ch : t->children()) DepthFollowsYBelow(ch);
}
}  // namespace

// --- grass -------------------------------------------------------------------------------------

void GrassPointData::SetGrass(float koff) {
  PlantsGenerator* g = generator.get();
  if (!g) return;
  // A count of 25 at factor 0.55 gives 13.75, so 13 candidates are tried.
  g->PointGrassGenerator(pointRadius, static_cast<int>(std::trunc(static_cast<float>(grassCount) * koff)),
                         transform()->position());
}

PlantsGenerator* PlantsGenerator::Create(ManagerReqest& hub, eng::Tilemap* ground, const DecorationTuning& tuning) {
  eng::GameObject* go = eng::GameObject::Create("GrassGenerator");
  auto* g = go->AddComponent<PlantsGenerator>();
  g->tilemap = ground;
  g->tables = tuning.tables;
  g->managerReqest = &hub;
  // The hub and the generator refer to each other: the hub to reach the grass, the generator to
  // read the quality and the exclude areas.
  hub.plantsGenerator = g;
  return g;
}

GrassPointData* PlantsGenerator::AddMarker(const GrassMarker& marker) {
  eng::GameObject* go = eng::GameObject::Create("GrassPoint", transform());
  go->transform()->setPosition({marker.position.x, marker.position.y, marker.position.y});
  auto* m = go->AddComponent<GrassPointData>();
  m->pointRadius = marker.pointRadius;
  m->grassCount = marker.grassCount;
  m->generator = this;
  markers.emplace_back(m);
  return m;
}

int PlantsGenerator::Quality() const {
  const ManagerReqest* hub = managerReqest.get();
  const IGraphicsQuality* q = hub ? hub->services.graphicsQuality.get() : nullptr;
  return q ? q->GraphicsQuality() : 1;
}

// Adds to the grass already standing, so a second call makes it denser; Replant clears first for
// that reason. Markers that no longer exist are skipped.
void PlantsGenerator::PlantAll(const DecorationTuning& tuning) {
  const float koff = tuning.QualityFactor(Quality());
  for (const eng::Ref<GrassPointData>& m : markers)
    if (GrassPointData* p = m.get()) p->SetGrass(koff);
}

void PlantsGenerator::Replant(const DecorationTuning& tuning) {
  // The objects must be destroyed before the list is cleared, since the list is how the generator
  // finds them.
  for (const eng::Ref<eng::GameObject>& g : grass)
    if (eng::GameObject* go = g.get()) eng::Destroy(go);
  grass.clear();
  PlantAll(tuning);
}

// A refused candidate is not tried again, so countGrass is an upper limit and markers near an
// exclude area or on unlisted ground end up sparser.
void PlantsGenerator::PointGrassGenerator(int pointRadius, int countGrass, eng::Vector3 position) {
  const int quality = Quality();
  for (int i = 0; i < countGrass; ++i) {
    const eng::Vector3 at = GenerateCoords(pointRadius, position);
    if (!CheckExcludePoint(at)) continue;
    const std::string sprite = CheckTile(at, quality);
    if (sprite.empty()) continue;
    eng::GameObject* go = eng::GameObject::Create("Grass", transform());
    go->transform()->setPosition(at);
    auto* r = go->AddComponent<eng::SpriteRenderer>();
    r->setSprite(sprite);
    r->sortingOrder = 1;
    grass.emplace_back(go);
  }
}

// Tests standing grass against the exclude areas as they are now, for use after areas were added.
// Entries whose object is already gone are dropped too. Grass within a soft radius faces a new
// random draw on each call, so repeated calls thin it further.
void PlantsGenerator::RemoveGrass() {
  for (std::size_t i = 0; i < grass.size();) {
    eng::GameObject* go = grass[i].get();
    if (go && CheckExcludePoint(go->transform()->position())) {
      ++i;
      continue;
    }
    if (go) eng::Destroy(go);
    // The index stays put after an erase because the next entry has moved into this place.
    grass.erase(grass.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

// True means grass may stand here. The first area whose radius reaches the point decides: with
// radii 2 and 4, a distance of 1.5 refuses, 3 leaves it to a random draw, and 5 passes on to the
// next area. Without a hub nothing is excluded.
bool PlantsGenerator::CheckExcludePoint(eng::Vector3 p) const {
  const ManagerReqest* hub = managerReqest.get();
  if (!hub) return true;
  for (const ExcludePoint& e : hub->excluderomFromGrassGeneration) {
    const float d = eng::Vector2::Distance({p.x, p.y}, {e.position.x, e.position.y});
    if (d < e.hardRadius) return false;
    if (d < e.softRadius) return Rand::Random(0, 3) == 0;
  }
  return true;
}

eng::Vector3 PlantsGenerator::GenerateCoords(int pointRadius, eng::Vector3 position) const {
  const float u = Rand::Random(0.0f, 1.0f);
  const float angle = Rand::Random(0.0f, 1.0f) * kTwoPi;
  // The square root spreads points evenly over the disc: with radius 4, u = 0.25 gives r = 2, so a
  // quarter of the points fall in the inner half, which is a quarter of the area.
  const float r = std::sqrt(u) * static_cast<float>(pointRadius);
  const float x = position.x + r * std::cos(angle), y = position.y + r * std::sin(angle);
  return {x, y, y};
}

std::string PlantsGenerator::CheckTile(eng::Vector3 p, int quality) const {
  const eng::Tilemap* map = tilemap.get();
  if (!map) return {};
  const eng::Sprite* tile = map->GetTile(map->WorldToCell(p));
  if (!tile) return {};
  // The first table that lists the tile's sprite settles the result, even when its list for this
  // quality is empty. A quality other than 0, 1 or 2 takes the ultra list.
  for (const GrassTable& t : tables) {
    if (t.sprite.empty()) continue;
    for (const std::string& s : t.sprite) {
      if (s != tile->name) continue;
      const std::vector<std::string>& pick = quality == 0   ? t.grassLow
                                             : quality == 1 ? t.grassNormal
                                             : quality == 2 ? t.grassHard
                                                            : t.grassUltra;
      if (pick.empty()) return {};
      return Rand::Random(pick);
    }
  }
  return {};
}

// --- tumbleweeds -------------------------------------------------------------------------------

void Tumbleweed::ApplyTuning(const TumbleweedTuning& t) {
  maxPosAbs = t.maxPosAbs;
  generateZoneXAbs = t.generateZoneXAbs;
  generateZoneY = t.generateZoneY;
  speedXRange = t.speedXRange;
  speedYRange = t.speedYRange;
}

void Tumbleweed::Update() {
  const float dt = eng::Time::deltaTime();
  const eng::Vector3 p = transform()->position();
  const float x = p.x + speedX * dt, y = p.y + speedY * dt;
  transform()->setPosition({x, y, y});
  // Only x is tested, so drift in y never triggers a return. With the default limit of 30, a step
  // from 29.5 to 30.5 does.
  if (std::fabs(x) > static_cast<float>(maxPosAbs)) ReEnter();
}

// Picks a side, then points speedX inward from it. The default entry zone of 26 to 29 lies inside
// the default limit of 30, so the next Update does not send the tumbleweed back again.
void Tumbleweed::ReEnter() {
  speedY = Rand::Random(speedYRange);
  const int c = Rand::Random(0, 100);
  const float s = Rand::Random(speedXRange);
  float x;
  if (c < 50) {
    x = -static_cast<float>(Rand::Random(generateZoneXAbs));
    speedX = s;
  } else {
    x = static_cast<float>(Rand::Random(generateZoneXAbs));
    speedX = -s;
  }
  const float y = static_cast<float>(Rand::Random(generateZoneY));
  // Depth is 0 only until the next Update sets z to y.
  transform()->setPosition({x, y, 0});
}

std::string Tumbleweed::Save() {
  DB::TumbleweedDB r;
  r.position = transform()->position();
  r.speedX = speedX;
  r.speedY = speedY;
  return eng::json::Write(r);
}

void Tumbleweed::Load(const std::string& text) {
  DB::TumbleweedDB r;
  std::string err;
  // The throw comes before any assignment, so a refused record leaves position and speeds as they
  // were.
  if (!DataBank::ReadSavedRecord(text, r, &err)) throw DataBank::RecordRefused("!Tumbleweed load: " + err);
  transform()->setPosition(r.position);
  speedX = r.speedX;
  speedY = r.speedY;
}

TumbleweedGenerator* TumbleweedGenerator::Create(const DecorationTuning& tuning, int count) {
  eng::GameObject* go = eng::GameObject::Create("TumbleweedGenerator");
  auto* g = go->AddComponent<TumbleweedGenerator>();
  g->tumbleweedCount = count;
  g->tumbleweedList = eng::GameObject::Create("Tumbleweeds", go->transform())->transform();
  const TumbleweedTuning t = tuning.tumbleweed;
  // The lambda captures copies of the tuning and the sprite name, so the template can be used
  // after the caller's tuning is gone.
  g->tumbleweed = {"Tumbleweed", [t, sprite = tuning.tumbleweedSprite](eng::GameObject& w) {
                     auto* r = w.AddComponent<eng::SpriteRenderer>();
                     r->setSprite(sprite);
                     r->sortingOrder = 2;
                     w.AddComponent<Tumbleweed>()->ApplyTuning(t);
                   }};
  return g;
}

void TumbleweedGenerator::Generate() {
  // New tumbleweeds have zero speed, and x = 100 is what makes the first Update call ReEnter and
  // set them rolling. This needs maxPosAbs below 100.
  for (int i = 0; i < tumbleweedCount; ++i) eng::Instantiate(tumbleweed, {100, 0, 0}, {}, tumbleweedList.get());
}

Tumbleweed* TumbleweedGenerator::GenerateWithReturn() {
  // At x = 0 the limit is not passed, so it stands still until Load gives it speeds.
  return eng::Instantiate(tumbleweed, {0, 0, 0}, {}, tumbleweedList.get())->GetComponent<Tumbleweed>();
}

std::vector<Tumbleweed*> TumbleweedGenerator::Tumbleweeds() const {
  // Tumbleweeds marked for destruction can still be children of the list, so they are left out.
  std::vector<Tumbleweed*> out;
  if (eng::Transform* list = tumbleweedList.get())
    for (eng::Transform* ch : list->children())
      if (auto* w = ch->gameObject()->GetComponent<Tumbleweed>(); w && !ch->gameObject()->destroyRequested()) out.push_back(w);
  return out;
}

// --- depth, despawn, menu pieces --------------------------------------------------------------

void SortingChildren::Start() {
  for (eng::Transform* ch : transform()->children()) DepthFollowsY(ch);
}

void GrassOrder::ApplyGrassOrderFromMenu() { DepthFollowsYBelow(transform()); }

void InvisibleDespawn::LateUpdate() {
  if (!despawn) return;
  const auto* r = gameObject()->GetComponent<eng::Renderer>();
  if (r && !r->isVisible()) eng::Destroy(gameObject());
}

void MainMenuLoopingMobMover::Start() {
  const eng::Vector3 p = transform()->position();
  // A random start between the two ends means the mob is not always first seen at the right edge.
  transform()->setPosition({Rand::Random(endX, startX), p.y, p.y});
}

void MainMenuLoopingMobMover::Update() {
  eng::Vector3 p = transform()->position();
  p.x -= speed * eng::Time::deltaTime();
  // With the defaults the path is 3.4 + 11.7 = 15.1 units, about 15 seconds at speed 1.
  if (p.x <= endX) p.x = startX;
  transform()->setPosition(p);
}

void BGScroller::Start() { framesToAdjust_ = 1; }

void BGScroller::Update() {
  // The element has its size only once the first frame is laid out.
  if (framesToAdjust_ > 0 && --framesToAdjust_ == 0) AdjustUVRect();
  eng::ui::RawImage* img = image.get();
  if (!img) return;
  const float dt = eng::Engine::Current().time().unscaledDeltaTime;
  img->uvRect.x += speed.x * dt;
  img->uvRect.y += speed.y * dt;
}

void BGScroller::AdjustUVRect(float newScale) {
  scale = newScale;
  AdjustUVRect();
}

void BGScroller::AdjustUVRect() {
  eng::ui::RawImage* img = image.get();
  // Without an image, texture or known texture size the existing uvRect is kept.
  if (!img || img->texture.empty() || textureSize.x <= 0 || textureSize.y <= 0) return;
  float w = textureSize.x, h = textureSize.y;
  if (scale > 0) {
    w /= scale;
    h /= scale;
  }
  // For a 100x100 texture at scale 1 in a 200x100 rectangle, a = 2 and h becomes 200; after the
  // swap below, uvRect is 200 wide and 100 high, the rectangle's own proportion.
  const float a = rectSize.y > 0 ? rectSize.x / rectSize.y : 1;
  if (a > 1) h = a * h;
  if (a < 1) w = w / a;
  // Width and height cross over, as the scrolling pictures are authored.
  img->uvRect.width = h;
  img->uvRect.height = w;
}

// --- scatter -----------------------------------------------------------------------------------

std::vector<eng::GameObject*> GreenGenerator::GenerateGreen(int countPoint, float maxXYall, int count, float circlRandom,
                                                            int colorInt, GreenTemplate& greenTemplate,
                                                            const std::vector<std::string>& sprites,
                                                            eng::Transform* parent) {
  std::vector<eng::Vector2> centres;
  for (int i = 0; i < countPoint; ++i)
    centres.push_back({Rand::Random(-maxXYall / 2, maxXYall / 2), Rand::Random(-maxXYall / 2, maxXYall / 2)});
  std::vector<eng::GameObject*> made;
  for (const eng::Vector2 c : centres) {
    for (int i = 0; i < count; ++i) {
      const float v = Rand::Random(0.0f, 1.0f);
      const float angle = Rand::Random(0.0f, 1.0f) * kTwoPi;
      const float g = static_cast<float>(Rand::Random(colorInt, 255)) / 255.0f;
      // The caller's template is written to, and keeps the last tint and sprite after the return.
      greenTemplate.color = {g, g, g, 1};
      if (!sprites.empty()) greenTemplate.sprite = Rand::Random(sprites);
      // Squaring v crowds the copies towards the centre: v = 0.5 lands at a quarter of
      // circlRandom, so half of them fall within that distance.
      const float radius = v * v * circlRandom;
      const eng::Vector2 p{c.x + radius * std::cos(angle), c.y + radius * std::sin(angle)};
      // Keeps a circle of radius 3 round the origin free. Skipped copies are not replaced, so the
      // result can hold fewer than countPoint x count objects.
      if (p.magnitude() <= 3) continue;
      eng::GameObject* go = eng::GameObject::Create("Green", parent);
      go->transform()->setPosition({p.x, p.y, p.y});
      auto* r = go->AddComponent<eng::SpriteRenderer>();
      r->setSprite(greenTemplate.sprite);
      r->color = greenTemplate.color;
      r->sortingOrder = greenTemplate.sortingOrder;
      made.push_back(go);
    }
  }
  return made;
}

}  // namespace game
