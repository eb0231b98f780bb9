/*
 * Runs the breakable food objects of the level: they take hits, break into pieces, drop food, open
 * the fog when found, send a raid on a tap, and save and load their state. A new object is set up
 * by Init and a loaded one by LoadRecord; both wire the drop to the object. SubtractHealth counts
 * health down and calls Destroy at zero, after which the destroyed flag blocks further hits and
 * taps. The flycatcher adds heads that wait, bite and eat fighters, stepped from Update. The
 * snowdrift adds random variants, things buried beneath it, and healing that can bring a broken
 * drift back.
 */
#include "game/SurfaceObjects/SolidFood.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/services/Log.h"
#include "game/Common/ISurfaceServices.h"
#include "game/Common/RecordRead.h"
#include "game/FightSystem/AntFighting.h"
#include "game/Manager/ManagerReqest.h"
#include "game/SurfaceObjects/FoodGenerators.h"
#include "game/Utils/RaidStrategy.h"
#include "game/Utils/UIOverride.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

// --- the target ---------------------------------------------------------------------------------------------------

void SolidFood::Init() {
  foodDrop.spawnObject = gameObject();
  healse = startHealse;
  ManagerReqest* hub = managerReqest.get();
  const eng::Vector3 p = transform()->position();
  if (hub) {
    if (IFoodPointSystem* points = hub->foodPointSystem.get()) points->AddBuildingPosition({p.x, p.y}, radiusObject);
    // A loaded object takes its index from the record instead, see LoadSolidFood.
    index = hub->indexManager.SetEnemyBaseIndex();
  }
  // A path that is already there is kept; only an empty list gets a generated one.
  if (antRaidPointsList.empty()) CreateRaidPath();
}

void SolidFood::CreateRaidPath() { antRaidPointsList = RaidStrategy::GeneratePathAntRaid(transform()->position()); }

void SolidFood::Start() {
  eng::Vector3 p = transform()->position();
  // Depth follows the vertical position: an object at y = 3 gets z = 3, so one lower on the map
  // has the smaller z.
  p.z = p.y;
  transform()->setPosition(p);
}

void SolidFood::SubtractHealth(int damage) {
  // A broken object takes no more hits: a second hit in its last frame
  // would break it and throw its drop again.
  if (destroyed) return;
  // The floor at zero lets the test below catch an overkill: 5 health and 8 damage give 0, not -3.
  healse = std::max(0, healse - damage);
  ++damagedTriggers;
  if (eng::Animator* a = animator.get(); a && a->isInitialized()) a->SetTrigger("Damaged");
  // shownSprite must follow the renderer, because DamagedSpriteShown reads it and not the
  // renderer.
  if (healse < DamagedBelow() && spriteRenderer) {
    spriteRenderer->setSprite(stagesDestruction[1]);
    shownSprite = stagesDestruction[1];
  }
  if (healse == 0) Destroy();
}

// The emptiness test keeps an object without a damaged picture from counting as damaged when
// shownSprite is empty too.
bool SolidFood::DamagedSpriteShown() const { return !stagesDestruction[1].empty() && shownSprite == stagesDestruction[1]; }

// The centre of the collider, not the pivot. Without a collider it falls back to the pivot, and z
// is 0 whatever depth Start gave the object.
eng::Vector3 SolidFood::GetTransformPosition() const {
  const eng::Vector3 p = transform()->position();
  const eng::Vector2 o = circleCollider ? circleCollider->offset : eng::Vector2{};
  return {p.x + o.x, p.y + o.y, 0};
}

float SolidFood::GetUIDamageCollider() const { return circleCollider ? circleCollider->radius : 0; }

void SolidFood::ShowPicture(bool shown) {
  if (spriteRenderer) spriteRenderer->setEnabled(shown);
}

void SolidFood::ShowPieces(bool shown) {
  for (const auto& piece : pices)
    if (eng::GameObject* go = piece.get()) go->SetActive(shown);
}

// Only the look and the collider of a broken object, with no particles and no drop, so loading a
// broken object can use it as well as the break itself.
void SolidFood::ShowBroken() {
  ShowPicture(false);
  ShowPieces(true);
  if (eng::CircleCollider2D* c = circleCollider.get()) c->setEnabled(false);
}

