/*
 * Builds and runs the dialog that discards stored food or chitin from the selected rooms, and
 * passes the room panel's buttons on to the room group code. Create assembles the canvas, binds
 * the widgets and leaves the panel hidden; DeleteFood then shows it and fills it from GroupStored.
 * Moving the slider or pressing All updates delet and the shown number, and OK reads the slider
 * once more and takes units from the rooms until delet reaches 0. The selection is read afresh
 * from the grid manager whenever amounts are counted or removed.
 */
#include "game/Dungeon/ResourceRemovalPanel.h"

#include <cmath>
#include <vector>

#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/Dungeon/RoomGroups.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellManager.h"

namespace game {

namespace {

// The first selected cell stands for the whole group: its building decides the icon and which kind
// of room gives up units. An empty selection or a missing cell yields none, which shows no icon
// and removes nothing.
BuildingType FirstKind(const CellManager& cm) {
  if (cm.CheckList.empty()) return BuildingType::none;
  const Cell* c = cm.grid.CellAt(cm.CheckList.front());
  return c ? c->building : BuildingType::none;
}

// Used for the icon alone. Queen rooms with eggs only count as food here, though DeleteButtonOk
// takes nothing from such a group.
bool StoresFood(BuildingType b) {
  return b == BuildingType::queenRoomEggs || b == BuildingType::queenRoomFoodEggs || b == BuildingType::stockFood;
}

// A text that is no longer there is skipped, so callers need no check of their own.
void SetText(const eng::Ref<eng::ui::Text>& text, int value) {
  if (eng::ui::Text* t = text.get()) t->setText(std::to_string(value));
}

void SetShown(const eng::Ref<eng::GameObject>& icon, bool shown) {
  if (eng::GameObject* go = icon.get()) go->SetActive(shown);
}

// Anchors and pivot all sit at the middle, so pos runs from the parent's centre to the object's
// own centre: {-160, 70} lies 160 left and 70 up. The object must already carry a RectTransform.
eng::ui::RectTransform* Place(eng::GameObject* go, eng::Vector2 pos, eng::Vector2 size) {
  auto* rt = go->GetComponent<eng::ui::RectTransform>();
  rt->setAnchorMin({0.5f, 0.5f});
  rt->setAnchorMax({0.5f, 0.5f});
  rt->setPivot({0.5f, 0.5f});
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  return rt;
}

eng::ui::Text* MakeText(eng::Transform* parent, const std::string& name, eng::Vector2 pos) {
  eng::GameObject* go = eng::ui::CreateUIObject(name, parent);
  Place(go, pos, {120, 40});
  auto* text = go->AddComponent<eng::ui::Text>();
  text->fontSize = 28;
  text->alignment = eng::ui::TextAnchor::MiddleCenter;
  // The text ignores pointer hits, so a label lying over a button leaves the click to the button.
  text->raycastTarget = false;
  return text;
}

eng::ui::Button* MakeButton(eng::Transform* parent, const std::string& name, const std::string& label,
                            eng::Vector2 pos) {
  eng::GameObject* go = eng::ui::CreateUIObject(name, parent);
  Place(go, pos, {120, 48});
  go->AddComponent<eng::ui::Image>()->sprite = "ui/button";
  auto* button = go->AddComponent<eng::ui::Button>();
  MakeText(go->transform(), "Label", {0, 0})->setText(label);
  return button;
}

}  // namespace

ResourceRemovalPanel* ResourceRemovalPanel::Create(CellManager* grid) {
  eng::GameObject* canvasGo = eng::ui::CreateUIObject("ResourceRemovalCanvas");
  auto* canvas = canvasGo->AddComponent<eng::ui::Canvas>();
  canvas->uiScaleMode = eng::ui::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->sortingOrder = 20;
  eng::GameObject* panel = eng::ui::CreateUIObject("ResourceRemovalPanel", canvasGo->transform());
  Place(panel, {0, 0}, {420, 240});
  panel->AddComponent<eng::ui::Image>()->sprite = "ui/panel";
  auto* self = panel->AddComponent<ResourceRemovalPanel>();
  self->cellManager = grid;
  eng::Transform* t = panel->transform();

  eng::GameObject* food = eng::ui::CreateUIObject("FoodSprite", t);
  Place(food, {-160, 70}, {48, 48});
  food->AddComponent<eng::ui::Image>()->sprite = "ui/icon_sugar";
  eng::GameObject* chitin = eng::ui::CreateUIObject("chitinSprite", t);
  Place(chitin, {-160, 70}, {48, 48});
  chitin->AddComponent<eng::ui::Image>()->sprite = "ui/icon_chitin";
  self->FoodSprite = food;
  self->chitinSprite = chitin;

  eng::GameObject* sliderGo = eng::ui::CreateUIObject("deleteSliderFood", t);
  Place(sliderGo, {0, 10}, {300, 24});
  sliderGo->AddComponent<eng::ui::Image>()->sprite = "ui/slider";
  auto* slider = sliderGo->AddComponent<eng::ui::Slider>();
  // Units are whole, so the slider steps by whole numbers and the casts to int in the handlers
  // drop nothing.
  slider->setWholeNumbers(true);
  self->deleteSliderFood = slider;
  // The handlers hold this reference instead of a bare pointer and test it at each call, so an
  // event arriving after the panel is gone does nothing.
  const eng::Ref<ResourceRemovalPanel> me(self);
  slider->onValueChanged.AddListener([me](float) {
    if (ResourceRemovalPanel* p = me.get()) p->DeleteSliderDown();
  });

  self->deletePanelText = MakeText(t, "deletePanelText", {-40, 70});
  self->deletePanelTextMax = MakeText(t, "deletePanelTextMax", {80, 70});
  self->allButton = MakeButton(t, "All", "All", {-80, -70});
  self->allButton->onClick.AddListener([me] {
    if (ResourceRemovalPanel* p = me.get()) p->DeletyAllFood();
  });
  self->okButton = MakeButton(t, "OK", "OK", {80, -70});
  self->okButton->onClick.AddListener([me] {
    if (ResourceRemovalPanel* p = me.get()) p->DeleteButtonOk();
  });
  eng::ui::Button* close = MakeButton(t, "Close", "x", {180, 90});
  // MakeButton sizes its buttons 120 by 48; this corner button is cut down afterwards.
  close->GetComponent<eng::ui::RectTransform>()->setSizeDelta({40, 40});
  close->onClick.AddListener([me] {
    if (ResourceRemovalPanel* p = me.get()) p->gameObject()->SetActive(false);
  });
  // Used over the room panel, which stays open for the group it removes from.
  std::vector<eng::Transform*> open{panel->transform()};
  // Walks the tree with an explicit stack and tags the panel and everything below it, labels
  // included. It has to run after the last child is made, since a later one would stay untagged.
  while (!open.empty()) {
    eng::Transform* at = open.back();
    open.pop_back();
    at->gameObject()->setTag("GUINoClose");
    for (eng::Transform* c : at->children()) open.push_back(c);
  }
  panel->SetActive(false);
  return self;
}

// Adds up the rooms cell by cell, each by its own kind, reading the live quantities at every call.
// Missing cells and rooms that are not of the expected type add 0.
int ResourceRemovalPanel::GroupStored() const {
  const CellManager* cm = cellManager.get();
  if (!cm) return 0;
  int sum = 0;
  for (CellIndex at : cm->CheckList) {
    const Cell* c = cm->grid.CellAt(at);
    if (!c) continue;
    if (c->building == BuildingType::queenRoomEggs || c->building == BuildingType::queenRoomFoodEggs) {
      if (auto* room = dynamic_cast<const BuildingWithFood*>(c->queenRoom.get())) sum += room->quantity;
    } else if (c->building == BuildingType::stockFood) {
      if (auto* room = dynamic_cast<const BuildingWithFood*>(c->stock.get())) sum += room->quantity;
    } else if (c->building == BuildingType::stockScales) {
      if (auto* room = dynamic_cast<const StockChitin*>(c->stockChitin.get())) sum += room->chitinCount;
    }
  }
  return sum;
}

void ResourceRemovalPanel::DeleteFood() {
  const CellManager* cm = cellManager.get();
  if (!cm) return;
  gameObject()->SetActive(true);
  // Both icons go off first, so the one left from an earlier group does not stay.
  SetShown(FoodSprite, false);
  SetShown(chitinSprite, false);
  const BuildingType first = FirstKind(*cm);
  if (StoresFood(first))
    SetShown(FoodSprite, true);
  else if (first == BuildingType::stockScales)
    SetShown(chitinSprite, true);
  // Integer division rounds the quarter down: 10 stored units offer 2, and 3 offer 0, at which OK
  // does nothing until the slider is moved.
  const int sum = GroupStored();
  SetText(deletePanelText, sum / 4);
  SetText(deletePanelTextMax, sum);
  if (eng::ui::Slider* s = deleteSliderFood.get()) {
    s->setMaxValue(static_cast<float>(sum));
    s->SetValueWithoutNotify(static_cast<float>(sum / 4));
  }
  // The value was set without notifying, so DeleteSliderDown does not run for it and delet must be
  // written here.
  delet = sum / 4;
}

void ResourceRemovalPanel::DeleteSliderDown() {
  const eng::ui::Slider* s = deleteSliderFood.get();
  if (!s) return;
  delet = static_cast<int>(s->value());
  SetText(deletePanelText, delet);
}

void ResourceRemovalPanel::DeletyAllFood() {
  // The whole group's amount, counted as the panel shows it: food stores,
  // chitin stores and queen rooms alike.
  delet = GroupStored();
  // The total may have changed since the panel was opened, so the maximum is renewed before the
  // value is set to it.
  if (eng::ui::Slider* s = deleteSliderFood.get()) {
    s->setMaxValue(static_cast<float>(delet));
    s->SetValueWithoutNotify(static_cast<float>(delet));
  }
  SetText(deletePanelText, delet);
}

void ResourceRemovalPanel::DeleteButtonOk() {
  CellManager* cm = cellManager.get();
  const eng::ui::Slider* s = deleteSliderFood.get();
  if (!cm || !s) return;
  // The slider wins over whatever delet held, because delet also serves as the countdown below and
  // may be left over from an earlier removal.
  delet = static_cast<int>(s->value());
  if (delet <= 0) return;
  const BuildingType first = FirstKind(*cm);
  const CellList group = cm->CheckList;  // removal refreshes the rooms, not the selection
  if (first == BuildingType::queenRoomFoodEggs || first == BuildingType::stockFood) {
    for (CellIndex at : group) {
      Cell* c = cm->grid.CellAt(at);
      auto* room = c ? dynamic_cast<BuildingWithFood*>(c->GetBuildingWithFood()) : nullptr;
      if (!room) continue;
      // maxFood bounds the tries in one room, and passes after the room runs empty change nothing.
      // With 5 to remove and rooms holding 3 and 4, the first gives 3, the second gives 2 and
      // keeps 2. If the group runs out first, the loops end with delet above 0.
      for (int i = 0; i < room->maxFood; ++i) {
        if (room->quantity > 0) {
          room->Plunder(1);
          --delet;
        }
        if (delet == 0) return;
      }
    }
  } else if (first == BuildingType::stockScales) {
    // Chitin follows the same countdown, with chitinMax as the bound.
    for (CellIndex at : group) {
      Cell* c = cm->grid.CellAt(at);
      auto* room = c ? dynamic_cast<StockChitin*>(c->stockChitin.get()) : nullptr;
      if (!room) continue;
      for (int i = 0; i < room->chitinMax; ++i) {
        if (room->chitinCount > 0) {
          room->PlunderChitin(1);
          --delet;
        }
        if (delet == 0) return;
      }
    }
  }
}

// Goes over the whole grid instead of the selection, and leaves delet and the slider alone.
void ResourceRemovalPanel::DeleteAllFoodOnDunge() {
  CellManager* cm = cellManager.get();
  if (!cm) return;
  for (Cell* c : cm->grid.Cells()) {
    if (!c || (c->building != BuildingType::queenRoomFoodEggs && c->building != BuildingType::stockFood)) continue;
    auto* room = dynamic_cast<BuildingWithFood*>(c->GetBuildingWithFood());
    if (!room) continue;
    // The count is taken before the first Plunder, so the number of calls is fixed even though
    // quantity changes meanwhile.
    for (int n = room->quantity; n > 0; --n) room->Plunder(1);
  }
}

// --- the room panel's controls ------------------------------------------------------------

void RoomGroupControls::SetPriority(BuildingType kind) {
  CellManager* cm = cellManager.get();
  if (!cm) return;
  // Each listed kind has its own operation in RoomGroups; other kinds, queen rooms among them, are
  // ignored.
  switch (kind) {
    case BuildingType::stockFood: RoomGroups::SetPriorityStock(*cm); break;
    case BuildingType::stockScales: RoomGroups::SetPriorityStockScale(*cm); break;
    case BuildingType::barracks: RoomGroups::SetPriorityBarrack(*cm); break;
    case BuildingType::tankBarrack: RoomGroups::SetPriorityTankBarrack(*cm); break;
    default: break;
  }
}

void RoomGroupControls::BarrackSwitch(bool raidMod) {
  if (CellManager* cm = cellManager.get()) RoomGroups::BarrackSwitch(*cm, raidMod);
}

void RoomGroupControls::ActivQueenRoomClc(bool queenTransform) {
  if (CellManager* cm = cellManager.get()) RoomGroups::ActivQueenRoomClc(*cm, queenTransform);
}

void RoomGroupControls::DeleteFood() {
  if (ResourceRemovalPanel* panel = removalPanel.get()) panel->DeleteFood();
}

}  // namespace game
