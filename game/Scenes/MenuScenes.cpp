/*
 * Builds the preload, main menu and loading scenes entirely in code, and registers a builder for
 * each with the engine. A builder instantiates one root object and hangs a camera, a canvas and
 * the controllers under it, using small helpers that place widgets by their centre. The main menu
 * is mostly wiring: each widget is made, then stored in the field of the controller that will
 * show, hide or fill it. Button handlers capture eng::Ref handles rather than raw pointers and
 * test them before use. The panel hub joins the language, settings and exit panels with the back
 * key.
 */
#include "game/Scenes/SceneWidgets.h"
#include "game/Scenes/MenuScenes.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/l10n/Localization.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/ui/UI.h"
#include "engine/services/Log.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/Enemies/EnemyDisplayData.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Inventory/PlayerInventory.h"
#include "game/Menu/ManagerMeny.h"
#include "game/Menu/StartUp.h"
#include "game/Menu/URLopener.h"
#include "game/Settings/ErrorPanel.h"
#include "game/Settings/LanguagePanel.h"
#include "game/Settings/SettingPanel.h"
#include "game/Utils/BackButtonHandler.h"
#include "game/Utils/LocalizerManager.h"
#include "game/Utils/PanelHub.h"
#include "kit/Core/Tolvane.h"