// Chooses the sprite from healse, so health has to be set first. It does not switch the renderer
// or the collider back on.
void SolidFood::ShowIntact() {
  const std::string& sprite = healse < DamagedBelow() ? stagesDestruction[1] : stagesDestruction[0];
  if (spriteRenderer) spriteRenderer->setSprite(sprite);
  shownSprite = sprite;
}

void SolidFood::Destroy() {
  if (eng::GameObject* p = particleObject.get()) p->SetActive(true);
  ++particlesPlayed;
  ShowBroken();
  // Needs foodDrop.spawnObject, which Init or LoadSolidFood has set.
  foodDrop.SpawnFoodDrop(false);
  destroyed = true;
}

// A mouse click reports no touches and passes the count test; a second finger on the screen
// refuses the tap.
bool SolidFood::TapReachesTheWorld() { return eng::Input::touchCount() <= 1 && UIOverride::IsMouseOverIgnorUI(); }

void SolidFood::OnMouseUpAsButton() {
  if (TapReachesTheWorld()) Tap();
}

// Only a discovered and unbroken object can be raided.
void SolidFood::Tap() {
  if (destroyed || !isOpen) return;
  ManagerReqest* hub = managerReqest.get();
  if (IAntRaidManager* raids = hub ? hub->antRaidManager.get() : nullptr) raids->InitRaidOnSolidFood(this, solidFoodType);
}

// --- discovery ----------------------------------------------------------------------------------------------------

void SolidFood::OpenFog() {
  // Set before the fog is touched, so a fog sensor leaving as a result finds the object open and
  // does not start this again. It holds even when there is no fog service.
  isOpen = true;
  ManagerReqest* hub = managerReqest.get();
  if (ISurfaceFog* fog = hub ? hub->services.surfaceFog.get() : nullptr) {
    const eng::Vector3 c = GetTransformPosition();
    fog->OpenFogOutBase({c.x, c.y}, kFogDiscRadius);
  }
}

void SolidFood::CheckFogCollision() {
  if (!isOpen) OpenFog();
}

void SolidFood::OnTriggerExit2D(eng::Collider2D* other) {
  // A fog sensor over it went: the fog above it opened.
  if (other && other->CompareTag("Fog") && !isOpen) OpenFog();
}

// --- records ------------------------------------------------------------------------------------------------------

void SolidFood::SaveSolidFood(DB::SolidFoodDB& r) const {
  r.healse = healse;
  r.index = index;
  r.raidPointsList = antRaidPointsList;
  r.destroyed = destroyed;
  r.isOpen = isOpen;
}

void SolidFood::LoadSolidFood(const DB::SolidFoodDB& r) {
  // Health and the flags go in first, since the choice of picture below depends on them.
  healse = r.healse;
  index = r.index;
  antRaidPointsList = r.raidPointsList;
  destroyed = r.destroyed;
  isOpen = r.isOpen;
  foodDrop.spawnObject = gameObject();
  if (destroyed)
    ShowBroken();
  else
    ShowIntact();
}

std::string SolidFood::Save() {
  DB::SolidFoodDB r;
  SaveSolidFood(r);
  return eng::json::Write(r);
}

// A refused record is only logged. LoadRecord reads into a local record and returns before
// changing the object, so the object keeps the state it had.
void SolidFood::Load(const std::string& text) {
  std::string why;
  if (!LoadRecord(text, why)) eng::Log::Error("SolidFood record of " + gameObject()->name() + " refused: " + why);
}

bool SolidFood::LoadRecord(const std::string& text, std::string& why) {
  DB::SolidFoodDB r;
  if (!DataBank::ReadSavedRecord(text, r, &why)) return false;
  LoadSolidFood(r);
  return true;
}

// --- the flycatcher -----------------------------------------------------------------------------------------------

bool FlycatcherHead::Active() const {
  const eng::GameObject* go = object.get();
  return go && go->activeSelf() && collider && collider->enabled();
}

