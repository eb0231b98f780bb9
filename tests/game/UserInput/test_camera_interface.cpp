// The interface around the camera: the speed-up control and its stock in
// the shop's file, the scouts' compass and its record, the area a nest
// counts as seen in, and the raids' screen-edge pointers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/DataBank/DataClases/DonateShopDB.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/Manager.h"
#include "engine/core/Random.h"
#include "game/UserInput/CameraControls.h"
#include "game/UserInput/InputController.h"
#include "game/UserInput/Pointers.h"
#include "game/UserInput/PrioretyScoutManager.h"
#include "game/UserInput/SpeedUpButton.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace {

using game::SpeedUpButton;

// One frame at 60 a second; each Step here takes it, so 60 steps make a real second.
constexpr float kDt = 1 / 60.f;

// --- speed-up ---------------------------------------------------------------------------------

class SpeedUp : public ::testing::Test {
 protected:
  void SetUp() override {
    manager = eng::GameObject::Create("manager")->AddComponent<game::Manager>();
    // Reads the field at the time of each call, so a test opens or leaves build mode by assigning
    // buildMode.
    manager->buildModeOpen = [this] { return buildMode; };
    button = eng::GameObject::Create("SpeedUp")->AddComponent<SpeedUpButton>();
    button->manager = manager;
    // The first step lets the new components start, so manager has to be linked before it. The
    // time scale is set through a static function and could carry over from elsewhere, hence the
    // reset to 1.
    engine.Step(kDt);
    eng::Time::setTimeScale(1);
  }
  // Runs real seconds at the time scale in force.
  void RealSeconds(float seconds) {
    // Rounded, because kDt is not exact in binary and a quotient just below a whole number would
    // lose a frame if cut off.
    const int frames = static_cast<int>(std::lround(seconds / kDt));
    for (int i = 0; i < frames; ++i) engine.Step(kDt);
  }

  eng::Engine engine;
  gametest::ScopedDataFolder data;
  bool buildMode = false;
  game::Manager* manager = nullptr;
  SpeedUpButton* button = nullptr;
};

TEST_F(SpeedUp, AStockCountsARealSecondAStepAtAnySpeedAndRunsOutToNormalSpeed) {
  button->OnTimer(2);
  EXPECT_EQ(button->timerText, "2:00");
  EXPECT_TRUE(button->pulse);
  button->Click();
  EXPECT_EQ(eng::Time::timeScale(), 2);
  EXPECT_EQ(button->look, SpeedUpButton::Look::active);
  // The first second is taken on the first step, not after a full second, so the text runs nearly
  // a second ahead of the time used.
  engine.Step(kDt);
  EXPECT_EQ(button->timerText, "1:59");
  RealSeconds(10);
  EXPECT_EQ(button->timerText, "1:49");
  // Slowed by a panel, the stock still counts real seconds.
  manager->TimeScale10procent();
  RealSeconds(9);
  EXPECT_EQ(button->timerText, "1:40");
  // With the speed-up still on, this goes back to double speed, not to 1. 99 s from 1:40 leave
  // 0:01.
  manager->Set_1_Timescale();
  RealSeconds(99);
  EXPECT_EQ(button->timerText, "0:01");
  EXPECT_TRUE(manager->speedUp);
  RealSeconds(1);
  // 0:00 does not end the speed-up yet: the last second was taken from the text when it began and
  // still has to run.
  EXPECT_EQ(button->timerText, "0:00");
  EXPECT_TRUE(manager->speedUp);
  RealSeconds(1);  // the last second taken: about 120 s after the start
  EXPECT_FALSE(manager->speedUp);
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_EQ(button->look, SpeedUpButton::Look::off);
  EXPECT_FALSE(button->SpeedUpUsing());
}

