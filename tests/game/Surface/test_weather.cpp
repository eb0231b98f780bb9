// The rain's timers, darkening, sound and end; the blizzard's route periods
// and snow refill; their records and the weather tuning's checks.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"
#include "game/Surface/Weather.h"
#include "game/Surface/WeatherTuning.h"
#include "game/Utils/TuningFile.h"
#include "tests/support/RecordPatch.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace {

using game::Blizzard;
using game::Rain;

// A snowdrift as the blizzard sees it, with a log of what it was given.
class FakeSnowdrift : public eng::MonoBehaviour, public game::ISnowdrift {
 public:
  // Equal values make a drift intact by default. Health 0 still counts as damaged, so a destroyed
  // drift can be refilled too.
  int health = 10, full = 10;
  std::vector<int> added;
  bool Damaged() const override { return health < full; }
  // Each call is logged separately and health is not capped, so a test can tell one refill from
  // several.
  void AddHealth(int heal) override {
    added.push_back(heal);
    health += heal;
  }
};

class WeatherTest : public ::testing::Test {
 protected:
  WeatherTest() {
    eng::Log::SetEcho(false);
    eng::Random::InitState(33);
    camera = eng::GameObject::Create("Main Camera");
    camera->AddComponent<eng::Camera>();
    auto* soundsGo = eng::GameObject::Create("Sounds");
    rainSource = soundsGo->AddComponent<eng::AudioSource>();
    // The source needs a clip and a loop, so that whether it is playing depends on the rain and
    // not on a clip running out.
    rainSource->setClip(eng::Audio::RegisterClip("test_rain", 10));
    rainSource->loop = true;
    sounds = soundsGo->AddComponent<game::SFXManager>();
    sounds->rainSource = rainSource;
  }

  // A rain with linear curves, so the course is easy to read off.
  Rain* MakeRain() {
    // With fillTimer 10 and a straight alpha curve, the share of the rain gone is also the curve's
    // value: 2.5 s in gives 0.25. The volume curve is a constant 1, so any other volume comes from
    // the dungeon factor.
    game::RainTuning t;
    t.rainTimerReload = {90, 180};
    t.fillTimer = 10;
    t.alphaColor = eng::AnimationCurve::Linear(0, 0, 1, 1);
    t.soundVolume = eng::AnimationCurve::Linear(0, 1, 1, 1);
    Rain* r = game::CreateRain(t, camera);
    r->sounds = sounds;
    return r;
  }

  Blizzard* MakeBlizzard(std::vector<eng::Vector2> route) {
    game::BlizzardTuning t;
    t.maps = {game::BlizzardMap{{game::BlizzardRoute{std::move(route)}}}};
    t.baseSpeed = 1;  // every leg takes about a second
    // The narrow ranges pin the periods down to about 100 s of storm and 30 s of quiet, so tests
    // can bound the timer without knowing the draw.
    t.blizzardTime = {100, 101};
    t.notBlizzardTime = {30, 31};
    t.tickTimeReload = {1, 1.5f};
    t.distanceWhichSweepsSnowdrifts = 3;
    t.countHealseAddedInTick = 4;
    return Blizzard::Create(*hub, t, 0);
  }

  FakeSnowdrift* Snowdrift(Blizzard& b, eng::Vector2 at, int health) {
    auto* s = eng::GameObject::Create("Snowdrift")->AddComponent<FakeSnowdrift>();
    s->health = health;
    b.AddSnowdrift(s, at);
    return s;
  }

  void Frames(int n, float dt = 1.0f / 60) { engine.RunFrames(n, dt); }

  gametest::Errors log_;
  // Order matters here: the hub's initializer creates a GameObject and so needs the engine built
  // before it. The error log is declared first and therefore outlives the engine.
  eng::Engine engine;
  game::ManagerReqest* hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
  eng::GameObject* camera = nullptr;
  eng::AudioSource* rainSource = nullptr;
  game::SFXManager* sounds = nullptr;
};

