// Rendering as data: the sprite registry, animators (parameters, transitions,
// events, controller swaps, sprite frames), tilemaps, particles, the
// orthographic camera and the render list's order.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Tilemap.h"
#include "engine/services/Log.h"

using namespace eng;

namespace {

constexpr float kDt = 0.125f;  // exact in binary, so clip times compare exactly

// The clip starts out without a path, so its frames drive the renderer on the animator's own
// object; a test that wants another renderer sets path afterwards.
std::shared_ptr<AnimationClip> Clip(std::string name, float length, bool loop,
                                    std::vector<AnimationEvent> events = {},
                                    std::vector<SpriteKeyframe> frames = {}) {
  auto c = std::make_shared<AnimationClip>();
  c->name = std::move(name);
  c->length = length;
  c->loop = loop;
  c->events = std::move(events);
  c->frames = std::move(frames);
  return c;
}

// A fighter's controller: idle, a looping attack with a damage event reached
// by the trigger "Hit_1", a death state from any state, and a few parameters.
std::shared_ptr<AnimatorController> FighterController() {
  // Built anew on each call, because a controller refuses further states once an animator plays
  // it.
  auto c = std::make_shared<AnimatorController>("Fighter");
  c->AddParameter("Hit_1", AnimatorControllerParameterType::Trigger);
  c->AddParameter("Death", AnimatorControllerParameterType::Trigger);
  c->AddParameter("Move", AnimatorControllerParameterType::Bool);
  c->AddParameter("speedMove", AnimatorControllerParameterType::Float, 1.5f);
  c->AddParameter("Stage", AnimatorControllerParameterType::Int, 2);
  // The state added first is the one the animator starts in; no call here names a default.
  c->AddState("Idle", Clip("idle", 1, true, {}, {{0, "idle_0"}, {0.5f, "idle_1"}}));
  c->AddState("Attack", Clip("attack", 0.5f, true, {{0.25f, "Attack"}}, {{0, "hit_0"}}));
  c->AddState("Walk", Clip("walk", 1, true));
  // The event sits exactly on the end of a clip that does not loop, so it must still fire on the
  // step that reaches 1.0 s.
  c->AddState("Dead", Clip("death", 1, false, {{1.0f, "OnDeathAnimationEnd"}}));
  c->AddTransition("Idle", "Attack").When("Hit_1");
  c->AddTransition("Idle", "Walk").When("Move");
  c->AddTransition("Walk", "Idle").When("Move", AnimatorConditionMode::IfNot);
  // Stage starts at 2, so Walk holds until a test raises it above 4.
  c->AddTransition("Walk", "Attack").When("Stage", AnimatorConditionMode::Greater, 4);
  // Without canTransitionToSelf = false, a second Death trigger would restart the death clip from
  // inside Dead.
  c->AddTransition(AnimatorStateTransition::kAnyState, "Dead").When("Death").canTransitionToSelf = false;
  return c;
}

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() {
    // 32 pixels at 32 pixels per unit make each sprite 1 x 1 world unit, which the size and
    // culling tests count on.
    for (const char* n : {"idle_0", "idle_1", "hit_0", "soil", "stone"}) sprites.Add(Sprite{n, "atlas", {0, 0, 32, 32}, {0.5f, 0.5f}, 32});
  }
  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }

  // Declaration order matters: the log capture is built before the engine and destroyed after it,
  // and sprites is a reference into the engine, so it must come last.
  LogCapture log;
  Engine engine;
  SpriteRegistry& sprites = engine.system<SpriteRegistry>();
};

// --- animator ----------------------------------------------------------------------

class AnimatorTest : public RenderTest {
 protected:
  AnimatorTest() {
    unit = GameObject::Create("unit");
    body = unit->AddComponent<SpriteRenderer>();
    animator = unit->AddComponent<Animator>();
    fighter = unit->AddComponent<Fighter>();
    animator->setController(FighterController());
  }
  struct Fighter : Behaviour {
    int attacks = 0, deaths = 0;
    // These names must match the event functions in the clips exactly. An event whose name has no
    // handler only leaves a warning, and the counter would stay at 0.
    void Awake() override {
      RegisterMessage("Attack", [this] { ++attacks; });
      RegisterMessage("OnDeathAnimationEnd", [this] { ++deaths; });
    }
  };
  bool In(const char* state) const { return animator->GetCurrentAnimatorStateInfo(0).IsName(state); }