// Fisher-Yates shuffle: each place from the last down swaps with a random place at or before it.
// The draw relies on its upper bound being excluded, so n + 1 lets an entry stay where it is.
void Flycatcher::ShuffleArray(std::array<FlycatcherHead, kHeads>& array) {
  for (int n = kHeads - 1; n >= 1; --n) {
    const int j = Rand::Random(0, n + 1);
    std::swap(array[static_cast<std::size_t>(n)], array[static_cast<std::size_t>(j)]);
  }
}

void Flycatcher::Init() {
  SolidFood::Init();
  // The shuffle has to come before SetupHeads, which switches off entries from the front; this
  // makes the missing heads random ones.
  ShuffleArray(flycatcherHeads);
  SetupHeads();
}

void Flycatcher::SetupHeads() {
  // The clamp covers odd data: a headsAmount above kHeads removes none, a negative one removes
  // every head. Two fewer than kHeads switches off entries 0 and 1.
  const int removed = kHeads - std::clamp(headsAmount, 0, kHeads);
  for (int k = 0; k < removed; ++k) {
    FlycatcherHead& h = flycatcherHeads[static_cast<std::size_t>(k)];
    if (eng::GameObject* go = h.object.get()) go->SetActive(false);
    if (eng::BoxCollider2D* c = h.collider.get()) c->setEnabled(false);
  }
  for (FlycatcherHead& h : flycatcherHeads) {
    if (h.object && h.object->activeSelf()) {
      // These values stand in when the animator is not ready, so that Save still has a state and a
      // time to write.
      h.animationHash = kIdleHash;
      h.animationTiming = Rand::Random(0.0f, 1.0f);
      if (eng::Animator* a = h.animator.get(); a && a->isInitialized()) {
        // The heads sway out of step: each starts at its own point of the cycle.
        h.animationHash = a->GetCurrentAnimatorStateInfo(0).shortNameHash;
        a->Play(h.animationHash, 0, h.animationTiming);
      }
      h.victims.clear();
    }
    h.elapsed = 0;
  }
}

void Flycatcher::ReadAnimation(FlycatcherHead& h) {
  const eng::Animator* a = h.animator.get();
  if (!a || !a->isInitialized()) return;
  const eng::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(0);
  h.animationHash = info.shortNameHash;
  // normalizedTime counts whole loops as well; only the fraction is kept, so 3.25 becomes 0.25.
  h.animationTiming = info.normalizedTime - std::floor(info.normalizedTime);
}

void Flycatcher::PlayAnimation(FlycatcherHead& h) {
  eng::Animator* a = h.animator.get();
  // The hash may come from a saved record, so a state this animator does not have is skipped.
  if (!a || !a->isInitialized() || !a->HasState(0, h.animationHash)) return;
  a->Play(h.animationHash, 0, h.animationTiming);
}

// Finds the head by overlap of bounds, because the trigger event does not say which head was
// touched. The first match in array order wins, and callers check Active() themselves.
FlycatcherHead* Flycatcher::GetHeadCollider(const eng::Bounds& bounds) {
  for (FlycatcherHead& h : flycatcherHeads) {
    if (!h.collider) return nullptr;  // the search stops at an empty entry
    if (Intersects(h.collider->bounds(), bounds)) return &h;
  }
  return nullptr;
}

// The collider may sit on a child of the fighter, so the search climbs the parents. The nearest
// BaseFighting decides, and a big mob gives null: heads do not catch it.
BaseFighting* Flycatcher::Victim(eng::Collider2D* other) {
  if (!other) return nullptr;
  for (eng::Transform* t = other->transform(); t; t = t->parent())
    if (auto* f = t->gameObject()->GetComponent<BaseFighting>()) return f->isBigMob ? nullptr : f;
  return nullptr;
}

void Flycatcher::Enter(BaseFighting* fighter, const eng::Bounds& bounds) {
  if (!fighter || destroyed) return;
  FlycatcherHead* h = GetHeadCollider(bounds);
  if (!h || !h->Active()) return;
  const bool held = std::any_of(h->victims.begin(), h->victims.end(),
                                [fighter](const eng::Ref<BaseFighting>& v) { return v.get() == fighter; });
  // A fighter that enters again is not listed twice.
  if (!held) h->victims.emplace_back(fighter);
  // The first victim starts the wait. Later ones join the running routine and do not restart its
  // clock.
  if (h->victims.size() == 1 && !h->routine) {
    h->routine = true;
    h->phase = 1;
  }
}

