#pragma once
// Small companions of the camera rig: the control that makes the camera
// follow a random ant, the cursor sprite that follows the pointer, and the
// surface anthill, whose tap switches between the surface and the
// underground and which shows the anthill skin the player owns.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "game/Common/ILevelSaveNeighbours.h"
#include "game/Common/ISceneController.h"
#include "game/Common/Link.h"

namespace game {

class InputController;
class ManagerReqest;

class SetCameraTarget : public eng::MonoBehaviour {
 public:
  eng::Ref<InputController> inputController;
  eng::Ref<ManagerReqest> managerReqest;  // whose ants it picks from

  // Bound to the control: follows an ant picked uniformly, when any lives.
  void Click();
};

// Shows its sprite at the pointer, the clicked one while the primary button
// is held. The window hides the system cursor while it runs.
class CustomCursor : public eng::MonoBehaviour {
 public:
  eng::Ref<eng::SpriteRenderer> cursorImage;
  std::string clickedCursorImage = "cursor_clicked";
  std::string defaultCursorImage;

  void Start() override;
  void Update() override;
};

// On the anthill's collider: a release over it is the scene controller's
// anthill tap (a tap, not a drag, switches between the areas).
class ClickAnthill : public eng::MonoBehaviour, public IAnthillSkin {
 public:
  Link<ISceneController> manager;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  // The anthill's skins; 1 is the bought one.
  std::vector<std::string> spriteList;

  void OnMouseUp() override;
  void UpdateSprite(int idx) override;
};

}  // namespace game