  // The fixture does not delete these. The test that destroys unit uses none of them after the
  // step in which that happens.
  GameObject* unit;
  SpriteRenderer* body;
  Animator* animator;
  Fighter* fighter;
};

TEST_F(AnimatorTest, TriggerLeadsToTheAttackWhoseEventRunsOncePerLoop) {
  Step(4);
  EXPECT_TRUE(In("Idle"));
  EXPECT_EQ(fighter->attacks, 0);

  animator->SetTrigger("Hit_1");
  EXPECT_TRUE(animator->GetBool("Hit_1"));
  // One step both takes the transition and advances the new state: 0.125 s of a 0.5 s clip is a
  // normalized time of 0.25, still short of the event.
  Step();
  EXPECT_TRUE(In("Attack"));
  EXPECT_FALSE(animator->GetBool("Hit_1"));  // used up by the transition
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
  EXPECT_EQ(fighter->attacks, 0);

  // The clip is 0.5 s with the event at 0.25 s: 13 more frames of 1/8 s make 1.75 s in the state.
  Step(13);
  EXPECT_EQ(fighter->attacks, 4);  // at 0.25, 0.75, 1.25 and 1.75 s into the state
  // Normalized time counts finished loops as well: 1.75 s / 0.5 s is three full cycles and a half.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 3.5f);
}

TEST_F(AnimatorTest, ANonLoopingClipFiresItsEventOnceAndHoldsItsLastFrame) {
  animator->SetTrigger("Death");
  Step(7);
  EXPECT_EQ(fighter->deaths, 0);  // 0.875 s into a 1 s clip
  // The eighth step lands exactly on 1.0 s, where the event is.
  Step();
  EXPECT_EQ(fighter->deaths, 1);
  Step(20);
  EXPECT_EQ(fighter->deaths, 1);
  // Any state does not lead back into Dead itself.
  animator->SetTrigger("Death");
  Step();
  EXPECT_TRUE(In("Dead"));
  // Time keeps growing past the end of a clip that does not loop. Had the second trigger restarted
  // Dead, this would read 0.125.
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(AnimatorTest, ParametersAreSetResetAndReadByNameOrId) {
  const int move = Animator::StringToHash("Move");
  EXPECT_EQ(animator->parameterCount(), 5);
  // Parameters keep the order in which they were added, so index 3 is the fourth AddParameter
  // call.
  EXPECT_EQ(animator->parameters()[3].name, "speedMove");
  EXPECT_EQ(animator->parameters()[3].type, AnimatorControllerParameterType::Float);
  EXPECT_EQ(animator->parameters()[3].nameHash, Animator::StringToHash("speedMove"));

  EXPECT_FLOAT_EQ(animator->GetFloat("speedMove"), 1.5f);  // defaults
  EXPECT_EQ(animator->GetInteger("Stage"), 2);
  animator->SetBool(move, true);
  EXPECT_TRUE(animator->GetBool("Move"));
  animator->SetFloat("speedMove", 0.25f);
  EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("speedMove")), 0.25f);
  animator->SetInteger("Stage", 7);
  EXPECT_EQ(animator->GetInteger("Stage"), 7);
  animator->SetTrigger("Hit_1");
  // The reset also matters for the steps below: with Hit_1 still set, Idle could go straight to
  // Attack instead of passing through Walk.
  animator->ResetTrigger(Animator::StringToHash("Hit_1"));
  EXPECT_FALSE(animator->GetBool("Hit_1"));

  // Move set: Idle -> Walk; Stage above 4: Walk -> Attack, one transition a frame.
  Step();
  EXPECT_TRUE(In("Walk"));
  Step();
  EXPECT_TRUE(In("Attack"));
}

TEST_F(AnimatorTest, UnknownParametersAndWrongTypesWarnOncePerNameAndChangeNothing) {
  animator->SetBool("Fly", true);
  animator->SetBool("Fly", true);
  EXPECT_FALSE(animator->GetBool("Fly"));
  // A value of the wrong type is dropped, not converted: Stage stays 2 and does not become 3.
  animator->SetFloat("Stage", 3.5f);
  EXPECT_EQ(animator->GetInteger("Stage"), 2);
  // One warning for 'Fly', though it is set twice and read once, and one for 'Stage'.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter 'Fly' does not exist"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter 'Stage' is a Int, not a Float"));
}