namespace game::MenuScenes {

namespace {

using eng::GameObject;
using eng::Vector2;
namespace ui = eng::ui;
using scenewidgets::kInk;
using scenewidgets::kMark;
using scenewidgets::kPaper;


// With the default anchor at the parent's lower left corner and the pivot in the middle, pos is
// the widget's centre measured from that corner. In a parent 620 wide, x 310 is therefore the
// middle.
ui::RectTransform* Place(GameObject* go, Vector2 pos, Vector2 size, Vector2 anchor = {0, 0}) {
  auto* rt = go->GetComponent<ui::RectTransform>();
  rt->setAnchorMin(anchor);
  rt->setAnchorMax(anchor);
  rt->setPivot({0.5f, 0.5f});
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  return rt;
}

// With the anchors on opposite corners the size is counted relative to the parent, so a zero size
// delta means exactly the parent's size, whatever the screen.
void Fill(GameObject* go) {
  auto* rt = go->GetComponent<ui::RectTransform>();
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({1, 1});
  rt->setSizeDelta({0, 0});
  rt->setAnchoredPosition({0, 0});
}

GameObject* Panel(eng::Transform* parent, const std::string& name, Vector2 pos, Vector2 size, eng::Color color) {
  GameObject* go = ui::CreateUIObject(name, parent);
  Place(go, pos, size);
  go->AddComponent<ui::Image>()->color = color;
  return go;
}

ui::Text* Label(eng::Transform* parent, const std::string& name, const std::string& key, Vector2 pos, Vector2 size,
                float fontSize = 22) {
  GameObject* go = ui::CreateUIObject(name, parent);
  Place(go, pos, size);
  auto* text = go->AddComponent<ui::Text>();
  text->fontSize = fontSize;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->color = kInk;
  // Text takes no pointer hits, so a tap on a caption reaches the button or toggle that carries
  // it.
  text->raycastTarget = false;
  // An empty key leaves the text blank and unbound to any translation; such labels are filled in
  // later by the controller that holds them.
  if (!key.empty()) text->Localize(LocalizerManager::GetLocalization(key));
  return text;
}

ui::Button* ButtonAt(eng::Transform* parent, const std::string& name, const std::string& key, Vector2 pos,
                     Vector2 size, std::function<void()> onClick) {
  GameObject* go = ui::CreateUIObject(name, parent);
  Place(go, pos, size);
  go->AddComponent<ui::Image>()->color = kPaper;
  auto* button = go->AddComponent<ui::Button>();
  // The caption is centred on the button with a margin of 4 on every side: a 200 by 50 button gets
  // a 192 by 42 label at (100, 25).
  Label(go->transform(), "Label", key, {size.x / 2, size.y / 2}, size - Vector2{8, 8});
  button->onClick.AddListener(std::move(onClick));
  return button;
}

ui::Toggle* ToggleAt(eng::Transform* parent, const std::string& name, const std::string& key, Vector2 pos) {
  GameObject* go = ui::CreateUIObject(name, parent);
  Place(go, pos, {300, 40});
  go->AddComponent<ui::Image>()->color = kPaper;
  auto* toggle = go->AddComponent<ui::Toggle>();
  Label(go->transform(), "Label", key, {150, 20}, {290, 36}, 18);
  return toggle;
}

ui::Canvas* MakeCanvas(GameObject* go) {
  auto* canvas = go->AddComponent<ui::Canvas>();
  // All positions in these scenes are in units of a 1280 by 720 screen, so (640, 360) is the
  // centre of the reference layout. The match of 0.5 weighs width and height equally when the real
  // screen has another shape.
  canvas->uiScaleMode = ui::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  return canvas;
}

void Camera(eng::Transform* parent, eng::Color background) {
  GameObject* go = GameObject::Create("Main Camera", parent);
  // The tag marks this as the scene's main camera for code that looks it up.
  go->setTag("MainCamera");
  go->transform()->setPosition({0, 0, -100});
  auto* cam = go->AddComponent<eng::Camera>();
  cam->backgroundColor = background;
}

std::shared_ptr<const eng::AnimatorController> PressedController() {
  auto ctl = std::make_shared<eng::AnimatorController>("ExitQuestion");
  ctl->AddParameter("Pressed", eng::AnimatorControllerParameterType::Trigger);
  return ctl;
}

std::shared_ptr<const eng::AnimatorController> UnlockController() {
  // One controller is shared by all the map tiles and the strip's end. The parameter names must
  // match the ones the menu sets on the animators.
  auto ctl = std::make_shared<eng::AnimatorController>("MapUnlock");
  ctl->AddParameter("Unlocked", eng::AnimatorControllerParameterType::Bool);
  ctl->AddParameter("Triggered", eng::AnimatorControllerParameterType::Trigger);
  return ctl;
}

ui::Image* ImageAt(eng::Transform* parent, const std::string& name, const std::string& sprite, Vector2 pos,
                   Vector2 size) {
  GameObject* go = ui::CreateUIObject(name, parent);
  Place(go, pos, size);
  auto* image = go->AddComponent<ui::Image>();
  // Until the menu names its picture, a grey icon rather than a white square.
  image->sprite = sprite.empty() ? "menu/icon_unknown_baw" : sprite;
  image->preserveAspect = true;
  // Pictures let taps through, so the stars on a map tile do not block the tile's button.
  image->raycastTarget = false;
  return image;
}

// The kinds' icons from their display table, kept on an object of the menu
// so the table is read once per menu.
game::KindIcons ReadKindIcons(eng::Transform* parent) {
  auto* stats = GameObject::Create("KindDisplayData", parent)->AddComponent<EnemyStatisticsManager>();
  std::string err;
  // A failed read is only logged. The menu is still built, with whatever entries the table holds
  // at that point.
  if (!LoadEnemyData(EnemyDataPath(), *stats, err))
    eng::Log::Error("Main menu: the kinds' icons are not read, the panel shows plain boxes: " + err);
  game::KindIcons icons;
  for (const EnemyData& d : stats->baseData) {
    // The normal and the grey icon are pushed together, so the same index in both lists means the
    // same kind. Skipping one of them for a kind would shift all that follow.
    icons.base.push_back(d.iconSprites);
    icons.baseOff.push_back(d.iconSpritesBAW);
  }
  for (const EnemyData& d : stats->enemyData) {
    icons.enemy.push_back(d.iconSprites);
    icons.enemyOff.push_back(d.iconSpritesBAW);
  }
  return icons;
}

// --- the preload scene -----------------------------------------------------------------

void BuildPreload(const AddMenuParts& addParts) {
  // The tables must be in place before the first Label, which asks for its text while the scene is
  // being built. The main menu repeats the check because it can't rely on this scene having run
  // first.
  if (!eng::Localization::Get().initialized()) LocalizerManager::LoadStringTables();
  eng::Engine::Current().Instantiate(eng::ObjectTemplate{"Preload", [&](GameObject& root) {
    Camera(root.transform(), {0.09f, 0.07f, 0.05f, 1});
    GameObject* services = GameObject::Create("MenuServices", root.transform());
    // The callback hangs its components on the services object, which belongs to the scene's root.
    // Without a callback the parts keep their default values.
    MenuParts parts = addParts ? addParts(*services) : MenuParts{};
    // Made without a parent, unlike the services, so it is not part of this scene's root object.
    GameObject* kitObject = GameObject::Create("Tolvane");
    kitObject->AddComponent<kit::Tolvane>();
    auto* preload = root.AddComponent<PreloadManager>();
    preload->iap = parts.iap;
    root.AddComponent<FirebaseDependencies>();
    root.AddComponent<AndroidNotificationHandler>();
    GameObject* canvas = ui::CreateUIObject("PreloadCanvas", root.transform());
    MakeCanvas(canvas);
    // Labels are ink-coloured by default, which suits paper panels; on the dark background the
    // title needs the light colour.
    Label(canvas->transform(), "Title", "Main menu/Title", {640, 400}, {800, 80}, 48)->color = kPaper;
  }});
}

// --- the main menu ------------------------------------------------------------------------

void BuildMainMenu(const AddMenuParts& addParts) {
  if (!eng::Localization::Get().initialized()) LocalizerManager::LoadStringTables();
  eng::Engine::Current().Instantiate(eng::ObjectTemplate{"MainMenu", [&](GameObject& root) {
    Camera(root.transform(), {0.20f, 0.27f, 0.16f, 1});
    GameObject* services = GameObject::Create("MenuServices", root.transform());
    MenuParts parts = addParts ? addParts(*services) : MenuParts{};
    // The menu needs an inventory even when the callback supplies none, so the player's own is
    // fetched, or made, here.
    if (!parts.inventory) parts.inventory = &PlayerInventory::Ensure();

    GameObject* canvasGo = ui::CreateUIObject("MenuCanvas", root.transform());
    MakeCanvas(canvasGo);
    eng::Transform* canvas = canvasGo->transform();
    auto* hub = root.AddComponent<PanelHub>();

    // The menu's controller comes last, so every reference is set when it wakes.
    GameObject* menuGo = GameObject::Create("ManagerMeny", root.transform());
    auto* menu = menuGo->AddComponent<ManagerMeny>();
    eng::Ref<ManagerMeny> m = menu;
    menu->parts = parts;
    // Comes before the map strip is built, because the strip links its stars only to the entries
    // mapSlot already has.
    menu->ApplyTuning(MenuTuning::Current(), ReadKindIcons(root.transform()));

    // The error panel: the file layer's handler in the menu.
    GameObject* errorGo = GameObject::Create("ErrorPanel", root.transform());
    // The component sits on its own object rather than on the dialog, so hiding the dialog does
    // not switch off the component that has to open it. The settings and exit panels below are
    // split the same way.
    auto* error = errorGo->AddComponent<ErrorPanel>();
    error->analytics = parts.analytics;
    GameObject* dialog = Panel(canvas, "ErrorDialog", {640, 360}, {620, 380}, kPaper);
    error->dialog = dialog;
    GameObject* icon = ui::CreateUIObject("Icon", dialog->transform());
    Place(icon, {60, 320}, {64, 64});
    error->icon = icon->AddComponent<ui::Image>();
    error->title = Label(dialog->transform(), "Title", "Error panel/Title error", {340, 320}, {480, 50}, 30);
    error->discription = Label(dialog->transform(), "Description", "Error panel/Any", {310, 210}, {560, 140});
    error->versionText = Label(dialog->transform(), "Version", "", {120, 30}, {200, 30}, 16);
    error->platformText = Label(dialog->transform(), "Platform", "", {500, 30}, {200, 30}, 16);
    eng::Ref<ErrorPanel> e = error;
    error->closeButton = ButtonAt(dialog->transform(), "CloseButton", "Error panel/Close", {310, 90}, {220, 56},
                                  [e] { if (e) e->Close(); })->gameObject();
    // Shares its place with the close button, so only one of the two should be visible at a time;
    // this one starts hidden.
    error->keepPlayingButton = ButtonAt(dialog->transform(), "KeepPlayingButton", "Error panel/Keep playing",
                                        {310, 90}, {220, 56}, [e, m] {
                                          if (e) e->Close();
                                          if (m) m->LoadScene("Loading");
                                        })->gameObject();
    error->keepPlayingButton->SetActive(false);
    dialog->SetActive(false);
    menu->errorPanel = error;

    // The main screen.
    GameObject* main = ui::CreateUIObject("MainScreen", canvas);
    Fill(main);
    menu->mainScreen = main;
    Label(main->transform(), "Title", "Main menu/Title", {640, 560}, {900, 90}, 60);
    ButtonAt(main->transform(), "PlayButton", "Main menu/Play", {640, 400}, {300, 70}, [m] { if (m) m->GoToMap(); });
    menu->ContinueButton = ButtonAt(main->transform(), "ContinueButton", "Main menu/Continue", {640, 310}, {300, 70},
                                    [m] { if (m) m->LoadLastGame(); })->gameObject();
    menu->versionText = Label(main->transform(), "Version", "", {1150, 24}, {240, 30}, 16);

    // The credits screen: the team's figures, which the player may push
    // about; the head of the team puts them all back.
    GameObject* credits = Panel(canvas, "CreditsScreen", {640, 360}, {900, 520}, kPaper);
    Label(credits->transform(), "Title", "World map/Team", {450, 470}, {700, 60}, 34);
    eng::Ref<GameObject> creditsRef = credits;
    for (int i = 0; i < 4; ++i) {
      GameObject* figure = ui::CreateUIObject("DeveloperFigure" + std::to_string(i), credits->transform());
      // The four figures stand at x 180, 360, 540 and 720, evenly across the 900 wide panel.
      Place(figure, {180.0f + 180.0f * static_cast<float>(i), 270}, {110, 170});
      figure->AddComponent<ui::Image>()->sprite = "DeveloperFigure" + std::to_string(i);
      if (i == 0)
        figure->AddComponent<ui::Button>()->onClick.AddListener([m] { if (m) m->ClickToCEO(); });
      else
        figure->AddComponent<DeveloperFigure>();
      // All four are stored in order, the head included, so putting them back covers every figure.
      menu->transformDevolopers.push_back(figure->transform());
    }
    // Created with an empty handler because the opener lives on the button's own object, which has
    // to exist first. The real listener is added once the opener has its URL.
    ui::Button* teamPage = ButtonAt(credits->transform(), "TeamPageButton", "World map/Team page", {450, 130},
                                    {260, 50}, [] {});
    auto* opener = teamPage->gameObject()->AddComponent<URLopener>();
    opener->URL = MenuTuning::Current().teamPageURL;
    eng::Ref<URLopener> o = opener;
    teamPage->onClick.AddListener([o] { if (o) o->Open(); });
    ButtonAt(credits->transform(), "CloseCredits", "Main menu/Back", {450, 60}, {200, 50}, [creditsRef] {
      if (creditsRef) creditsRef->SetActive(false);
    });
    credits->SetActive(false);
    ButtonAt(main->transform(), "CreditsButton", "World map/Team", {640, 130}, {300, 70}, [creditsRef] {
      if (creditsRef) creditsRef->SetActive(true);
    });

    // The world map.
    GameObject* map = ui::CreateUIObject("MapScreen", canvas);
    Fill(map);
    menu->mapScreen = map;
    const MenuTuning& tuning = MenuTuning::Current();
    // The strip: one tile per map in a sideways scroll view; a map not yet
    // open lies under a cover that takes the taps meant for it.
    GameObject* strip = ui::CreateUIObject("MapStrip", map->transform());
    // The strip covers x 110 to 1170, which leaves room at each side for the arrow buttons at 50
    // and 1230.
    Place(strip, {640, 630}, {1060, 150});
    strip->AddComponent<ui::Image>()->color = {0.15f, 0.2f, 0.12f, 1};
    // Cuts off the tiles that are scrolled outside the strip.
    strip->AddComponent<ui::RectMask2D>();
    auto* scroll = strip->AddComponent<ui::ScrollRect>();
    scroll->vertical = false;
    GameObject* content = ui::CreateUIObject("MapStripContent", strip->transform());
    auto* contentRt = content->GetComponent<ui::RectTransform>();
    const float tile = 260;
    contentRt->setAnchorMin({0, 0});
    contentRt->setAnchorMax({0, 1});
    // The pivot is on the left edge, so the content grows to the right and the first map is in
    // view at position 0.
    contentRt->setPivot({0, 0.5f});
    // Six maps give 260 * 6 + 20 = 1580. The last tile ends at 1560, so the margin after it equals
    // the 20 before the first.
    contentRt->setSizeDelta({tile * static_cast<float>(tuning.maps.size()) + 20, 0});
    contentRt->setAnchoredPosition({0, 0});
    scroll->content = contentRt;
    menu->scrollRect = scroll;
    auto unlockController = UnlockController();
    // At most six tiles are made, because index 6 of unlockedMapAnimator belongs to the strip's
    // end.
    for (int i = 0; i < static_cast<int>(tuning.maps.size()) && i < 6; ++i) {
      const auto n = static_cast<std::size_t>(i);
      const MenuMapTuning& t = tuning.maps[n];
      // The button passes on the world's number less one, not the tile's place, so maps can be
      // reordered in the tuning without opening the wrong one. World number 3 in the first tile
      // still sends 2.
      const int mapButton = static_cast<int>(t.worldName) - 1;
      // Tiles are 240 wide at a pitch of 260: tile 2 has its centre at 660 and covers 540 to 780,
      // and tile 3 starts at 800.
      const Vector2 at{20 + tile * static_cast<float>(i) + 120, 75};
      GameObject* tileGo = ui::CreateUIObject("Map" + std::to_string(i), content->transform());
      Place(tileGo, at, {240, 140});
      auto* face = tileGo->AddComponent<ui::Image>();
      face->sprite = t.iconSlotNormal;
      auto* button = tileGo->AddComponent<ui::Button>();
      button->onClick.AddListener([m, mapButton] { if (m) m->SetLoadSaveMap(mapButton); });
      auto* animator = tileGo->AddComponent<eng::Animator>();
      animator->setController(unlockController);
      menu->unlockedMapAnimator[n] = animator;
      Label(tileGo->transform(), "Name", t.nameLocation, {120, 118}, {230, 34}, 22)->color = kPaper;
      // When the tuning lists more maps than there are slots, the tile still shows its two stars
      // in the off state, but no slot holds them.
      MapSlotData* slot = n < menu->mapSlot.size() ? &menu->mapSlot[n] : nullptr;
      ui::Image* starN = ImageAt(tileGo->transform(), "StarNormal", tuning.starOffSprite, {95, 22}, {36, 36});
      ui::Image* starH = ImageAt(tileGo->transform(), "StarHard", tuning.starOffSprite, {145, 22}, {36, 36});
      if (slot) {
        slot->starNormal = starN;
        slot->starHard = starH;
      }
      // Added after the tile, as its sibling at the same spot, so that it lies on top. Being a
      // sibling, it can be shown or hidden without touching the tile, and its partly clear colour
      // lets the map show through.
      GameObject* cover = Panel(content->transform(), "Map" + std::to_string(i) + "Lock", at, {240, 140},
                                {0.05f, 0.05f, 0.05f, 0.7f});
      ImageAt(cover->transform(), "LockIcon", "MapLockIcon", {120, 70}, {60, 60});
      menu->mapIcons[n] = {button, cover};
      // This list collects the tiles, then the two arrows, then the two difficulty buttons. The
      // slot buttons further down are not in it.
      menu->interactableSwitcherChooseLevelPanel.push_back(button);
    }
    // After the last map: the strip's end, which plays when every map is won.
    GameObject* last = ui::CreateUIObject("AllMapsWon", content->transform());
    // Has no picture of its own here and serves to carry the animator. Its index stays 6 even with
    // fewer maps: with four, entries 4 and 5 get no animator here.
    auto* lastAnimator = last->AddComponent<eng::Animator>();
    lastAnimator->setController(unlockController);
    menu->unlockedMapAnimator[6] = lastAnimator;
    // The arrows are children of the map screen, not of the strip's content, so they stay put
    // while the tiles scroll.
    auto* lastMap = ButtonAt(map->transform(), "LastMap", "Main menu/Previous", {50, 630}, {60, 60}, [m] { if (m) m->SetLastMap(); });
    auto* nextMap = ButtonAt(map->transform(), "NextMap", "Main menu/Next", {1230, 630}, {60, 60}, [m] { if (m) m->SetNextMap(); });
    menu->interactableSwitcherChooseLevelPanel.push_back(lastMap);
    menu->interactableSwitcherChooseLevelPanel.push_back(nextMap);

    // The chosen map's panel.
    menu->nameLocation = Label(map->transform(), "MapName", "", {420, 530}, {600, 44}, 32);
    menu->discriptionLocation = Label(map->transform(), "MapDescription", "", {420, 492}, {760, 36}, 16);
    menu->openLocationText = Label(map->transform(), "OpenMaps", "", {1150, 24}, {240, 30}, 16);
    menu->rewardIcon = ImageAt(map->transform(), "RewardIcon", "", {990, 510}, {60, 60});
    menu->rewardTitle = Label(map->transform(), "RewardTitle", "", {1140, 530}, {230, 30}, 18);
    menu->rewardDescription = Label(map->transform(), "RewardDescription", "", {1140, 492}, {230, 44}, 13);
    auto* normal = ButtonAt(map->transform(), "NormalButton", "Main menu/Normal", {470, 440}, {200, 50},
                            [m] { if (m) m->SetDifficultyLevelNormal(); });
    auto* hard = ButtonAt(map->transform(), "HardButton", "Main menu/Hard", {810, 440}, {200, 50},
                          [m] { if (m) m->SetDifficultyLevelHard(); });
    menu->interactableSwitcherChooseLevelPanel.push_back(normal);
    menu->interactableSwitcherChooseLevelPanel.push_back(hard);
    // The hard difficulty repeats the normal row 340 further right: icon 330 and 670, button 470
    // and 810, star 590 and 930. Move them together.
    menu->iconLocationNewGamePanelDifficultyNormal = ImageAt(map->transform(), "LocationIconNormal", "", {330, 440}, {70, 50});
    menu->newGamePanelStarNormal = ImageAt(map->transform(), "PanelStarNormal", tuning.starOffSprite, {590, 440}, {34, 34});
    menu->iconLocationNewGamePanelDifficultyHard = ImageAt(map->transform(), "LocationIconHard", "", {670, 440}, {70, 50});
    menu->newGamePanelStarHard = ImageAt(map->transform(), "PanelStarHard", tuning.starOffSprite, {930, 440}, {34, 34});
    Label(map->transform(), "NestsLabel", "World map/Nests", {90, 385}, {140, 26}, 15);
    // Five boxes for nests and seven for creatures are all the panel has; a map with more kinds
    // needs more boxes here. The pitch of 44 leaves a gap of 4 between icons.
    for (int j = 0; j < 5; ++j)
      menu->iconBaseNewGamePanel.push_back(
          ImageAt(map->transform(), "BaseIcon" + std::to_string(j), "", {185.0f + 44.0f * static_cast<float>(j), 385}, {40, 40}));
    Label(map->transform(), "CreaturesLabel", "World map/Creatures", {530, 385}, {160, 26}, 15);
    for (int j = 0; j < 7; ++j)
      menu->iconEnemyNewGamePanel.push_back(
          ImageAt(map->transform(), "EnemyIcon" + std::to_string(j), "", {635.0f + 44.0f * static_cast<float>(j), 385}, {40, 40}));
    ButtonAt(map->transform(), "BackToMenu", "Main menu/Back", {100, 40}, {160, 50}, [m] {
      if (!m) return;
      // Both screens are switched in the same tap, so the map and the main screen are not left
      // showing together.
      if (m->mapScreen) m->mapScreen->SetActive(false);
      if (m->mainScreen) m->mainScreen->SetActive(true);
    });
    for (int k = 0; k < 3; ++k) {
      // Slot k takes its widgets by reference, so the menu's slots must already have three entries
      // and must not be resized inside this loop.
      SlotWidgets& w = menu->slots[static_cast<std::size_t>(k)];
      const float x = 240.0f + 400.0f * static_cast<float>(k);
      GameObject* filled = Panel(map->transform(), "Slot" + std::to_string(k), {x, 210}, {340, 250}, kPaper);
      // The panel of a used slot and the new-game button share the same centre. They are separate
      // children of the map screen, so either can be hidden while the other shows.
      w.slotSave = filled;
      w.imageSlot = filled->GetComponent<ui::Image>();
      w.slotDate = Label(filled->transform(), "Date", "", {170, 220}, {300, 30});
      w.slotTime = Label(filled->transform(), "Time", "", {170, 185}, {300, 30});
      w.slotAntCount = Label(filled->transform(), "Ants", "", {170, 150}, {300, 30});
      // The state marks are stored as whole objects so that each can be switched on or off alone.
      // None is hidden here; which ones apply depends on the save.
      w.slotDone = Label(filled->transform(), "Done", "Main menu/Done", {70, 115}, {120, 26}, 16)->gameObject();
      w.slotWarning = Label(filled->transform(), "Warning", "Main menu/Warning", {170, 115}, {120, 26}, 16)->gameObject();
      w.slotError = Label(filled->transform(), "Error", "Main menu/Damaged", {270, 115}, {120, 26}, 16)->gameObject();
      w.slotoldVersion = Label(filled->transform(), "Old", "Main menu/Old save", {170, 90}, {200, 26}, 16)->gameObject();
      ButtonAt(filled->transform(), "PlaySlot" + std::to_string(k), "Main menu/Play", {100, 40}, {150, 50}, [m, k] {
        if (!m) return;
        // The slot has to be chosen first, because the load takes no argument and works on the
        // earlier choice. Deleting and creating below follow the same two steps.
        m->SetLoadGameSlot(k);
        m->LoadCreatingSave();
      });
      ButtonAt(filled->transform(), "DeleteSlot" + std::to_string(k), "Main menu/Delete", {250, 40}, {130, 50}, [m, k] {
        if (!m) return;
        m->SetDeletNumber(k);
        m->Deletsave();
      });
      w.creatSlot = ButtonAt(map->transform(), "NewGame" + std::to_string(k), "Main menu/New game", {x, 210},
                             {300, 80}, [m, k] {
                               if (!m) return;
                               m->CreateSave(k);
                               m->LoadCreatingSave();
                             })->gameObject();
    }
    menu->deleteModTogleMenu = Label(map->transform(), "DeleteMode", "Main menu/Delete", {1150, 385}, {160, 40}, 16)
                                   ->gameObject();
    // Covers x 40 to 1240 and y 80 to 340, which takes in all three slots (70 to 1210, 85 to 335),
    // and is made after them so that it lies on top and catches their taps. The difficulty buttons
    // at y 440 and the back button at y 40 stay free, so the player can still leave the closed
    // difficulty.
    GameObject* blocked = Panel(map->transform(), "BlockedHard", {640, 210}, {1200, 260}, {0.1f, 0.1f, 0.1f, 0.85f});
    Label(blocked->transform(), "Text", "Main menu/Hard closed", {600, 130}, {1000, 60}, 26);
    blocked->SetActive(false);
    menu->blockedHardDifficalty = blocked;
    map->SetActive(false);

    // The old-save notice.
    GameObject* oldSave = Panel(canvas, "OldSavePanel", {640, 360}, {600, 240}, kPaper);
    Label(oldSave->transform(), "Text", "Main menu/Old save text", {300, 150}, {560, 100});
    eng::Ref<GameObject> oldRef = oldSave;
    ButtonAt(oldSave->transform(), "Ok", "Main menu/Ok", {300, 50}, {160, 50}, [oldRef] {
      if (oldRef) oldRef->SetActive(false);
    });
    oldSave->SetActive(false);
    menu->oldSavePanel = oldSave;

    // Settings.
    GameObject* settingsGo = GameObject::Create("SettingPanel", root.transform());
    auto* settings = settingsGo->AddComponent<SettingPanel>();
    settings->isMenu = true;
    settings->iap = parts.iap;
    GameObject* settingsView = Panel(canvas, "SettingsView", {640, 360}, {700, 560}, kPaper);
    Label(settingsView->transform(), "Title", "Settings panel/Title", {350, 520}, {600, 50}, 32);
    settings->audioSourceUITogle = ToggleAt(settingsView->transform(), "SoundToggle", "Settings panel/Sounds", {190, 460});
    settings->audioSourceMusicTogle = ToggleAt(settingsView->transform(), "MusicToggle", "Settings panel/Music", {190, 410});
    settings->audioSourceEnviromentTogle =
        ToggleAt(settingsView->transform(), "AmbientToggle", "Settings panel/Ambient", {190, 360});
    settings->attackUITogle = ToggleAt(settingsView->transform(), "AttackToggle", "Settings panel/Attack numbers", {510, 460});
    settings->biteUITogle = ToggleAt(settingsView->transform(), "BiteToggle", "Settings panel/Bite numbers", {510, 410});
    settings->earnUITogle = ToggleAt(settingsView->transform(), "EarnToggle", "Settings panel/Earn numbers", {510, 360});
    settings->spendUITogle = ToggleAt(settingsView->transform(), "SpendToggle", "Settings panel/Spend numbers", {510, 310});
    // Must follow the assignment of all seven toggles, since it works on those fields.
    settings->BindToggles();
    GameObject* sliderGo = ui::CreateUIObject("GraphicsSlider", settingsView->transform());
    Place(sliderGo, {350, 230}, {400, 30});
    sliderGo->AddComponent<ui::Image>()->color = {0.6f, 0.5f, 0.35f, 1};
    auto* slider = sliderGo->AddComponent<ui::Slider>();
    // Whole numbers from 0 to 3 give four graphics steps. The range is set before the listener is
    // added, so setting it up does not count as a choice by the player.
    slider->setMinValue(0);
    slider->setMaxValue(3);
    slider->setWholeNumbers(true);
    Label(settingsView->transform(), "GraphicsLabel", "Settings panel/Graphics", {350, 270}, {400, 30}, 18);
    auto* graphics = settingsView->AddComponent<GraphicsSettings>();
    graphics->isMenu = true;
    graphics->slider = slider;
    graphics->settingPanel = settings;
    for (float f : tuning.grassCountKoff) graphics->grassCountKoff.push_back({"grass", f});
    eng::Ref<GraphicsSettings> g = graphics;
    // The new value is dropped here; the component gets at it through its own slider field, which
    // therefore has to be set.
    slider->onValueChanged.AddListener([g](float) { if (g) g->SetSlotGraphicsStep(); });
    eng::Ref<SettingPanel> s = settings;
    eng::Ref<GameObject> view = settingsView;
    ButtonAt(settingsView->transform(), "RestorePurchases", "Settings panel/Restore purchases", {350, 150},
             {300, 50}, [s] { if (s) s->RestorePurchases(); });
    ButtonAt(settingsView->transform(), "CloseSettings", "Settings panel/Close", {350, 70}, {200, 50}, [s, g, view] {
      // The graphics part finishes before the save, so anything it hands to the settings panel is
      // included. The view is hidden last.
      if (g) g->Done();
      if (s) s->SaveData();
      if (view) view->SetActive(false);
    });
    settingsView->SetActive(false);
    menu->settingPanel = settings;
    hub->settingsMenuPanel = settingsView;
    ButtonAt(main->transform(), "SettingsButton", "Main menu/Settings", {640, 220}, {300, 70}, [view] {
      if (view) view->SetActive(true);
    });

    // The language chooser of a first start.
    GameObject* languages = Panel(canvas, "LanguagePanel", {640, 360}, {520, 440}, kPaper);
    auto* chooser = languages->AddComponent<UI::LanguagePanel>();
    chooser->managerReqest = hub;
    Label(languages->transform(), "Title", "Settings panel/Language", {260, 400}, {460, 50}, 28);
    const auto& locales = eng::Localization::Get().availableLocales();
    eng::Ref<GameObject> langRef = languages;
    for (std::size_t i = 0; i < locales.size(); ++i) {
      const int index = static_cast<int>(i);
      // Rows are 60 apart, starting at y 340. Six fit in the panel, the sixth at y 40.
      ui::Button* b = ButtonAt(languages->transform(), "Language" + std::to_string(i), "", {260, 340 - 60.0f * static_cast<float>(i)},
                               {300, 50}, [hub = eng::Ref<PanelHub>(hub), index, langRef] {
                                 // setLocale is assigned further down, after these buttons are
                                 // made. That works because the hub's function is looked up at the
                                 // tap, not copied here.
                                 if (hub && hub->setLocale) hub->setLocale(index);
                                 if (langRef) langRef->SetActive(false);
                               });
      // The caption is the locale's own name rather than a translated key, so players can find
      // their language whichever one is active.
      if (auto* t = b->GetComponentInChildren<ui::Text>()) t->setText(locales[i].name);
    }
    languages->SetActive(false);
    menu->languagePanel = languages;
    settings->languagePanel = chooser;
    // The single route for a language change: it switches the texts, marks the choice in the
    // panel, stores the index in the settings and notes in the road map that a language has been
    // chosen. The panel and settings may be gone, and each is then skipped on its own.
    hub->setLocale = [s, chooser = eng::Ref<UI::LanguagePanel>(chooser)](int index) {
      eng::Localization::Get().SelectLocale(index);
      if (chooser) chooser->ShowChosen(index);
      if (s) {
        s->SetLanguageIndex(index);
        s->SaveData();
      }
      // If the road map can't be loaded, nothing is written to it and the choice stands in the
      // settings alone.
      if (std::optional<Menu::RoadMap> road = Menu::RoadMap::Load()) {
        road->language = true;
        road->Save();
      }
    };

    // The exit question, opened by the back key.
    GameObject* exitGo = GameObject::Create("ExitPanel", root.transform());
    auto* exitPanel = exitGo->AddComponent<ExitPanel>();
    auto* exitAnimator = exitGo->AddComponent<eng::Animator>();
    exitAnimator->setController(PressedController());
    exitPanel->animator = exitAnimator;
    GameObject* question = Panel(canvas, "ExitQuestion", {640, 360}, {520, 260}, kPaper);
    Label(question->transform(), "Text", "Main menu/Exit question", {260, 180}, {460, 60}, 28);
    eng::Ref<ExitPanel> x = exitPanel;
    ButtonAt(question->transform(), "ExitYes", "Main menu/Exit", {140, 60}, {180, 56}, [x] { if (x) x->ExitGame(); });
    ButtonAt(question->transform(), "ExitNo", "Main menu/Stay", {380, 60}, {180, 56}, [x] { if (x) x->Close(); });
    question->SetActive(false);
    exitPanel->question = question;
    // The hub and the back key get the animator, not the panel, so their way of opening the
    // question is through the animator's trigger.
    hub->exitGamePanel = exitAnimator;

    // The handler is made without a parent and reused if one is already alive. Its two links must
    // be set on every build, because the earlier hub and animator belonged to an earlier menu.
    UserInput::BackButtonHandler* back = UserInput::BackButtonHandler::Instance().get();
    if (!back) back = GameObject::Create("BackButtonHandler")->AddComponent<UserInput::BackButtonHandler>();
    back->panelHub = hub;
    back->exitGamePanel = exitAnimator;
  }});
}

// --- the loading scene -------------------------------------------------------------------

void BuildLoading() {
  eng::Engine::Current().Instantiate(eng::ObjectTemplate{"Loading", [&](GameObject& root) {
    Camera(root.transform(), {0.09f, 0.07f, 0.05f, 1});
    GameObject* canvasGo = ui::CreateUIObject("LoadingCanvas", root.transform());
    MakeCanvas(canvasGo);
    auto* load = root.AddComponent<LoadScen>();
    // The scene to go on to comes from the menu's tuning, so the loading screen itself names no
    // level.
    load->sceneName = MenuTuning::Current().sceneName;
    GameObject* bar = Panel(canvasGo->transform(), "ProgressBar", {640, 300}, {800, 40}, {0.3f, 0.25f, 0.18f, 1});
    load->progressSlider = scenewidgets::ProgressBar(bar, {0.85f, 0.65f, 0.25f, 1}, 100);
    // Starts blank and belongs to the loader together with the bar, above which it stands.
    load->progressText = Label(canvasGo->transform(), "Progress", "", {640, 360}, {300, 60}, 40);
    load->progressText->color = kPaper;
    Label(canvasGo->transform(), "Title", "Main menu/Loading", {640, 460}, {600, 60}, 36)->color = kPaper;
  }});
}

}  // namespace

// The callback is copied into both builders, so the caller's own copy may go away, and it runs
// anew each time one of those scenes is built. The loading scene needs no parts.
void Register(eng::Engine& engine, AddMenuParts addParts) {
  engine.RegisterScene(kPreload, 0, [addParts] { BuildPreload(addParts); });
  engine.RegisterScene(kMainMenu, 1, [addParts] { BuildMainMenu(addParts); });
  engine.RegisterScene(kLoading, 2, [] { BuildLoading(); });
}

}  // namespace game::MenuScenes
