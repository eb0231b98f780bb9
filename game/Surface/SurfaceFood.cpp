/*
 * Runs the life of surface food from creation to removal. A template fills the tables of looks and
 * stages, then either Init draws a look and a stage or LoadRecord takes them from a save, and
 * Start asks for the way home and joins the hub's fieldFood list. From then on Update counts
 * timers down by the frame time while TakeFood lowers hp, and both end in a new sprite. Food items
 * leave through Vanish, whereas a bush drops back to stage 0 and regrows. The tables are indexed
 * by look, stage, bite level and rot step, so those indices are checked or clamped before use.
 */
#include "game/Surface/SurfaceFood.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/Common/RecordRead.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {
// Sorting orders: an item in the air is drawn in front of those lying on the ground, and takes the
// lower order when it lands.
constexpr int kOrderLying = 7;
constexpr int kOrderFalling = 11;

// The size is cast to int so that a negative index compares as negative and is refused. An empty
// table refuses every index.
template <class T>
bool InRange(int i, const std::vector<T>& v) {
  return i >= 0 && i < static_cast<int>(v.size());
}
}  // namespace

// --- the base ----------------------------------------------------------------------------------

eng::Vector3 BaseFood::Position() const { return transform()->position(); }

// Null when there is no hub or the hub has no way-point system, so callers test the result before
// use.
IFoodPointSystem* BaseFood::Points() const {
  const ManagerReqest* h = hub.get();
  return h ? h->foodPointSystem.get() : nullptr;
}

// Uses the position of this moment, so it has to run once the item stands on its final spot.
// Without a way-point system PosPointToHome stays as it is.
void BaseFood::AskPathHome() {
  const eng::Vector3 p = transform()->position();
  if (IFoodPointSystem* points = Points()) points->CheckWay(PosPointToHome, {p.x, p.y});
}

// Gives 0 without a hub, the same value FallingFood::Start reads as "no index yet".
int BaseFood::FreshIndex() const {
  ManagerReqest* h = hub.get();
  return h ? h->indexManager.SetIndex() : 0;
}

// The flag is set first, so a second call does nothing and the spot is freed once. The way-point
// system is told before the object is destroyed, while its position can still be read.
void BaseFood::Vanish() {
  if (gone_) return;
  gone_ = true;
  if (IFoodPointSystem* points = Points()) points->DestroyFood(gameObject(), transform()->position());
  eng::Destroy(gameObject());
}

// The name is kept even when there is no renderer, so shownSprite tells what the state calls for
// in a bare object too.
void BaseFood::ShowSprite(const std::string& sprite) {
  shownSprite = sprite;
  if (eng::SpriteRenderer* r = spriteRenderer.get()) r->setSprite(sprite);
}

// Turns a refusal by the kind's own LoadRecord into an exception that carries the object's name
// and the reason.
void BaseFood::Load(const std::string& text) {
  std::string why;
  if (!LoadRecord(text, why)) throw DataBank::RecordRefused("Food record of " + gameObject()->name() + ": " + why);
}

void BaseFood::FireTrigger(const char* trigger) {
  if (eng::Animator* a = animator.get(); a && a->isInitialized()) a->SetTrigger(trigger);
}

void BaseFood::SetFirstTime() {
  if (eng::Animator* a = animator.get(); a && a->isInitialized()) a->SetBool("FirstTime", true);
}

void BaseFood::SaveBase(DB::FoodDB& r) const {
  r.hp = hp;
  r.index = index;
  r.foodPrefabIndex = foodPrefabIndex;
}

void BaseFood::LoadBase(const DB::FoodDB& r) {
  hp = r.hp;
  index = r.index;
  foodPrefabIndex = r.foodPrefabIndex;
}

// --- food items --------------------------------------------------------------------------------

void Food::ApplyTemplate(const FoodTemplate& t) {
  foodRottenKoff = t.foodRottenKoff;
  foodType = t.foodType;
  beforeStartRottenReload = t.beforeStartRottenReload;
  height = t.height;
  nonChangeableVariation = t.fixedLook;
  prefabVariator = t.prefabVariator;
  variation = t.variation;
  // The template's own look already supplies the stages here, so an item that never goes through
  // Init still has a table for NewStageValues.
  if (InRange(prefabVariator, variation)) size = variation[static_cast<std::size_t>(prefabVariator)].size;
}