TEST_F(SpeedUp, NothingCountsPausedInBuildModeOrSwitchedOff) {
  button->OnTimer(1);
  RealSeconds(3);  // switched off
  EXPECT_EQ(button->timerText, "1:00");
  button->Click();
  engine.Step(kDt);
  EXPECT_EQ(button->timerText, "0:59");
  // A pause stops the count, while the slow panel speed of the test above does not: being slowed
  // is not the same as standing still.
  manager->Set_0_Timescale();
  RealSeconds(3);
  EXPECT_EQ(button->timerText, "0:59");
  buildMode = true;
  manager->Set_1_Timescale();
  // Asking for normal speed has no effect while build mode is open; the game stays paused.
  EXPECT_EQ(eng::Time::timeScale(), 0);
  RealSeconds(3);
  EXPECT_EQ(button->timerText, "0:59");
  // Leaving build mode returns to double speed.
  buildMode = false;
  manager->Set_1_Timescale();
  EXPECT_EQ(eng::Time::timeScale(), 2);
}

TEST_F(SpeedUp, ANewStockReplacesTheOldAndATapWithoutTimeOpensNothing) {
  // 3:20 is left over; OnTimer(5) has to give 5:00 and not 8:20.
  button->min = 3;
  button->sek = 20;
  button->OnTimer(5);
  EXPECT_EQ(button->timerText, "5:00");
  SpeedUpButton* empty = eng::GameObject::Create("empty")->AddComponent<SpeedUpButton>();
  empty->manager = manager;
  gametest::Errors errors;
  empty->Click();
  EXPECT_TRUE(errors.Has("Not able to find required panel"));
  EXPECT_FALSE(manager->speedUp);
}

TEST_F(SpeedUp, TheStockGoesThroughTheShopFileAndAFileThatDoesNotReadIsLeftAlone) {
  // Without a shop file there is no stock, and saving one starts the file.
  std::filesystem::create_directories(std::filesystem::path(game::Menu::DonateShopDB::FilePath()).parent_path());
  ASSERT_FALSE(game::Menu::DonateShopDB::IsExist());
  button->MetaLoad();
  EXPECT_EQ(button->look, SpeedUpButton::Look::off);
  button->min = 2;
  button->MetaSave();
  ASSERT_TRUE(game::Menu::DonateShopDB::IsExist());
  EXPECT_EQ(game::Menu::DonateShopDB::Load()->speedUpMinute, 2);

  game::Menu::DonateShopDB shop;
  // A marker in a field that the button does not own: MetaSave has to load the file, change the
  // minutes and seconds and write the rest back, or the 4 is lost.
  shop.refreshCounter = 4;
  shop.Save();
  button->min = 7;
  button->sek = 5;
  button->MetaSave();
  std::optional<game::Menu::DonateShopDB> read = game::Menu::DonateShopDB::Load();
  ASSERT_TRUE(read);
  EXPECT_EQ(read->speedUpMinute, 7);
  EXPECT_EQ(read->speedUpSeconds, 5);
  EXPECT_EQ(read->refreshCounter, 4);  // the rest of the shop stays

  SpeedUpButton* next = eng::GameObject::Create("next")->AddComponent<SpeedUpButton>();
  next->manager = manager;
  manager->speedUp = true;
  next->MetaLoad();
  EXPECT_EQ(next->min, 7);
  EXPECT_EQ(next->sek, 5);
  EXPECT_FALSE(manager->speedUp);  // every level starts at normal speed
  EXPECT_EQ(next->look, SpeedUpButton::Look::ready);
  EXPECT_EQ(next->timerText, "7:05");

  // A damaged file: reported, nothing changes and nothing is written over it.
  const std::string path = game::Menu::DonateShopDB::FilePath();
  { std::ofstream(path, std::ios::trunc) << "{ not json"; }
  const auto before = std::filesystem::file_size(path);
  gametest::Errors errors;
  // A value that would reach the file if MetaSave went ahead. Writing a fresh file over one that
  // cannot be read would wipe the rest of the shop.
  button->min = 1;
  button->MetaSave();
  next->MetaLoad();
  EXPECT_TRUE(errors.Has("Speed-up"));
  EXPECT_EQ(std::filesystem::file_size(path), before);
  EXPECT_EQ(next->min, 7);
}