TEST_F(WeatherTest, TheFirstRainComesWithinAThirdOfTheShortestWaitAndLaterOnesCountFromThePreviousStart) {
  Rain* rain = MakeRain();
  std::set<int> firstWaits;
  // The seeds are fixed, so the same 200 draws over the 60 possible values 30 to 89 come up in
  // every run. The lower end is 90 / 3, the upper one second below the shortest regular wait.
  for (int seed = 0; seed < 200; ++seed) {
    eng::Random::InitState(static_cast<std::uint64_t>(seed));
    rain->Init();
    const float w = rain->rainTimer;
    ASSERT_EQ(w, std::floor(w)) << "whole seconds";
    ASSERT_GE(w, 30);
    ASSERT_LE(w, 89);
    firstWaits.insert(static_cast<int>(w));
  }
  EXPECT_TRUE(firstWaits.count(30) && firstWaits.count(89)) << "both ends are reached";

  // A start draws the next wait from 90 .. 179, counted from this start.
  rain->rainTimer = 0.01f;
  // A step of 0.02 s carries the 0.01 s timer past zero. The new wait is checked to be a whole
  // number, so neither the overshoot nor the frame is taken off it.
  Frames(1, 0.02f);
  ASSERT_TRUE(rain->rain());
  const float next = rain->rainTimer;
  EXPECT_GE(next, 90);
  EXPECT_LE(next, 179);
  EXPECT_EQ(next, std::floor(next));
  EXPECT_NEAR(rain->timer, 10 - 0.02f, 1e-4f) << "the rain's own frame already counts";
}

TEST_F(WeatherTest, ThePanelDarkensTheSurfaceOnlyAndTheSoundPlaysAtAFifthUnderground) {
  Rain* rain = MakeRain();
  rain->rainTimer = 0.001f;
  Frames(1, 0.01f);
  ASSERT_TRUE(rain->rain());
  EXPECT_TRUE(rain->rainPanel->activeSelf());
  EXPECT_TRUE(rainSource->isPlaying());
  EXPECT_NEAR(rainSource->volume(), 1.0f, 1e-4f);

  // The view and the sound are switched by two separate calls: the camera goes past x = 100 and
  // the sound manager is told of the dungeon. The volume falls from 1 to 0.2 but the source is not
  // stopped.
  camera->transform()->setPosition({110, 0, -100});  // the underground in view
  sounds->EnterDungeon();
  Frames(1, 0.01f);
  EXPECT_FALSE(rain->rainPanel->activeSelf());
  EXPECT_NEAR(rainSource->volume(), 0.2f, 1e-4f);

  camera->transform()->setPosition({100, 0, -100});  // the edge still counts as the surface
  sounds->ExitDungeon();
  Frames(1, 0.01f);
  EXPECT_TRUE(rain->rainPanel->activeSelf());
}

TEST_F(WeatherTest, ThePanelsAlphaIsTheCurvesStepsModuloTwoHundredFiftySix) {
  Rain* rain = MakeRain();
  struct Case {
    int maxAlpha;
    float p;
    int steps;
  } cases[] = {{100, 0.5f, 50}, {255, 1, 255}, {300, 1, 44}, {512, 0.5f, 0}, {120, 0.26f, 31}};
  for (const Case& c : cases) {
    rain->maxAlpha = c.maxAlpha;
    EXPECT_NEAR(rain->PanelAlpha(c.p), static_cast<float>(c.steps) / 255.0f, 1e-6f) << c.maxAlpha << " at " << c.p;
  }
  // In play the panel shows the alpha of the course after this frame's step.
  rain->maxAlpha = 201;
  rain->rainTimer = 0.001f;
  Frames(1, 0.01f);
  Frames(1, 2.49f);  // 2.5 s of 10 gone
  EXPECT_NEAR(rain->rainPanelImage->color.a, 50.0f / 255.0f, 1e-6f);
  EXPECT_EQ(rain->rainPanelImage->color.r, 0);
}