// A fixed look keeps the template's prefabVariator, otherwise one is drawn. The stages must be
// copied before NewStageValues, which reads them.
void Food::Init() {
  if (!nonChangeableVariation) prefabVariator = Rand::Random(0, static_cast<int>(variation.size()));
  if (InRange(prefabVariator, variation)) size = variation[static_cast<std::size_t>(prefabVariator)].size;
  index = FreshIndex();
  NewStageValues();
}

// Draws fresh health and both timers from the stage's ranges, so it must follow every change of
// stageNumber. Health is refilled, not carried over from the stage before.
void Food::NewStageValues() {
  if (!InRange(stageNumber, size)) return;
  const FoodStage& s = size[static_cast<std::size_t>(stageNumber)];
  hp = maxhealse = Rand::Random(s.foodOnStage);
  rottenTimer = static_cast<float>(Rand::Random(s.rottenReload));
  stepTimer = static_cast<float>(Rand::Random(s.reloadStage));
  SetCollider();
  CheckSprite();
}

void Food::SetCollider() {
  eng::BoxCollider2D* box = collider.get();
  if (!box || !InRange(stageNumber, size)) return;
  box->size = size[static_cast<std::size_t>(stageNumber)].colliderSize;
  box->offset = size[static_cast<std::size_t>(stageNumber)].colliderOffset;
}

// Looks the sprite up by stage, then bite level, then rot step. Both inner indices are clamped, so
// a stage with fewer sprites shows its last one; the empty checks come first because clamping
// needs at least one entry.
void Food::CheckSprite() {
  if (!InRange(stageNumber, size)) return;
  const FoodStage& s = size[static_cast<std::size_t>(stageNumber)];
  if (s.bitten.empty()) return;
  const FoodBiteLevel& level = s.bitten[static_cast<std::size_t>(std::clamp(beatNumber, 0, static_cast<int>(s.bitten.size()) - 1))];
  if (level.rotten.empty()) return;
  ShowSprite(level.rotten[static_cast<std::size_t>(std::clamp(rottenNumber, 0, static_cast<int>(level.rotten.size()) - 1))]);
}

void Food::Start() {
  AskPathHome();
  if (ManagerReqest* h = hub.get()) h->fieldFood.push_back(Link<IQueenOfFieldsFood>::Of(this));
}

// At the last stage nothing changes but height, which turns off growth and lets Update start the
// rot countdown on the next frame.
void Food::Grow() {
  if (stageNumber < static_cast<int>(size.size()) - 1) {
    FireTrigger("Grow");
    ++stageNumber;
    NewStageValues();
  } else {
    height = false;
  }
}

// The item shrinks to a share of what is left, rounded up: 7 units at a factor of 0.5 become 4.
// maxhealse follows, so later bite levels are measured against the smaller item.
void Food::Rot() {
  FireTrigger("Grow");
  hp = maxhealse = static_cast<int>(std::ceil(foodRottenKoff * static_cast<float>(hp)));
  if (InRange(stageNumber, size)) {
    const FoodStage& s = size[static_cast<std::size_t>(stageNumber)];
    rottenTimer = static_cast<float>(Rand::Random(s.rottenReload));
    stepTimer = static_cast<float>(Rand::Random(s.reloadStage));
  }
  CheckSprite();
}

void Food::Update() {
  if (gone_) return;
  const float dt = eng::Time::deltaTime();
  // Growing and rotting exclude each other: while height is set the rot timers stand still, and
  // the value drawn for the stage is kept for later.
  if (height) {
    stepTimer -= dt;
    if (stepTimer < 0) Grow();
    return;
  }
  // Set by a bite, so rot pauses for beforeStartRottenReload seconds after the last one. An item
  // that was never bitten has 0 here and goes straight on to rotting.
  if (beforeStartRottenTimer > 0) {
    beforeStartRottenTimer -= dt;
    return;
  }
  rottenTimer -= dt;
  if (rottenTimer >= 0) return;
  // The number of rot sprites decides how often the item may rot. With 3 sprites the first two
  // expiries call Rot and the third removes the item; with no table the first expiry removes it.
  int sprites = 1;
  if (InRange(stageNumber, size)) {
    const FoodStage& s = size[static_cast<std::size_t>(stageNumber)];
    if (InRange(beatNumber, s.bitten)) sprites = static_cast<int>(s.bitten[static_cast<std::size_t>(beatNumber)].rotten.size());
  }
  if (rottenNumber < sprites - 1) {
    ++rottenNumber;
    Rot();
  } else {
    Vanish();
  }
}

