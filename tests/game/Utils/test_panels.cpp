/*
 * Drives the handler of the back key and the panels that pause the game through a live engine.
 * Each test starts in a scene whose set-up builds a panel hub and hands it to one long-lived
 * handler. Panels join the handler's stack when they become active and leave it when they are
 * hidden or when a back press closes them. The tests then compare three things: the stack from
 * bottom to top, the Pressed trigger on the animators, and the engine's time scale. Destroying an
 * object or queuing a key needs an engine step before its effect is checked.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/services/Log.h"
#include "game/Scenes/Manager.h"
#include "game/Utils/BackButtonHandler.h"
#include "game/Utils/PanelHub.h"
#include "game/Utils/UIPanel.h"

#include "tests/game/Support/EngineFixture.h"

namespace {

using eng::Animator;
using game::BackButtonHandler;
using game::Manager;
using game::PanelHub;
using game::UIPanel;

using gametest::Errors;

// The panels' animator parameters; nothing consumes the trigger, so a press stays visible.
std::shared_ptr<const eng::AnimatorController> PanelController() {
  // Built on the first call and shared by later animators, in this test and the next. That works
  // because it holds only the parameter definitions; the values belong to each animator, so
  // pressing one panel leaves the others unpressed.
  static auto c = [] {
    auto ctl = std::make_shared<eng::AnimatorController>("Panel");
    ctl->AddParameter("Active", eng::AnimatorControllerParameterType::Bool);
    ctl->AddParameter("Open", eng::AnimatorControllerParameterType::Bool);
    ctl->AddParameter("Pressed", eng::AnimatorControllerParameterType::Trigger);
    ctl->AddState("Idle");
    return ctl;
  }();
  return c;
}

Animator* AddAnimator(eng::GameObject* go) {
  auto* a = go->AddComponent<Animator>();
  a->setController(PanelController());
  return a;
}
// A trigger reads as true from the moment it is set until ResetTrigger, so a test that presses the
// same animator twice must reset it in between.
bool Pressed(const Animator* a) { return a->GetBool("Pressed"); }

void Show(UIPanel* p) { p->gameObject()->SetActive(true); }
void Hide(UIPanel* p) { p->gameObject()->SetActive(false); }

// Plain pointers into the scene that was set up last. Loading "Game" or "MainMenu" replaces them
// all, but "Loading" does not, so after that load only an object kept with DontDestroyOnLoad may
// still be followed.
struct Hub {
  PanelHub* links;
  Manager* manager;
  Animator* pauseMenu;
  eng::GameObject* settings;
  Animator* exitQuestion;
};

Hub MakeHub() {
  auto* go = eng::GameObject::Create("Hub");
  Hub h{};
  h.links = go->AddComponent<PanelHub>();
  h.manager = go->AddComponent<Manager>();
  h.links->manager = h.manager;
  h.pauseMenu = AddAnimator(eng::GameObject::Create("PauseMenu"));
  h.settings = eng::GameObject::Create("Settings");
  // Starts hidden, so that activeSelf turning true shows that the back key opened it.
  h.settings->SetActive(false);
  h.exitQuestion = AddAnimator(eng::GameObject::Create("ExitQuestion"));
  h.links->pauseMenuPanel = h.pauseMenu;
  h.links->settingsMenuPanel = h.settings;
  h.links->exitGamePanel = h.exitQuestion;
  return h;
}

// Lists the stack with the top panel last. An entry whose panel was destroyed comes out as nullptr
// instead of being dropped, which lets a test see dead entries.
std::vector<UIPanel*> Stack(const BackButtonHandler& h) {
  std::vector<UIPanel*> out;
  for (auto& r : h.panelStack) out.push_back(r.get());
  return out;
}

class Panels : public ::testing::Test {
 protected:
  eng::Engine engine;
  Errors errors;
  BackButtonHandler* handler = nullptr;
  Hub hub{};

  void SetUp() override {
    // The handler comes from the first scene and outlives the others; each
    // scene's set-up hands it the scene's panel hub.
    handler = eng::GameObject::Create("BackButton")->AddComponent<BackButtonHandler>();
    // Both scenes share one set-up and differ only in name and number: the first letter gives
    // "Game" 3 and "MainMenu" 1.
    for (const char* name : {"Game", "MainMenu"})
      engine.RegisterScene(name, name[0] == 'G' ? 3 : 1, [this] {
        hub = MakeHub();
        handler->panelHub = hub.links;
      });
    // Has no set-up of its own, so it assigns neither hub nor the handler's panelHub.
    engine.RegisterScene("Loading", 2, [] {});
    Load("Game");
  }
  // This hook is global and the shop test fills it with a lambda that refers to its own locals.
  // Left in place, it would outlive them and reach the next test.
  void TearDown() override { game::process::donateShopClose = nullptr; }
  // One frame runs after the load, so callers check the scene as it stands after its first step.
  void Load(const std::string& scene) {
    engine.LoadScene(scene);
    engine.Step(1 / 60.f);
  }
  // A panel as the scene's set-up makes it: fields, its scene's panel hub
  // among them, set before it wakes.
  UIPanel* MakePanel(const std::string& name, bool pause = false, bool invulnerable = false, bool active = true) {
    // Copied into a local so that the [=] lambda below holds the hub itself and not the fixture
    // through this.
    eng::Ref<PanelHub> links = hub.links;
    eng::ObjectTemplate t{name, [=](eng::GameObject& go) {
                            auto* anim = AddAnimator(&go);
                            auto* p = go.AddComponent<UIPanel>();
                            p->mainAnimator = anim;
                            p->panelHub = links;
                            p->pauseGame = pause;
                            p->invulnerable = invulnerable;
                            // A panel made inactive does not enter the stack by itself. Tests that
                            // want an entry without a shown panel make it this way and then call
                            // OpenPanel.
                            go.SetActive(active);
                          }};
    return eng::Instantiate(t)->GetComponent<UIPanel>();
  }
};

TEST(TimeScaleRule, RunningSpeedFollowsBuildModeShopAndSpeedUp) {
  struct Case {
    bool buildMode, shopOpen, speedUp;
    float scale;
  };
  // An open build mode or shop gives 0 and outranks the speed-up, as the third row shows; with
  // both closed the scale is 2 with the speed-up and 1 without.
  const Case cases[] = {{false, false, false, 1}, {false, false, true, 2}, {true, false, true, 0},
                        {false, true, false, 0},  {true, true, false, 0}};
  for (const auto& c : cases) {
    eng::Engine engine;
    auto* m = eng::GameObject::Create("Manager")->AddComponent<Manager>();
    m->buildModeOpen = [&] { return c.buildMode; };
    m->donateShopOpen = [&] { return c.shopOpen; };
    m->speedUp = c.speedUp;
    eng::Time::setTimeScale(0.1f);  // a slowed state (the room panel)
    m->Set_1_Timescale();
    // The flags print as digits, so a failure in the third row ends in 101.
    EXPECT_EQ(eng::Time::timeScale(), c.scale) << c.buildMode << c.shopOpen << c.speedUp;
    m->Set_0_Timescale();
    EXPECT_EQ(eng::Time::timeScale(), 0);
  }
}

TEST_F(Panels, PausingPanelHoldsTheGameUntilItCloses) {
  hub.manager->speedUp = true;
  hub.manager->Set_1_Timescale();
  auto* p = MakePanel("Quests", /*pause=*/true);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  Hide(p);
  // Back to 2, not 1: closing the panel works out the running speed again, with speedUp still set.
  EXPECT_EQ(eng::Time::timeScale(), 2);
}

