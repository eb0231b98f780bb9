#pragma once
// The level's own screen controls around the camera: the area button that
// switches between the surface and the underground, the speed-up button with
// its stock, and the room panel (RoomPanelView) while a room is open.
#include "engine/core/Behaviour.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Common/ISceneController.h"
#include "game/Common/Link.h"

namespace game {

class RoomPanel;
class RoomPanelView;
class SpeedUpButton;

class LevelControls : public eng::MonoBehaviour {
 public:
  Link<ISceneController> manager;
  eng::Ref<SpeedUpButton> speedUp;
  eng::Ref<RoomPanel> roomPanel;
  eng::Ref<eng::ui::Button> areaButton, speedUpButton;
  eng::Ref<eng::ui::Text> speedUpText;
  eng::Ref<RoomPanelView> roomPanelView;

  // A screen canvas with the controls, bound to the scene controller, the
  // speed-up control and the room panel.
  static LevelControls* Create(ISceneController* manager, SpeedUpButton* speedUp, RoomPanel* roomPanel);
  void Update() override;
};

}  // namespace game
