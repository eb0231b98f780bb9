// The game's own pointer in place of the system's, and the debug overlays of
// the camera rig and of the area in which a nest counts as seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/ui/UI.h"
#include "game/Manager/ManagerReqest.h"
#include "game/UserInput/CameraControls.h"
#include "game/UserInput/InputController.h"
#include "game/UserInput/LocationBounds.h"
#include "game/UserInput/Pointers.h"
#include "game/Utils/DebugShapes.h"
#include "tests/game/Support/EngineFixture.h"

namespace {

using game::DebugShapes;
using Shape = game::DebugShapes::Shape;

// Checks what the player or a tester sees on top of the game: the pointer's image and the debug
// shapes. The pointer tests queue mouse events, step the engine and compare the image with the
// system cursor's visibility. The overlay tests read the shape list that DebugShapes keeps beside
// its sprites, so rectangles and dots can be compared by centre, size and colour without
// rendering. Both overlays need a switch of their own and the hub's _isDebug, and their shape
// object does not exist until both are on.
constexpr float kDt = 1 / 60.f;

// --- the pointer -------------------------------------------------------------------------

class Cursor : public ::testing::Test {
 protected:
  void SetUp() override {
    // The device's state is static and outlives the engine, so a cursor hidden by one test would
    // still be hidden in the next; it is reset on the way in and on the way out.
    eng::Device::Reset();
    eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
  }
  void TearDown() override { eng::Device::Reset(); }
  eng::Engine engine;
};

TEST_F(Cursor, ItHidesTheSystemCursorWhileItIsOnAndFollowsThePointer) {
  game::CustomCursor* cursor = game::CustomCursor::Create();
  EXPECT_TRUE(eng::Device::cursorVisible()) << "nothing hidden before it runs";
  // Creating the pointer leaves the system cursor alone; hiding it waits for the first frame.
  engine.Step(kDt);
  EXPECT_FALSE(eng::Device::cursorVisible());
  eng::ui::Image* image = cursor->cursorImage.get();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(cursor->defaultCursorImage, "MouseCursor");

  eng::InputSystem& in = eng::Input::system();
  in.QueueMouseMove({200, 300});
  engine.Step(kDt);
  auto* rt = image->GetComponent<eng::ui::RectTransform>();
  // The pointer's pixel position is expected unchanged as the image's anchored position.
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 200);
  EXPECT_FLOAT_EQ(rt->anchoredPosition().y, 300);
  in.QueueMouseButton(0, true, {210, 300});
  engine.Step(kDt);
  EXPECT_EQ(image->sprite, "MouseCursorPressed");
  EXPECT_FLOAT_EQ(rt->anchoredPosition().x, 210);
  in.QueueMouseButton(0, false, {210, 300});
  engine.Step(kDt);
  EXPECT_EQ(image->sprite, "MouseCursor");

  // Switched off, the player gets the system's pointer back, and loses it
  // again when the game's returns.
  cursor->gameObject()->SetActive(false);
  // Read without a step in between, so the system cursor has to come back during SetActive itself.
  // The destruction further down is given a frame to take effect.
  EXPECT_TRUE(eng::Device::cursorVisible());
  cursor->gameObject()->SetActive(true);
  EXPECT_FALSE(eng::Device::cursorVisible());
  eng::Destroy(cursor->gameObject());
  engine.Step(kDt);
  EXPECT_TRUE(eng::Device::cursorVisible()) << "a scene left without the game's pointer keeps one";
}

TEST_F(Cursor, APressLandsOnTheButtonUnderThePointerNotOnThePointersPicture) {
  eng::GameObject* canvasGo = eng::ui::CreateUIObject("Canvas");
  canvasGo->AddComponent<eng::ui::Canvas>();
  eng::GameObject* go = eng::ui::CreateUIObject("Button", canvasGo->transform());
  auto* rt = go->GetComponent<eng::ui::RectTransform>();
  // With anchors and pivot at zero, the anchored position is the button's corner, so it covers 100
  // to 200 on both axes and (150, 150) is its middle.
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({0, 0});
  rt->setPivot({0, 0});
  rt->setSizeDelta({100, 100});
  rt->setAnchoredPosition({100, 100});
  go->AddComponent<eng::ui::Image>();
  int clicks = 0;
  go->AddComponent<eng::ui::Button>()->onClick.AddListener([&clicks] { ++clicks; });
  game::CustomCursor::Create();
  eng::InputSystem& in = eng::Input::system();
  // The pointer moves there a frame before the press, so its image already lies over the button.
  // If that image took part in hit testing it would catch the press and the count would stay at 0.
  in.QueueMouseMove({150, 150});
  engine.Step(kDt);
  in.QueueMouseButton(0, true, {150, 150});
  engine.Step(kDt);
  in.QueueMouseButton(0, false, {150, 150});
  engine.Step(kDt);
  EXPECT_EQ(clicks, 1);
}