TEST_F(AnimatorTest, SwappingTheControllerRestartsWithItsStatesAndValues) {
  animator->SetBool("Move", true);
  Step(3);
  EXPECT_TRUE(In("Walk"));

  auto stage2 = std::make_shared<AnimatorController>("SpiderStage2");
  stage2->AddParameter("Move", AnimatorControllerParameterType::Bool);
  stage2->AddParameter("Rage", AnimatorControllerParameterType::Float, 4);
  stage2->AddState("Crawl", Clip("crawl", 2, true));
  animator->setController(stage2);
  // Checked before any step: the swap itself enters the new first state at time 0.
  EXPECT_TRUE(In("Crawl"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  // Both controllers have a Move parameter, but its value is not carried over by name; it starts
  // from the new controller's default.
  EXPECT_FALSE(animator->GetBool("Move"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Rage"), 4);
  EXPECT_EQ(animator->parameterCount(), 2);
  Step(4);
  // Four steps are 0.5 s, a quarter of the 2 s clip.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.25f);
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtAPointOfItsCycle) {
  animator->Play("Attack", 0, 0.4f);
  AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
  // The short hash covers the state's name alone, the full path hash puts the layer's name and a
  // dot in front. IsName takes either form.
  EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Attack"));
  EXPECT_EQ(info.fullPathHash, Animator::StringToHash("Base Layer.Attack"));
  EXPECT_TRUE(info.IsName("Base Layer.Attack"));
  EXPECT_FLOAT_EQ(info.normalizedTime, 0.4f);
  EXPECT_FLOAT_EQ(info.length, 0.5f);
  // By hash, as a save restores it; the event at 0.5 of the cycle fires on the way.
  animator->Play(info.shortNameHash, 0, 0.375f);
  Step();
  // The step adds 0.125 s / 0.5 s = 0.25 of a cycle to 0.375, which passes the event at 0.5 once.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f);
  EXPECT_EQ(fighter->attacks, 1);
  // Without a time, the state already playing keeps its time.
  animator->Play("Attack");
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.625f);
  // An unknown state only warns; the current one goes on playing.
  animator->Play("Nowhere");
  EXPECT_TRUE(In("Attack"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "state 'Nowhere' could not be found"));
}

TEST_F(AnimatorTest, FramesSetTheSpriteOfTheRendererTheClipNames) {
  Step();
  // A frame stays up until the time of the next one: 0.125 s is still short of idle_1 at 0.5 s.
  EXPECT_EQ(body->sprite->name, "idle_0");
  Step(4);  // 0.625 s into the 1 s idle clip
  EXPECT_EQ(body->sprite->name, "idle_1");
  Step(3);  // 1.0 s: the loop starts over
  EXPECT_EQ(body->sprite->name, "idle_0");

  // A clip with a path drives a child's renderer instead.
  GameObject* head = GameObject::Create("Head", GameObject::Create("Body", unit->transform())->transform());
  auto* headRenderer = head->AddComponent<SpriteRenderer>();
  auto c = std::make_shared<AnimatorController>("Heads");
  auto clip = Clip("nod", 1, true, {}, {{0, "stone"}});
  // The path runs from the animator's object downwards and leaves out the name of that object
  // itself.
  clip->path = "Body/Head";
  c->AddState("Nod", clip);
  animator->setController(c);
  Step();
  EXPECT_EQ(headRenderer->sprite->name, "stone");
  // The new clip does not touch this renderer, so it keeps the last sprite the old controller gave
  // it.
  EXPECT_EQ(body->sprite->name, "idle_0");
}

TEST_F(AnimatorTest, UnscaledModeRunsWhileThePauseStopsTheOthers) {
  Time::setTimeScale(0);
  Step(2);
  // At time scale 0 the frames still run, but the scaled time they pass on is zero.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
  animator->updateMode = Animator::UpdateMode::UnscaledTime;
  animator->speed = 2;
  Step(2);
  // Two steps of 0.125 s at speed 2 make 0.5 s of the 1 s idle clip, although the time scale is
  // still 0.
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, SwitchingOffAndOnStartsOverUnlessTheStateIsKept) {
  animator->SetBool("Move", true);
  Step(3);
  // This half switches off the whole object, the half below only the component. By default, both
  // the state and the parameter values are lost.
  unit->SetActive(false);
  unit->SetActive(true);
  EXPECT_TRUE(In("Idle"));
  EXPECT_FALSE(animator->GetBool("Move"));

  // Set before the animator is switched off, since that is when the state would be given up.
  animator->keepAnimatorStateOnDisable = true;
  animator->SetBool("Move", true);
  Step(3);
  animator->setEnabled(false);
  Step(2);  // a switched-off animator does not advance
  animator->setEnabled(true);
  EXPECT_TRUE(In("Walk"));
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.375f);  // entered, then 3 advances
}

TEST_F(AnimatorTest, AnEventWithoutReceiverWarnsOnceAndAnEventThatDestroysStopsThePass) {
  auto c = std::make_shared<AnimatorController>("Pops");
  // All three events share time 0, so one step reaches them together and their order in the list
  // decides: a missing receiver, then the destruction, then one that must not run.
  c->AddState("Pop", Clip("pop", 1, true, {{0, "Nobody"}, {0, "Vanish"}, {0, "After"}}));
  animator->setController(c);
  int after = 0;
  // The object is destroyed from inside the animator's own pass over the events, so that pass has
  // to notice it before going on to the next event.
  fighter->RegisterMessage("Vanish", [this] { Destroy(unit); });
  fighter->RegisterMessage("After", [&after] { ++after; });
  Step();
  EXPECT_EQ(after, 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animation event 'Nobody' of clip 'pop' on 'unit' has no receiver"));
}

TEST_F(AnimatorTest, AControllerReadsFromJsonAndBadInputSaysWhy) {
  std::string error;
  auto c = AnimatorController::FromJsonText(R"({
    "name": "Ant",
    "parameters": [{"name": "Move", "type": "Bool"}, {"name": "Hit_1", "type": "Trigger"}],
    "clips": [{"name": "walk", "length": 0.5, "loop": true, "frames": [{"time": 0, "sprite": "hit_0"}],
               "events": [{"time": 0, "function": "Attack"}]}],
    "layers": [{"name": "Base Layer", "default": "Idle",
                "states": [{"name": "Idle"}, {"name": "Walk", "clip": "walk"}],
                "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move"}]},
                                {"from": "Walk", "to": "Idle", "exitTime": 2}]}]})",
                                            &error);
  ASSERT_TRUE(c) << error;
  animator->setController(c);
  animator->SetBool("Move", true);
  Step();
  // A condition without a mode asks for the parameter to be true, and a state such as Idle may go
  // without a clip.
  EXPECT_TRUE(In("Walk"));
  EXPECT_EQ(fighter->attacks, 1);  // the event at time 0 fires on entry
  EXPECT_EQ(body->sprite->name, "hit_0");
  // The way back to Idle depends on the exit time alone. Move is cleared so that Idle does not
  // lead into Walk again before the check.
  animator->SetBool("Move", false);
  Step(8);  // 1.125 s = 2.25 cycles: the exit time of 2 has passed
  EXPECT_TRUE(In("Idle"));

  struct Bad {
    const char* text;
    const char* why;
  };
  // Each text breaks one rule, and why is a fragment its message must contain. The message for the
  // controller without layers has to name the controller.
  const Bad bad[] = {
      {"[1, 2]", "not a JSON object"},
      {"{\"name\": \"X\"}", "'X'"},
      {R"({"layers": [{"states": [{"name": "A", "clip": "none"}]}]})", "unknown clip 'none'"},
      {R"({"parameters": [{"name": "p", "type": "Colour"}], "layers": [{"states": []}]})", "unknown type 'Colour'"},
      {"{not json", "not valid JSON"},
  };
  for (const Bad& b : bad) {
    // Cleared so that a message left by the previous text cannot satisfy this one.
    error.clear();
    EXPECT_FALSE(AnimatorController::FromJsonText(b.text, &error)) << b.text;
    EXPECT_NE(error.find(b.why), std::string::npos) << b.text << " -> " << error;
  }
}