TEST_F(WeatherTest, WhenTheRainsTimeRunsOutParticlesPanelAndSoundStop) {
  Rain* rain = MakeRain();
  rain->rainTimer = 0.001f;
  Frames(1, 0.01f);
  ASSERT_TRUE(rain->rainSystem->isPlaying());
  // The starting frame took 0.01 s, so nine of these steps leave 0.99 s and the tenth overshoots.
  // The timer must then read exactly 0, not a negative rest.
  Frames(10, 1.0f);
  EXPECT_FALSE(rain->rain());
  EXPECT_EQ(rain->timer, 0);
  EXPECT_FALSE(rain->rainSystem->isPlaying());
  EXPECT_FALSE(rain->rainPanel->activeSelf());
  EXPECT_EQ(rain->rainPanelImage->color.a, 0);
  EXPECT_FALSE(rainSource->isPlaying());
}

TEST_F(WeatherTest, ALoadedRainResumesWithItsRemainingTimeAndTheRecordKeepsItsKeysInOrder) {
  Rain* rain = MakeRain();
  rain->rainTimer = 0.001f;
  Frames(1, 0.01f);
  // Together with the starting frame 4.01 s are gone, so the record holds about 5.99 s.
  Frames(4, 1.0f);
  const std::string text = rain->Save();
  EXPECT_LT(text.find("\"rainTimer\""), text.find("\"timer\""));
  EXPECT_LT(text.find("\"timer\""), text.find("\"rain\""));

  Rain* back = MakeRain();
  back->Load(text);
  EXPECT_TRUE(back->rain());
  EXPECT_FLOAT_EQ(back->timer, rain->timer);
  EXPECT_FLOAT_EQ(back->rainTimer, rain->rainTimer);
  EXPECT_TRUE(back->rainSystem->isPlaying());
  EXPECT_TRUE(back->rainPanel->activeSelf());
  // Five seconds leave about 0.99 s of the loaded rain, and the next two steps carry it past its
  // end.
  Frames(5, 1.0f);
  EXPECT_TRUE(back->rain()) << "about 6 s were left";
  Frames(2, 1.0f);
  EXPECT_FALSE(back->rain());

  // A damaged record changes nothing.
  Rain* other = MakeRain();
  other->rainTimer = 7;
  // The field has the wrong type, so the refusal must name it, and the hand-set timer of 7 shows
  // whether anything was overwritten.
  EXPECT_NE(testsupport::Refusal([&] { other->Load("{\"rain\": \"yes\"}"); }).find("rain"), std::string::npos);
  EXPECT_FLOAT_EQ(other->rainTimer, 7);
  EXPECT_FALSE(other->rain());
}

TEST_F(WeatherTest, ARainOfNoLengthEndsAtOnceWithoutDividingByZero) {
  Rain* rain = MakeRain();
  // With a length of 0 the share of the rain gone would be a division by zero, and a NaN alpha
  // would reach the panel's colour. The rain has to start and end within one frame.
  rain->fillTimer = 0;
  rain->rainTimer = 0.001f;
  Frames(1, 0.01f);
  EXPECT_FALSE(rain->rain());
  EXPECT_TRUE(std::isfinite(rain->rainPanelImage->color.a));
  EXPECT_FALSE(rain->rainPanel->activeSelf());
}

