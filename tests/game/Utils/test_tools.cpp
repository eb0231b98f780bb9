/*
 * Checks two small helpers: list and table printing, read back through a log listener, and a menu
 * animation component that fires its trigger once the engine has stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/AnimatorController.h"
#include "engine/services/Log.h"
#include "game/Utils/MenuAnimationController.h"
#include "game/Utils/Tools.h"

namespace {

struct InfoLines {
  std::vector<std::string> lines;
  int id;
  InfoLines() {
    eng::Log::SetEcho(false);
    // The listener captures this, so the destructor must remove it by id before the lines vector
    // goes.
    id = eng::Log::AddListener([this](eng::LogLevel l, const std::string& s) {
      if (l == eng::LogLevel::Info) lines.push_back(s);
    });
  }
  ~InfoLines() {
    eng::Log::RemoveListener(id);
    eng::Log::SetEcho(true);
  }
};

TEST(Tools, ListsPrintAsOneLineAndTablesAsOneLinePerRow) {
  InfoLines log;
  game::Tools::PrintList(std::vector<std::string>{"a", "b"});
  game::Tools::PrintList(std::vector<int>{1, -2, 3});
  game::Tools::PrintList(std::vector<float>{0.1f, 2.f});
  game::Tools::PrintList(std::vector<int>{});
  game::Tools::PrintMatrix({{"x", "y"}, {"z"}});
  // An empty list still prints a line, the empty fifth entry. Table rows may differ in length, as
  // {"z"} shows, and 2.f prints without a decimal point.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a , b", "1 , -2 , 3", "0.1 , 2", "", "x , y", "z"}));
}

TEST(MenuAnimation, LoopStartsWithTheScene) {
  eng::Engine engine;
  auto* go = eng::GameObject::Create("Menu");
  auto* c = go->AddComponent<game::MenuAnimationController>();
  auto ctl = std::make_shared<eng::AnimatorController>("Menu");
  ctl->AddParameter("Idle", eng::AnimatorControllerParameterType::Trigger);
  ctl->AddState("Still");
  c->animator = go->AddComponent<eng::Animator>();
  c->animator->setController(ctl);
  c->loopAnimationName = "Idle";
  engine.Step(1 / 60.f);
  // The controller has one state and no transition was added, so the trigger set during the step
  // is still up when it is read.
  EXPECT_TRUE(c->animator->GetBool("Idle"));
}

}  // namespace
