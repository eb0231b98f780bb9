// The resource particles' arithmetic and flight (steps by gain, count and
// duration, the counter never past the real sugar, the callback once, a
// flight without gain finishing at once), and the real-time delays that run
// on while the game is paused.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/UI.h"
#include "game/UserInput/SmallBehaviours.h"

namespace uitest {
namespace {

TEST(ParticleFlight, TheStepCountAndDurationFollowTheGain) {
  struct Case {
    int gained, step, count;
    float duration;
  };
  // The step rises at gains of 50, 100, 500 and 900, and each row near a limit pins one side of
  // it. The count is the gain divided by the step, rounded down: 499 / 6 gives 83. The duration is
  // a hundredth of a second per particle but at least half a second, so 83 gives 0.83 and 16 gives
  // 0.5. A gain of zero or less plans no particles and no time.
  const Case cases[] = {{40, 1, 40, 0.5f},   {49, 1, 49, 0.5f},    {50, 3, 16, 0.5f},   {99, 3, 33, 0.5f},
                        {100, 6, 16, 0.5f},  {499, 6, 83, 0.83f},   {500, 10, 50, 0.5f}, {899, 10, 89, 0.89f},
                        {900, 20, 45, 0.5f}, {1000, 20, 50, 0.5f}, {10000, 20, 500, 5}, {0, 1, 0, 0},
                        {-30, 1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gained);
    const game::ParticleFlight f = game::ParticleFlight::Plan(c.gained);
    EXPECT_EQ(f.step, c.step);
    EXPECT_EQ(f.count, c.count);
    EXPECT_FLOAT_EQ(f.duration, c.duration);
  }
}

class ParticlesTest : public ::testing::Test {
 protected:
  ParticlesTest() {
    eng::Log::SetEcho(false);
    eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
    manager = game::ResourceParticlesManager::Create();
    // The manager reads the sugar through these callbacks, so a test sets before and real first
    // and then starts a flight.
    manager->sugarCountBefore = [this] { return before; };
    manager->sugarCount = [this] { return real; };
    // The value is recorded before it is checked. A failed assertion leaves just this lambda, so
    // the test itself goes on with the value in shown.
    manager->showSugar = [this](int v) {
      shown.push_back(v);
      ASSERT_LE(v, real) << "the counter never shows more than the real sugar";
    };
    start = Point({100, 100});
    end = Point({1200, 680});
  }
  // Both anchors sit in the parent's lower left corner, so the position given is measured from
  // there and doesn't depend on the parent's size.
  eng::ui::RectTransform* Point(eng::Vector2 at) {
    eng::GameObject* go = eng::ui::CreateUIObject("point", manager->transform());
    auto* rt = go->GetComponent<eng::ui::RectTransform>();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setAnchoredPosition(at);
    return rt;
  }
  // Steps until the flight ends or the given seconds have passed, whichever comes first, so a
  // flight that never ends fails its test instead of hanging it. Run(3) allows at most 180 frames.
  int Run(float seconds) {
    int frames = 0;
    for (; frames < static_cast<int>(seconds * 60) && manager->Flying(); ++frames) engine.Step(1 / 60.f);
    return frames;
  }

  eng::Engine engine;
  game::ResourceParticlesManager* manager = nullptr;
  eng::ui::RectTransform* start = nullptr;
  eng::ui::RectTransform* end = nullptr;
  int before = 200, real = 200;
  std::vector<int> shown;
};

TEST_F(ParticlesTest, AGainOf1000FliesFiftyParticlesCountingUpByTwentyAndRunsTheCallbackOnce) {
  // 1200 against 200 before is a gain of 1000: 50 particles of 20 sugar each.
  real = 1200;
  int called = 0;
  // The shop pauses the game; the flight counts real time.
  eng::Time::setTimeScale(0);
  manager->PlayParticles(start, end, [&] { ++called; }, game::ResourceParticleType::Sugar);
  EXPECT_EQ(manager->flight.count, 50);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), 200) << "the counters start from the sugar before the gain";
  Run(3);
  EXPECT_FALSE(manager->Flying());
  EXPECT_EQ(called, 1);
  EXPECT_EQ(shown.back(), 1200);
  // The last entry is left out of the comparison, because the end of a flight shows the real sugar
  // and needn't be one step above the entry before it.
  for (std::size_t i = 1; i + 1 < shown.size(); ++i) EXPECT_EQ(shown[i] - shown[i - 1], 20);
  manager->StopParticles();
  EXPECT_EQ(called, 1) << "a stop after the end runs nothing";
  eng::Time::setTimeScale(1);
}

TEST_F(ParticlesTest, ACounterAheadOfTheRealSugarIsNotShownAndTheLastArrivalShowsTheRealSugar) {
  real = 255;  // 55 gained: 18 particles of 3, one short of the gain
  // 18 particles of 3 make 54, so counting alone would end at 254. The last arrival has to show
  // the real 255 instead. This overload is called without a callback.
  manager->PlayParticles(start, end, game::ResourceParticleType::Candy);
  Run(3);
  EXPECT_EQ(shown.back(), 255);
  for (int v : shown) EXPECT_LE(v, 255);
}

TEST_F(ParticlesTest, AFlightWithoutGainFinishesAtOnceWithTheRealSugarAndItsCallback) {
  for (int gain : {0, -40}) {
    SCOPED_TRACE(gain);
    // The gain is the real sugar less the sugar before, so -40 leaves 160 and the counter has to
    // go down to it.
    real = before + gain;
    shown.clear();
    int called = 0;
    manager->PlayParticles(start, end, [&] { ++called; }, game::ResourceParticleType::Sugar);
    // No frame is stepped between the start and these checks: the end, the callback and the
    // counter all have to happen inside PlayParticles.
    EXPECT_FALSE(manager->Flying());
    EXPECT_EQ(called, 1);
    EXPECT_EQ(shown.back(), real);
  }
}

TEST(RealTimeDelays, TheSavingMarkAndTheAmountPanelsLayoutRunOnWhilePaused) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
  auto* mark = game::AnimationSaveController::Create();
  auto* panel = eng::ui::CreateUIObject("panel");
  auto* amount = panel->AddComponent<game::AntAmountPanelAnimation>();
  amount->panel = panel;
  // Stopped before either delay starts, so the whole wait runs at time scale 0.
  eng::Time::setTimeScale(0);
  mark->Play();
  EXPECT_TRUE(mark->anim->activeSelf());
  amount->UpdateVerticalFlowLayoutGroup();
  // 120 frames are two seconds of real time. By then the mark has to be hidden again and the
  // layout redone exactly once.
  for (int i = 0; i < 120; ++i) engine.Step(1 / 60.f);
  EXPECT_FALSE(mark->anim->activeSelf());
  EXPECT_EQ(amount->relaid, 1);
  eng::Time::setTimeScale(1);
}

}  // namespace
}  // namespace uitest