// --- the scouts' compass ----------------------------------------------------------------------

class Compass : public ::testing::Test {
 protected:
  // Links only the hub, which is enough for choosing slots, dragging and saving; the test that
  // opens the panel adds the manager, rig and zero point itself. The slots are laid out here
  // because the drag test reads slotPosition.
  void SetUp() override {
    hub = eng::GameObject::Create("hub")->AddComponent<game::ManagerReqest>();
    scouts = eng::GameObject::Create("compass")->AddComponent<game::PrioretyScoutManager>();
    scouts->managerReqest = hub;
    scouts->directionProbability = 7;
    scouts->distanceToMagnetize = 30;
    scouts->LayOutSlots(80);
  }
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::PrioretyScoutManager* scouts = nullptr;
};

TEST_F(Compass, ASlotGivesTheScoutsItsHeadingAndSlotZeroSwitchesThePreferenceOff) {
  scouts->ClickSlotDerection(3);
  // Headings are in radians and drop by about 0.8, an eighth of a turn, from slot to slot: 4.7
  // here, 3.1 for slot 5, 2.3 for slot 6.
  EXPECT_FLOAT_EQ(hub->directionScout, 4.7f);
  EXPECT_EQ(hub->directionProbability, 7);
  EXPECT_TRUE(scouts->slotState[3]);
  scouts->ClickSlotDerection(0);
  EXPECT_EQ(hub->directionProbability, 0);
  EXPECT_FALSE(scouts->slotState[3]);
  EXPECT_TRUE(scouts->slotState[0]);
}

TEST_F(Compass, AHandleReleasedAwayFromEverySlotKeepsTheOldSlot) {
  scouts->ClickSlotDerection(5);
  auto* handle = eng::GameObject::Create("handle")->AddComponent<game::DragAndDropScoutPriorety>();
  handle->prioretyScoutManager = scouts;
  handle->radius = 90;
  handle->position = scouts->handlePosition;
  handle->OnBeginDrag();
  EXPECT_TRUE(scouts->drag);
  scouts->ClickSlotDerection(2);  // the slot buttons wait for the drag's end
  scouts->Done();
  EXPECT_EQ(scouts->slotIndex, 5);
  EXPECT_EQ(scouts->panelPressed, 0);
  // Far out: the handle stays on its circle, between slots 1 and 2.
  handle->OnDrag({400, -120});
  // The handle's OnDrag takes a movement: {0, 0} leaves it out on the circle of radius 90, where a
  // position of {0, 0} would put it in the middle. The manager's OnDrag further down takes a
  // position.
  handle->OnDrag({0, 0});
  EXPECT_NEAR(std::hypot(handle->position.x, handle->position.y), 90, 1e-3);
  handle->OnDrag({0, 0});
  // -1 means no slot is near enough to take the handle.
  EXPECT_EQ(scouts->slotIndexSelect, -1);
  handle->OnEndDrag();
  // The release changes nothing for the scouts: slot 5 and its heading stay, and the handle
  // springs back to that slot's place.
  EXPECT_EQ(scouts->slotIndex, 5);
  EXPECT_FLOAT_EQ(hub->directionScout, 3.1f);
  EXPECT_EQ(handle->position, scouts->slotPosition[5]);
  // Dropped on a slot, that slot is chosen.
  handle->OnBeginDrag();
  // OnDrag marks the slot under the handle, and OnEndDrag chooses it and clears the mark.
  scouts->OnDrag(scouts->slotPosition[7]);
  EXPECT_TRUE(scouts->slotSelected[7]);
  scouts->OnEndDrag(scouts->slotPosition[7]);
  EXPECT_EQ(scouts->slotIndex, 7);
  EXPECT_FALSE(scouts->slotSelected[7]);
}

