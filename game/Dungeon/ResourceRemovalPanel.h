#pragma once
// The panel that throws stored food or chitin of the selected room group
// (the grid manager's `CheckList`) away: a slider chooses how many units, OK
// takes them out of the group's rooms one unit at a time, in the order of
// the selection, through the rooms' own removal (so the colony counters fall
// and the units count as lost). The room panel opens it with DeleteFood.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/UI.h"
#include "game/Common/IRoomGroupControls.h"

namespace game {

class CellManager;

class ResourceRemovalPanel : public eng::MonoBehaviour {
 public:
  eng::Ref<CellManager> cellManager;
  int delet = 0;  // units still to remove
  eng::Ref<eng::ui::Slider> deleteSliderFood;
  eng::Ref<eng::ui::Text> deletePanelText;     // the chosen number
  eng::Ref<eng::ui::Text> deletePanelTextMax;  // the group's total
  eng::Ref<eng::GameObject> FoodSprite, chitinSprite;
  eng::Ref<eng::ui::Button> allButton, okButton;

  // The panel on a canvas of its own, hidden until the room panel opens it:
  // the two icons, the slider with its handler, the two texts, and the
  // select-all and OK buttons bound to their operations.
  static ResourceRemovalPanel* Create(CellManager* grid);

  // Fills the panel for the selected group: the icon of what it stores, the
  // slider at a quarter of the total (whole units) out of the total.
  void DeleteFood();
  // The slider moved: its whole value is shown and becomes the amount.
  void DeleteSliderDown();
  // The slider at the whole amount the group stores.
  void DeletyAllFood();
  // Removes the slider's amount from the group's food or chitin rooms; a
  // group of another kind (eggs-only queen rooms included) loses nothing.
  void DeleteButtonOk();
  // Empties every food room of the grid (debug).
  void DeleteAllFoodOnDunge();

  // What the selected group stores: the food of its stores and queen rooms,
  // or the chitin of its chitin stores.
  int GroupStored() const;
};

// The room panel's controls over the selected group, served by the room
// groups and this panel.
class RoomGroupControls : public eng::MonoBehaviour, public IRoomGroupControls {
 public:
  eng::Ref<CellManager> cellManager;
  eng::Ref<ResourceRemovalPanel> removalPanel;

  void SetPriority(BuildingType kind) override;
  void BarrackSwitch(bool raidMod) override;
  void ActivQueenRoomClc(bool queenTransform) override;
  void DeleteFood() override;
};

}  // namespace game