// Returns what was really taken, which may be less than asked: damage 5 on 3 units gives 3, and
// negative damage gives 0. The bite that empties the item also removes it.
int Food::TakeFood(int damage) {
  if (gone_) return 0;
  const int taken = std::clamp(damage, 0, std::max(hp, 0));
  FireTrigger("Damaged");
  height = false;  // a bitten item never grows again
  hp -= taken;
  beforeStartRottenTimer = static_cast<float>(beforeStartRottenReload);
  if (hp < 1) {
    Vanish();
    return taken;
  }
  if (!InRange(stageNumber, size)) return taken;
  const int levels = static_cast<int>(size[static_cast<std::size_t>(stageNumber)].bitten.size());
  if (levels <= 0) return taken;
  // Splits the health into equal steps, one per bite level. With maxhealse 12 and 4 levels a step
  // is 3; at hp 7 the first multiple above it is 9, i is 3, and the level becomes 4 - 3 = 1.
  const int step = maxhealse / levels;
  for (int i = 1; i <= levels; ++i)
    if (step * i > hp) {
      // The level only goes up. Rot lowers maxhealse to the current hp, which alone would make a
      // bitten item look whole again.
      if (levels - i > beatNumber) {
        beatNumber = levels - i;
        CheckSprite();
      }
      break;
    }
  return taken;
}

void Food::UpLvl(int lvl) {
  // The inner max keeps the upper bound at 0 when there are no stages, since std::clamp needs
  // bounds in order.
  stageNumber = std::clamp(lvl, 0, std::max(static_cast<int>(size.size()) - 1, 0));
  NewStageValues();
}

// Scales the ranges from which health is drawn, dropping fractions: 5 times 1.5 becomes 7. The
// current hp does not change; the new ranges count from the next draw.
void Food::ApplyQuuenOfFields(float m) {
  for (FoodStage& s : size)
    s.foodOnStage = {static_cast<int>(m * static_cast<float>(s.foodOnStage.x)),
                     static_cast<int>(m * static_cast<float>(s.foodOnStage.y))};
}

// The stage tables are not saved. prefabVariator and stageNumber find them again at load, so a
// save depends on the order of looks and stages in the template.
void Food::SaveFood(DB::FoodDB& r) const {
  SaveBase(r);
  r.foodType = foodType;
  r.stageNumber = stageNumber;
  r.rottenNumber = rottenNumber;
  r.beatNumber = beatNumber;
  r.stepTimer = stepTimer;
  r.rottenTimer = rottenTimer;
  r.maxhealse = maxhealse;
  r.height = height;
  r.beforeStartRottenTimer = beforeStartRottenTimer;
  r.prefabVariator = prefabVariator;
}

std::string Food::Save() {
  DB::FoodDB r;
  SaveFood(r);
  return eng::json::Write(r);
}

// Needs the template applied first, as the indices are checked against variation. Each check
// relies on the one before, because the tables are nested, and no field is written until the last
// has passed.
bool Food::LoadFood(const DB::FoodDB& r, std::string& why) {
  if (!InRange(r.prefabVariator, variation)) {
    why = "prefabVariator " + std::to_string(r.prefabVariator) + " names no look";
    return false;
  }
  const std::vector<FoodStage>& stages = variation[static_cast<std::size_t>(r.prefabVariator)].size;
  if (!InRange(r.stageNumber, stages)) {
    why = "stageNumber " + std::to_string(r.stageNumber) + " names no stage";
    return false;
  }
  const FoodStage& s = stages[static_cast<std::size_t>(r.stageNumber)];
  if (!InRange(r.beatNumber, s.bitten)) {
    why = "beatNumber " + std::to_string(r.beatNumber) + " names no bite level";
    return false;
  }
  if (!InRange(r.rottenNumber, s.bitten[static_cast<std::size_t>(r.beatNumber)].rotten)) {
    why = "rottenNumber " + std::to_string(r.rottenNumber) + " names no rot step";
    return false;
  }
  LoadBase(r);
  foodType = r.foodType;
  prefabVariator = r.prefabVariator;
  size = stages;
  stageNumber = r.stageNumber;
  rottenNumber = r.rottenNumber;
  beatNumber = r.beatNumber;
  stepTimer = r.stepTimer;
  rottenTimer = r.rottenTimer;
  maxhealse = r.maxhealse;
  height = r.height;
  beforeStartRottenTimer = r.beforeStartRottenTimer;
  // A re-created item has no stage collider of its own yet: the ants touch
  // it as they touched it before the save.
  SetCollider();
  CheckSprite();
  return true;
}

