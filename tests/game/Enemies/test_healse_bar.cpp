// The segmented health bar: its size by health, the trailing fill after a
// hit, the hide timer, the guards against an empty maximum and a health
// below one section, and the nest that drives it.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/HealseBar.h"
#include "game/Enemies/StatusDestruction.h"
#include "game/Manager/ManagerReqest.h"

namespace {

using game::HealseBar;

constexpr float kDt = 1 / 60.f;

// A nest of no species: its health needs no species' reaction.
class PlainNest : public game::EnemyBase {
 public:
  void HealthUpdate() override {}
};

class Bar : public ::testing::Test {
 protected:
  void SetUp() override {
    bar = eng::GameObject::Create("bar")->AddComponent<HealseBar>();
    bar->damageFillSpeed = 3;
    bar->minAnimationSpeed = 0.2f;
    bar->showedTimerReload = 3;
  }
  eng::Engine engine;
  HealseBar* bar = nullptr;
};

TEST_F(Bar, LengthSectionsAndDividersFollowTheHealth) {
  struct Case {
    int health;
    int sections;
    float length;
    int dividers;
    float spacing;
  };
  const Case cases[] = {
      {500, 10, 111, 9, 10},       // the ordinary case
      {60, 1, 27, 0, 25},          // raised to the shortest, one section
      {2000, 40, 135, 39, 2.35f},  // cut to the longest
      {20, 1, 27, 0, 25},          // below one section: one, no dividers
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.health);
    bar->Init(c.health, c.health, false);
    EXPECT_EQ(bar->sections, c.sections);
    EXPECT_FLOAT_EQ(bar->barWidth, c.length);
    EXPECT_EQ(bar->dividersPerRow, c.dividers);
    EXPECT_NEAR(bar->spacing, c.spacing, 1e-4);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1);
  }
}

TEST_F(Bar, AnEmptyMaximumShowsAnEmptyFillInsteadOfDividingByZero) {
  bar->Init(0, 0, true);
  EXPECT_EQ(bar->fillAmount, 0);
  EXPECT_EQ(bar->damageFillAmount, 0);
  EXPECT_TRUE(bar->hardDecor);
  bar->SetDamage(5);
  engine.Step(kDt);
  EXPECT_EQ(bar->fillAmount, 0);
  EXPECT_EQ(bar->damageFillAmount, 0);
}

TEST_F(Bar, AHitDropsTheFillAtOnceAndTheTrailSlidesDown) {
  bar->Init(100, 100, false);
  EXPECT_FALSE(bar->appear);
  bar->SetDamage(30);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.7f);
  EXPECT_FLOAT_EQ(bar->damageFillAmount, 1.0f);
  EXPECT_TRUE(bar->appear);
  EXPECT_EQ(bar->damageTriggers, 1);
  engine.Step(kDt);
  EXPECT_LT(bar->damageFillAmount, 1.0f);
  EXPECT_GT(bar->damageFillAmount, 0.7f);
  for (int i = 0; i < 120; ++i) engine.Step(kDt);
  EXPECT_FLOAT_EQ(bar->damageFillAmount, 0.7f);
  // Three seconds after the hit the bar hides again.
  EXPECT_TRUE(bar->appear);
  for (int i = 0; i < 70; ++i) engine.Step(kDt);
  EXPECT_FALSE(bar->appear);
}

TEST_F(Bar, HealingRaisesTheFillByAnimationAndKeepsTheBarShown) {
  bar->Init(100, 50, false);
  bar->Regeneration(100);
  EXPECT_TRUE(bar->appear);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.5f);
  for (int i = 0; i < 10; ++i) engine.Step(kDt);
  EXPECT_GT(bar->fillAmount, 0.5f);
  EXPECT_GE(bar->damageFillAmount, bar->fillAmount);
  for (int i = 0; i < 300; ++i) engine.Step(kDt);
  EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
  EXPECT_FALSE(bar->appear);  // hidden once the fill stood still for its timer
}

TEST_F(Bar, TheTestControlsDriveTheBar) {
  bar->DebugRestoredSliderHard();
  EXPECT_EQ(bar->maxHealth, 800);
  EXPECT_TRUE(bar->hardDecor);
  bar->DebugSetDamage();
  EXPECT_EQ(bar->currentHealth, 720);
  bar->DebugSetRegeneration();
  EXPECT_EQ(bar->currentHealth, 800);
  bar->DebugRestoredSliderNormal();
  EXPECT_EQ(bar->maxHealth, 200);
  EXPECT_FALSE(bar->hardDecor);
  bar->OffSliderRender();
  EXPECT_FALSE(bar->appear);
}