TEST_F(AnimatorTest, AControllerInUseNoLongerChanges) {
  auto c = FighterController();
  animator->setController(c);
  // From setController on, the controller is locked: the call logs an error and adds nothing.
  c->AddState("Late");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Fighter' is already playing"));
  EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Late")));
}

// --- sprites, tilemaps, particles --------------------------------------------------

TEST_F(RenderTest, AMissingSpriteFallsBackToThePlaceholderAndIsReportedOnce) {
  const Sprite* soil = sprites.Get("soil");
  EXPECT_EQ(soil->texture, "atlas");
  EXPECT_FLOAT_EQ(soil->worldSize().x, 1);
  // An unknown name gives the shared placeholder rather than null, so a caller can use the result
  // without a check.
  EXPECT_EQ(sprites.Get("nothing"), sprites.missing());
  EXPECT_EQ(sprites.Get("nothing"), sprites.missing());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sprite 'nothing' is missing"));
  // Replacing a sprite keeps the pointers renderers hold.
  sprites.Add(Sprite{"soil", "other", {0, 0, 64, 64}, {0.5f, 0.5f}, 32});
  EXPECT_EQ(soil->texture, "other");
}

TEST_F(RenderTest, TilemapCellsConvertBothWaysUnderItsTransform) {
  GameObject* go = GameObject::Create("fog");
  go->transform()->setPosition({100, -25, 0});
  auto* map = go->AddComponent<Tilemap>();
  // Neither size is exact in binary, so cell borders fall on rounded floats and the conversions
  // below have to cope with that.
  map->setCellSize({0.32f, 0.28f});
  const Sprite* soil = sprites.Find("soil");

  map->SetTile({3, -2}, soil);
  EXPECT_TRUE(map->HasTile({3, -2}));
  EXPECT_EQ(map->GetTile({3, -2}), soil);
  // The same numbers swapped, to catch a mix-up of x and y.
  EXPECT_FALSE(map->HasTile({-2, 3}));
  EXPECT_EQ(map->GetTile({0, 0}), nullptr);
  map->SetColor({3, -2}, Color::red());
  EXPECT_EQ(map->GetColor({3, -2}), Color::red());
  map->SetColor({9, 9}, Color::red());  // no tile there: nothing to tint
  EXPECT_FALSE(map->HasTile({9, 9}));

  struct Case {
    Vector3 world;
    Vector2Int cell;
  };
  // Cells are found by rounding down, not towards zero: 0.01 left of the origin is cell -1. In the
  // third case 1.06 / 0.32 is 3.3, giving 3, and -0.46 / 0.28 is -1.6, giving -2.
  const Case cases[] = {
      {{100.01f, -24.99f, 0}, {0, 0}},
      {{99.99f, -25.01f, 0}, {-1, -1}},
      {{100 + 0.32f * 3 + 0.1f, -25 - 0.28f * 2 + 0.1f, 0}, {3, -2}},
      {{100 + 0.32f * 7, -25 + 0.28f * 4, 0}, {7, 4}},  // a corner belongs to the cell above and right
  };
  for (const Case& c : cases) EXPECT_EQ(map->WorldToCell(c.world), c.cell) << c.world.x << "," << c.world.y;
  for (Vector2Int cell : {Vector2Int{0, 0}, Vector2Int{3, -2}, Vector2Int{-40, 17}}) {
    // CellToWorld gives the lower left corner, right on a border, where a slight rounding down
    // would land in the neighbouring cell. The centre has no such problem.
    EXPECT_EQ(map->WorldToCell(map->CellToWorld(cell)), cell);
    EXPECT_EQ(map->WorldToCell(map->GetCellCenterWorld(cell)), cell);
  }
  EXPECT_NEAR(map->CellToWorld({1, 1}).x, 100.32f, 1e-4f);

  // Setting a null tile is how a single cell is cleared.
  map->SetTile({3, -2}, nullptr);
  EXPECT_FALSE(map->HasTile({3, -2}));
  map->SetTile({1, 1}, soil);
  map->SetTile({2, 1}, soil);
  map->ClearAllTiles();
  EXPECT_EQ(map->tileCount(), 0u);
}