TEST_F(WeatherTest, TheBlizzardGoesQuietAtItsLastPointAndStartsAgainFromTheFirstWhenItsPeriodEnds) {
  Blizzard* b = MakeBlizzard({{0, 0}, {3, 0}, {6, 0}});
  // A new game fires the Activate trigger before the blizzard is active. Only the first frame
  // begins the period and draws its timer.
  b->InitNewGame();
  EXPECT_EQ(b->lastTrigger, "Activate");
  EXPECT_FALSE(b->active);
  Frames(1);  // the first frame starts an active period
  EXPECT_TRUE(b->active);
  EXPECT_EQ(b->currentPointIndex, 1) << "standing on the first point, it heads for the second";
  const float period = b->timer;
  EXPECT_GE(period, 99);

  Frames(60 * 6);  // two legs of about a second each, well within the period
  EXPECT_FALSE(b->active);
  EXPECT_EQ(b->lastTrigger, "Deactivate");
  // Going quiet resets the point index at once but leaves the object at the route's end. The jump
  // back to the first point waits for the next start.
  EXPECT_EQ(b->currentPointIndex, 0);
  const eng::Vector3 end = b->transform()->position();
  EXPECT_GT(end.x, 5);
  EXPECT_LT(b->timer, period) << "the period timer keeps running";
  Frames(60);
  EXPECT_EQ(b->transform()->position().x, end.x) << "quiet, it stays";

  // Running the timer down by hand saves simulating the rest of the 100 s period.
  b->timer = 0.001f;
  Frames(1);
  EXPECT_TRUE(b->active);
  EXPECT_EQ(b->lastTrigger, "Activate");
  // The start frame may already move it a little along the first leg, hence the small margin
  // instead of an exact 0.
  EXPECT_LT(b->transform()->position().x, 0.1f) << "back on the first point";
  EXPECT_GE(b->timer, 99);
}

TEST_F(WeatherTest, SnowIsPiledOnlyOntoDamagedSnowdriftsWithinReach) {
  Blizzard* b = MakeBlizzard({{0, 0}, {10, 0}});
  // Distances are measured from here: 2.9 is inside the reach of 3, exactly 3 is not. A drift
  // within reach at full health gets nothing.
  b->transform()->setPosition({0, 0, 0});
  FakeSnowdrift* full = Snowdrift(*b, {1, 0}, 10);
  FakeSnowdrift* damaged = Snowdrift(*b, {0, 2.9f}, 3);
  FakeSnowdrift* destroyed = Snowdrift(*b, {-2, 0}, 0);
  FakeSnowdrift* far = Snowdrift(*b, {3, 0}, 1);
  auto* gone = Snowdrift(*b, {0, 1}, 1);
  // This drift is destroyed after being registered, and AddSnow has to get past it without
  // touching the dead object.
  engine.DestroyImmediate(gone->gameObject());
  b->AddSnow();
  EXPECT_TRUE(full->added.empty());
  EXPECT_EQ(damaged->added, std::vector<int>{4});
  EXPECT_EQ(destroyed->added, std::vector<int>{4});
  EXPECT_TRUE(far->added.empty()) << "3 is not closer than the reach of 3";
}

TEST_F(WeatherTest, ALoadedActiveBlizzardFiresActivateInstantlyAndRefillsOnItsFirstFrame) {
  Blizzard* b = MakeBlizzard({{0, 0}, {4, 0}, {8, 0}});
  b->InitNewGame();
  Frames(30);
  ASSERT_TRUE(b->active);
  const std::string text = b->Save();
  for (const char* key : {"position", "pointListIndex", "currentPointIndex", "currentSpeed", "timer", "active"})
    EXPECT_NE(text.find(std::string("\"") + key + "\""), std::string::npos) << key;
  EXPECT_LT(text.find("\"position\""), text.find("\"pointListIndex\""));
  EXPECT_LT(text.find("\"currentSpeed\""), text.find("\"active\""));

  Blizzard* back = MakeBlizzard({{0, 0}, {4, 0}, {8, 0}});
  FakeSnowdrift* drift = Snowdrift(*back, {1, 0}, 2);
  back->Load(text);
  EXPECT_EQ(back->lastTrigger, "ActivateInstantly");
  EXPECT_TRUE(back->active);
  EXPECT_EQ(back->currentPointIndex, b->currentPointIndex);
  EXPECT_FLOAT_EQ(back->timer, b->timer);
  // One frame is far shorter than the shortest tick of 1 s, so the single refill shows that a
  // loaded active blizzard has its first tick due at once.
  Frames(1);
  EXPECT_EQ(drift->added.size(), 1u);
}