TEST_F(Compass, TheRecordKeepsTheSlotAndRefusesOneOutsideTheCompass) {
  scouts->ClickSlotDerection(6);
  const std::string saved = scouts->Save();
  EXPECT_EQ(saved.find("\"slotIndex\""), saved.find('"'));
  auto* other = eng::GameObject::Create("other")->AddComponent<game::PrioretyScoutManager>();
  other->managerReqest = hub;
  // Cleared so that 2.3 can only come from Load, which passes the heading on to the hub as a click
  // does.
  hub->directionScout = 0;
  ASSERT_TRUE(other->Load(saved));
  EXPECT_EQ(other->slotIndex, 6);
  EXPECT_FLOAT_EQ(hub->directionScout, 2.3f);
  // Past the end, below zero and not a number: each refusal names the field and leaves slot 6 in
  // force.
  for (const char* bad : {R"({"slotIndex": 9})", R"({"slotIndex": -1})", R"({"slotIndex": "x"})"}) {
    SCOPED_TRACE(bad);
    std::string err;
    EXPECT_FALSE(other->Load(bad, &err));
    EXPECT_NE(err.find("slotIndex"), std::string::npos);
    EXPECT_EQ(other->slotIndex, 6);
  }
}

// --- the area a nest counts as seen in --------------------------------------------------------

TEST(CameraZone, APointOnTheAreasEdgeIsInside) {
  eng::Engine engine;
  auto* camGo = eng::GameObject::Create("Main Camera");
  camGo->setTag("MainCamera");
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->orthographicSize = 8;  // a quarter: 2 per unit of the area's size
  camGo->transform()->setPosition({10, 5, -100});
  auto* zone = eng::GameObject::Create("zone")->AddComponent<game::BaseIconCameraManager>();
  zone->cameraAreaSize = {4, 2};  // 8 x 4 around the camera
  struct Case {
    float x, y;
    bool inside;
  };
  // Around (10, 5) the area runs from 6 to 14 in x and from 3 to 7 in y. Points on these limits
  // count as inside, a hundredth further out does not. Each of the outer cases breaks one limit
  // only, so all four sides are tested.
  const Case cases[] = {{10, 5, true},   {14, 5, true},      {6, 7, true},     {14, 7, true},
                        {14.01f, 5, false}, {10, 7.01f, false}, {5.99f, 3, false}, {10, 2.99f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    EXPECT_EQ(zone->ZoneEntranceChecking(c.x, c.y, false), c.inside);
  }
}

// --- the raids' pointers ----------------------------------------------------------------------

class RaidPointers : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* camGo = eng::GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    cam = camGo->AddComponent<eng::Camera>();
    // 16:9, so a half height of 10 gives a half width of 10 * 16 / 9 = 17.78, the figure the tests
    // count with.
    cam->setPixelSize(1600, 900);
    cam->orthographicSize = 10;
    camGo->transform()->setPosition({0, 0, -100});
    manager = eng::GameObject::Create("manager")->AddComponent<game::Manager>();
    rig = eng::GameObject::Create("InputController")->AddComponent<game::InputController>();
    eng::GameObject* panelGo = eng::GameObject::Create("PointerPanel");
    panel = panelGo->AddComponent<game::PointerPanel>();
    panel->inputController = rig;
    panel->indentNormalized = 0.05f;
    eng::GameObject* markerGo = eng::GameObject::Create("marker", panelGo->transform());
    marker = markerGo->AddComponent<game::PointerToTargetUIDungeon>();
    marker->inputController = rig;
    marker->sceneController = manager;
    marker->pointerPanel = panelGo->transform();
    // The marker starts switched off; the panel turns it on through pointer, so both links below
    // lead to the same object.
    markerGo->SetActive(false);
    panel->pointer = markerGo;
    panel->pointerToTargetUIDungeon = marker;
    engine.Step(kDt);
    // One wide area, so the rig leaves the camera wherever a test puts it.
    rig->isInDungeon = true;
    rig->dungeonBounds = {1000, 1000};
    rig->tuning.dungeonCenter = {0, 0};
    rig->tuning.dungeonZoom = {5, 15};
  }
  game::PointerUI* Add(const std::string& icon) {
    auto* p = dynamic_cast<game::PointerUI*>(panel->AddRaidPointer(icon).get());
    Settle();
    return p;
  }
  // The pointers move on the physics steps: a few frames hold at least one.
  void Settle() {
    for (int i = 0; i < 4; ++i) engine.Step(kDt);
  }

  eng::Engine engine;
  eng::Camera* cam = nullptr;
  game::Manager* manager = nullptr;
  game::InputController* rig = nullptr;
  game::PointerPanel* panel = nullptr;
  game::PointerToTargetUIDungeon* marker = nullptr;
};