// --- the pieces the overlays are drawn with -------------------------------------------------

TEST(DebugShapesPool, AStillOverlayMakesNoNewObjectsAndWhatIsNoLongerListedHides) {
  eng::Engine engine;
  auto* shapes = eng::GameObject::Create("overlay")->AddComponent<DebugShapes>();
  // One overlay frame: whatever is not asked for again between Begin and End is hidden by End,
  // which is why the counts alone describe what should remain.
  auto frame = [&](int rects, int dots) {
    shapes->Begin();
    for (int i = 0; i < rects; ++i) shapes->Rect({0, 0}, {10, 6}, 0.5f, eng::Color::white());
    for (int i = 0; i < dots; ++i) shapes->Dot({1, 1}, 0.3f, eng::Color::white());
    shapes->End();
  };
  auto shown = [] {
    int n = 0;
    for (const auto* r : eng::FindObjectsOfType<eng::SpriteRenderer>()) n += r->gameObject()->activeInHierarchy();
    return n;
  };
  // An outline takes four pieces, one for each edge, and a dot takes one: 2 * 4 + 1 = 9. After
  // frame(1, 0) only the 4 of one outline are left.
  frame(2, 1);
  EXPECT_EQ(shown(), 9);
  // Counted after the first frame has made its pieces, so the five repeats must manage with those.
  const std::size_t objects = engine.objectCount();
  for (int i = 0; i < 5; ++i) frame(2, 1);
  EXPECT_EQ(engine.objectCount(), objects);
  frame(1, 0);
  EXPECT_EQ(shown(), 4);
  EXPECT_EQ(shapes->shownPieces(), 4);
  // The two counts differ in kind: shapes() lists what was asked for, here one outline, while
  // shownPieces() counts the sprites that draw it, here four.
  ASSERT_EQ(shapes->shapes().size(), 1u);
  // An outline's edges lie inside its rectangle.
  for (const auto* r : eng::FindObjectsOfType<eng::SpriteRenderer>()) {
    eng::Rect box;
    ASSERT_TRUE(r->worldRect(box));
    // The 10 by 6 rectangle runs from -5 to 5 and from -3 to 3. Edges centred on its border would
    // stick out by half their thickness of 0.5, to 5.25 and 3.25.
    EXPECT_GE(box.xMin(), -5 - 1e-4f);
    EXPECT_LE(box.xMax(), 5 + 1e-4f);
    EXPECT_GE(box.yMin(), -3 - 1e-4f);
    EXPECT_LE(box.yMax(), 3 + 1e-4f);
  }
  frame(0, 0);
  EXPECT_EQ(shown(), 0);
}

// --- the camera rig's overlay -----------------------------------------------------------------