bool Food::LoadRecord(const std::string& text, std::string& why) {
  DB::FoodDB r;
  if (!DataBank::ReadSavedRecord(text, r, &why)) return false;
  return LoadFood(r, why);
}

// --- falling food ----------------------------------------------------------------------------

void FallingFood::Start() {
  // A falling item has not reached its spot yet, so it asks for the way home on landing and cannot
  // be touched until then.
  if (!dropBool) AskPathHome();
  if (eng::BoxCollider2D* box = collider.get()) box->setEnabled(!dropBool);
  if (eng::SpriteRenderer* r = spriteRenderer.get()) r->sortingOrder = dropBool ? kOrderFalling : kOrderLying;
  // An item without an index has not been set up by Init or a load, so it gets its number and
  // stage values now. Any other index keeps the values it came with.
  if (index == 0) {
    index = FreshIndex();
    NewStageValues();
  }
  if (ManagerReqest* h = hub.get()) h->fieldFood.push_back(Link<IQueenOfFieldsFood>::Of(this));
}

void FallingFood::Update() {
  if (dropBool) {
    eng::Vector3 p = transform()->position();
    p.y -= dropSpeed * eng::Time::deltaTime();
    p.z = p.y;
    transform()->setPosition(p);
    if (p.y < posY) {
      // It lands exactly on its spot: the spot recorded as occupied is
      // (x, posY, posY), and only an exact match frees it again.
      p.y = posY;
      p.z = posY;
      transform()->setPosition(p);
      AskPathHome();
      if (eng::BoxCollider2D* box = collider.get()) box->setEnabled(true);
      dropBool = false;
      if (eng::SpriteRenderer* r = spriteRenderer.get()) r->sortingOrder = kOrderLying;
    }
  }
  // Growth and rot run during the fall as well, so the item's timers do not wait for the landing.
  Food::Update();
}

// A requested level is ignored; the item keeps the stage it has.
void FallingFood::UpLvl(int /*lvl*/) {}

std::string FallingFood::Save() {
  DB::FoodDB r;
  SaveFood(r);
  r.dropBool = dropBool;
  r.posY = posY;
  return eng::json::Write(r);
}

// Start turns dropBool into the collider state and the sorting order, so the record has to be
// loaded before Start runs.
bool FallingFood::LoadRecord(const std::string& text, std::string& why) {
  DB::FoodDB r;
  if (!DataBank::ReadSavedRecord(text, r, &why) || !LoadFood(r, why)) return false;
  dropBool = r.dropBool;
  posY = r.posY;
  return true;
}

// --- bushes ------------------------------------------------------------------------------------

void Bush::ApplyTemplate(const BushTemplate& t) {
  foodType = t.foodType;
  timerReload = t.timerReload;
  variation = t.variation;
}

// The look comes first, because LastStage counts the stages of the look chosen. With no stages
// growthCounter is -1 and the range check ends the set-up.
void Bush::Init() {
  prefabVariator = Rand::Random(0, static_cast<int>(variation.size()));
  if (InRange(prefabVariator, variation)) stage = variation[static_cast<std::size_t>(prefabVariator)].size;
  growthCounter = LastStage();  // a new bush starts fully grown
  index = FreshIndex();
  if (!InRange(growthCounter, stage)) return;
  const BushStage& s = stage[static_cast<std::size_t>(growthCounter)];
  hp = maxHealse = Rand::Random(s.foodOnStage);
  if (!s.bitten.empty()) ShowSprite(s.bitten.front());
  timerGrowthReload = static_cast<float>(Rand::Random(timerReload));
  timeGrowth = static_cast<float>(Rand::Random(s.timeGrowthReload));
}