TEST_F(RaidPointers, APointerShowsOnlyWhileItsRaidIsOutsideTheInnerView) {
  game::PointerUI* p = Add("bee");
  ASSERT_NE(p, nullptr);
  p->SetTarget({3, 2});
  Settle();
  EXPECT_FALSE(p->uiShown);
  // Right of the view (half width 17.8): kept inside the margins, shown.
  p->SetTarget({40, 0});
  Settle();
  EXPECT_TRUE(p->uiShown);
  const eng::Vector3 at = p->transform()->position();
  // The margin is 5% of the full width on each side: 35.56 * 0.05 = 1.78, which leaves 17.78 -
  // 1.78 = 16.
  EXPECT_NEAR(at.x, 17.778f * (1 - 2 * 0.05f), 0.01f);
  EXPECT_NEAR(at.y, 0, 1e-3);
  EXPECT_NEAR(p->arrowAngle, 0, 1e-3);
  // Only the pointer is held at the margin; its target keeps the raid's real place, which the
  // camera is later sent to.
  EXPECT_EQ(p->actualTarget->transform()->position().x, 40);
  // Back on screen it hides again.
  p->SetTarget({-2, 1});
  Settle();
  EXPECT_FALSE(p->uiShown);
  // The camera underground: raid pointers hide, the marker shows.
  cam->transform()->setPosition({110, -20, -100});
  // From x = 110 this target is far outside the view, which would show the pointer on the surface,
  // so it is being underground that hides it.
  p->SetTarget({40, 0});
  Settle();
  EXPECT_FALSE(p->uiShown);
  EXPECT_TRUE(panel->pointer->activeSelf());
  EXPECT_EQ(marker->iconSprite, "bee");
  // The marker has only now been switched on and needs steps of its own before it shows.
  Settle();
  EXPECT_TRUE(marker->uiShown);
}

TEST_F(RaidPointers, TheMarkerTakesTheCameraToTheOneRaidOrAboveTheNestForSeveral) {
  game::PointerUI* bee = Add("bee");
  bee->SetTarget({30, 5});
  cam->transform()->setPosition({110, -20, -100});
  Settle();
  ASSERT_TRUE(panel->pointer->activeSelf());
  manager->TimeScale10procent();
  marker->Click();
  EXPECT_EQ(eng::Time::timeScale(), 1);
  ASSERT_NE(rig->targetCell(), nullptr);
  EXPECT_EQ(rig->targetCell(), bee->actualTarget->transform());

  auto* up = eng::GameObject::Create("up");
  marker->upWorldTarget = up->transform();
  Add("spider");
  Settle();
  // With two raids no single icon fits, so the marker takes the default one and the click goes to
  // upWorldTarget instead of a raid.
  EXPECT_EQ(marker->iconSprite, panel->iconDefoult);
  marker->Click();
  EXPECT_EQ(rig->targetCell(), up->transform());

  // The raids end: the pointers and their targets go, the marker hides.
  const eng::Ref<eng::GameObject> beeTarget = bee->actualTarget;
  for (game::PointerUI* p : marker->RaidPointers()) p->Remove();
  // The pointers have to go before the panel can find none left and hide the marker, hence two
  // rounds of steps.
  Settle();
  Settle();
  EXPECT_TRUE(marker->RaidPointers().empty());
  EXPECT_FALSE(beeTarget);
  EXPECT_FALSE(panel->pointer->activeSelf());
}

}  // namespace

