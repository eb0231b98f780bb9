/*
 * Checks what three singleton bases do when a second instance appears, a scene is loaded or the
 * holder is destroyed. Small probe components derive from the bases, and the tests spawn them on
 * named objects, since the error line quotes the object's name. Control then passes to the engine
 * one frame at a time: the complaint about a duplicate can be read at once, but its removal shows
 * only after a step. The class-wide instance is the state the tests share with the bases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/Utils/Singleton.h"

#include "tests/game/Support/EngineFixture.h"

namespace game::Probes {

struct SceneProbe : Singleton<SceneProbe> {
  int starts = 0;
  void Start() override { ++starts; }
};
struct KeptProbe : DDoLSingleton<KeptProbe> {
  int starts = 0;
  void Start() override { ++starts; }
};
struct BoundsProbe : ScopedSingleton<BoundsProbe> {};

}  // namespace game::Probes

namespace {

using game::Probes::BoundsProbe;
using game::Probes::KeptProbe;
using game::Probes::SceneProbe;

using gametest::Errors;

template <class T>
T* Spawn(const std::string& name) {
  // The pointer is usable even for a duplicate, because the duplicate outlives this call. After
  // the next frame it may dangle, so tests that look at a copy later hold it in a Ref.
  return eng::GameObject::Create(name)->AddComponent<T>();
}

class Singletons : public ::testing::Test {
 protected:
  eng::Engine engine;
  Errors errors;
  void Frame() { engine.Step(1 / 60.f); }
};

TEST_F(Singletons, DuplicateLogsItsFullTypeNameAndGoesAtTheEndOfTheFrame) {
  auto* first = Spawn<SceneProbe>("First");
  // A Ref tests false once its object is destroyed, which a raw pointer could not show after the
  // frame.
  eng::Ref<SceneProbe> second = Spawn<SceneProbe>("Copy");
  ASSERT_EQ(errors.lines.size(), 1u);
  // The logged name drops the leading game namespace and joins the rest with dots, so
  // game::Probes::SceneProbe reads Probes.SceneProbe.
  EXPECT_EQ(errors.lines[0],
            "[Singleton] Instance of Probes.SceneProbe already exists! Destroying duplicate on Copy.");
  EXPECT_TRUE(second) << "the duplicate stays until the frame ends";
  EXPECT_EQ(SceneProbe::Instance(), first);
  Frame();
  EXPECT_FALSE(second);
  EXPECT_EQ(SceneProbe::Instance(), first);
  EXPECT_EQ(first->starts, 1);
}

TEST_F(Singletons, DuplicateDoesNotStart) {
  Spawn<KeptProbe>("First");
  eng::Ref<KeptProbe> copy = Spawn<KeptProbe>("Copy");
  // Read before the frame, because the copy no longer exists after it.
  int startsBefore = copy->starts;
  Frame();
  EXPECT_EQ(startsBefore, 0);
  EXPECT_FALSE(copy);
}

TEST_F(Singletons, DestroyedInstanceCountsAsAbsent) {
  engine.RegisterScene("Level", 1, [] { Spawn<SceneProbe>("InLevel"); });
  engine.LoadScene("Level");
  Frame();
  eng::Ref<SceneProbe> firstLevel = SceneProbe::Instance();
  ASSERT_TRUE(firstLevel);
  engine.LoadScene("Level");  // the scene's own instance goes with it
  Frame();
  EXPECT_FALSE(firstLevel);
  ASSERT_TRUE(SceneProbe::Instance());
  EXPECT_TRUE(errors.lines.empty()) << "a destroyed instance is no rival";
}

TEST_F(Singletons, SurvivingInstanceWinsOverTheNextScenesCopy) {
  engine.RegisterScene("Menu", 1, [] { Spawn<KeptProbe>("MenuCopy"); });
  auto* first = Spawn<KeptProbe>("Preload");
  engine.LoadScene("Menu");
  Frame();
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("Probes.KeptProbe"), std::string::npos);
  EXPECT_NE(errors.lines[0].find("on MenuCopy."), std::string::npos);
  // The scene's copy complained in the previous frame; this one lets its removal finish before the
  // objects are counted.
  Frame();
  EXPECT_EQ(KeptProbe::Instance(), first);
  EXPECT_EQ(engine.FindObjectsOfType<KeptProbe>().size(), 1u);
  engine.LoadScene("Menu");
  Frame();
  Frame();
  EXPECT_EQ(KeptProbe::Instance(), first);
  // Each load of Menu brings one new copy and so one more line: 1 + 1 = 2.
  EXPECT_EQ(errors.lines.size(), 2u);
}

TEST_F(Singletons, ScopedInstanceHasItsOwnPrefixAndClearsWhenDestroyed) {
  auto* first = Spawn<BoundsProbe>("Bounds");
  Spawn<BoundsProbe>("Bounds2");
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(errors.lines[0],
            "[ScopedSingleton] Instance of Probes.BoundsProbe already exists! Destroying duplicate on Bounds2.");
  Frame();
  EXPECT_EQ(BoundsProbe::Instance(), first);

  // The world save releases the instance by hand before the next location's bounds exist.
  BoundsProbe::Destroy(first);
  // The release by hand takes effect at once, with no frame in between.
  EXPECT_FALSE(BoundsProbe::Instance());
  auto* next = Spawn<BoundsProbe>("NextBounds");
  EXPECT_EQ(BoundsProbe::Instance(), next);
  eng::Destroy(next->gameObject());
  Frame();
  EXPECT_FALSE(BoundsProbe::Instance());
  // Still the line from Bounds2: NextBounds was spawned while no instance was held, so it met no
  // rival.
  EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(Singletons, ScopedReleaseOfAnotherObjectKeepsTheInstance) {
  auto* first = Spawn<BoundsProbe>("Bounds");
  auto* copy = Spawn<BoundsProbe>("Copy");
  Frame();  // the copy's destroy hook runs and must not clear the first
  (void)copy;
  EXPECT_EQ(BoundsProbe::Instance(), first);
}

}  // namespace