void Flycatcher::Exit(BaseFighting* fighter, const eng::Bounds& bounds) {
  FlycatcherHead* h = GetHeadCollider(bounds);
  // A head whose collider is off ignores the exit. The bite switches the collider off, so a
  // fighter leaving at that moment stays listed and Eat still finds it.
  if (!h || !h->Active()) return;
  // References that have gone dead are cleared out in the same pass.
  h->victims.erase(std::remove_if(h->victims.begin(), h->victims.end(),
                                  [fighter](const eng::Ref<BaseFighting>& v) { return !v || v.get() == fighter; }),
                   h->victims.end());
}

void Flycatcher::OnTriggerEnter2D(eng::Collider2D* other) { Enter(Victim(other), other ? other->bounds() : eng::Bounds{}); }

void Flycatcher::OnTriggerExit2D(eng::Collider2D* other) {
  // The base class still has to see the event, since it opens the fog.
  SolidFood::OnTriggerExit2D(other);
  if (BaseFighting* f = Victim(other)) Exit(f, other->bounds());
}

void Flycatcher::Update() {
  const float dt = eng::Time::deltaTime();
  for (FlycatcherHead& h : flycatcherHeads) {
    // The bite animation: the collider goes off at the bite, on after it.
    if (h.biteClock >= 0) {
      // The bite clock moves before StepRoutine, so the routine sees the collider go off in the
      // same frame. A clock of -1 means no bite is running.
      h.biteClock += dt;
      if (h.collider && h.biteClock >= kBiteAt && h.biteClock < kBiteAt + kBiteRecover) h.collider->setEnabled(false);
      if (h.biteClock >= kBiteAt + kBiteRecover) {
        h.biteClock = -1;
        // Idle is the fallback: ReadAnimation leaves the hash alone when the animator is not
        // ready.
        h.animationHash = kIdleHash;
        ReadAnimation(h);
        if (h.collider && h.object && h.object->activeSelf()) h.collider->setEnabled(true);
      }
    }
    if (h.routine) StepRoutine(h, dt);
  }
}

// Phase 1 waits out the reaction time and strikes if a victim is there; phase 2 waits for the bite
// to land and eats. Victims may leave during the wait, and then the head goes on waiting until the
// deadline.
void Flycatcher::StepRoutine(FlycatcherHead& h, float dt) {
  // One deadline for both phases, as elapsed is not reset between them: a reactionTime of 2 ends
  // the routine after 7 seconds, eaten or not.
  const float deadline = reactionTime + 5;
  if (h.phase == 1) {
    if (h.elapsed > reactionTime && !h.victims.empty()) {
      ++hitTriggers;
      h.animationHash = kHitHash;
      if (eng::Animator* a = h.animator.get(); a && a->isInitialized()) a->SetTrigger("Hit_1");
      // Starts the clock in Update that switches the collider off and on again.
      h.biteClock = 0;
      h.phase = 2;
    } else if (h.elapsed >= deadline) {
      EndRoutine(h);
      return;
    }
  } else if (h.phase == 2) {
    // The disabled collider is the sign that the bite has landed.
    if (!h.victims.empty() && h.collider && !h.collider->enabled()) {
      Eat(h);
      EndRoutine(h);
      return;
    }
    if (h.elapsed >= deadline) {
      EndRoutine(h);
      return;
    }
  }
  // The branches that end the routine return before this, so the zero set by EndRoutine stays.
  h.elapsed += dt;
}

void Flycatcher::Eat(FlycatcherHead& h) {
  for (const eng::Ref<BaseFighting>& v : h.victims) {
    BaseFighting* f = v.get();
    if (!f) continue;
    // The chance carries over from one ant to the next. From 0 and without a bonus, the first ant
    // gives 25 in 100, the second 50, and the fourth is certain. Other fighters roll at the
    // current chance without raising it.
    if (dynamic_cast<AntFighting*>(f)) chitinDropChance += 25;
    if (Rand::Random(0, 100) < chitinDropChance + valuableDropBonus && foodDrop.chitinDropCount.x < maxChitinAmount) {
      // Both numbers rise together, because the record keeps only x and loading writes it into
      // both.
      ++foodDrop.chitinDropCount.x;
      ++foodDrop.chitinDropCount.y;
    }
    // Damage equal to the health left; a victim already at zero is not hit again.
    if (f->health > 0) f->Damage(f->health, {1, 0, 0, 1}, false);
  }
}