TEST_F(RenderTest, AParticleSystemPlaysItsCycleThenStops) {
  GameObject* go = GameObject::Create("dust");
  auto* ps = go->AddComponent<ParticleSystem>();
  EXPECT_TRUE(ps->isPlaying());  // plays on awake
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  ps->loop = false;
  ps->duration = 0.5f;
  ps->startLifetime = 0.25f;
  ps->Play();
  // Four steps use up the 0.5 s cycle. Particles born at its end live 0.25 s more, so the system
  // counts as playing until 0.75 s, two steps later.
  Step(4);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());  // the cycle is over, the last particles live on
  Step(2);
  EXPECT_FALSE(ps->isPlaying());

  // Playing a parent plays its children; a looping clock wraps.
  GameObject* child = GameObject::Create("sparks", go->transform());
  auto* sparks = child->AddComponent<ParticleSystem>();
  // It began playing on its own when added; stopping it first makes sure that the parent's Play is
  // what starts it.
  sparks->Stop();
  sparks->duration = 0.25f;
  ps->Play();
  EXPECT_TRUE(sparks->isPlaying());
  Step(3);
  // Three steps are 0.375 s, and one cycle of 0.25 s is taken off, which leaves 0.125.
  EXPECT_FLOAT_EQ(sparks->time(), 0.125f);
}

