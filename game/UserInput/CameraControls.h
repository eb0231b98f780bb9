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
#include "engine/ui/Graphic.h"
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

// The game's own pointer: a picture over everything the level shows (its
// interface too) that follows the pointer and changes while the primary
// button is held. The system cursor is hidden while it is on and comes back
// when it goes, so the player always sees exactly one pointer.
class CustomCursor : public eng::MonoBehaviour {
 public:
  eng::Ref<eng::ui::Image> cursorImage;
  std::string clickedCursorImage = "MouseCursorPressed";
  std::string defaultCursorImage;  // the image's own sprite when left empty

  // On a canvas of its own above every other, the picture's tip at the pointer.
  static CustomCursor* Create();

  void Start() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  bool started_ = false;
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