void Flycatcher::EndRoutine(FlycatcherHead& h) {
  h.victims.clear();
  h.elapsed = 0;
  h.routine = false;
  h.phase = 0;
}

// The heads and the shadow are dealt with first, then the shared break shows the pieces and throws
// the drop, including the chitin that Eat has added.
void Flycatcher::Destroy() {
  for (FlycatcherHead& h : flycatcherHeads)
    if (h.Active()) {
      h.collider->setEnabled(false);
      eng::Destroy(h.object.get());
    }
  if (eng::GameObject* s = shadow.get()) eng::Destroy(s);
  SolidFood::Destroy();
}

std::string Flycatcher::Save() {
  DB::FlycatcherDB r;
  SaveSolidFood(r);
  // A broken plant writes no head states; LoadRecord hides its heads without needing them.
  if (!destroyed) {
    r.headColliderInfo.resize(kHeads);
    for (std::size_t k = 0; k < kHeads; ++k) {
      FlycatcherHead& h = flycatcherHeads[k];
      // Before its first frame a loaded head still holds the state it read.
      if (h.object && h.object->activeSelf() && started()) ReadAnimation(h);
      DB::ColliderState& s = r.headColliderInfo[k];
      // The name is the key for loading, since the shuffle in Init makes the array order differ
      // from one plant to another.
      s.name = h.object ? h.object->name() : "";
      s.isEnabled = h.object && h.object->activeSelf();
      s.coroutineElapsedTime = h.elapsed;
      if (s.isEnabled) s.animationStateAndTiming = {h.animationHash, h.animationTiming};
    }
  }
  // This holds the chitin gained so far, capped by maxChitinAmount, and not the number of ants
  // eaten.
  r.antEatenCount = foodDrop.chitinDropCount.x;
  return eng::json::Write(r);
}

bool Flycatcher::LoadRecord(const std::string& text, std::string& why) {
  DB::FlycatcherDB r;
  if (!DataBank::ReadSavedRecord(text, r, &why)) return false;
  if (r.destroyed) {
    for (FlycatcherHead& h : flycatcherHeads)
      if (eng::GameObject* go = h.object.get()) go->SetActive(false);
    if (eng::GameObject* s = shadow.get()) s->SetActive(false);
  } else {
    // Restores the amount of chitin only; chitinDropChance is not part of what is read here.
    foodDrop.chitinDropCount = {r.antEatenCount, r.antEatenCount};
    for (FlycatcherHead& h : flycatcherHeads) {
      // Victims are not saved; a fighter is listed again when it enters.
      h.victims.clear();
      eng::GameObject* go = h.object.get();
      if (!go) continue;
      auto saved = std::find_if(r.headColliderInfo.begin(), r.headColliderInfo.end(),
                                [go](const DB::ColliderState& s) { return s.name == go->name(); });
      if (saved == r.headColliderInfo.end()) continue;  // keeps the template's state
      go->SetActive(saved->isEnabled);
      // The collider follows the active flag, so a plant saved in the middle of a bite comes back
      // with that head's collider on.
      if (h.collider) h.collider->setEnabled(saved->isEnabled);
      // Time already waited is kept and counts towards the next routine of this head.
      h.elapsed = saved->coroutineElapsedTime;
      if (saved->isEnabled) {
        h.animationHash = saved->animationStateAndTiming.animationHash;
        h.animationTiming = saved->animationStateAndTiming.animationTiming;
        PlayAnimation(h);
      }
    }
  }
  LoadSolidFood(r);
  return true;
}

// --- the snowdrift ------------------------------------------------------------------------------------------------

void RestsUnderSnow::Activate() {
  resting = false;
  // Reaches the colliders of this object only; Snowdrift goes through the children itself.
  for (auto* c : gameObject()->GetComponents<eng::Collider2D>()) c->setEnabled(true);
}

// With its colliders off, a buried object takes part in no collisions until Activate.
void RestsUnderSnow::Deactivate() {
  resting = true;
  for (auto* c : gameObject()->GetComponents<eng::Collider2D>()) c->setEnabled(false);
}

