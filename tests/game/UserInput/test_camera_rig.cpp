// The camera rig over the two areas: bounds with their buffer springs, the
// crossing line, pinch and zoom limits, and its saved record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/UserInput/InputController.h"
#include "game/UserInput/LocationBounds.h"

namespace {

using game::InputController;
using game::LocationBounds;

// Drives an InputController through a small scene of camera, surface bounds and rig, with a fixed
// tuning so that the expected limits can be worked out by hand. The fixture builds the scene and
// steps the engine once; a test then queues mouse or touch events, or writes the camera's place
// and size directly, and reads the camera and the rig's fields back. Queued input takes effect in
// the step that follows, so an event is queued before the frame meant to see it. The last tests
// cover the saved record and the tuning's own validation.
constexpr float kDt = 1 / 60.f;

class CameraRig : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* camGo = eng::GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camera = camGo->AddComponent<eng::Camera>();
    camera->setPixelSize(1600, 900);
    camera->orthographicSize = 10;
    camGo->transform()->setPosition({0, 0, -100});
    bounds = eng::GameObject::Create("LocationBounds")->AddComponent<LocationBounds>();
    game::CameraTuning t;  // the defaults, not the assets', so the figures are fixed here
    t.zoom = {5, 15};
    t.maxOutputUpFacets = 2;
    t.bounds = {60, 40};
    t.baseBufferPercentage = 0.1f;
    t.minBufferPercentage = 0.03f;
    bounds->ApplyTuning(t);
    rig = eng::GameObject::Create("InputController")->AddComponent<InputController>();
    // The bounds and the rig are given the same tuning separately; changing it for one alone would
    // put the surface limits and the zoom range at odds.
    rig->tuning = t;
    rig->locationBounds = bounds;
    // The step comes after the wiring, so the rig's first frame already finds its tuning and its
    // bounds.
    engine.Step(kDt);
  }
  eng::Vector3 Pos() const { return camera->transform()->position(); }
  void Place(float x, float y) { camera->transform()->setPosition({x, y, -100}); }
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += kDt) engine.Step(kDt);
  }
  // The underground as one wide area around x = 70, so the camera may stand
  // on either side of the crossing line.
  void WideUnderground() {
    rig->isInDungeon = true;
    // 400 wide around x = 70 spans -130 to 270, so the stops from 50 to 80 in the crossing test
    // lie far inside and no limit shifts the camera off them.
    rig->dungeonBounds = {400, 400};
    rig->tuning.dungeonCenter = {70, 0};
  }

  eng::Engine engine;
  eng::Camera* camera = nullptr;
  LocationBounds* bounds = nullptr;
  InputController* rig = nullptr;
};

TEST_F(CameraRig, SurfaceBufferAndHardLimitsFollowTheZoom) {
  // Size 10 is halfway through the zoom range of 5 to 15, so the buffer is halfway between 3% and
  // 10%: 60 * 1.065 = 63.9 and 40 * 1.065 = 42.6. The position limit is half of that less half the
  // view: 31.95 - 17.778 = 14.172 across and 21.3 - 10 = 11.3 up.
  const game::CameraLimits l = rig->Limits(10, 16.f / 9.f);
  EXPECT_NEAR(l.buffered.x, 63.9f, 1e-3);
  EXPECT_NEAR(l.buffered.y, 42.6f, 1e-3);
  EXPECT_NEAR(l.minPos.x, -14.172f, 1e-3);
  EXPECT_NEAR(l.maxPos.x, 14.172f, 1e-3);
  EXPECT_NEAR(l.minPos.y, -11.3f, 1e-3);
  EXPECT_NEAR(l.maxPos.y, 11.3f, 1e-3);
  // The surface's bounds record takes the buffer of the zoom in use.
  EXPECT_NEAR(bounds->maxBufferBounds.x, 63.9f, 1e-3);
  EXPECT_NEAR(bounds->maxBufferBounds.y, 42.6f, 1e-3);
}

TEST_F(CameraRig, ADragPastTheEdgeStaysInTheBufferAndSpringsBack) {
  // The mouse drags the world to the left, far past the right edge.
  eng::InputSystem& in = eng::Input::system();
  in.QueueMouseButton(0, true, {800, 450});
  engine.Step(kDt);
  float maxX = Pos().x;
  // The pointer covers 800 px; with 900 px showing 20 units that is about 17.8 units, more than
  // the limit of 14.172, so the clamp has to act. The largest x is kept over the frames because
  // the final position would hide an overshoot on the way.
  for (int i = 1; i <= 40; ++i) {
    in.QueueMouseMove({800.f - 20.f * static_cast<float>(i), 450});
    engine.Step(kDt);
    maxX = std::max(maxX, Pos().x);
  }
  // Without a buffer the camera would stop at 30 - 17.78 = 12.22; the drag must get at least half
  // a unit beyond that.
  EXPECT_GT(maxX, 30 - 17.78f + 0.5f) << "the drag reaches into the buffer";
  EXPECT_LE(maxX, 14.172f + 1e-3) << "never past the buffered bounds";
  in.QueueMouseButton(0, false, {0, 450});
  Run(3);
  // Back inside the unbuffered bounds: the view's right edge at x = 30.
  EXPECT_NEAR(Pos().x + 10 * 16.f / 9.f, 30, 0.05f);
}

