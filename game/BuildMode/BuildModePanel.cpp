/*
 * Builds the build-mode canvas once, then keeps it in step with the grid's build mode by polling.
 * A brush button calls its selector on CellManagerBuildMode and then sets the menu flag; Update
 * reads buildingMod, variator and viewBool back each frame to show the bar and light the buttons.
 * State changed from elsewhere thus shows up as well. Create also hands the dig button and the
 * menu to build mode, which presses the one and resets the other.
 */
#include "game/BuildMode/BuildModePanel.h"

#include <functional>
#include <string>

#include "engine/ui/UI.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/CellManager.h"
#include "game/Utils/LocalizerManager.h"
#include "game/Utils/PanelHub.h"
#include "game/Utils/UIPanel.h"

namespace game {

namespace {

constexpr float kButtonWidth = 96, kButtonHeight = 68, kGap = 6;

// With equal anchors, size is the plain width and height. With stretched anchors it is added to
// the parent's size: {-8, -8} on a label in a 96 by 68 button leaves 88 by 60, and a width of 0
// makes the bar as wide as the canvas.
eng::ui::RectTransform* Place(eng::GameObject* go, eng::Vector2 anchorMin, eng::Vector2 anchorMax, eng::Vector2 pivot,
                              eng::Vector2 pos, eng::Vector2 size) {
  auto* rt = go->GetComponent<eng::ui::RectTransform>();
  rt->setAnchorMin(anchorMin);
  rt->setAnchorMax(anchorMax);
  rt->setPivot(pivot);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  return rt;
}

// Anchors the button at the parent's bottom left corner, so pos counts right and up from there.
// labelKey is looked up under "Build mode/", for example "Build mode/Dig".
eng::ui::Button* MakeButton(eng::Transform* parent, const std::string& name, const std::string& labelKey,
                            eng::Vector2 pos, const std::string& sprite) {
  eng::GameObject* go = eng::ui::CreateUIObject(name, parent);
  Place(go, {0, 0}, {0, 0}, {0, 0}, pos, {kButtonWidth, kButtonHeight});
  go->AddComponent<eng::ui::Image>()->sprite = sprite;
  auto* button = go->AddComponent<eng::ui::Button>();
  eng::GameObject* label = eng::ui::CreateUIObject("Label", go->transform());
  Place(label, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-8, -8});
  auto* text = label->AddComponent<eng::ui::Text>();
  text->fontSize = 17;
  text->alignment = eng::ui::TextAnchor::MiddleCenter;
  text->color = {0.1f, 0.08f, 0.05f, 1};
  // The label covers most of the button; taps have to reach the button's image beneath it.
  text->raycastTarget = false;
  text->Localize(LocalizerManager::GetLocalization("Build mode/" + labelKey));
  return button;
}

struct BrushEntry {
  DungeonBrush brush;
  const char* label;
  const char* flag;  // the menu flag of the highlighted button
  void (CellManagerBuildMode::*select)();
};

// The order here is the order on the bar, left to right. The flag also forms the object and sprite
// names: "Dig" gives "DigButton" and "DigBrushButton". A new row needs no other change in this
// panel, but it widens the bar's contents by 102.
constexpr BrushEntry kBrushes[] = {
    {DungeonBrush::Excavate, "Dig", "Dig", &CellManagerBuildMode::SelectionsBrush},
    {DungeonBrush::Drip, "Fill", "Fill", &CellManagerBuildMode::DripBrush},
    {DungeonBrush::Delete, "Remove", "Remove", &CellManagerBuildMode::DeleteBrush},
    {DungeonBrush::WarehouseFood, "Food store", "FoodStore", &CellManagerBuildMode::StoreBrushFood},
    {DungeonBrush::WarehouseScales, "Chitin store", "ChitinStore", &CellManagerBuildMode::StoreBrushScales},
    {DungeonBrush::Barracks, "Barracks", "Barracks", &CellManagerBuildMode::BarracksBrush},
    {DungeonBrush::TankBarrack, "Tank barracks", "TankBarracks", &CellManagerBuildMode::TankBarracksBrush},
    {DungeonBrush::Workshop, "Workshop", "Workshop", &CellManagerBuildMode::WorkshopBrush},
    {DungeonBrush::QueenRoomEggs, "Egg room", "QueenRoomEggs", &CellManagerBuildMode::QueenBrushEgss},
    {DungeonBrush::QueenRoomFoodEggs, "Food and egg room", "QueenRoomFoodEggs",
     &CellManagerBuildMode::QueenBrushEgssFood},
};

}  // namespace