// Copies the variant's health limit, grass radius and pictures, but leaves healse alone. That is
// why Start can call it again on a damaged drift without healing it.
void Snowdrift::ApplyVariant() {
  if (variation.empty()) return;
  prefabVariator = std::clamp(prefabVariator, 0, static_cast<int>(variation.size()) - 1);
  const SolidFoodVariator& v = variation[static_cast<std::size_t>(prefabVariator)];
  startHealse = v.hp;
  radiusWithoutGrass = v.radiusWithoutGrass;
  stagesDestruction = {v.undamaged, v.damaged};
}

void Snowdrift::Init() {
  SolidFood::Init();
  if (!variation.empty()) prefabVariator = Rand::Random(0, static_cast<int>(variation.size()));
  ApplyVariant();
  // The base Init filled healse from the template's limit, before the variant was chosen, so it is
  // set again here.
  healse = startHealse;
  ManagerReqest* hub = managerReqest.get();
  const eng::Vector3 p = transform()->position();
  if (IFoodPointSystem* points = hub ? hub->foodPointSystem.get() : nullptr)
    points->AddBuildingPosition({p.x, p.y}, radiusWithoutGrass);
}

void Snowdrift::Start() {
  SolidFood::Start();
  // The drift's pictures must be in place before ShowIntact picks one.
  ApplyVariant();
  if (!destroyed) {
    ShowIntact();
    DeactivateObjectUnderSnow();
  } else {
    ShowBroken();
    // A broken enemy drift is left out: AddObjectsUnderSnow gives it no holder once it is
    // destroyed.
    if (snowdriftType == SnowdriftType::Stone || snowdriftType == SnowdriftType::Bush) ActivateObjectUnderSnow();
  }
}

void Snowdrift::ActivateObjectUnderSnow() {
  eng::GameObject* under = objectUnderSnow.get();
  if (!under) return;
  if (snowdriftType == SnowdriftType::Stone) {
    // A stone is merely drawn in front of or behind the snow; its components are not touched.
    if (auto* r = under->GetComponent<eng::SpriteRenderer>()) r->sortingOrder = kStoneInFront;
    return;
  }
  // Covers the object itself and its direct children, which is where AddObjectsUnderSnow puts the
  // enemies. Anything deeper is not reached.
  for (eng::Transform* t : {under->transform()}) {
    for (auto* d : t->gameObject()->GetComponents<IDropLootbox>()) d->Activate();
    for (int i = 0; i < t->childCount(); ++i)
      for (auto* d : t->GetChild(i)->gameObject()->GetComponents<IDropLootbox>()) d->Activate();
  }
}

// The reverse of ActivateObjectUnderSnow, with the same reach of one level of children.
void Snowdrift::DeactivateObjectUnderSnow() {
  eng::GameObject* under = objectUnderSnow.get();
  if (!under) return;
  if (snowdriftType == SnowdriftType::Stone) {
    if (auto* r = under->GetComponent<eng::SpriteRenderer>()) r->sortingOrder = kStoneBehind;
    return;
  }
  for (auto* d : under->GetComponents<IDropLootbox>()) d->Deactivate();
  for (int i = 0; i < under->transform()->childCount(); ++i)
    for (auto* d : under->transform()->GetChild(i)->gameObject()->GetComponents<IDropLootbox>()) d->Deactivate();
}

// Does not go through SolidFood::Destroy, so no food drop is thrown; breaking the drift frees what
// lies under it instead.
void Snowdrift::Destroy() {
  if (eng::GameObject* p = particleObject.get()) p->SetActive(true);
  ++particlesPlayed;
  ShowBroken();
  destroyed = true;
  // The enemies are released, so a later save of this broken drift lists none.
  if (snowdriftType == SnowdriftType::EnemyWeak || snowdriftType == SnowdriftType::EnemyStrong) objectsIndexes.clear();
  ActivateObjectUnderSnow();
}