TEST_F(CameraRig, CrossingTheLineAtSeventyFiresOncePerDirection) {
  WideUnderground();
  struct Case {
    std::vector<float> xs;
    int enter, exit;
  };
  // Exactly 70 belongs to neither side: 69, 70, 70, 69 and 71, 70, 71 touch the line and turn
  // back, so nothing fires.
  const std::vector<Case> cases = {
      {{60, 71, 72, 80}, 1, 0},
      {{80, 69, 60, 50}, 0, 1},
      {{69, 70, 70, 69}, 0, 0},
      {{71, 70, 71}, 0, 0},
      {{60, 71, 60, 71}, 2, 1},
  };
  for (const Case& c : cases) {
    Place(c.xs.front(), 0);
    engine.Step(kDt);
    // The counts are read after the first position has been stepped, since getting there from the
    // previous case can itself cross the line, as from 69 to 71 before the fourth case.
    const int enter0 = rig->enterUndergroundCount, exit0 = rig->exitForegroundCount;
    for (size_t i = 1; i < c.xs.size(); ++i) {
      Place(c.xs[i], 0);
      engine.Step(kDt);
    }
    EXPECT_EQ(rig->enterUndergroundCount - enter0, c.enter) << "from x " << c.xs.front();
    EXPECT_EQ(rig->exitForegroundCount - exit0, c.exit) << "from x " << c.xs.front();
  }
}

TEST_F(CameraRig, APinchBelowAHundredthOfAPixelStoresTheDistanceWithoutZooming) {
  eng::InputSystem& in = eng::Input::system();
  in.QueueTouch(1, eng::TouchPhase::Began, {700, 450});
  in.QueueTouch(2, eng::TouchPhase::Began, {900, 450});
  engine.Step(kDt);
  engine.Step(kDt);
  ASSERT_NEAR(rig->touchDistanceToZoom, 200, 1e-3);
  const float size = camera->orthographicSize;
  // The distance grows by 0.005 px, under the threshold. The size stays, yet the next frame
  // measures from 200.005 and not from 200.
  in.QueueTouch(2, eng::TouchPhase::Moved, {900.005f, 450});
  engine.Step(kDt);
  EXPECT_FLOAT_EQ(camera->orthographicSize, size);
  EXPECT_NEAR(rig->touchDistanceToZoom, 200.005f, 1e-3);
  // Spread: closer in.
  in.QueueTouch(2, eng::TouchPhase::Moved, {1000, 450});
  engine.Step(kDt);
  EXPECT_LT(camera->orthographicSize, size);
  // Lifting one finger: the next one-finger frame moves nothing.
  const eng::Vector3 before = Pos();
  in.QueueTouch(2, eng::TouchPhase::Ended, {1000, 450});
  engine.Step(kDt);
  // A pan measured from a point left over from the pinch would show here as a jump: 100 px is
  // about 2.2 units at size 10, a little less at the size now reached.
  in.QueueTouch(1, eng::TouchPhase::Moved, {600, 450});
  engine.Step(kDt);
  EXPECT_NEAR(Pos().x, before.x, 1e-4);
}

TEST_F(CameraRig, AZoomPastTheWidestStopsAtTheOvershootAndEasesBack) {
  rig->SetCameraZoomLevel(100);
  // The ceiling is the top of the range plus maxOutputUpFacets, 15 + 2 = 17, and it holds at once,
  // before a frame has run.
  EXPECT_FLOAT_EQ(camera->orthographicSize, 17);
  Run(3);
  EXPECT_NEAR(camera->orthographicSize, 15, 0.05f);
  camera->orthographicSize = 3;  // below the closest: the spring pushes it up
  Run(3);
  EXPECT_NEAR(camera->orthographicSize, 5, 0.1f);
}

TEST_F(CameraRig, TheAreaButtonsSwapPlaceAndZoomOfEachArea) {
  rig->dungeonBounds = {30, 30};
  rig->dungeonPositionMemory = {104, -20, -100};
  rig->dungeonZoomMemory = 4;
  // No frame runs in this test, so springs and limits cannot blur the swap. Entering stores the
  // surface's zoom of 10 and takes place and zoom from the underground memories; leaving stores
  // the zoom of 3 and brings back 10 at the origin.
  rig->EnterDungeonMode();
  EXPECT_TRUE(rig->isInDungeon);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 4);
  EXPECT_FLOAT_EQ(Pos().x, 104);
  EXPECT_FLOAT_EQ(rig->surfaceZoomMemory, 10);
  rig->SetCameraZoomLevel(3);
  rig->ExitDungeonMode();
  EXPECT_FALSE(rig->isInDungeon);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 10);
  EXPECT_FLOAT_EQ(Pos().x, 0);
  EXPECT_FLOAT_EQ(Pos().y, 0);
  rig->EnterDungeonMode();
  EXPECT_FLOAT_EQ(camera->orthographicSize, 3);
}

