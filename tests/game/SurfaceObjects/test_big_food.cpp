/*
 * Checks the big objects on the surface that ants raid: plain solid food, the flycatcher with its
 * biting heads, and the snowdrift that can be refilled. Objects are made through the fixture's
 * placer and then either initialised or loaded from a record, and the tests hit, tap or feed them
 * directly and run frames where timers, animators or fog need them. Drops, animator triggers and
 * panel calls are counted, so an effect that happens twice is caught as well as one that is
 * missing. Records are compared as text after a round trip.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/json/Json.h"
#include "engine/render/Animator.h"
#include "engine/ui/UI.h"
#include "game/Common/ISurfaceServices.h"
#include "game/FightSystem/AntFighting.h"
#include "game/WarFog/WarFogManager.h"
#include "tests/game/SurfaceObjects/SurfaceObjectsFixture.h"

namespace {

using game::Flycatcher;
using game::SolidFood;
using game::SolidFoodEnum;
using game::Snowdrift;
using game::SnowdriftType;
using surfaceobjectstest::SurfaceObjectsTest;

// Stands in for the raid panel and logs the kind of each object that asks to open it, so a refused
// tap shows as an unchanged count.
class RaidPanelDouble : public eng::MonoBehaviour, public game::IAntRaidManager {
 public:
  std::vector<game::SolidFoodEnum> opened;
  void InitRaidTabs() override {}
  void InitRaidOnSolidFood(game::IRaidTarget*, game::SolidFoodEnum type) override { opened.push_back(type); }
};

using BigFoodTest = SurfaceObjectsTest;

TEST_F(BigFoodTest, TheDamagedSpriteShowsBelowHalfHealthAndAnOverkillBreaksItOnceWithOneDrop) {
  SolidFood* f = Big(SolidFoodEnum::Chestnut, 9);
  EXPECT_EQ(f->healse, 9);
  f->SubtractHealth(5);
  EXPECT_EQ(f->healse, 4);
  // Half of 9 is taken in whole numbers, so the limit is 4: health 4 keeps the intact sprite and 3
  // shows the damaged one.
  EXPECT_FALSE(f->DamagedSpriteShown()) << "4 is not below 9 / 2";
  f->SubtractHealth(1);
  EXPECT_TRUE(f->DamagedSpriteShown());
  EXPECT_EQ(f->shownSprite, "big_damaged");

  const int before = Count("f1");
  f->SubtractHealth(50);
  // The broken object still exists and can be hit in this frame. The destroyed state must stop a
  // second drop and a second burst of particles.
  f->SubtractHealth(7);  // a second raider's hit in the same frame
  EXPECT_EQ(f->healse, 0);
  EXPECT_TRUE(f->destroyed);
  EXPECT_TRUE(f->IsDestroyed());
  EXPECT_EQ(f->particlesPlayed, 1);
  EXPECT_EQ(Count("f1") - before, 2) << "one drop of two food pieces";
  EXPECT_FALSE(f->circleCollider->enabled());
  EXPECT_FALSE(f->spriteRenderer->enabled());
  for (const auto& piece : f->pices) EXPECT_TRUE(piece->activeSelf());
}

TEST_F(BigFoodTest, ItKeepsNewFoodAwayTakesAnIndexAndARouteAndAimsAtItsCircle) {
  SolidFood* f = Big(SolidFoodEnum::AlderCones, 20, {4, -2});
  // The point is 0.5 from the object's centre. False means it is too close to something in
  // buildingPoint, where Init entered the object's circle.
  EXPECT_FALSE(game::FoodPointSystem::CheckDistenceToObject({4.5f, -2}, points->buildingPoint));
  EXPECT_GT(f->GetIndex(), 0);
  SolidFood* g = Big(SolidFoodEnum::AlderCones, 20, {-4, 2});
  EXPECT_EQ(g->GetIndex(), f->GetIndex() + 1);
  EXPECT_FALSE(f->GetRaidPoints().empty());
  f->circleCollider->offset = {0.5f, 0.25f};
  // The aim point is the position plus the collider's offset: 4 + 0.5 and -2 + 0.25, with z set to
  // 0.
  EXPECT_EQ(f->GetTransformPosition(), (eng::Vector3{4.5f, -1.75f, 0}));
  EXPECT_FALSE(f->CheckIsBase());
}

TEST_F(BigFoodTest, OnlyAnOpenUnbrokenObjectOpensTheRaidPanel) {
  auto* panel = eng::GameObject::Create("RaidPanel")->AddComponent<RaidPanelDouble>();
  hub->antRaidManager = panel;
  SolidFood* f = Big(SolidFoodEnum::Chestnut, 5);
  f->Tap();
  // Init leaves the object closed, so the tap does nothing until SetOpen.
  EXPECT_TRUE(panel->opened.empty()) << "still under fog";
  f->SetOpen();
  f->Tap();
  ASSERT_EQ(panel->opened.size(), 1u);
  EXPECT_EQ(panel->opened[0], SolidFoodEnum::Chestnut);
  f->SubtractHealth(5);
  f->Tap();
  EXPECT_EQ(panel->opened.size(), 1u);
}

TEST_F(BigFoodTest, ATapReachesItOnlyWithOneFingerDownAndNoInterfaceOverIt) {
  eng::ui::CanvasSystem::current().SetScreenSize({1000, 1000});
  auto* panel = eng::GameObject::Create("RaidPanel")->AddComponent<RaidPanelDouble>();
  hub->antRaidManager = panel;
  SolidFood* f = Big(SolidFoodEnum::Chestnut, 5);
  f->SetOpen();
  // The pointer is put at the middle of the 1000 x 1000 screen, so the panel made later lies over
  // it.
  eng::Input::system().QueueMouseMove({500, 500});
  Frames(1);
  f->OnMouseUpAsButton();
  EXPECT_EQ(panel->opened.size(), 1u) << "a plain tap";

  eng::GameObject* canvas = eng::ui::CreateUIObject("Canvas");
  canvas->AddComponent<eng::ui::Canvas>();
  eng::GameObject* cover = eng::ui::CreateUIObject("Panel", canvas->transform());
  auto* rt = cover->GetComponent<eng::ui::RectTransform>();
  // Anchors at opposite corners with no extra size stretch the panel over the whole canvas, and
  // its image is what catches the pointer.
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({1, 1});
  rt->setSizeDelta({0, 0});
  cover->AddComponent<eng::ui::Image>();
  Frames(1);
  f->OnMouseUpAsButton();
  EXPECT_EQ(panel->opened.size(), 1u) << "the tap was meant for the panel over it";
  // The cover is hidden before the touches begin, so that only the finger count can block the next
  // tap.
  cover->SetActive(false);

  eng::Input::system().QueueTouch(1, eng::TouchPhase::Began, {500, 500});
  eng::Input::system().QueueTouch(2, eng::TouchPhase::Began, {540, 500});
  Frames(1);
  ASSERT_EQ(eng::Input::touchCount(), 2);
  f->OnMouseUpAsButton();
  EXPECT_EQ(panel->opened.size(), 1u) << "two fingers zoom the camera";
  eng::Input::system().QueueTouch(1, eng::TouchPhase::Ended, {500, 500});
  eng::Input::system().QueueTouch(2, eng::TouchPhase::Ended, {540, 500});
  // The ended touches have to leave the input state before a tap counts as a plain one again.
  Frames(2);
  f->OnMouseUpAsButton();
  EXPECT_EQ(panel->opened.size(), 2u);
}

TEST_F(BigFoodTest, EveryHitPlaysItsDamagedClip) {
  ASSERT_NE(points->bigFoodAnimator, nullptr);
  SolidFood* f = Big(SolidFoodEnum::Chestnut, 9);
  ASSERT_NE(f->animator.get(), nullptr);
  Frames(1);
  EXPECT_TRUE(f->animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  f->SubtractHealth(1);
  Frames(1);
  EXPECT_TRUE(f->animator->GetCurrentAnimatorStateInfo(0).IsName("Damaged"));
  // A second is enough for the damaged clip to end and return to Idle, so the next hit has to
  // start it anew.
  Frames(60);
  EXPECT_TRUE(f->animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  f->SubtractHealth(1);
  Frames(1);
  EXPECT_TRUE(f->animator->GetCurrentAnimatorStateInfo(0).IsName("Damaged"));
  EXPECT_EQ(f->damagedTriggers, 2);
}

TEST_F(BigFoodTest, TheFogOpeningNearItOpensItsOwnDiscOnce) {
  game::WarFogManager* fog = game::WarFogManager::Create(game::FogTuning{{40, 40}, {2, 2}, 0.5f, "surface/fog"});
  fog->CreateFogBoolMatrixOnStart();
  fog->CreateFogIfSave();
  hub->services.surfaceFog = fog;
  SolidFood* f = Big(SolidFoodEnum::Chestnut, 5, {3.25f, 3.25f});  // radius 0.5, tile cell (6, 6)
  Frames(1);
  EXPECT_FALSE(fog->IsOpenAt({3.25f, 3.25f}));
  // A disc of radius 4 reaches 0.5 + 2 from its centre.
  fog->OpenFogOutBase({3.25f + 2.4f, 3.25f}, 4);
  EXPECT_TRUE(f->isOpen);
  // This point is 3.9 from the centre of the first opening, far outside its 2 units, so only the
  // object's own disc can have opened it.
  EXPECT_TRUE(fog->IsOpenAt({3.25f - 1.5f, 3.25f})) << "its own disc opened around it";
  const int open = fog->OpenCount();
  // Once the object is open, a further check must not open any more cells.
  f->CheckFogCollision();
  EXPECT_EQ(fog->OpenCount(), open);
}

TEST_F(BigFoodTest, TheLastSensorOverItLeavingOpensIt) {
  game::WarFogManager* fog = game::WarFogManager::Create(game::FogTuning{{40, 40}, {2, 2}, 0.5f, "surface/fog"});
  fog->CreateFogIfSave();
  hub->services.surfaceFog = fog;
  SolidFood* f = Big(SolidFoodEnum::Chestnut, 5, {5.25f, 5.25f});
  // Sensor indices count from the grid's corner. With 40 cells centred on 0, index 30 is the tenth
  // cell from the middle, and (10 + 0.5) x 0.5 = 5.25.
  fog->AddFogObject(30, 30);  // at (5.25, 5.25)
  Frames(2);
  EXPECT_FALSE(f->isOpen);
  // Opening the sensor takes it away from the object. The frames around this call let the contact
  // first be noticed and then end.
  fog->SensorAt({30, 30})->Open();
  Frames(2);
  EXPECT_TRUE(f->isOpen);
  EXPECT_TRUE(fog->IsOpenAt({5.25f + 1.0f, 5.25f}));
}

TEST_F(BigFoodTest, ItsRecordKeepsItsKeysInOrderAndALoadedBreakStaysBroken) {
  SolidFood* f = Big(SolidFoodEnum::Chestnut, 8);
  f->SetOpen();
  f->SubtractHealth(8);
  const std::string text = f->Save();
  const std::vector<std::string> keys{"posBD", "rotZ", "healse", "index", "raidPointsList", "destroyed", "isOpen"};
  std::size_t at = 0;
  for (const std::string& k : keys) {
    const std::size_t p = text.find("\"" + k + "\"");
    ASSERT_NE(p, std::string::npos) << k;
    EXPECT_GT(p, at) << k;
    at = p;
  }
  // Init is left out on purpose of the load: the index and raid points must come from the record,
  // not from a fresh draw.
  SolidFood* back = game::MakeBigFood(Kind(SolidFoodEnum::Chestnut, 8), placer, nullptr, {3, 3});
  // Counted just before loading, so the pieces thrown by the first object's break do not blur the
  // check.
  const int pieces = Count("f1");
  back->Load(text);
  EXPECT_TRUE(back->destroyed);
  EXPECT_TRUE(back->isOpen);
  EXPECT_EQ(back->GetIndex(), f->GetIndex());
  EXPECT_EQ(back->GetRaidPoints(), f->GetRaidPoints());
  EXPECT_FALSE(back->circleCollider->enabled());
  EXPECT_EQ(Count("f1"), pieces) << "a loaded break throws no drop";
  EXPECT_EQ(back->Save(), text);
}

// --- the flycatcher ---

class FlycatcherTest : public SurfaceObjectsTest {
 protected:
  Flycatcher* Plant(int heads) {
    game::BigFoodKind k = Kind(SolidFoodEnum::Flycatcher, 50);
    // A head bites one second after its first ant comes in. The flycatcher tests build their
    // timings on this value.
    k.reactionTime = 1;
    k.headsAmount = heads;
    k.maxChitinAmount = 4;
    k.colliderRadius = 0.8f;
    auto* f = static_cast<Flycatcher*>(game::MakeBigFood(k, placer, nullptr, {2, 2}));
    f->Init();
    return f;
  }
  game::AntFighting* Ant(eng::Vector2 at) {
    eng::GameObject* go = eng::GameObject::Create("Ant");
    go->transform()->setPosition({at.x, at.y, at.y});
    auto* f = go->AddComponent<game::AntFighting>();
    f->health = 10;
    return f;
  }
  // The box is flattened to z = 0, while ants carry their y as z, so a head is matched by x and y
  // alone.
  static eng::Bounds BoundsAt(eng::Vector3 p) { return {{p.x, p.y, 0}, {0.05f, 0.05f, 0}}; }
};

TEST_F(FlycatcherTest, ItKeepsTheLastHeadsOfTheShuffledArray) {
  for (int heads : {3, 8}) {
    Flycatcher* f = Plant(heads);
    for (int k = 0; k < Flycatcher::kHeads; ++k) {
      // Of 8 heads the first 8 - heads are switched off: with 3 heads, indices 0 to 4 go dark and
      // 5 to 7 stay. Object and collider must agree.
      const bool kept = k >= Flycatcher::kHeads - heads;
      EXPECT_EQ(f->flycatcherHeads[static_cast<std::size_t>(k)].object->activeSelf(), kept) << heads << " " << k;
      EXPECT_EQ(f->flycatcherHeads[static_cast<std::size_t>(k)].collider->enabled(), kept);
    }
  }
}

TEST_F(FlycatcherTest, TwoAntsInOneHeadAreEatenTogetherAtTheBiteEachRaisingTheChitinChanceFirst) {
  for (unsigned seed = 1; seed <= 12; ++seed) {
    eng::Random::InitState(seed);
    Flycatcher* f = Plant(8);
    // The first roll is against 30 + 25 + the bonus: with 45 it never misses.
    f->valuableDropBonus = 45;
    game::FlycatcherHead& head = f->flycatcherHeads[0];
    const eng::Vector3 at = head.object->transform()->position();
    game::AntFighting* a = Ant({at.x, at.y});
    game::AntFighting* b = Ant({at.x, at.y});
    f->Enter(a, BoundsAt(at));
    // The second ant comes in half a second after the first and shares its countdown. The 2 s that
    // follow reach well past the bite at 1 s.
    Frames(30, 1.0f / 60);
    f->Enter(b, BoundsAt(at));
    EXPECT_EQ(head.victims.size(), 2u);
    Frames(120, 1.0f / 60);
    EXPECT_LE(a->health, 0) << seed;
    EXPECT_LE(b->health, 0) << seed;
    EXPECT_EQ(f->hitTriggers, 1);
    // The chance starts at 30 and each victim adds 25 before its own roll: 55, then 80. With the
    // bonus of 45 the rolls stand at 100 and 125, so both succeed and the chitin count becomes 2.
    EXPECT_EQ(f->chitinDropChance, 80);
    EXPECT_EQ(f->foodDrop.chitinDropCount, (eng::Vector2Int{2, 2})) << seed;
    EXPECT_TRUE(head.victims.empty());
    EXPECT_FALSE(head.routine);
  }
}

TEST_F(FlycatcherTest, AFighterLeavingBeforeTheBiteIsSparedAndTheHeadGivesUpAtReactionTimePlusFive) {
  Flycatcher* f = Plant(8);
  game::FlycatcherHead& head = f->flycatcherHeads[0];
  const eng::Vector3 at = head.object->transform()->position();
  game::AntFighting* a = Ant({at.x, at.y});
  f->Enter(a, BoundsAt(at));
  Frames(30, 1.0f / 60);  // half a second
  // Leaving empties the head but does not stop its countdown, so the routine goes on until 1 + 5 =
  // 6 s and then resets without a bite.
  f->Exit(a, BoundsAt(at));
  Frames(5 * 60, 1.0f / 60);  // to 5.5 s: still waiting
  EXPECT_TRUE(head.routine);
  // Forty frames are about 0.67 s, which takes the total from 5.5 s to about 6.17 s.
  Frames(40, 1.0f / 60);  // past 6 s
  EXPECT_FALSE(head.routine);
  EXPECT_EQ(head.elapsed, 0);
  EXPECT_EQ(a->health, 10);
  EXPECT_EQ(f->hitTriggers, 0);
}

TEST_F(FlycatcherTest, ItsRecordHoldsEightHeadsAndTheChitinCountAndRestoresThemByName) {
  Flycatcher* f = Plant(3);
  // The record keeps one number for the range, its lower end. After loading, both ends are
  // therefore 2, not 2 and 3.
  f->foodDrop.chitinDropCount = {2, 3};
  // With three heads, indices 5 to 7 are the live ones, so this time belongs to an active head.
  f->flycatcherHeads[6].elapsed = 0.75f;
  const std::string text = f->Save();
  game::DB::FlycatcherDB r;
  ASSERT_TRUE(eng::json::Read(text, r));
  ASSERT_EQ(r.headColliderInfo.size(), 8u);
  EXPECT_EQ(r.antEatenCount, 2);
  EXPECT_LT(text.find("\"isOpen\""), text.find("\"headColliderInfo\""));
  EXPECT_LT(text.find("\"headColliderInfo\""), text.find("\"antEatenCount\""));
  int enabled = 0;
  for (const auto& s : r.headColliderInfo) enabled += s.isEnabled ? 1 : 0;
  EXPECT_EQ(enabled, 3);

  // All eight heads are on here, so loading has to switch five of them off to match the record.
  Flycatcher* back = Plant(8);
  back->Load(text);
  for (const game::FlycatcherHead& h : back->flycatcherHeads) {
    const std::string name = h.object->name();
    // Each plant shuffles its own heads, so the same index can mean different heads in two plants.
    // Saved states must be matched by name.
    const auto& saved = *std::find_if(r.headColliderInfo.begin(), r.headColliderInfo.end(),
                                      [&](const game::DB::ColliderState& s) { return s.name == name; });
    EXPECT_EQ(h.object->activeSelf(), saved.isEnabled) << name;
    EXPECT_EQ(h.elapsed, saved.coroutineElapsedTime) << name;
  }
  EXPECT_EQ(back->foodDrop.chitinDropCount, (eng::Vector2Int{2, 2}));
}

TEST_F(FlycatcherTest, ItsHeadsSwayOutOfStepBiteOnTheirClipAndComeBackAtTheSavedPointOfIt) {
  ASSERT_NE(points->headAnimator, nullptr);
  Flycatcher* f = Plant(8);
  std::vector<float> starts;
  for (const game::FlycatcherHead& h : f->flycatcherHeads) {
    ASSERT_NE(h.animator.get(), nullptr);
    EXPECT_TRUE(h.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    starts.push_back(h.animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
  }
  std::sort(starts.begin(), starts.end());
  // Comparing the smallest and largest start only proves that the heads are not all in step; two
  // of them may still coincide.
  EXPECT_LT(starts.front(), starts.back()) << "each head starts at its own point of the cycle";

  game::FlycatcherHead& head = f->flycatcherHeads[0];
  const eng::Vector3 at = head.object->transform()->position();
  f->Enter(Ant({at.x, at.y}), BoundsAt(at));
  // The bite is due after about 1 s. The loop stops at the frame it happens and gives up after
  // 120.
  for (int i = 0; i < 120 && f->hitTriggers == 0; ++i) Frames(1);
  ASSERT_EQ(f->hitTriggers, 1);
  // A few frames let the animator enter the bite clip and get partway in, so that the saved time
  // is worth restoring.
  Frames(6);
  ASSERT_TRUE(head.animator->GetCurrentAnimatorStateInfo(0).IsName("Hit_1")) << "the bite is its clip";
  const std::string text = f->Save();
  game::DB::FlycatcherDB r;
  ASSERT_TRUE(eng::json::Read(text, r));

  Flycatcher* back = Plant(8);
  back->Load(text);
  for (const game::FlycatcherHead& h : back->flycatcherHeads) {
    const std::string name = h.object->name();
    SCOPED_TRACE(name);
    const auto& saved = *std::find_if(r.headColliderInfo.begin(), r.headColliderInfo.end(),
                                      [&](const game::DB::ColliderState& s) { return s.name == name; });
    // No frame has run since the load, so the clip time must still equal the saved one apart from
    // rounding.
    const eng::AnimatorStateInfo info = h.animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_EQ(info.shortNameHash, saved.animationStateAndTiming.animationHash);
    EXPECT_NEAR(info.normalizedTime, saved.animationStateAndTiming.animationTiming, 1e-5);
  }
  // The biting head sits at index 0 in the first plant only, so it has to be looked up again by
  // name.
  const std::string biting = head.object->name();
  const auto& bitingHead = *std::find_if(back->flycatcherHeads.begin(), back->flycatcherHeads.end(),
                                         [&](const game::FlycatcherHead& h) { return h.object->name() == biting; });
  EXPECT_TRUE(bitingHead.animator->GetCurrentAnimatorStateInfo(0).IsName("Hit_1"));
}

// --- the snowdrift ---

class SnowdriftTest : public SurfaceObjectsTest {
 protected:
  Snowdrift* Drift(SnowdriftType type) {
    game::BigFoodKind k = Kind(SolidFoodEnum::Snowdrift, 1);
    // The first number of a variant is its full health. It replaces the start health of 1 given to
    // Kind above.
    k.variation = {{8, 1.0f, "snow_a", "snow_a_damaged"}, {12, 1.5f, "snow_b", "snow_b_damaged"}};
    auto* s = static_cast<Snowdrift*>(game::MakeBigFood(k, placer, nullptr, {2.5f, 4.0f}));
    if (type == SnowdriftType::Bush) {
      game::Bush* bush = game::PlaceBush(*points, *hub, tuning_.bushes[0], 0, {2.5f, 4.0f});
      bush->gameObject()->AddComponent<game::RestsUnderSnow>();
      // The drift is told what lies under it before Init runs, and the bush carries the component
      // that puts it to rest.
      s->objectUnderSnow = bush->gameObject();
    }
    s->snowdriftType = type;
    s->Init();
    return s;
  }
};

TEST_F(SnowdriftTest, ARefilledBrokenDriftOverABushRestsItAndNeverFillsAboveFull) {
  Snowdrift* s = Drift(SnowdriftType::Bush);
  Frames(1);
  auto* rest = s->objectUnderSnow->GetComponent<game::RestsUnderSnow>();
  EXPECT_TRUE(rest->resting);
  const int full = s->startHealse;
  EXPECT_EQ(full, s->variation[static_cast<std::size_t>(s->prefabVariator)].hp);
  // Three more than full health checks that an overkill breaks the drift only once.
  s->SubtractHealth(full + 3);
  EXPECT_TRUE(s->destroyed);
  EXPECT_FALSE(rest->resting) << "the bush wakes when the snow is gone";
  EXPECT_EQ(s->particlesPlayed, 1);

  // Refilling a broken drift brings back its sprite and collider and puts the bush to rest again.
  // Health here is exactly half, 4 of 8 or 6 of 12, and the damaged picture still shows.
  s->AddHealth(full / 2);
  EXPECT_FALSE(s->destroyed);
  EXPECT_TRUE(s->DamagedSpriteShown());
  EXPECT_TRUE(s->spriteRenderer->enabled());
  EXPECT_TRUE(s->circleCollider->enabled());
  EXPECT_TRUE(rest->resting);
  EXPECT_TRUE(s->Damaged());

  // The surplus is thrown away, so health ends at full and the intact sprite returns.
  s->AddHealth(full * 3);
  EXPECT_EQ(s->healse, full);
  EXPECT_FALSE(s->DamagedSpriteShown());
  EXPECT_FALSE(s->Damaged());
  s->AddHealth(5);  // the intact picture shows: still no more than full
  EXPECT_EQ(s->healse, full);
}

TEST_F(SnowdriftTest, ALoadedDriftTakesItsFullHealthFromItsSavedVariant) {
  Snowdrift* s = Drift(SnowdriftType::Stone);
  s->prefabVariator = 1;
  s->ApplyVariant();
  s->healse = 5;
  const std::string text = s->Save();
  EXPECT_LT(text.find("\"isOpen\""), text.find("\"objectsIndexes\""));
  EXPECT_LT(text.find("\"prefabVariator\""), text.find("\"snowdriftType\""));
  Snowdrift* back = Drift(SnowdriftType::Stone);
  // The target starts with the variant of 8 health. Against that, 5 would not be below half, so
  // the damaged sprite shows only if the saved variant's 12 is taken over.
  back->prefabVariator = 0;
  back->ApplyVariant();
  back->Load(text);
  EXPECT_EQ(back->startHealse, 12);
  EXPECT_TRUE(back->DamagedSpriteShown()) << "5 is below 12 / 2";
  EXPECT_EQ(back->Save(), text);
  // A type outside the four is refused by its field.
  const std::string bad = std::string(text).replace(text.find("\"snowdriftType\": 0"), 18, "\"snowdriftType\": 9");
  // Clearing the log ties the message found below to this load alone.
  log_.lines.clear();
  back->Load(bad);
  EXPECT_TRUE(log_.Has("snowdriftType"));
}

}  // namespace
