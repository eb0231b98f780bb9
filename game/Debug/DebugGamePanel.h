#pragma once
// The debug game panel, in the part that opens build mode: the build
// button's handler. (Its cheats and the rest of its tools come with the
// diagnostics.)
#include <functional>

#include "engine/core/Behaviour.h"
#include "game/Common/IDebugServices.h"
#include "game/Common/GridLinks.h"
#include "game/Common/ISceneController.h"
#include "game/Common/Link.h"

namespace game {

class CellManager;
class ManagerReqest;

class DebugGamePanel : public eng::MonoBehaviour, public IDebugGamePanel {
 public:
  eng::Ref<CellManager> cellManager;     // the hub's when unset
  eng::Ref<ManagerReqest> managerReqest;  // the level's hub, set by the scene's set-up
  Link<ISceneController> sceneController;
  int foodType = 0;  // food kind of the store-filling test brush
  // Hints.HintsBuildMod: shows or hides the build-mode hint mark.
  std::function<void(bool)> hintsBuildMod;

  void Init() override {}
  int FoodType() const override { return foodType; }

  // Opens build mode: nothing when it is open already; otherwise the bottom
  // panel shows the build menu ("BuildingOn"), the game pauses with its
  // sounds, the camera input switches to build mode, the grid enters build
  // mode (pressing the dig button), taps on the queen's cell reach the cell,
  // and the build-mode hint goes. Without a scene controller the time
  // scale alone goes to 0.
  void OpenBuildModTools() override;

 private:
  CellManager* Grid() const;
};

}  // namespace game