// Undoes ShowBroken but shows the damaged picture, which AddHealth then uses to tell that a full
// Restore is still due.
void Snowdrift::RestorePartly() {
  destroyed = false;
  ShowPicture(true);
  if (spriteRenderer) spriteRenderer->setSprite(stagesDestruction[1]);
  shownSprite = stagesDestruction[1];
  if (eng::CircleCollider2D* c = circleCollider.get()) c->setEnabled(true);
  ShowPieces(false);
  // Enemy drifts are skipped here; Restore spawns a new group for them at full health.
  if (snowdriftType == SnowdriftType::Stone || snowdriftType == SnowdriftType::Bush) DeactivateObjectUnderSnow();
}

void Snowdrift::Restore() {
  healse = startHealse;
  if (spriteRenderer) spriteRenderer->setSprite(stagesDestruction[0]);
  shownSprite = stagesDestruction[0];
  if (snowdriftType == SnowdriftType::EnemyWeak || snowdriftType == SnowdriftType::EnemyStrong)
    if (FoodGeneratorSnowdrift* g = generator.get()) g->SpawnSnowdriftMobs(transform()->position(), *this, snowdriftType);
  // Comes after the spawn, so that whatever the drift holds by then is put to rest.
  DeactivateObjectUnderSnow();
}

void Snowdrift::AddHealth(int heal) {
  healse += heal;
  // The order matters. With a limit of 100 and a damaged threshold of 50, a heal of 60 from 0
  // brings back the damaged drift; a heal of 100 does that and then, as the damaged picture now
  // shows, passes the next test and restores it fully.
  if (healse >= DamagedBelow() && destroyed) RestorePartly();
  if (healse >= startHealse && DamagedSpriteShown()) Restore();
  // The snow never piles above full, whatever picture shows.
  healse = std::min(healse, startHealse);
}

std::string Snowdrift::Save() {
  DB::SnowdriftDB r;
  SaveSolidFood(r);
  r.objectsIndexes = objectsIndexes;
  r.prefabVariator = prefabVariator;
  r.snowdriftType = snowdriftType;
  return eng::json::Write(r);
}

bool Snowdrift::LoadRecord(const std::string& text, std::string& why) {
  DB::SnowdriftDB r;
  if (!DataBank::ReadSavedRecord(text, r, &why)) return false;
  // Checked before anything is assigned, so a refusal changes nothing. With three variants 0 to 2
  // pass; without this, ApplyVariant would quietly clamp a 5 to 2. A drift without variants
  // accepts any number.
  if (!variation.empty() && (r.prefabVariator < 0 || r.prefabVariator >= static_cast<int>(variation.size()))) {
    why = "prefabVariator " + std::to_string(r.prefabVariator) + " names no variant";
    return false;
  }
  objectsIndexes = r.objectsIndexes;
  prefabVariator = r.prefabVariator;
  snowdriftType = r.snowdriftType;
  // Full health is the saved variant's, not the template's.
  ApplyVariant();
  // Comes after ApplyVariant because it shows a picture, which must be the saved variant's.
  LoadSolidFood(r);
  return true;
}

// snowdriftType has to be set before the call, as it decides which argument is used. Nothing is
// put to rest here; Start and Restore do that through DeactivateObjectUnderSnow.
void Snowdrift::AddObjectsUnderSnow(eng::GameObject* stone, eng::GameObject* bush,
                                    const std::vector<eng::GameObject*>& enemies) {
  switch (snowdriftType) {
    case SnowdriftType::Stone:
      objectUnderSnow = stone;
      break;
    case SnowdriftType::Bush:
      objectUnderSnow = bush;
      break;
    case SnowdriftType::EnemyWeak:
    case SnowdriftType::EnemyStrong: {
      if (destroyed) break;
      // The holder is a sibling of the drift, not its child, and gathers the group so that one
      // reference reaches every enemy in it.
      eng::GameObject* holder = eng::GameObject::Create("ObjectUnderSnow", transform()->parent());
      holder->transform()->setPosition(transform()->position());
      objectUnderSnow = holder;
      for (eng::GameObject* e : enemies) {
        if (!e) continue;
        e->transform()->SetParent(holder->transform());
        // An enemy that already has the component keeps it and does not get a second one.
        if (!e->GetComponent<RestsUnderSnow>()) e->AddComponent<RestsUnderSnow>();
      }
      break;
    }
  }
}

}  // namespace game
