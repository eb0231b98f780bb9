/*
 * Builds, in code, the canvas that holds the end screen, the statistics and the hint widgets, and
 * ties it to the level. Add creates GameData and Hints on one root object; the two Build functions
 * make the widgets and store them in those components' fields, through which they are filled and
 * toggled. The buttons call back through references that are tested first. HideLevelButtons
 * watches the two large panels each frame and switches the level's other buttons off beneath them.
 */
#include "game/Scenes/SceneWidgets.h"
#include "game/Scenes/LevelInterface.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/UI.h"
#include "game/Scenes/BuildModeScene.h"
#include "game/Scenes/DungeonWorld.h"
#include "game/Scenes/GameData.h"
#include "game/Scenes/Hints.h"
#include "game/Scenes/Save.h"
#include "game/Utils/LocalizerManager.h"

namespace game {

namespace {

using eng::GameObject;
using eng::Vector2;
namespace ui = eng::ui;
using scenewidgets::kInk;
using scenewidgets::kMark;
using scenewidgets::kPaper;

// The end screens cover the level: opaque, so nothing of the level shows
// through their statistics.
const eng::Color kShade{0.07f, 0.055f, 0.04f, 1};

// `pos` is the centre of the widget, measured from the parent's lower left corner, since both
// anchors sit on that corner and the pivot is in the middle. In a 1280 x 720 parent {640, 360} is
// therefore the centre, and x = 380 is the middle of a panel 760 wide.
void Place(GameObject* go, Vector2 pos, Vector2 size) {
  auto* rt = go->GetComponent<ui::RectTransform>();
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({0, 0});
  rt->setPivot({0.5f, 0.5f});
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
}

GameObject* Panel(eng::Transform* parent, const std::string& name, Vector2 pos, Vector2 size, eng::Color color) {
  GameObject* go = ui::CreateUIObject(name, parent);
  Place(go, pos, size);
  go->AddComponent<ui::Image>()->color = color;
  return go;
}

// A switch for several widgets at once. It has no size and lies on the parent's lower left corner,
// so its children keep the coordinates they would have directly in the parent.
GameObject* Group(eng::Transform* parent, const std::string& name) {
  GameObject* go = ui::CreateUIObject(name, parent);
  Place(go, {0, 0}, {0, 0});
  return go;
}

ui::Text* Label(eng::Transform* parent, const std::string& name, const std::string& key, Vector2 pos, Vector2 size,
                float fontSize = 22, eng::Color color = kInk) {
  GameObject* go = ui::CreateUIObject(name, parent);
  Place(go, pos, size);
  auto* text = go->AddComponent<ui::Text>();
  text->fontSize = fontSize;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->color = color;
  text->raycastTarget = false;
  // Without a key the text stays empty until the code that holds the field writes to it.
  if (!key.empty()) text->Localize(LocalizerManager::GetLocalization(key));
  return text;
}

GameObject* ButtonAt(eng::Transform* parent, const std::string& name, const std::string& key, Vector2 pos,
                     Vector2 size, std::function<void()> onClick) {
  GameObject* go = Panel(parent, name, pos, size, kPaper);
  auto* button = go->AddComponent<ui::Button>();
  // Centred with a margin of 4 on each side: a 200 x 56 button gets a 192 x 48 label at {100, 28}.
  Label(go->transform(), "Label", key, {size.x / 2, size.y / 2}, size - Vector2{8, 8}, 20);
  button->onClick.AddListener(std::move(onClick));
  return go;
}

// Returns its argument so that a builder call can be wrapped in place. Children may still be added
// afterwards; they keep their own switch on and appear together with this object.
GameObject* Hidden(GameObject* go) {
  go->SetActive(false);
  return go;
}

// A caption and its value, side by side: the caption left-aligned over
// three quarters of the width, the value right-aligned in the rest, so a
// long caption never runs into its number.
ui::Text* Row(eng::Transform* parent, const std::string& key, Vector2 at, float width = 340) {
  // With the default width of 340 at x = 200, the caption is centred on 157.5 and 255 wide, so it
  // spans 30 to 285; the value is centred on 327.5 and 85 wide, so it spans 285 to 370.
  ui::Text* caption = Label(parent, key + " caption", key, {at.x - width / 8, at.y}, {width * 0.75f, 26}, 16, kPaper);
  caption->alignment = ui::TextAnchor::MiddleLeft;
  caption->enableWordWrapping = false;
  ui::Text* value = Label(parent, key + " value", "", {at.x + width * 3 / 8, at.y}, {width / 4, 26}, 16, kPaper);
  value->alignment = ui::TextAnchor::MiddleRight;
  return value;
}

// While an end screen, the statistics or the rate-us question is open, the
// level's own buttons (on every other canvas and the hints' row here) hide;
// they come back as they were when it closes.
class HideLevelButtons : public eng::MonoBehaviour {
 public:
  std::vector<eng::Ref<GameObject>> covers;  // the panels opened over the level
  std::vector<eng::Ref<GameObject>> buttons;  // what hides under them
  // Runs after the frame's Update calls, so a panel opened in one of them hides the buttons in the
  // same frame.
  void LateUpdate() override {
    bool covered = false;
    for (const auto& c : covers) covered = covered || (c && c->activeInHierarchy());
    // The buttons are touched only when the answer changes; between changes other code is free to
    // switch them.
    if (covered == hidden_) return;
    hidden_ = covered;
    for (const auto& b : buttons)
      if (b) b->SetActive(!covered);
  }