// --- camera -------------------------------------------------------------------------

TEST_F(RenderTest, CameraConversionsRoundTrip) {
  GameObject* go = GameObject::Create("Main Camera");
  go->setTag("MainCamera");
  go->transform()->setPosition({10, -4, -10});
  auto* cam = go->AddComponent<Camera>();
  // This is half the height of the view: 3 gives 6 units of height and, at 800 by 600, 8 units of
  // width.
  cam->orthographicSize = 3;
  cam->setPixelSize(800, 600);
  EXPECT_EQ(Camera::main(), cam);
  EXPECT_FLOAT_EQ(cam->aspect(), 800.0f / 600.0f);

  // The screen's centre is the camera's position; its corners are the view's.
  EXPECT_EQ(cam->ScreenToWorldPoint({400, 300, 10}), Vector3(10, -4, 0));
  // The z passed in is the distance from the camera, so 10 in front of z = -10 is world z 0. The
  // corner is half a view away: 10 - 4 = 6 and -4 - 3 = -7.
  EXPECT_EQ(cam->ScreenToWorldPoint({0, 0, 10}), Vector3(6, -7, 0));
  EXPECT_EQ(cam->ScreenToViewportPoint({200, 450, 0}), Vector3(0.25f, 0.75f, 0));
  EXPECT_EQ(cam->ViewportToWorldPoint({1, 1, 10}), Vector3(14, -1, 0));

  // The last point is far outside the view and at another depth; conversions must neither clamp it
  // nor lose its z.
  for (Vector3 w : {Vector3(10, -4, 0), Vector3(12.5f, -1.25f, 0), Vector3(-30, 7, 5)}) {
    EXPECT_EQ(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(w)), w);
    EXPECT_EQ(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(w)), w);
  }
  Rect view = cam->viewRect();
  EXPECT_FLOAT_EQ(view.x, 6);
  EXPECT_FLOAT_EQ(view.width, 8);

  // An explicit aspect wins until reset; the main camera needs its tag and to be on.
  cam->setAspect(2);
  // Aspect 2 makes the half width 3 * 2 = 6, so the right border is at 10 + 6 = 16 although the
  // pixel size is unchanged.
  EXPECT_EQ(cam->ViewportToWorldPoint({1, 0.5f, 10}), Vector3(16, -4, 0));
  cam->ResetAspect();
  cam->setEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

// --- render list --------------------------------------------------------------------

