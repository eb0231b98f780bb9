#pragma once
// The drawn room panel: a box over the tapped room, kept inside the window,
// with the room's title, its rows (what it holds against what it can hold)
// and the buttons its kind offers: the priority flag, the barracks' raid
// switch, the food or chitin remover, the queen setter with its blocked
// states, and the workshop opener. Every part is tagged "GUINoClose", so a
// press on it leaves the panel open; the view follows the model each frame
// while the panel is shown and changes a widget only when its value changed.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/UI.h"

namespace game {

class RoomPanel;

class RoomPanelView : public eng::MonoBehaviour {
 public:
  struct RowView {
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::ui::Image> icon;
    eng::Ref<eng::ui::Text> text;
  };
  struct ButtonView {
    eng::Ref<eng::GameObject> root;
    eng::Ref<eng::ui::Button> button;
    eng::Ref<eng::ui::Image> image;
    eng::Ref<eng::ui::Text> label;
  };

  eng::Ref<RoomPanel> model;
  eng::Ref<eng::GameObject> panel;  // the box
  eng::Ref<eng::ui::Text> title;
  RowView eggs, food, chitin, warriors;
  ButtonView priority, raids, remover, queen, workshop, close;

  // The view on the given canvas (the component sits on the canvas's
  // object), bound to the panel model.
  static RoomPanelView* Create(eng::Transform* canvas, RoomPanel* model);
  void LateUpdate() override;

  // The room kind's title by the model's title index.
  static const char* Title(int titleIndex);
  // The queen setter's caption by its state.
  static const char* QueenCaption(int state);
};

}  // namespace game