class RigOverlay : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* camGo = eng::GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camera = camGo->AddComponent<eng::Camera>();
    camera->setPixelSize(1600, 900);
    camera->orthographicSize = 10;
    // Off the origin, so the view's rectangle cannot be mistaken for one centred on the bounds.
    camGo->transform()->setPosition({3, 2, -100});
    bounds = eng::GameObject::Create("LocationBounds")->AddComponent<game::LocationBounds>();
    game::CameraTuning t;
    t.zoom = {5, 15};
    t.bounds = {60, 40};
    t.baseBufferPercentage = 0.1f;
    t.minBufferPercentage = 0.03f;
    t.debugGizmos = true;
    bounds->ApplyTuning(t);
    hub = eng::GameObject::Create("hub")->AddComponent<game::ManagerReqest>();
    rig = eng::GameObject::Create("InputController")->AddComponent<game::InputController>();
    rig->tuning = t;
    rig->locationBounds = bounds;
    // No step is run here, so a test can still change the hub or the bounds before the rig's first
    // frame.
    rig->managerReqest = hub;
  }
  std::vector<Shape> Drawn() const {
    // The shape object is absent until the overlay has been drawn once, so a missing one reads as
    // an empty list. The list is returned as a copy and keeps its values through later steps.
    const DebugShapes* s = rig->debugShapes.get();
    return s ? s->shapes() : std::vector<Shape>{};
  }
  int Pieces() const {
    const DebugShapes* s = rig->debugShapes.get();
    return s ? s->shownPieces() : 0;
  }
  static void ExpectRect(const Shape& s, eng::Vector2 center, eng::Vector2 size, const char* what) {
    EXPECT_EQ(s.kind, Shape::Kind::Rect) << what;
    EXPECT_NEAR(s.center.x, center.x, 1e-3) << what;
    EXPECT_NEAR(s.center.y, center.y, 1e-3) << what;
    EXPECT_NEAR(s.size.x, size.x, 1e-3) << what;
    EXPECT_NEAR(s.size.y, size.y, 1e-3) << what;
  }

  eng::Engine engine;
  gametest::Errors errors;
  eng::Camera* camera = nullptr;
  game::LocationBounds* bounds = nullptr;
  game::ManagerReqest* hub = nullptr;
  game::InputController* rig = nullptr;
};

TEST_F(RigOverlay, OnADebugDeviceItShowsTheBoundsTheBufferAtThisZoomAndTheView) {
  engine.Step(kDt);
  EXPECT_TRUE(Drawn().empty()) << "not on an ordinary device, whatever the tuning says";
  EXPECT_EQ(rig->debugShapes.get(), nullptr) << "nothing is made for it there";

  hub->_isDebug = true;
  engine.Step(kDt);
  std::vector<Shape> d = Drawn();
  ASSERT_EQ(d.size(), 3u);
  ExpectRect(d[0], {0, 0}, {60, 40}, "the surface's bounds");
  ExpectRect(d[1], {0, 0}, {63.9f, 42.6f}, "buffered at size 10");
  const eng::Vector3 p = camera->transform()->position();
  // The orthographic size is half the view's height, so size 10 gives 20 units up and 20 * 16 / 9,
  // about 35.56, across. The position is read after the step, as the rig may have moved the camera
  // in it.
  ExpectRect(d[2], {p.x, p.y}, {20 * 16.f / 9.f, 20}, "the view");
  EXPECT_NE(d[0].color, d[1].color);
  EXPECT_NE(d[1].color, d[2].color);

  // Zoomed in, the buffer shrinks; underground the grid's bounds show.
  camera->orthographicSize = 5;
  engine.Step(kDt);
  // Size 5 is the lower end of the zoom range, where the buffer is at its minimum of 3%: 60 * 1.03
  // = 61.8 and 40 * 1.03 = 41.2.
  ExpectRect(Drawn()[1], {0, 0}, {61.8f, 41.2f}, "buffered at the closest zoom");
  rig->isInDungeon = true;
  rig->dungeonBounds = {30, 20};
  rig->tuning.dungeonCenter = {110, -20};
  rig->tuning.dungeonZoom = {2, 12};
  rig->tuning.dungeonMinBufferPercentage = 0.1f;
  // The grid's centre and the closest size of its range lie within the limits, so the rig has no
  // cause to move or zoom the camera before the overlay is drawn.
  camera->transform()->setPosition({110, -20, -100});
  camera->orthographicSize = 2;
  engine.Step(kDt);
  d = Drawn();
  ASSERT_EQ(d.size(), 3u);
  ExpectRect(d[0], {110, -20}, {30, 20}, "the grid's bounds");
  // At the closest zoom only the minimum buffer counts, here 10%: 30 * 1.1 = 33 and 20 * 1.1 = 22.
  ExpectRect(d[1], {110, -20}, {33, 22}, "the grid's buffer at the closest zoom");

  // Switched off, the pieces go.
  rig->tuning.debugGizmos = false;
  engine.Step(kDt);
  EXPECT_EQ(Pieces(), 0);
  EXPECT_TRUE(errors.lines.empty());
}