TEST_F(RenderTest, TheRenderListSortsByLayerThenOrderThenFartherFirst) {
  // Layers are drawn in the order given here, so the Background entries come first however high
  // their sorting order.
  engine.system<RenderSystem>().SetSortingLayers({"Background", "Default", "Units", "Effects"});
  auto sprite = [&](const char* name, const char* layer, int order, float z) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition({0, 0, z});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = sprites.Find("soil");
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  };
  sprite("ant-near", "Units", 1, -1);
  sprite("ant-far", "Units", 1, 3);
  // Farthest of the three ants but still drawn last of them, because the sorting order is compared
  // before the depth.
  sprite("ant-front", "Units", 2, 5);
  sprite("ground", "Background", 9, 0);
  sprite("plain", "Default", 0, 0);
  // Equal to "plain" in layer, order and depth; such ties keep the order of creation, so the list
  // does not change from frame to frame.
  sprite("plain-later", "Default", 0, 0);
  sprite("odd-layer", "Nowhere", -1, 0);  // unknown: drawn as Default, reported once
  // This and the next two each lack one thing a drawn item needs: an enabled renderer, an active
  // object and a sprite.
  auto* hidden = sprite("hidden", "Effects", 0, 0);
  hidden->setEnabled(false);
  sprite("inactive", "Effects", 0, 0)->gameObject()->SetActive(false);
  sprite("no-sprite", "Effects", 0, 0)->sprite = nullptr;
  GameObject* textObj = GameObject::Create("label");
  auto* text = textObj->AddComponent<TextMesh>();
  text->text = "+5";
  text->sortingLayerName = "Effects";
  auto* tiles = GameObject::Create("walls")->AddComponent<Tilemap>();
  tiles->SetTile({0, 0}, sprites.Find("stone"));
  tiles->sortingLayerName = "Background";
  tiles->sortingOrder = 10;

  std::vector<std::string> names;
  for (const RenderItem& item : engine.system<RenderSystem>().RenderList())
    names.push_back(item.renderer->gameObject()->name());
  // "odd-layer" comes before "plain" because it counts as Default and its order of -1 is below 0.
  // Sprites, text and tilemaps are sorted together in one list.
  EXPECT_EQ(names, (std::vector<std::string>{"ground", "walls", "odd-layer", "plain", "plain-later", "ant-far",
                                             "ant-near", "ant-front", "label"}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Sorting layer 'Nowhere' is not defined"));
}

TEST_F(RenderTest, WithACameraTheListLeavesOutWhatItCannotSee) {
  GameObject* camObj = GameObject::Create("cam");
  camObj->transform()->setPosition({0, 0, -10});
  auto* cam = camObj->AddComponent<Camera>();
  // With square pixels the view reaches 2 units each way from the camera, from -2 to 2.
  cam->orthographicSize = 2;
  cam->setPixelSize(200, 200);
  auto place = [&](const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    go->AddComponent<SpriteRenderer>()->sprite = sprites.Find("soil");  // 1 x 1 unit
  };
  place("inside", {1, 1, 0});
  // The bounds decide, not the centre: at 2.4 the sprite begins at 1.9, inside the border at 2,
  // while at 2.6 it begins at 2.1.
  place("edge", {2.4f, 0, 0});  // half of it shows
  place("outside", {2.6f, 0, 0});
  std::vector<std::string> names;
  for (const RenderItem& item : engine.system<RenderSystem>().RenderList(cam))
    names.push_back(item.renderer->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"inside", "edge"}));
}

// A sprite file's header gives the sprite its size; a header claiming an
// impossible size is no size, and the sprite takes its placeholder's.
TEST(SpriteFiles, AHeaderSizeIsUsedOnlyWhenItIsAPossibleOne) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("sprites_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // Writes just the first 24 bytes of a PNG: signature, chunk length and type, width and height.
  // With no image data behind them, the size can only come from the header.
  auto header = [&](const std::string& name, uint32_t w, uint32_t h) {
    std::string b = "\x89PNG\r\n\x1a\n";
    // The length is given because the text starts with zero bytes, which would otherwise end it at
    // once.
    b += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores numbers with the highest byte first, so 40 becomes 00 00 00 28 in hex.
    for (uint32_t v : {w, h})
      for (int shift = 24; shift >= 0; shift -= 8) b += static_cast<char>((v >> shift) & 0xff);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a sprite is made from it.
    std::ofstream(dir / (name + ".png"), std::ios::binary) << b;
  };
  header("ok", 40, 24);
  // This width does not fit a signed 32-bit int and would turn negative there; 100000 below does
  // fit, yet is refused as too large.
  header("huge", 0x80000000u, 8);
  header("wide", 100000, 8);
  eng::Sprite placeholder, made;
  ASSERT_TRUE(eng::PlaceholderArt::MakeSprite("ok", dir.string(), made));
  EXPECT_EQ(made.rect.width, 40);
  EXPECT_EQ(made.rect.height, 24);
  for (const char* name : {"huge", "wide"}) {
    // The placeholder of the same name is the yardstick, so the test does not depend on what size
    // placeholders have.
    ASSERT_TRUE(eng::PlaceholderArt::MakeSprite(name, "", placeholder));
    ASSERT_TRUE(eng::PlaceholderArt::MakeSprite(name, dir.string(), made));
    EXPECT_EQ(made.rect.width, placeholder.rect.width) << name;
    EXPECT_EQ(made.rect.height, placeholder.rect.height) << name;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