namespace {

// --- the compass panel and the camera's small controls ----------------------------------------

TEST_F(Compass, OpeningSlowsTheGameAndFliesTheCameraToTheNestDoneRestoresBoth) {
  auto* camGo = eng::GameObject::Create("Main Camera");
  camGo->setTag("MainCamera");
  auto* cam = camGo->AddComponent<eng::Camera>();
  cam->orthographicSize = 6;
  camGo->transform()->setPosition({10, 5, -100});
  auto* manager = eng::GameObject::Create("manager")->AddComponent<game::Manager>();
  auto* rig = eng::GameObject::Create("InputController")->AddComponent<game::InputController>();
  engine.Step(kDt);
  auto* hidden = eng::GameObject::Create("queue panel");
  scouts->manager = manager;
  scouts->inputController = rig;
  scouts->zeroPoint = eng::GameObject::Create("ZeroPoint")->transform();
  scouts->objectsForSwitch = {hidden};
  scouts->Open();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(), 0.1f);
  // Open sets the zoom at once, without a step in between, from the 6 above to zoom.y.
  EXPECT_FLOAT_EQ(cam->orthographicSize, rig->tuning.zoom.y);
  EXPECT_TRUE(rig->preventCellResetDuringTraining);
  EXPECT_EQ(rig->targetCell(), scouts->zeroPoint.get());
  EXPECT_FALSE(hidden->activeSelf());
  scouts->Done();
  EXPECT_EQ(eng::Time::timeScale(), 1);
  EXPECT_FALSE(rig->preventCellResetDuringTraining);
  EXPECT_EQ(rig->targetCell(), nullptr);
  EXPECT_TRUE(hidden->activeSelf());
}

// The least the follow control needs of an ant: a component with a transform that the hub's list
// can hold.
class Walker : public eng::MonoBehaviour, public game::ITunnelWalker {
 public:
  bool InDungeon() const override { return false; }
  void UpdatePath() override {}
};

TEST(CameraControls, TheFollowControlPicksALivingAntAndTheAnthillShowsItsOwnedSkin) {
  eng::Engine engine;
  eng::Random::InitState(5);
  auto* hub = eng::GameObject::Create("hub")->AddComponent<game::ManagerReqest>();
  auto* rig = eng::GameObject::Create("InputController")->AddComponent<game::InputController>();
  auto* follow = eng::GameObject::Create("follow")->AddComponent<game::SetCameraTarget>();
  follow->inputController = rig;
  follow->managerReqest = hub;
  follow->Click();  // no ant: nothing to follow
  EXPECT_EQ(rig->targetCell(), nullptr);

  auto* ant = eng::GameObject::Create("ant")->AddComponent<Walker>();
  ant->transform()->setPosition({3, 4, 0});
  hub->oldAnts.push_back(game::Link<game::ITunnelWalker>(ant));
  follow->Click();
  EXPECT_EQ(rig->targetCell(), ant->transform());

  // UpdateSprite looks its names up in the registry, so both must be registered first.
  for (const char* name : {"anthill", "anthill_skin"}) {
    eng::Sprite sprite;
    sprite.name = name;
    eng::SpriteRegistry::Get().Add(sprite);
  }
  auto* anthill = eng::GameObject::Create("anthill")->AddComponent<game::ClickAnthill>();
  auto* renderer = anthill->gameObject()->AddComponent<eng::SpriteRenderer>();
  anthill->spriteRenderer = renderer;
  anthill->spriteList = {"anthill", "anthill_skin"};
  anthill->UpdateSprite(1);
  ASSERT_NE(renderer->sprite, nullptr);
  EXPECT_EQ(renderer->sprite->name, "anthill_skin");
  gametest::Errors errors;
  // The list has indexes 0 and 1. An index of 2 is reported and leaves the sprite as it was.
  anthill->UpdateSprite(2);
  EXPECT_EQ(renderer->sprite->name, "anthill_skin");
  EXPECT_TRUE(errors.Has("anthill skin 2"));
}

}  // namespace