TEST_F(CameraRig, ASmallGridKeepsAZoomRangeAndAWideViewStandsAtTheCentre) {
  rig->tuning.dungeonZoom = {4, 12};
  rig->AdjustZoomBySize({3, 3});
  EXPECT_GE(rig->tuning.dungeonZoom.y, rig->tuning.dungeonZoom.x);
  rig->isInDungeon = true;
  rig->dungeonBounds = {2, 2};
  // At size 4 the view is about 14.2 by 8, far larger than the 2 by 2 grid. Half the bounds less
  // half the view would be negative and put the lower limit above the upper one, so both must meet
  // at the centre.
  const game::CameraLimits l = rig->Limits(4, 16.f / 9.f);
  EXPECT_TRUE(std::isfinite(l.buffered.x));
  EXPECT_FLOAT_EQ(l.minPos.x, rig->tuning.dungeonCenter.x);
  EXPECT_FLOAT_EQ(l.maxPos.x, rig->tuning.dungeonCenter.x);
  camera->orthographicSize = 4;
  Place(110, -30);
  Run(0.5f);
  EXPECT_NEAR(Pos().x, rig->tuning.dungeonCenter.x, 1e-3);
  EXPECT_NEAR(Pos().y, rig->tuning.dungeonCenter.y, 1e-3);
  EXPECT_TRUE(std::isfinite(camera->orthographicSize));
}

TEST_F(CameraRig, TheRecordRestoresEveryFieldAndMovesNoCamera) {
  rig->isInDungeon = true;
  rig->dungeonPositionMemory = {105, -21, -100};
  rig->cameraStartPos = {3, 4, -100};
  rig->dungeonZoomMemory = 3.5f;
  rig->surfaceZoomMemory = 12;
  rig->tuning.zoomSpeedMouse = 1.5f;
  rig->tuning.dungeonZoom.y = 7;
  const std::string saved = rig->Save();
  EXPECT_NE(saved.find("\"cameraStartPos\""), std::string::npos);
  // The shorter key is also the tail of the longer one, but a match there would lie seven
  // characters after the start of "maxZoomInDunge" and fail the comparison. Only a separate,
  // earlier "InDunge" passes.
  EXPECT_LT(saved.find("InDunge"), saved.find("maxZoomInDunge"));

  auto* other = eng::GameObject::Create("other")->AddComponent<InputController>();
  Place(1, 2);
  ASSERT_TRUE(other->Load(saved));
  EXPECT_TRUE(other->isInDungeon);
  EXPECT_FLOAT_EQ(other->dungeonPositionMemory.x, 105);
  // The start position went in with z = -100 and comes back with z = 0, so its depth cannot be
  // taken from the record.
  EXPECT_FLOAT_EQ(other->cameraStartPos.z, 0);
  EXPECT_FLOAT_EQ(other->dungeonZoomMemory, 3.5f);
  EXPECT_FLOAT_EQ(other->surfaceZoomMemory, 12);
  EXPECT_FLOAT_EQ(other->tuning.zoomSpeedMouse, 1.5f);
  EXPECT_FLOAT_EQ(other->tuning.dungeonZoom.y, 7);
  EXPECT_FLOAT_EQ(Pos().x, 1);

  // A damaged record changes nothing and names the field.
  std::string err;
  // The first field is valid and the second is not. That isInDungeon stays true shows the record
  // is taken over as a whole or not at all, not field by field as it is read.
  EXPECT_FALSE(other->Load(R"({"InDunge": false, "zoomDungeRemember": "wide"})", &err));
  EXPECT_NE(err.find("zoomDungeRemember"), std::string::npos) << err;
  EXPECT_TRUE(other->isInDungeon);
  EXPECT_FLOAT_EQ(other->dungeonZoomMemory, 3.5f);
}

TEST(CameraTuningFile, RefusesACrossedZoomRangeNamingTheField) {
  game::CameraTuning t;
  std::string err;
  EXPECT_TRUE(t.Validate(err)) << err;
  // Equal ends are enough to be refused: 6 to 6 leaves no range to zoom in.
  t.dungeonZoom = {6, 6};
  EXPECT_FALSE(t.Validate(err));
  EXPECT_NE(err.find("dungeonZoom"), std::string::npos);
}

}  // namespace