TEST_F(RigOverlay, OnTheSurfaceWithoutBoundsItSaysSoOnceAndDrawsNothing) {
  hub->_isDebug = true;
  rig->locationBounds = nullptr;
  for (int i = 0; i < 5; ++i) engine.Step(kDt);
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(Pieces(), 0);
  // Five frames without bounds give one line, so the report is tied to the loss of the bounds and
  // not to the frame.
  ASSERT_EQ(errors.lines.size(), 1u);
  EXPECT_NE(errors.lines[0].find("LocationBounds.Instance is not set!"), std::string::npos);
  // The same once more after the bounds were back for a while.
  rig->locationBounds = bounds;
  engine.Step(kDt);
  EXPECT_EQ(Drawn().size(), 3u);
  // The frame with bounds has armed the report again. This second loss adds one line over its two
  // frames, which makes two in total.
  rig->locationBounds = nullptr;
  engine.Step(kDt);
  engine.Step(kDt);
  EXPECT_EQ(errors.lines.size(), 2u);
}

// --- the seen-nest area's overlay ----------------------------------------------------------

TEST(CameraAreaOverlay, ItShowsTheAreaAndEveryTestedPointByWhetherItWasInside) {
  eng::Engine engine;
  auto* camGo = eng::GameObject::Create("Main Camera");
  camGo->setTag("MainCamera");
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->orthographicSize = 8;
  camGo->transform()->setPosition({5, 3, -100});
  auto* hub = eng::GameObject::Create("hub")->AddComponent<game::ManagerReqest>();
  auto* zone = eng::GameObject::Create("zone")->AddComponent<game::BaseIconCameraManager>();
  zone->cameraAreaSize = {4, 2};  // 8 x 4 around the camera at size 8
  zone->debugCameraAreaSize = true;
  zone->managerReqest = hub;

  // Asked once before the hub is in debug mode; the point must not be kept, or it would add to the
  // list that is counted below.
  zone->ZoneEntranceChecking(6, 4, false);
  engine.Step(kDt);
  EXPECT_TRUE(zone->debugPos.empty()) << "an ordinary device keeps nothing for it";
  EXPECT_EQ(zone->debugShapes.get(), nullptr);

  hub->_isDebug = true;
  struct Case {
    eng::Vector2 at;
    bool inside;
  };
  // Around the camera at (5, 3) the area runs from 1 to 9 across and from 1 to 5 up. The corner
  // (9, 5) still counts as inside, while 9.01 is just out.
  const Case cases[] = {{{6, 4}, true}, {{30, 3}, false}, {{9, 5}, true}, {{9.01f, 5}, false}};
  for (const Case& c : cases) EXPECT_EQ(zone->ZoneEntranceChecking(c.at.x, c.at.y, false), c.inside);
  zone->ZoneEntranceChecking(6, 4, false);  // a point asked again is kept once
  engine.Step(kDt);
  const std::vector<Shape>& d = zone->debugShapes->shapes();
  // Five calls were made in debug mode but only four different points, so one rectangle and four
  // dots are expected, the dots in the order in which the points were first asked.
  ASSERT_EQ(d.size(), 1u + std::size(cases));
  EXPECT_EQ(d[0].kind, Shape::Kind::Rect);
  EXPECT_NEAR(d[0].center.x, 5, 1e-4);
  EXPECT_NEAR(d[0].center.y, 3, 1e-4);
  EXPECT_NEAR(d[0].size.x, 8, 1e-4);
  EXPECT_NEAR(d[0].size.y, 4, 1e-4);
  // The point (6, 4) is known to be inside, so its dot gives the reference colour. It is copied
  // because the dots are coloured anew in the later frame.
  const eng::Color inside = d[1].color;
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Shape& dot = d[i + 1];
    EXPECT_EQ(dot.kind, Shape::Kind::Dot);
    EXPECT_NEAR(dot.size.x, 0.6f, 1e-4) << "radius 0.3";
    EXPECT_EQ(dot.center, cases[i].at);
    EXPECT_EQ(dot.color == inside, cases[i].inside) << i;
  }

  // The area follows the camera even in frames no nest asks.
  camGo->transform()->setPosition({27, 3, -100});
  // With the camera at x = 27 the area runs from 23 to 31. ZoneEntranceChecking is not called
  // again, so the kept points have to be judged afresh when drawn; the answers from the time of
  // asking would leave both colours wrong.
  engine.Step(kDt);
  const std::vector<Shape>& moved = zone->debugShapes->shapes();
  EXPECT_NEAR(moved[0].center.x, 27, 1e-4);
  EXPECT_NE(moved[1].color, inside) << "(6, 4) is left behind";
  EXPECT_EQ(moved[2].color, inside) << "(30, 3) now lies inside";
}

}  // namespace
