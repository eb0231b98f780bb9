/*
 * Steers the world scene's clock, scene changes and view switch by passing orders on to the
 * engine, the level's hub, the input controller and the sound manager. It keeps no view state of
 * its own: the input controller says which view is on, and the view methods ask it before
 * switching. Links to the hub, input and sounds are looked up on use and may be empty, in which
 * case that step is skipped. Scene changes all end in SetLoadLevelHard.
 */
#include "game/Scenes/Manager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "game/DataBank/DataClases/Progress.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/UIOverride.h"

namespace game {

void Manager::Awake() {
  eng::Time::setTargetFrameRate(60);
  Init();
}

void Manager::Init() {
  // A sound manager set beforehand is kept. If none is alive yet the field stays empty, and
  // Sounds() looks for the instance again on each call.
  if (!sfxManager) sfxManager = SFXManager::Instance().get();
}

ManagerReqest* Manager::Hub() const { return managerReqest.get(); }

SFXManager* Manager::Sounds() const { return sfxManager ? sfxManager.get() : SFXManager::Instance().get(); }

eng::Transform* Manager::CameraTransform() const {
  if (eng::GameObject* go = mainCamera.get()) return go->transform();
  eng::Camera* cam = eng::Camera::main();
  return cam ? cam->transform() : nullptr;
}

bool Manager::BuildModeOpen() const { return buildModeOpen && buildModeOpen(); }

void Manager::Set_0_Timescale() {
  eng::Time::setTimeScale(0);
  if (SFXManager* sfx = Sounds()) sfx->PauseAudioSources();
}

void Manager::Set_1_Timescale() {
  // Tested before anything resumes, so closing another panel over build mode or the shop leaves
  // both the clock and the paused sounds as they are.
  if (BuildModeOpen() || (donateShopOpen && donateShopOpen())) {
    eng::Time::setTimeScale(0);
    return;
  }
  // The old scale must be read before it is overwritten below. Coming from 0.1 with speed-up on,
  // the scale goes to 2 and no resume is sent, since the slowed state did not pause the sounds.
  if (eng::Time::timeScale() == 0)
    if (SFXManager* sfx = Sounds()) sfx->ResumeAudioSources();
  eng::Time::setTimeScale(speedUp ? 2.f : 1.f);
}

void Manager::TimeScale10procent() { eng::Time::setTimeScale(0.1f); }

void Manager::SetHardTimeScale(int n) { eng::Time::setTimeScale(static_cast<float>(n)); }

void Manager::InfoPanelOn(eng::Animator* panel) {
  if (panel) panel->SetTrigger("SwitchOff");
}

void Manager::SetLoadLevel(const std::string& scene) {
  ManagerReqest* hub = Hub();
  if (hub)
    if (ILevelSave* s = hub->save.get()) s->SaveGame();
  SetLoadLevelHard(scene);
}

void Manager::SetLoadLevelHard(const std::string& scene) {
  // Raised before the load is asked for, so code that runs during the change can already see it.
  if (ManagerReqest* hub = Hub()) hub->isSceneChanging = true;
  eng::Engine::Current().LoadScene(scene);
}

void Manager::StartNextLevel() {
  ManagerReqest* hub = Hub();
  if (hub) hub->AutoSave();
  if (Menu::Progress::IsExist()) {
    // An unreadable file has been reported by the read and stays as it is.
    if (auto progress = Menu::Progress::Load()) {
      progress->openChuseLevel = true;
      progress->Save();
    }
  }
  // The blizzard's sound goes on across the change under the sound manager,
  // which survives it.
  const ILevelSave* save = hub ? hub->save.get() : nullptr;
  if (save && save->WorldName() == World::Tundra)
    if (SFXManager* sfx = Sounds())
      if (eng::AudioSource* blizzard = sfx->blizzardSource.get()) blizzard->transform()->SetParent(sfx->transform());
  SetLoadLevelHard("MainMenu");
}

void Manager::ToggleView() {
  IInputController* input = Input();
  if (!input) return;
  input->ClearTargetCellTransform();
  if (input->IsInDungeon())
    input->ExitDungeonMode();
  else
    input->EnterDungeonMode();
}

void Manager::ShowViewFrame() const {
  const ManagerReqest* hub = Hub();
  const CellManager* cm = hub ? hub->cellManager.get() : nullptr;
  // Callers run this after the view switch, so the frame follows viewBool as it stands then.
  if (cm && cm->buildMode->vievFrame) cm->buildMode->vievFrame->SetActive(cm->buildMode->viewBool);
}

void Manager::ButtnExitDange() {
  ToggleView();
  if (SFXManager* sfx = Sounds()) sfx->PlaySound2D("Switch Button");
  if (ManagerReqest* hub = Hub()) hub->OpenForeground();
}

void Manager::Buttn() {
  ToggleView();
  ShowViewFrame();
  if (ManagerReqest* hub = Hub()) hub->OpenUnderground();
}

void Manager::MouseDown() {
  if (!UIOverride::IsMouseOverIgnorUI() || eng::Input::touchCount() > 1) return;
  IInputController* input = Input();
  if (!input) return;
  // A drag of the camera that ends on the anthill is no tap.
  if (eng::Transform* cam = CameraTransform()) {
    const eng::Vector3 now = cam->position();
    const eng::Vector3 start = input->CameraStartPos();
    // Each axis is compared alone: a shift of 0.9 in both x and y still counts as a tap, 1 in
    // either does not. Without a camera the test is skipped and the release counts as a tap.
    if (std::fabs(now.x - start.x) >= 1 || std::fabs(now.y - start.y) >= 1) return;
  }
  if (input->IsInDungeon()) {
    input->ExitDungeonMode();
  } else {
    const ManagerReqest* hub = Hub();
    // Done only on the way underground, and before the mode changes.
    if (CellManager* cm = hub ? hub->cellManager.get() : nullptr) cm->buildMode->CheckQueenVerticalPos();
    input->EnterDungeonMode();
  }
  ShowViewFrame();
  if (SFXManager* sfx = Sounds()) sfx->PlaySound2D("Switch Button");
  if (ManagerReqest* hub = Hub()) hub->OpenForeground();
}

}  // namespace game