TEST_F(Bar, ANestShowsItsHitsAndHealingOnItsBar) {
  eng::GameObject* go = eng::GameObject::Create("nest");
  auto* nest = go->AddComponent<PlainNest>();
  nest->health = nest->maxHealth = 500;
  nest->healseBar = bar;
  engine.Step(kDt);  // the nest starts and sizes its bar
  EXPECT_EQ(bar->maxHealth, 500);
  EXPECT_EQ(bar->sections, 10);
  nest->SubtractHealth(100);
  EXPECT_EQ(bar->currentHealth, 400);
  EXPECT_FLOAT_EQ(bar->fillAmount, 0.8f);
  EXPECT_TRUE(bar->appear);
  nest->healthRegenerateTimer = 0;
  nest->AddHealth(50, false);
  EXPECT_EQ(bar->currentHealth, 450);
}

// The drawn bar, found in the interface's draw list by its part's name.
const eng::ui::DrawItem* Drawn(const std::vector<eng::ui::DrawItem>& items, const std::string& name) {
  for (const auto& item : items)
    if (item.graphic->gameObject()->name() == name) return &item;
  return nullptr;
}

TEST_F(Bar, TheDrawnBarStandsOverItsCreatureWithItsFillsAndDividers) {
  eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
  auto* camGo = eng::GameObject::Create("Main Camera");
  camGo->setTag("MainCamera");
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->orthographicSize = 5;
  camGo->transform()->setPosition({0, 0, -100});
  bar->transform()->setPosition({2, 1, 0});
  bar->worldOffset = {0, 0.5f};
  bar->Init(500, 500, false);
  engine.Step(kDt);
  // Hidden until the first change: nothing drawn.
  EXPECT_EQ(Drawn(eng::ui::CanvasSystem::current().BuildDrawList(), "Fill"), nullptr);

  bar->SetDamage(150);
  engine.Step(kDt);
  const auto items = eng::ui::CanvasSystem::current().BuildDrawList();
  const eng::ui::DrawItem* fill = Drawn(items, "Fill");
  const eng::ui::DrawItem* trail = Drawn(items, "DamageFill");
  ASSERT_NE(fill, nullptr);
  ASSERT_NE(trail, nullptr);
  const auto* fillImage = dynamic_cast<const eng::ui::Image*>(fill->graphic);
  const auto* trailImage = dynamic_cast<const eng::ui::Image*>(trail->graphic);
  ASSERT_TRUE(fillImage && trailImage);
  EXPECT_FLOAT_EQ(fillImage->fillAmount(), 0.7f);
  EXPECT_GT(trailImage->fillAmount(), 0.7f);  // the lost health still shows, sliding down
  EXPECT_EQ(fillImage->type, eng::ui::Image::Type::Filled);
  // The bar's middle stands over the creature, half a unit above it: the
  // camera sees 10 units of height on 720 pixels.
  const float midX = (fill->corners[0].x + fill->corners[2].x) / 2;
  const float bottom = fill->corners[0].y;
  EXPECT_NEAR(midX, 640 + 2 * 72, 2);
  EXPECT_NEAR(bottom, 360 + 1.5f * 72, 3);
  EXPECT_NEAR(fill->corners[2].x - fill->corners[0].x, 111, 1);  // ten sections
  int dividers = 0;
  for (const auto& item : items) dividers += item.graphic->gameObject()->name() == "Divider";
  EXPECT_EQ(dividers, 9);
  // The model never draws in front of the level's own panels.
  EXPECT_LT(fill->canvas->sortingOrder, 9);

  // Hidden with the model after its timer.
  for (int i = 0; i < 300; ++i) engine.Step(kDt);
  EXPECT_EQ(Drawn(eng::ui::CanvasSystem::current().BuildDrawList(), "Fill"), nullptr);
}

TEST(NestStatus, AnAbandonedNestKeepsAShareOfItsHealthUntilPopulated) {
  eng::Engine engine;
  auto* nest = eng::GameObject::Create("nest")->AddComponent<PlainNest>();
  nest->health = nest->maxHealth = 200;
  nest->populated = true;
  game::StatusDestruction status;
  status.enemyBase = nest;
  status.abandonedBaseHpCoefficient = 0.25f;
  status.baseStatusSpritesList = {std::vector<std::string>{"abandoned_0", "abandoned_1"},
                                  std::vector<std::string>{"inhabited_0", "inhabited_1"}};
  status.SetBaseStatus(game::BaseStatus::Abandoned, false);
  EXPECT_EQ(nest->health, 50);
  EXPECT_EQ(nest->maxHealth, 50);
  EXPECT_FALSE(nest->populated);
  status.Populate();
  EXPECT_TRUE(nest->populated);
  EXPECT_EQ(nest->health, 50);  // healed to the maximum it kept
  EXPECT_EQ(status.baseStatus, game::BaseStatus::Inhabited);
  // A load takes the status and its pictures only.
  nest->health = 10;
  std::string err;
  EXPECT_TRUE(status.ProcessLoad({0}, &err));
  EXPECT_EQ(nest->health, 10);
  EXPECT_EQ(status.baseStatus, game::BaseStatus::Abandoned);
  EXPECT_FALSE(status.ProcessLoad({2}, &err));
  EXPECT_NE(err.find("baseStatus"), std::string::npos);
  EXPECT_EQ(status.baseStatus, game::BaseStatus::Abandoned);
}

}  // namespace