// Both grid and panels may be null; their bindings are then skipped. A grid that is given must
// already have its build mode, because its fields are written here.
BuildModePanel* BuildModePanel::Create(CellManager* grid, Link<IDebugGamePanel> debug, PanelHub* panels) {
  eng::GameObject* canvasGo = eng::ui::CreateUIObject("BuildModeCanvas");
  auto* canvas = canvasGo->AddComponent<eng::ui::Canvas>();
  canvas->uiScaleMode = eng::ui::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = 10;
  auto* self = canvasGo->AddComponent<BuildModePanel>();
  self->cellManager = grid;
  self->debugGamePanel = debug;
  self->menu = canvasGo->AddComponent<AllAnimatorBoolsFalseOneTrue>();
  // Listeners hold these references instead of raw pointers and test them at each press, so a
  // press after the target is gone does nothing.
  eng::Ref<CellManager> gridRef = grid;
  eng::Ref<AllAnimatorBoolsFalseOneTrue> menuRef = self->menu;

  // The build button, bottom right.
  eng::ui::Button* build = MakeButton(canvasGo->transform(), "BuildButton", "Build", {0, 0}, "BuildButton");
  // Replaces the bottom left placement MakeButton gave: the pivot is now the lower right corner,
  // 12 units in from both edges.
  Place(build->gameObject(), {1, 0}, {1, 0}, {1, 0}, {-12, 12}, {kButtonWidth * 1.4f, kButtonHeight});
  build->onClick.AddListener([debug] {
    if (IDebugGamePanel* d = debug.get()) d->OpenBuildModTools();
  });
  self->buildButton = build;

  // The tool bar along the bottom edge, shown while build mode is on.
  eng::GameObject* bar = eng::ui::CreateUIObject("BuildModePanel", canvasGo->transform());
  Place(bar, {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, kButtonHeight + 2 * kGap});
  bar->AddComponent<eng::ui::Image>()->color = {0.12f, 0.09f, 0.06f, 0.85f};
  bar->AddComponent<UIPanel>()->panelHub = panels;
  // Steps by 96 + 6: the first button stands at 6, the second at 108. Ten brushes put View at 1026
  // and Done at 1128, ending at 1224 within the reference width of 1280.
  float x = kGap;
  for (const BrushEntry& e : kBrushes) {
    eng::ui::Button* b = MakeButton(bar->transform(), std::string(e.flag) + "Button", e.label, {x, kGap},
                                    std::string(e.flag) + "BrushButton");
    auto select = e.select;
    const std::string flag = e.flag;
    // The method pointer and the flag are captured by value, so the listener does not depend on
    // the loop's variables.
    b->onClick.AddListener([gridRef, menuRef, select, flag] {
      if (CellManager* cm = gridRef.get())
        if (CellManagerBuildMode* buildMode = cm->buildMode.get()) (buildMode->*select)();
      if (AllAnimatorBoolsFalseOneTrue* m = menuRef.get()) m->SetOnlyThisBoolTrue(flag);
    });
    self->brushButtons.emplace_back(e.brush, b);
    x += kButtonWidth + kGap;
  }
  eng::ui::Button* view = MakeButton(bar->transform(), "ViewButton", "View", {x, kGap}, "ViewModeButton");
  view->onClick.AddListener([gridRef] {
    if (CellManager* cm = gridRef.get()) cm->buildMode->ViewMode();
  });
  self->viewButton = view;
  x += kButtonWidth + kGap;
  eng::ui::Button* done = MakeButton(bar->transform(), "DoneButton", "Done", {x, kGap}, "DoneButton");
  done->onClick.AddListener([gridRef] {
    if (CellManager* cm = gridRef.get()) cm->buildMode->Done();
  });
  self->doneButton = done;
  self->toolPanel = bar;
  // Starts hidden; Update shows it once buildingMod is set.
  bar->SetActive(false);

  if (grid) {
    // SwitchBuildmod(true) presses this button, which makes digging the brush on entry.
    grid->buildMode->digButton = self->BrushButton(DungeonBrush::Excavate);
    grid->buildMode->buildingModeAllAnimator = self->menu;
  }
  // The back key closes the tool bar by leaving build mode.
  if (panels) {
    panels->buildModePanelObject = bar;
    panels->cellManagerDone = [gridRef] {
      if (CellManager* cm = gridRef.get()) cm->buildMode->Done();
    };
  }
  return self;
}

// Gives null for a brush without a button, such as Apply or FillWarehouse.
eng::ui::Button* BuildModePanel::BrushButton(DungeonBrush brush) const {
  for (const auto& [b, button] : brushButtons)
    if (b == brush) return button.get();
  return nullptr;
}

void BuildModePanel::Update() {
  CellManager* cm = cellManager.get();
  if (!cm) return;
  const bool on = cm->buildMode->buildingMod;
  // SetActive is called on a change alone, not on each frame.
  if (eng::GameObject* bar = toolPanel.get(); bar && bar->activeSelf() != on) bar->SetActive(on);
  // With buildButtonHidden set and build mode off, neither the bar nor the build button shows.
  const bool showBuild = !on && !buildButtonHidden;
  if (eng::ui::Button* b = buildButton.get(); b && b->gameObject()->activeSelf() != showBuild)
    b->gameObject()->SetActive(showBuild);
  auto tint = [this](eng::ui::Button* b, bool lit) {
    if (!b) return;
    if (auto* img = b->GetComponent<eng::ui::Image>()) img->color = lit ? highlightColor : eng::Color::white();
  };
  // The light follows variator, not the last press; a brush without a button leaves the whole row
  // unlit.
  for (const auto& [brush, button] : brushButtons) tint(button.get(), on && cm->buildMode->variator == brush);
  tint(viewButton.get(), cm->buildMode->viewBool);
}

}  // namespace game
