// A played forest level's interface, laid out only where changes marked it,
// stays what a full layout from scratch gives: through the level's own
// updates (counters, timers, panels coming and going), a window resize, panels
// hidden and shown, texts rewritten and rows reordered. A writer that changed
// the interface without marking it shows up as a rectangle the full layout
// moves.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "engine/ui/UI.h"
#include "game/AntScripts/AntTuning.h"
#include "game/Manager/LevelTuning.h"
#include "game/Scenes/GameScene.h"
#include "standins/LevelStandIns.h"
#include "tests/engine/ui_layout_check.h"

namespace {

class LevelLayoutMarks : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    engine.time().fixedDeltaTime = 0.25f;
    eng::Random::InitState(17);
    game::AntsTuning::Reset();
    game::LevelTuning::Reset();
    game::LevelChoice choice;
    choice.world = game::World::Forest;
    ASSERT_TRUE(game::GameScene::Build(choice, game::AddLevelStandIns));
    engine.system<eng::ui::CanvasSystem>().SetScreenSize({1280, 720});
    Frame();
  }
  void TearDown() override {
    game::AntsTuning::Reset();
    game::LevelTuning::Reset();
  }
  void Frame() { engine.Step(1.0f / 30); }
  void ExpectMatches(const std::string& when) { EXPECT_EQ(uicheck::FullLayoutChanges(engine), "") << when; }
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (auto& go : engine.objects())
      if (go && !go->destroyRequested())
        for (T* c : go->GetComponents<T>()) out.push_back(c);
    return out;
  }

  eng::Engine engine;
};

TEST_F(LevelLayoutMarks, MatchesAFullLayoutThroughAPlayedLevel) {
  ASSERT_FALSE(All<eng::ui::Canvas>().empty());
  ExpectMatches("the new level");
  for (int i = 0; i < 40; ++i) {
    for (int k = 0; k < 15; ++k) Frame();
    ExpectMatches("played frame " + std::to_string(i * 15));
  }
  engine.system<eng::ui::CanvasSystem>().SetScreenSize({1920, 1080});
  Frame();
  ExpectMatches("resized");
  // Every group's first row hidden, then shown again, one group at a time.
  for (auto* g : All<eng::ui::LayoutGroup>()) {
    eng::Transform* t = g->transform();
    if (t->childCount() < 2) continue;
    eng::GameObject* first = t->GetChild(0)->gameObject();
    bool was = first->activeSelf();
    first->SetActive(!was);
    Frame();
    ExpectMatches("a row of " + g->gameObject()->name() + " toggled");
    t->GetChild(t->childCount() - 1)->SetAsFirstSibling();
    Frame();
    ExpectMatches("a row of " + g->gameObject()->name() + " moved first");
    first->SetActive(was);
  }
  for (auto* text : All<eng::ui::Text>()) text->setText(text->text() + " and a few more words to wrap");
  Frame();
  ExpectMatches("texts lengthened");
  engine.system<eng::ui::CanvasSystem>().SetScreenSize({1024, 600});
  for (int k = 0; k < 30; ++k) Frame();
  ExpectMatches("played on after a resize");
}

}  // namespace