 private:
  bool hidden_ = false;
};

// Makes the widgets for victory and defeat in one window, and the statistics in a second one.
// Alternatives are built side by side and start hidden, so opening the window alone shows just the
// parts common to both outcomes: head, icon, four totals and the statistics button.
void BuildEndScreen(GameData& g, eng::Transform* canvas) {
  eng::Ref<GameData> ref = &g;
  GameObject* win = Hidden(Panel(canvas, "EndScreen", {640, 360}, {760, 600}, kShade));
  g.winPanel = win;
  eng::Transform* w = win->transform();
  g.titelHead = Label(w, "Head", "", {380, 560}, {700, 56}, 40, kPaper);
  g.locationNameTitel = Label(w, "Location", "", {300, 510}, {300, 34}, 24, kPaper);
  g.difficultyLevel = Label(w, "Difficulty", "", {500, 510}, {200, 34}, 24, kPaper);
  GameObject* icon = ui::CreateUIObject("Icon", w);
  Place(icon, {120, 500}, {96, 96});
  g.icon = icon->AddComponent<ui::Image>();
  g.icon->preserveAspect = true;
  // The defeat and victory titles share one place, {380, 415}, and would overprint each other if
  // both groups were switched on.
  g.defeatPanel = Hidden(Group(w, "DefeatPanel"));
  g.defeatTitleObj = Group(g.defeatPanel->transform(), "DefeatTitle");
  g.defeatTitle = Label(g.defeatTitleObj->transform(), "Text", "", {380, 415}, {700, 36}, 26, kMark);
  g.viktoryPanel = Hidden(Group(w, "VictoryPanel"));
  g.winTitleObj = Group(g.viktoryPanel->transform(), "WinTitle");
  g.winTitle = Label(g.winTitleObj->transform(), "Text", "", {380, 415}, {700, 36}, 26, kPaper);
  g.bodyTimePlayed = Row(w, "Level end/Time played", {380, 360});
  g.bodyAntCreated = Row(w, "Level end/Ants created", {380, 330});
  g.bodyEnemyKilled = Row(w, "Level end/Enemies killed", {380, 300});
  g.bodyFoodCollected = Row(w, "Level end/Food collected", {380, 270});

  g.mainMenuButton = Hidden(ButtonAt(w, "MainMenuButton", "Level end/Main menu", {150, 60}, {200, 56}, [ref] {
    if (ref) ref->MainMenu();
  }));
  // Takes the same place as the plain menu button, so only one of the two may be shown. It deletes
  // the save first and then leaves by the same MainMenu call.
  g.mainMenuButtonDelete = Hidden(ButtonAt(w, "MainMenuDeleteButton", "Level end/Main menu", {150, 60}, {200, 56},
                                           [ref] {
                                             if (!ref) return;
                                             if (Save* s = ref->save.get()) s->DeleteThisSave();
                                             ref->MainMenu();
                                           }));
  g.keepPlayingButton = Hidden(ButtonAt(w, "KeepPlayingButton", "Level end/Keep playing", {380, 60}, {200, 56},
                                        [ref] {
                                          if (ref) ref->KeepPlaying();
                                        }));
  g.nextLevelButton = Hidden(ButtonAt(w, "NextLevelButton", "Level end/Next level", {610, 60}, {200, 56}, [ref] {
    if (!ref) return;
    if (ManagerReqest* hub = ref->managerReqest.get())
      if (ISceneController* scene = hub->manager.get()) scene->StartNextLevel();
  }));
  // Shares its place with the keep-playing button, so these two also exclude each other.
  g.tryAgainButton = Hidden(ButtonAt(w, "TryAgainButton", "Level end/Try again", {380, 60}, {200, 56}, [ref] {
    if (ref) ref->TryAgain();
  }));
  g.reviveButton = Hidden(ButtonAt(w, "ReviveButton", "Level end/Revive", {610, 150}, {200, 80}, [ref] {
    if (ref) ref->ClickReviveButton();
  }));
  g.revivePriceText = Label(g.reviveButton->transform(), "Price", "", {100, 14}, {190, 24}, 16);
  // Not hidden by itself, unlike the other buttons of this window: it comes and goes with the
  // window.
  g.statsButton = ButtonAt(w, "StatsButton", "Level end/Statistics", {150, 150}, {200, 56}, [ref] {
    if (ref) ref->Statistics();
  });

  // A child of the canvas, not of the end window, so it opens and closes on its own. It is created
  // after that window and is therefore drawn over it.
  GameObject* stats = Hidden(Panel(canvas, "StatisticsPanel", {640, 360}, {1100, 660}, kShade));
  g.statisticsPanel = stats;
  eng::Transform* s = stats->transform();
  ButtonAt(s, "CloseButton", "Level end/Close", {1020, 620}, {120, 44}, [ref] {
    if (ref)
      if (GameObject* p = ref->statisticsPanel.get()) p->SetActive(false);
  });
  // Each call of `next` hands out the current height and then steps down by 28, which leaves 2
  // between rows 26 high: 600, 572, 544 and so on. The 17 rows of the first column end at 152.
  float y = 600;
  auto next = [&y](float x) {
    const Vector2 at{x, y};
    y -= 28;
    return at;
  };
  g.totalTimeTextWin = Row(s, "Level end/Total time", next(200));
  g.timeUndegroundTextWin = Row(s, "Level end/Time underground", next(200));
  g.timeGroundTextWin = Row(s, "Level end/Time surface", next(200));
  g.totalFoodTextWin = Row(s, "Level end/Food collected", next(200));
  g.foodSpendTextWin = Row(s, "Level end/Food spent", next(200));
  g.foodLostTextWin = Row(s, "Level end/Food lost", next(200));
  g.foodGiftText = Row(s, "Level end/Food gifts", next(200));
  g.AntKilledTextWin = Row(s, "Level end/Ants killed", next(200));
  g.totalAntTextWin = Row(s, "Level end/Ants created", next(200));
  g.ChitinCollectedTextWin = Row(s, "Level end/Chitin collected", next(200));
  g.ChitinSpendTextWin = Row(s, "Level end/Chitin spent", next(200));
  g.ChitinLostTextWin = Row(s, "Level end/Chitin lost", next(200));
  g.ChitinGiftText = Row(s, "Level end/Chitin gifts", next(200));
  g.totalEnemyKillCount = Row(s, "Level end/Enemies killed", next(200));
  g.totalBaseDestroyCount = Row(s, "Level end/Bases ruined", next(200));
  g.raidFromEnemies = Row(s, "Level end/Raids suffered", next(200));
  g.raidOnEnemies = Row(s, "Level end/Raids made", next(200));
  // Back to the top for the second column. Centred on 560, its rows span 390 to 730 and clear the
  // first column, which ends at 370.
  y = 600;
  g.totalBuildingsBuild = Row(s, "Level end/Rooms built", next(560));
  g.totalBuildingDemolished = Row(s, "Level end/Rooms demolished", next(560));
  g.foodStocks = Row(s, "Level end/Food stocks", next(560));
  g.chitinStocks = Row(s, "Level end/Chitin stocks", next(560));
  g.queenRooms = Row(s, "Level end/Queen rooms", next(560));
  g.barracks = Row(s, "Level end/Barracks", next(560));
  g.workshops = Row(s, "Level end/Workshops", next(560));
  g.foodStocksDemolished = Row(s, "Level end/Food stocks demolished", next(560));
  g.chitinStocksDemolished = Row(s, "Level end/Chitin stocks demolished", next(560));
  g.queenRoomsDemolished = Row(s, "Level end/Queen rooms demolished", next(560));
  g.barracksDemolished = Row(s, "Level end/Barracks demolished", next(560));
  g.workshopsDemolished = Row(s, "Level end/Workshops demolished", next(560));
  g.excavated = Row(s, "Level end/Cells dug", next(560));
  g.filled = Row(s, "Level end/Cells filled", next(560));
  g.updateAnt = Row(s, "Level end/Upgrades", next(560));
  // Makes six hidden lines, the first at `top` and each 28 lower. A line's parts hang from one
  // group, so switching `row.line` shows or hides icon, name and count together.
  auto kindRows = [&](std::vector<KindLine>& rows, const std::string& name, float x, float top) {
    for (int i = 0; i < 6; ++i) {
      const float at = top - 28.0f * static_cast<float>(i);
      KindLine row;
      GameObject* line = Hidden(Group(s, name + std::to_string(i)));
      row.line = line;
      GameObject* icon = ui::CreateUIObject("Icon", line->transform());
      Place(icon, {x, at}, {24, 24});
      row.icon = icon->AddComponent<ui::Image>();
      row.name = Label(line->transform(), "Name", "", {x + 110, at}, {180, 26}, 16, kPaper);
      row.count = Label(line->transform(), "Count", "", {x + 230, at}, {50, 26}, 16, kPaper);
      rows.push_back(row);
    }
  };
  // The base lines run from 340 down to 200 and the enemy lines from 160 down to 20, so a seventh
  // base line at 172 would run into the enemy block.
  kindRows(g.baseFields, "BaseLine", 800, 340);
  kindRows(g.enemyFields, "EnemyLine", 800, 160);
  y = 600;
  // Eight lines from 600 down to 404, which keeps them above the base lines starting at 340. More
  // lines need the blocks below moved.
  for (int i = 0; i < 8; ++i) {
    StatisticLine row;
    GameObject* line = Hidden(Group(s, "AntLine" + std::to_string(i)));
    row.line = line;
    row.nameLine = Label(line->transform(), "Name", "", {860, y}, {200, 26}, 16, kPaper);
    row.countCreate = Label(line->transform(), "Created", "", {980, y}, {60, 26}, 16, kPaper);
    row.countDeath = Label(line->transform(), "Died", "", {1050, y}, {60, 26}, 16, kMark);
    g.statisticLines.push_back(row);
    y -= 28;
  }
}

// Makes the hint widgets inside the given parent. Everything placed directly in it starts hidden,
// and Hints decides what to show from its flags and the road map.
void BuildHints(Hints& h, eng::Transform* canvas) {
  eng::Ref<Hints> ref = &h;
  h.improvementButton = Hidden(ButtonAt(canvas, "ImprovementButton", "Level end/Upgrades button", {80, 660},
                                        {130, 44}, [ref] {
                                          if (ref) ref->HintsImpruvmentPanel(false);
                                        }));
  // The mark is a child of its button, so it can be switched on early and still appears only with
  // the button. At {124, 40} it sits on the upper right corner of the 130 x 44 button. A click on
  // the button clears it.
  h.hintsImpruvmentPanel = Hidden(Panel(h.improvementButton->transform(), "Mark", {124, 40}, {14, 14}, kMark));
  h.workshopButton = Hidden(ButtonAt(canvas, "WorkshopButton", "Level end/Workshop button", {220, 660}, {130, 44},
                                     [ref] {
                                       if (ref) ref->RemoveWorkshopButtonAttentionMark();
                                     }));
  h.hintsWorkshopBuilding = Hidden(Panel(h.workshopButton->transform(), "Mark", {124, 40}, {14, 14}, kMark));
  h.chitinPanel = Hidden(Panel(canvas, "ChitinPanel", {360, 660}, {130, 44}, kPaper));
  Label(h.chitinPanel->transform(), "Label", "Level end/Chitin counter", {65, 22}, {120, 40}, 18);
  h.perkButton = Hidden(ButtonAt(canvas, "PerkButton", "Level end/Perks button", {500, 660}, {130, 44}, [] {}));
  h.hintsPerkButton = Hidden(Panel(h.perkButton->transform(), "Mark", {124, 40}, {14, 14}, kMark));
  // This mark and the next hang from the group itself, not from a button made here, so each is
  // visible by its own switch alone.
  h.hintsBuildMod = Hidden(Panel(canvas, "BuildModeMark", {1240, 60}, {14, 14}, kMark));
  h.scoutPanelAttentionMark = Hidden(Panel(canvas, "ScoutPanelMark", {1240, 200}, {14, 14}, kMark));
  h.limitAntPanel = Hidden(Panel(canvas, "AntLimitHint", {640, 620}, {520, 50}, kPaper));
  Label(h.limitAntPanel->transform(), "Text", "Level end/Ant limit hint", {260, 25}, {500, 44}, 18);
  // Lies in the hints' group as well, so it disappears with the hint buttons while an end screen
  // is open.
  GameObject* rate = Hidden(Panel(canvas, "RateUsPanel", {640, 360}, {520, 260}, kPaper));
  h.rateUS = rate;
  Label(rate->transform(), "Title", "Level end/Rate us title", {260, 210}, {480, 44}, 28);
  Label(rate->transform(), "Text", "Level end/Rate us text", {260, 140}, {480, 80}, 18);
  ButtonAt(rate->transform(), "RateButton", "Level end/Rate us button", {150, 50}, {200, 56}, [ref] {
    if (!ref) return;
    ref->RateUS();
    if (GameObject* p = ref->rateUS.get()) p->SetActive(false);
  });
  ButtonAt(rate->transform(), "LaterButton", "Level end/Later", {370, 50}, {200, 56}, [ref] {
    if (!ref) return;
    if (GameObject* p = ref->rateUS.get()) p->SetActive(false);
    // Opening the question stopped the game's time, so it has to be set running again here.
    // Nothing is recorded for this answer: after Later on Mountains, Tropics can still ask once.
    if (ManagerReqest* hub = ref->managerReqest.get())
      if (ISceneController* scene = hub->manager.get()) scene->Set_1_Timescale();
  });
}

}  // namespace

// Needs a hub in `world`, and must run before the level starts, because the start-up and the save
// reach GameData and Hints through the links set here. The other parts of the level are optional
// and are tested before they are bound.
LevelInterface LevelInterface::Add(DungeonWorld& world, Save& save, const BuildModeScene& scene) {
  LevelInterface li;
  GameObject* root = GameObject::Create("LevelInterface");
  GameObject* canvasGo = ui::CreateUIObject("LevelCanvas", root->transform());
  auto* canvas = canvasGo->AddComponent<ui::Canvas>();
  canvas->uiScaleMode = ui::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  // Above the enemy panel's canvas, which has order 8, so the end screens are drawn over it.
  canvas->sortingOrder = 10;

  GameData* g = root->AddComponent<GameData>();
  g->managerReqest = world.hub;
  g->save = &save;
  g->counters = world.statistics;
  g->revive = world.revive;
  g->enemyPanel = world.enemyPanel;
  g->enemyStatisticsManager = world.enemyStatisticsManager;
  g->analitics = world.missing.analitics;
  g->tuning = LevelEndTuning::Read(LevelEndTuning::DefaultPath());
  // The hints' buttons lie under the end screens, which cover the level.
  Hints* h = root->AddComponent<Hints>();
  // The hints' buttons in a group of their own, which the end screens hide.
  GameObject* hintButtons = Group(canvasGo->transform(), "LevelButtons");
  BuildHints(*h, hintButtons->transform());
  BuildEndScreen(*g, canvasGo->transform());
  auto* hide = root->AddComponent<HideLevelButtons>();
  // Both panels are listed because the statistics do not hang from the end window and can be open
  // without it.
  hide->covers = {g->winPanel, g->statisticsPanel};
  // Switching the group leaves each hint's own switch alone, so Shown in Hints still answers
  // correctly while the group is hidden, and the hints return in the state they had.
  hide->buttons.push_back(hintButtons);
  if (scene.levelControls) hide->buttons.push_back(scene.levelControls->gameObject());
  // LevelHud::Add sets `panelObject`, so it has to run before this function; otherwise the enemy
  // panel would be missing from the list and stay visible.
  if (world.enemyPanel)
    if (GameObject* panel = world.enemyPanel->panelObject.get()) hide->buttons.push_back(panel);
  if (scene.pointers)
    if (eng::Transform* layer = scene.pointers->viewLayer.get()) hide->buttons.push_back(layer->gameObject());
  li.hideLevelButtons = hide;
  world.hub->services.gameData = g;
  // The link runs both ways: GameData got the revive reward above, and the reward gets GameData as
  // its clock and its end panel.
  if (ReviveReward* revive = world.revive) {
    revive->playClock = g;
    revive->endPanel = g;
  }
  if (world.enemyPanel) world.enemyPanel->gameData = g;
  save.gameData = g;

  h->managerReqest = world.hub;
  h->save = &save;
  world.hub->services.hints = h;
  save.hints = h;
  if (DebugGamePanel* debug = scene.debug) {
    // The debug panel keeps a tested reference instead of the raw pointer, so its switch does
    // nothing once the hints are gone.
    eng::Ref<Hints> ref = h;
    debug->hintsBuildMod = [ref](bool show) {
      if (ref) ref->HintsBuildMod(show);
    };
  }
  // The result only carries pointers for the caller; the components themselves belong to the root
  // object in the scene.
  li.gameData = g;
  li.hints = h;
  return li;
}

}  // namespace game
