#pragma once
// The build-mode nest in a small world scene: the world scene's own
// scene controller, camera input, debug panel, panel hub and plain tool bar
// as its set-up links them, the sound manager with an ear on every sound
// started, the stand-in level services (saves and adverts are counted) and a
// bottom panel animator.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "game/BuildMode/DestroyText.h"
#include "game/Common/IAnts.h"
#include "game/Scenes/BuildModeScene.h"
#include "game/Sound/SoundSetup.h"
#include "tests/game/BuildMode/BuildModeFixture.h"
#include "tests/game/Support/RecordingServices.h"
#include "tests/game/Support/SoundEar.h"

namespace buildtest {

// A builder whose task is a cell; it records being released.
class BuilderDouble : public eng::MonoBehaviour, public game::IBuilderTask {
 public:
  CellIndex target{-1, -1};
  int released = 0, replanned = 0;
  game::AntBranch State() const override { return game::AntBranch::movemenToGoal; }
  game::AntBranch NextDo() const override { return game::AntBranch::defoult; }
  CellIndex TargetCell() const override { return target; }
  eng::Vector3 Position() const override { return game::IndexToPosition({4, 2}); }
  void SetPosInThisTime(CellIndex) override {}
  void ClearTarget() override {
    ++released;
    target = {-1, -1};
  }
  void CheckWayToRandomPoint(float) override {}
  void StopDigParticles() override {}
  void FindTask() override { ++replanned; }
};

class BuildScene : public BuildModeTest {
 protected:
  void SetUp() override {
    BuildNest();
    sound = game::CreateSoundManagers();
    ear.sfx = sound.sfx;
    eng::Audio::system().SetBackend(&ear);

    eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
    auto* camGo = eng::GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camera = camGo->AddComponent<eng::Camera>();
    camera->setPixelSize(1280, 720);
    camera->orthographicSize = 2;
    camGo->transform()->setPosition({101, -23.5f, -10});

    services = eng::GameObject::Create("Services")->AddComponent<gametest::RecordingLevelServices>();
    hub->save = services;
    hub->adManager = services;
    cm->save = services;

    auto controller = std::make_shared<eng::AnimatorController>("BottomPanel");
    controller->AddParameter("BuildingOn", eng::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("BuildingOff", eng::AnimatorControllerParameterType::Trigger);
    bottom = eng::GameObject::Create("BottomPanel")->AddComponent<eng::Animator>();
    bottom->setController(controller);
    cm->buildMode->bottomPanelAnimator = bottom;
    const game::BuildModeScene scene = game::BuildModeScene::Add(hub, cm);
    manager = scene.manager;
    input = scene.input;
    debug = scene.debug;
    links = scene.panels;
    panel = scene.panel;

    hub->QueenPosIndex = {4, 3};
    hub->timerSave = 5;
    hub->minimumTimeSave = 10;
    hub->reloadTimerSave = 100;
    engine.Step(1 / 60.f);
  }
  void TearDown() override { eng::Audio::system().SetBackend(nullptr); }

  // The refusal texts shown so far, by reason.
  std::vector<int> Refusals() const {
    std::vector<int> out;
    for (const game::DestroyText* t : eng::FindObjectsOfType<game::DestroyText>()) out.push_back(t->index());
    return out;
  }
  void Open() { debug->OpenBuildModTools(); }

  // The screen point over a cell's centre.
  eng::Vector2 ScreenOf(CellIndex c) const {
    const eng::Vector3 p = camera->WorldToScreenPoint(game::IndexToPosition(c));
    return {p.x, p.y};
  }
  eng::InputSystem& Input() { return engine.system<eng::InputSystem>(); }
  void Frame() { engine.Step(1 / 60.f); }
  // A press on the first cell, a drag through the others, a release on the last.
  void Drag(const CellList& cells) {
    Input().QueueMouseButton(0, true, ScreenOf(cells.front()));
    Frame();
    for (std::size_t i = 1; i < cells.size(); ++i) {
      Input().QueueMouseMove(ScreenOf(cells[i]));
      Frame();
    }
    Input().QueueMouseButton(0, false, ScreenOf(cells.back()));
    Frame();
  }
  void Tap(CellIndex c) { Drag({c}); }
  // Leaves the mouse in the middle of the view, off the interface.
  void PointerOffTheInterface() {
    Input().QueueMouseMove({640, 400});
    Frame();
  }

  game::SoundObjects sound;
  gametest::SoundEar ear;
  eng::Camera* camera = nullptr;
  game::Manager* manager = nullptr;
  game::InputController* input = nullptr;
  gametest::RecordingLevelServices* services = nullptr;
  game::DebugGamePanel* debug = nullptr;
  eng::Animator* bottom = nullptr;
  game::PanelHub* links = nullptr;
  game::BuildModePanel* panel = nullptr;
};

}  // namespace buildtest
