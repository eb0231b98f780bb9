#pragma once
// The scouts' compass drawn and reached: a button on the right edge opens it
// (the manager slows the game and flies the camera to the nest), a round
// panel beside it holds the nine slots as buttons and the handle, which the
// player drags onto a slot; "Done" closes it. While it is open the level's
// own buttons are hidden (the manager's switchable parts).
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/ui/UI.h"

namespace game {

class PrioretyScoutManager;
class DragAndDropScoutPriorety;

// The handle's widget: the pointer's drag goes to the handle's component.
class ScoutHandleDrag : public eng::MonoBehaviour,
                        public eng::ui::IBeginDragHandler,
                        public eng::ui::IDragHandler,
                        public eng::ui::IEndDragHandler {
 public:
  eng::Ref<DragAndDropScoutPriorety> handle;
  void OnBeginDrag(eng::ui::PointerEventData& e) override;
  void OnDrag(eng::ui::PointerEventData& e) override;
  void OnEndDrag(eng::ui::PointerEventData& e) override;
};

class ScoutCompassView : public eng::MonoBehaviour {
 public:
  eng::Ref<PrioretyScoutManager> manager;
  eng::Ref<DragAndDropScoutPriorety> handle;
  eng::Ref<eng::GameObject> openButton, panel;
  eng::Ref<eng::ui::RectTransform> handleRect;
  std::array<eng::Ref<eng::ui::Image>, 9> slots{};

  // The button and the hidden panel on the canvas, bound to the manager.
  static ScoutCompassView* Create(eng::Transform* canvas, PrioretyScoutManager* manager, float radius);
  void Open();
  void Done();
  void LateUpdate() override;
};

}  // namespace game