void Bush::Start() {
  AskPathHome();
  // Depth follows height on the map, so z is set from y.
  eng::Vector3 p = transform()->position();
  p.z = p.y;
  transform()->setPosition(p);
  if (ManagerReqest* h = hub.get()) h->fieldFood.push_back(Link<IQueenOfFieldsFood>::Of(this));
}

void Bush::SetColliderEnabled(bool on) {
  if (eng::CircleCollider2D* c = circleCollider.get()) c->setEnabled(on);
}

void Bush::UpdateSprite() {
  if (!InRange(growthCounter, stage)) return;
  const std::vector<std::string>& sprites = stage[static_cast<std::size_t>(growthCounter)].bitten;
  const int n = static_cast<int>(sprites.size());
  if (n == 0) return;
  // A stage of no food shows as eaten.
  int i = n - 1;
  // The eaten share picks the sprite. With 6 of 10 units left and 4 sprites, 0.4 times 4 is 1.6,
  // which gives sprite 1; at hp 0 the result is 4 and is clamped to 3.
  if (maxHealse > 0)
    i = std::clamp(static_cast<int>(std::floor((1.0f - static_cast<float>(hp) / static_cast<float>(maxHealse)) * static_cast<float>(n))), 0,
                   n - 1);
  ShowSprite(sprites[static_cast<std::size_t>(i)]);
}

// Each bite restarts the growth wait, drawn from the stage that was bitten, so this must come
// before growthCounter is reset. Eaten bare, the bush stays in place at stage 0 with its collider
// off.
int Bush::TakeFood(int damage) {
  FireTrigger("Damaged");
  const int taken = std::clamp(damage, 0, std::max(hp, 0));
  hp -= taken;
  if (InRange(growthCounter, stage))
    timeGrowth = static_cast<float>(Rand::Random(stage[static_cast<std::size_t>(growthCounter)].timeGrowthReload));
  if (hp <= 0) {
    growthCounter = 0;
    SetColliderEnabled(false);
  }
  UpdateSprite();
  return taken;
}

void Bush::Growth() {
  FireTrigger("Grow");
  ++growthCounter;
  // Stage 1 is still out of reach; contact returns from stage 2 on. LoadRecord and
  // SquatBush::Activate use the same limit.
  if (growthCounter > 1) SetColliderEnabled(true);
  if (InRange(growthCounter, stage)) hp = maxHealse = Rand::Random(stage[static_cast<std::size_t>(growthCounter)].foodOnStage);
  UpdateSprite();
}

// Starts over at stage 0 with a newly drawn look. hp is not refilled here, but by Growth when the
// next stage is reached.
void Bush::Reload() {
  growthCounter = 0;
  prefabVariator = Rand::Random(0, static_cast<int>(variation.size()));
  if (InRange(prefabVariator, variation)) stage = variation[static_cast<std::size_t>(prefabVariator)].size;
  if (!stage.empty() && !stage.front().bitten.empty()) ShowSprite(stage.front().bitten.front());
}

void Bush::Update() {
  const float dt = eng::Time::deltaTime();
  // Below the last stage the bush grows on its own timer. At the last stage it rests while food is
  // left, and only an empty one counts down to Reload.
  if (growthCounter < LastStage()) {
    timeGrowth -= dt;
    if (timeGrowth >= 0) return;
    Growth();
    // growthCounter has moved on in Growth, so the next wait comes from the new stage's range.
    if (InRange(growthCounter, stage))
      timeGrowth = static_cast<float>(Rand::Random(stage[static_cast<std::size_t>(growthCounter)].timeGrowthReload));
  } else if (hp <= 0) {
    timerGrowthReload -= dt;
    if (timerGrowthReload >= 0) return;
    Reload();
    timerGrowthReload = static_cast<float>(Rand::Random(timerReload));
  }
}

void Bush::UpLvl(int lvl) {
  growthCounter = std::clamp(lvl, 0, std::max(LastStage(), 0));
  if (!InRange(growthCounter, stage)) return;
  const BushStage& s = stage[static_cast<std::size_t>(growthCounter)];
  hp = maxHealse = Rand::Random(s.foodOnStage);
  timeGrowth = static_cast<float>(Rand::Random(s.timeGrowthReload));
  UpdateSprite();
}