TEST_F(Panels, GameResumesOnlyWhenTheLastPausingPanelCloses) {
  auto* first = MakePanel("First", true);
  auto* second = MakePanel("Second", true);
  auto* plain = MakePanel("Plain");
  // Two panels hold the game here. Hiding one leaves a hold, and hiding the plain one must not be
  // counted as a release.
  Hide(first);
  EXPECT_EQ(eng::Time::timeScale(), 0) << "the second pausing panel still shows";
  Hide(plain);
  EXPECT_EQ(eng::Time::timeScale(), 0);
  Hide(second);
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(Panels, APausingPanelDestroyedWhileShowingHoldsTheGameNoLonger) {
  auto* first = MakePanel("First", true);
  auto* second = MakePanel("Second", true);
  // Destroyed without being hidden first, so its hold has to end with the object. If it stayed,
  // hiding the first panel below would leave the scale at 0.
  eng::Destroy(second->gameObject());
  engine.Step(1 / 60.f);
  EXPECT_EQ(eng::Time::timeScale(), 0) << "the first still shows";
  Hide(first);
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(Panels, WithoutAHubManagerPausingPanelsLeaveTheTimeScale) {
  hub.links->manager = nullptr;
  auto* p = MakePanel("Quests", true);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  // A value that neither pausing nor resuming would set, so the last check shows that hiding the
  // panel wrote nothing.
  eng::Time::setTimeScale(0.5f);
  Hide(p);
  EXPECT_EQ(eng::Time::timeScale(), 0.5f);
}

TEST_F(Panels, BackKeyWithNothingOpenDependsOnTheScene) {
  handler->BackButtonPressed();
  EXPECT_TRUE(Pressed(hub.pauseMenu));
  EXPECT_TRUE(hub.settings->activeSelf());

  Load("MainMenu");
  handler->BackButtonPressed();
  EXPECT_TRUE(Pressed(hub.exitQuestion));
  EXPECT_FALSE(Pressed(hub.pauseMenu));

  // Even with both fallbacks still alive, the loading scene has none.
  eng::DontDestroyOnLoad(hub.exitQuestion->gameObject());
  Animator* exitQuestion = hub.exitQuestion;
  // The press in "MainMenu" is still set; clearing it makes the last check count only a press made
  // in "Loading".
  exitQuestion->ResetTrigger("Pressed");
  Load("Loading");
  // The handler still refers to a live exit panel, so the missing press below comes from the scene
  // and not from a lost reference.
  ASSERT_EQ(handler->exitGamePanel, exitQuestion);
  handler->BackButtonPressed();
  EXPECT_FALSE(Pressed(exitQuestion));
  EXPECT_TRUE(errors.lines.empty());
}

TEST_F(Panels, BackKeyPastPanelsThatDiedOpenDoesWhatAnEmptyStackDoes) {
  // Destroyed while hidden, they never closed: their entries outlive them.
  auto* lower = MakePanel("Lower", false, false, /*active=*/false);
  auto* top = MakePanel("Top", false, false, /*active=*/false);
  handler->OpenPanel(lower);
  handler->OpenPanel(top);
  eng::Destroy(lower->gameObject());
  eng::Destroy(top->gameObject());
  engine.Step(1 / 60.f);
  ASSERT_EQ(Stack(*handler), (std::vector<UIPanel*>{nullptr, nullptr}));

  // One press must drop both dead entries and still go on to the scene's fallback, not spend
  // itself on the first null.
  handler->BackButtonPressed();
  EXPECT_TRUE(Stack(*handler).empty());
  EXPECT_TRUE(Pressed(hub.pauseMenu));
  EXPECT_TRUE(hub.settings->activeSelf());

  // A dead entry above a live panel: the live one closes, nothing opens.
  hub.pauseMenu->ResetTrigger("Pressed");
  auto* open = MakePanel("Open");
  auto* dead = MakePanel("Dead", false, false, /*active=*/false);
  // The stack is now Open, Dead from the bottom up.
  handler->OpenPanel(dead);
  eng::Destroy(dead->gameObject());
  engine.Step(1 / 60.f);
  handler->BackButtonPressed();
  EXPECT_TRUE(Pressed(open->mainAnimator));
  EXPECT_TRUE(Stack(*handler).empty());
  EXPECT_FALSE(Pressed(hub.pauseMenu));
}

TEST_F(Panels, BackKeyClosesTheTopPanelThroughItsAnimator) {
  auto* lower = MakePanel("Lower");
  auto* top = MakePanel("Top");
  auto* anim = top->mainAnimator.get();
  anim->SetBool("Active", true);
  anim->SetBool("Open", true);
  // The entry leaves the stack during the press, while the panel itself is still active and its
  // animator has only been told to close.
  handler->BackButtonPressed();
  EXPECT_FALSE(anim->GetBool("Active"));
  EXPECT_FALSE(anim->GetBool("Open"));
  EXPECT_TRUE(Pressed(anim));
  EXPECT_EQ(Stack(*handler), std::vector<UIPanel*>{lower});
  // Its closing animation then disables it: the panel beneath stays put.
  Hide(top);
  EXPECT_EQ(Stack(*handler), std::vector<UIPanel*>{lower});
  EXPECT_FALSE(Pressed(hub.pauseMenu));
}

TEST_F(Panels, InvulnerableTopBlocksTheBackKey) {
  auto* beneath = MakePanel("Beneath");
  auto* tutorial = MakePanel("TutorialHint", false, /*invulnerable=*/true);
  // Pressed twice to show that the block lasts: neither press removes the top entry or passes
  // through to the panel beneath.
  handler->BackButtonPressed();
  handler->BackButtonPressed();
  EXPECT_EQ(Stack(*handler), (std::vector<UIPanel*>{beneath, tutorial}));
  EXPECT_FALSE(Pressed(beneath->mainAnimator));
  EXPECT_FALSE(Pressed(tutorial->mainAnimator));
}

TEST_F(Panels, ClosingAMiddlePanelKeepsTheOrderOfTheRest) {
  auto* a = MakePanel("A");
  auto* b = MakePanel("B");
  auto* c = MakePanel("C");
  auto* d = MakePanel("D");
  Hide(b);
  EXPECT_EQ(Stack(*handler), (std::vector<UIPanel*>{a, c, d}));
  // A panel shown again goes on top and does not return to its old place between A and C.
  Show(b);
  EXPECT_EQ(Stack(*handler), (std::vector<UIPanel*>{a, c, d, b}));
}

TEST_F(Panels, ShopPanelClosesThroughTheShop) {
  auto* below = MakePanel("Below");
  auto* shop = MakePanel("DonateShop");
  // The handler knows the shop by this reference and calls the shop's close function in place of
  // pressing the animator.
  handler->donateShopUIPanel = shop;
  int closes = 0;
  // The shop's close hides its panel at once.
  game::process::donateShopClose = [&] {
    ++closes;
    // Hiding the panel removes its entry while the handler is still inside BackButtonPressed.
    // Removing the top once more after this call would take Below off the stack.
    Hide(shop);
  };
  handler->BackButtonPressed();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Pressed(shop->mainAnimator));
  EXPECT_EQ(Stack(*handler), std::vector<UIPanel*>{below}) << "the panel beneath survives the shop's own close";
}

TEST_F(Panels, DeckPanelStaysWhileTheDeckIsIncomplete) {
  auto* deck = MakePanel("Deck");
  hub.links->deckPanelObject = deck->gameObject();
  bool complete = false;
  int checks = 0;
  // Asked once per press. False leaves the entry where it is, and true lets it go without pressing
  // the deck's animator.
  hub.links->deckPanelCloseCheck = [&] {
    ++checks;
    return complete;
  };
  handler->BackButtonPressed();
  EXPECT_EQ(Stack(*handler), std::vector<UIPanel*>{deck});
  EXPECT_TRUE(deck->isActiveAndEnabled());
  complete = true;
  handler->BackButtonPressed();
  EXPECT_TRUE(handler->panelStack.empty());
  EXPECT_EQ(checks, 2);
  EXPECT_FALSE(Pressed(deck->mainAnimator));
}

TEST_F(Panels, BuildModePanelLeavesBuildMode) {
  auto* build = MakePanel("BuildMode");
  hub.links->buildModePanelObject = build->gameObject();
  int done = 0;
  // The callback only counts and does not hide the panel, so the empty stack below shows that the
  // handler removes the entry itself.
  hub.links->cellManagerDone = [&] { ++done; };
  handler->BackButtonPressed();
  EXPECT_EQ(done, 1);
  EXPECT_TRUE(handler->panelStack.empty());
}

TEST_F(Panels, SceneLoadRebindsAndClearsTheStackButLoadingKeepsIt) {
  MakePanel("Left over");
  // Kept only to compare addresses; the object behind it belongs to the scene that the next load
  // replaces.
  Animator* oldPause = hub.pauseMenu;
  Load("Game");
  EXPECT_TRUE(handler->panelStack.empty());
  EXPECT_NE(oldPause, hub.pauseMenu);
  EXPECT_EQ(handler->pauseMenuPanel, hub.pauseMenu);
  EXPECT_EQ(handler->settingsMenuPanel, hub.settings);

  auto* survivor = MakePanel("Survivor");
  // Without this the panel would go with its scene, and the check could not tell a kept stack from
  // one with a dead entry.
  eng::DontDestroyOnLoad(survivor->gameObject());
  Load("Loading");
  EXPECT_EQ(Stack(*handler), std::vector<UIPanel*>{survivor});
}

TEST_F(Panels, SceneCopyOfTheHandlerGoesAndTheFirstStays) {
  engine.RegisterScene("MenuWithCopy", 4, [] { eng::GameObject::Create("BackButtonCopy")->AddComponent<BackButtonHandler>(); });
  Load("MenuWithCopy");
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_EQ(errors.lines[0],
            "[Singleton] Instance of UserInput.BackButtonHandler already exists! Destroying duplicate on "
            "BackButtonCopy.");
  // The duplicate is reported while the scene loads; this further step lets its destruction finish
  // before the search by name.
  engine.Step(1 / 60.f);
  EXPECT_EQ(BackButtonHandler::Instance(), handler);
  EXPECT_EQ(eng::GameObject::Find("BackButtonCopy"), nullptr);
}

TEST_F(Panels, DeviceBackKeyClosesOncePerPress) {
  auto* p = MakePanel("P");
  // A frame with no key queued leaves the panel alone, so the press seen later can only come from
  // the key.
  engine.Step(1 / 60.f);
  EXPECT_FALSE(Pressed(p->mainAnimator));
  eng::Input::system().QueueBackKey();
  engine.Step(1 / 60.f);
  engine.Step(1 / 60.f);
  EXPECT_TRUE(Pressed(p->mainAnimator));
  EXPECT_TRUE(handler->panelStack.empty());
}

}  // namespace
