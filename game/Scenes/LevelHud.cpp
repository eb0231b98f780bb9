#include "game/Scenes/LevelHud.h"

#include "engine/core/AnimationCurve.h"
#include "engine/ui/UI.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Scenes/BuildModeScene.h"
#include "game/Scenes/DungeonWorld.h"
#include "game/Utils/ScreenOverlay.h"

namespace game::LevelHud {

namespace {

namespace ui = eng::ui;

const eng::Color kPanel{0.16f, 0.12f, 0.08f, 0.88f};
const eng::Color kPaper{0.96f, 0.9f, 0.76f, 1};

// The canvas order of the level's views: over the world's bars, under the
// room and end panels.
constexpr int kHudOrder = 8;
// The camera's glide to a nest: over a second, easing in at the end.
constexpr float kNestGlideSpeed = 1;

void AddEnemyPanel(DungeonWorld& world, const BuildModeScene& scene) {
  EnemyPanel* panel = world.enemyPanel;
  if (!panel) return;
  ui::Canvas* canvas = ScreenOverlay::MakeCanvas("EnemyPanelCanvas", kHudOrder);
  // Along the top edge from just left of the middle, between the ant
  // counters and the hints' buttons on the left and the area buttons on the
  // right: the middle of the world stays clear.
  ui::Image* back = ScreenOverlay::Box(canvas->transform(), "EnemyPanel", {-60, -10}, {96, 64}, kPanel,
                                       {0.5f, 1}, {0, 1});
  back->raycastTarget = false;
  auto* fit = back->gameObject()->AddComponent<ui::ContentSizeFitter>();
  fit->horizontalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
  auto* row = back->gameObject()->AddComponent<ui::HorizontalLayoutGroup>();
  row->padding = {8, 8, 4, 4};
  row->spacing = 6;
  row->childAlignment = eng::ui::TextAnchor::MiddleLeft;
  row->childControlWidth = row->childControlHeight = false;
  row->childForceExpandWidth = row->childForceExpandHeight = false;
  ui::Text* counter = ScreenOverlay::Label(back->transform(), "BasesAmount", "", {0, 0}, {64, 56}, 26, kPaper);
  counter->enableWordWrapping = false;
  panel->basesAmountWidget = counter;
  panel->baseIconsParent = back->gameObject();
  panel->panelObject = canvas->gameObject();
  panel->statistics = world.enemyStatisticsManager;
  const eng::Ref<InputController> input = scene.input;
  panel->moveCamera = [input](EnemyBase& nest) {
    InputController* rig = input.get();
    if (!rig) return;
    rig->ExitDungeonMode();
    rig->SmoothMoveToTargetCell(nest.transform(), kNestGlideSpeed, eng::AnimationCurve::Linear(0, 0, 1, 1));
  };
  panel->UpdateBaseCountText();
  panel->UpdatePanelState();
  // The compass hides the panel while it is open.
  if (PrioretyScoutManager* scouts = scene.scouts) scouts->objectsForSwitch.push_back(canvas->gameObject());
}

}  // namespace

void Add(DungeonWorld& world, const BuildModeScene& scene) {
  AddEnemyPanel(world, scene);
  // The room panel's buttons act on the selected group through the room
  // groups' controls; the workshop's own panel is not part of the level yet.
  if (RoomPanel* panel = scene.roomPanel) panel->groupControls = world.roomGroupControls;
}

}  // namespace game::LevelHud