void Bush::ApplyQuuenOfFields(float m) {
  for (BushStage& s : stage)
    s.foodOnStage = {static_cast<int>(m * static_cast<float>(s.foodOnStage.x)),
                     static_cast<int>(m * static_cast<float>(s.foodOnStage.y))};
}

std::string Bush::Save() {
  DB::FoodDB r;
  SaveBase(r);
  r.foodType = foodType;
  r.maxHp = maxHealse;
  r.timeGrowth = timeGrowth;
  r.timerGrowthReload = timerGrowthReload;
  r.growthCounter = growthCounter;
  r.prefabVariator = prefabVariator;
  return eng::json::Write(r);
}

// The variation table must be filled beforehand. Both indices are checked before anything is
// written, and collider and sprite are then derived from the loaded stage instead of being saved.
bool Bush::LoadRecord(const std::string& text, std::string& why) {
  DB::FoodDB r;
  if (!DataBank::ReadSavedRecord(text, r, &why)) return false;
  if (!InRange(r.prefabVariator, variation)) {
    why = "prefabVariator " + std::to_string(r.prefabVariator) + " names no look";
    return false;
  }
  const std::vector<BushStage>& stages = variation[static_cast<std::size_t>(r.prefabVariator)].size;
  if (!InRange(r.growthCounter, stages)) {
    why = "growthCounter " + std::to_string(r.growthCounter) + " names no stage";
    return false;
  }
  LoadBase(r);
  foodType = r.foodType;
  maxHealse = r.maxHp;
  timeGrowth = r.timeGrowth;
  timerGrowthReload = r.timerGrowthReload;
  growthCounter = r.growthCounter;
  prefabVariator = r.prefabVariator;
  stage = stages;
  SetColliderEnabled(growthCounter > 1);
  UpdateSprite();
  return true;
}

// --- squat bushes ------------------------------------------------------------------------------

void SquatBush::FitCollider() {
  eng::CircleCollider2D* c = circleCollider.get();
  if (!c || !InRange(growthCounter, stage)) return;
  c->radius = stage[static_cast<std::size_t>(growthCounter)].colliderSize;
  c->offset = stage[static_cast<std::size_t>(growthCounter)].colliderOffset;
}

// The decoration depends on the look and not on the stage, so it is refreshed where a look is
// drawn or loaded, and Growth and UpLvl leave it alone.
void SquatBush::ShowDecor() {
  eng::SpriteRenderer* r = decorSpriteRenderer.get();
  if (r && InRange(prefabVariator, decorSprites)) r->setSprite(decorSprites[static_cast<std::size_t>(prefabVariator)]);
}

void SquatBush::Init() {
  Bush::Init();
  FitCollider();
  ShowDecor();
}

void SquatBush::UpLvl(int lvl) {
  Bush::UpLvl(lvl);
  FitCollider();
}

// Update calls this override through Bush, and the base has to move the stage on before the circle
// can be fitted to it.
void SquatBush::Growth() {
  Bush::Growth();
  FitCollider();
}

void SquatBush::Reload() {
  Bush::Reload();
  FitCollider();
  ShowDecor();
}

bool SquatBush::LoadRecord(const std::string& text, std::string& why) {
  if (!Bush::LoadRecord(text, why)) return false;
  ShowDecor();
  return true;
}

void SquatBush::Deactivate() {
  buried_ = true;
  if (eng::SpriteRenderer* r = spriteRenderer.get()) r->sortingOrder = kOrderBuried;
  if (eng::SpriteRenderer* r = decorSpriteRenderer.get()) {
    r->sortingOrder = kOrderBuried;
    r->setEnabled(false);
  }
  // Disabling the behaviour stops Update, so the growth timers keep their values until Activate.
  setEnabled(false);
  SetColliderEnabled(false);
}

void SquatBush::Activate() {
  buried_ = false;
  if (eng::SpriteRenderer* r = spriteRenderer.get()) r->sortingOrder = kOrderFree;
  if (eng::SpriteRenderer* r = decorSpriteRenderer.get()) {
    r->sortingOrder = kOrderFree;
    r->setEnabled(true);
  }
  // A bush eaten bare before the snow came stays out of reach until it has
  // grown back, as it would have without the snow.
  SetColliderEnabled(growthCounter > 1);
  setEnabled(true);
}

}  // namespace game