TEST_F(WeatherTest, ABlizzardRecordOutsideItsRoutesIsRefusedAndTheBlizzardKeepsItsState) {
  struct Case {
    const char* record;
    const char* field;
  } cases[] = {
      {R"({"pointListIndex": 3, "currentPointIndex": 0, "active": true})", "pointListIndex"},
      {R"({"pointListIndex": 0, "currentPointIndex": 7, "active": true})", "currentPointIndex"},
      {R"({"pointListIndex": -1, "currentPointIndex": 0, "active": true})", "pointListIndex"},
  };
  for (const Case& c : cases) {
    Blizzard* b = MakeBlizzard({{0, 0}, {4, 0}});
    // A point index other than the starting one makes a silent reset visible in the saved text.
    b->currentPointIndex = 1;
    const std::string before = b->Save();
    // A damaged record stops the world load: no fresh route is drawn over it.
    EXPECT_NE(testsupport::Refusal([&] { b->Load(testsupport::Patched(before, c.record)); }).find(c.field),
              std::string::npos)
        << c.record;
    EXPECT_EQ(b->Save(), before) << c.record;
    // Each refused record asks for an active blizzard, so this would turn true if its fields were
    // applied before the indices were checked.
    EXPECT_FALSE(b->active);
  }
}

TEST_F(WeatherTest, TheBlizzardIsTheHubsSnowdriftListener) {
  Blizzard* b = MakeBlizzard({{0, 0}, {4, 0}});
  // Nothing in the test sets this service, so it is Create that registers the blizzard with the
  // hub it is given.
  ASSERT_EQ(hub->services.blizzard.get(), b);
  auto* s = eng::GameObject::Create("Snowdrift")->AddComponent<FakeSnowdrift>();
  hub->services.blizzard->AddSnowdrift(s, {2, 2});
  ASSERT_EQ(b->snowdriftList.size(), 1u);
  EXPECT_EQ(b->snowdriftList[0].position.x, 2);
}

TEST(WeatherTuningFile, TheAuthoredFileReadsAndBadValuesAreRefusedByFileAndField) {
  gametest::Errors errors;
  game::WeatherTuning authored;
  std::string err;
  ASSERT_TRUE(game::ReadTuningFile(game::WeatherTuning::DefaultPath(), authored, err)) << err;
  EXPECT_GT(authored.rain.fillTimer, 0);
  EXPECT_FALSE(authored.blizzard.maps.empty());

  const std::string dir = testsupport::ProcessTempFolder().path().string() + "/weather_tuning_test";
  std::filesystem::create_directories(dir);
  struct Case {
    const char* text;
    // The expected field is a full path with array indices, which lets someone editing the file
    // find the bad entry. A range with equal ends such as 180 to 180 is refused just like a
    // reversed one.
    const char* field;
  } cases[] = {
      {R"({"rain": {"fillTimer": 0}})", "rain.fillTimer"},
      {R"({"rain": {"fillTimer": -3}})", "rain.fillTimer"},
      {R"({"rain": {"rainTimerReload": {"x": 180, "y": 180}}})", "rain.rainTimerReload"},
      {R"({"blizzard": {"blizzardTime": {"x": 9, "y": 2}}})", "blizzard.blizzardTime"},
      {R"({"blizzard": {"tickTimeReload": {"x": 3, "y": 3}}})", "blizzard.tickTimeReload"},
      {R"({"blizzard": {"maps": [{"routes": [{"points": []}]}]}})", "blizzard.maps[0].routes[0]"},
  };
  for (const Case& c : cases) {
    const std::string path = dir + "/weather.json";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // file is read.
    std::ofstream(path) << c.text;
    // Starting from the authored values makes a partly applied file show up as a changed
    // fillTimer.
    game::WeatherTuning t = authored;
    std::string why;
    EXPECT_FALSE(game::ReadTuningFile(path, t, why)) << c.text;
    EXPECT_NE(why.find(path), std::string::npos);
    EXPECT_NE(why.find(c.field), std::string::npos) << why;
    EXPECT_EQ(t.rain.fillTimer, authored.rain.fillTimer) << "the values in use stay";
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
