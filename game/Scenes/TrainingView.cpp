// The tutorial's panels and its binding to the level: the hint panel at the
// top, the progress sliders under it, the skip button, the tutorial's shop
// button, the language chooser of a first start and the end panel, on one
// canvas over the level's own.
#include <string>

#include "engine/l10n/Localization.h"
#include "engine/ui/UI.h"
#include "game/BuildMode/BuildModePanel.h"
#include "game/EnemyGenerators/EnemyGeneratorManager.h"
#include "game/EnemyGenerators/MapGenerators.h"
#include "game/OrderQueue/CardInGamePanels.h"
#include "game/OrderQueue/ShopManager.h"
#include "game/Raid/AntRaidManager.h"
#include "game/Scenes/SceneWidgets.h"
#include "game/Scenes/BuildModeScene.h"
#include "game/Scenes/DungeonWorld.h"
#include "game/Scenes/GameData.h"
#include "game/Scenes/Save.h"
#include "game/Scenes/Training.h"
#include "game/Settings/LanguagePanel.h"
#include "game/Utils/LocalizerManager.h"
#include "game/Utils/ScreenOverlay.h"

namespace game {

namespace {

using eng::GameObject;
using eng::Vector2;
namespace ui = eng::ui;
using scenewidgets::kInk;
using scenewidgets::kMark;
using scenewidgets::kPaper;


// Both anchors sit on one point of the parent, so the size is fixed and pos leads from that point
// to the box's centre. The hint panel, anchored at the top middle with pos {0, -60} and 96 high,
// has its centre 60 under the screen's top edge and its own top 12 under it.
GameObject* Box(eng::Transform* parent, const std::string& name, Vector2 anchor, Vector2 pos, Vector2 size,
                eng::Color color) {
  GameObject* go = ui::CreateUIObject(name, parent);
  auto* rt = go->GetComponent<ui::RectTransform>();
  rt->setAnchorMin(anchor);
  rt->setAnchorMax(anchor);
  rt->setPivot({0.5f, 0.5f});
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  go->AddComponent<ui::Image>()->color = color;
  return go;
}

// The anchor is the parent's bottom left corner, so pos is the text's centre measured from there,
// unlike Box, where the caller picks the anchor. An empty key leaves the text unlocalized for
// callers that fill it themselves: the hint, the slider texts and the language names.
ui::Text* Label(eng::Transform* parent, const std::string& key, Vector2 pos, Vector2 size, float fontSize) {
  GameObject* go = ui::CreateUIObject("Text", parent);
  auto* rt = go->GetComponent<ui::RectTransform>();
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({0, 0});
  rt->setPivot({0.5f, 0.5f});
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  auto* text = go->AddComponent<ui::Text>();
  text->fontSize = fontSize;
  text->alignment = ui::TextAnchor::MiddleCenter;
  text->color = kInk;
  // The text must not take the pointer, or it would cover the button it lies on.
  text->raycastTarget = false;
  if (!key.empty()) text->Localize(LocalizerManager::GetLocalization(key));
  return text;
}

// The label is centred in the button and 8 smaller each way, a margin of 4 on every side: a 150 by
// 44 button gets a 142 by 36 label at {75, 22}. The click goes to the Button on the same object as
// the box's image.
GameObject* ButtonAt(eng::Transform* parent, const std::string& name, const std::string& key, Vector2 anchor,
                     Vector2 pos, Vector2 size, std::function<void()> onClick) {
  GameObject* go = Box(parent, name, anchor, pos, size, kPaper);
  go->AddComponent<ui::Button>()->onClick.AddListener(std::move(onClick));
  Label(go->transform(), key, {size.x / 2, size.y / 2}, size - Vector2{8, 8}, 20);
  return go;
}

ui::Slider* SliderAt(eng::Transform* parent, const std::string& name, Vector2 pos, Vector2 size) {
  GameObject* bar = Box(parent, name, {0, 0}, pos, size, {0.3f, 0.25f, 0.18f, 1});
  return scenewidgets::ProgressBar(bar, {0.55f, 0.8f, 0.3f, 1}, 1);
}

// Needs t.managerReqest bound before the call, because the language chooser is handed to that hub
// here. Each top-level panel is left inactive, so nothing appears until other code switches it on.
void BuildPanels(Training& t, eng::Transform* canvas, PanelHub* panels) {
  // The callbacks copy this Ref and test it at the click, so a button that outlives the component
  // does nothing instead of using a dead pointer.
  eng::Ref<Training> ref = &t;
  TrainingView& v = t.view;

  // The hint: an icon and a text, along the top edge.
  GameObject* hint = Box(canvas, "TutorialHint", {0.5f, 1}, {0, -60}, {760, 96}, kPaper);
  v.hintsPanel = hint;
  GameObject* icon = Box(hint->transform(), "Icon", {0, 0}, {52, 48}, {72, 72}, {1, 1, 1, 1});
  // Box has already added the image, so it is fetched here rather than added a second time.
  v.hintsIcon = icon->GetComponent<ui::Image>();
  v.hintsIcon->preserveAspect = true;
  v.hintsText = Label(hint->transform(), "", {420, 48}, {660, 88}, 20);
  hint->SetActive(false);

  // The progress sliders, under the hint.
  GameObject* sliders = Box(canvas, "TutorialSliders", {0.5f, 1}, {0, -150}, {520, 70}, {0.12f, 0.09f, 0.06f, 0.8f});
  v.sliderPanel = sliders;
  // Bar and text share a parent of their own, so one SetActive on it shows or hides the pair while
  // the other slider stays. The centres 130 and 390 are a quarter and three quarters of the
  // panel's width of 520.
  GameObject* s1 = ui::CreateUIObject("Slider1", sliders->transform());
  v.sliderHints1 = s1;
  v.slider1 = SliderAt(s1->transform(), "Bar", {130, 50}, {240, 14});
  v.sliderHints1Text = Label(s1->transform(), "", {130, 24}, {250, 28}, 16);
  // Label paints in kInk, which would hardly show on this dark panel.
  v.sliderHints1Text->color = kPaper;
  GameObject* s2 = ui::CreateUIObject("Slider2", sliders->transform());
  v.sliderHints2 = s2;
  v.slider2 = SliderAt(s2->transform(), "Bar", {390, 50}, {240, 14});
  v.sliderHints2Text = Label(s2->transform(), "", {390, 24}, {250, 28}, 16);
  v.sliderHints2Text->color = kPaper;
  sliders->SetActive(false);

  // Skip, at the top right under the area and speed buttons.
  v.skipTutorialButton = ButtonAt(canvas, "SkipTutorialButton", "Tutorial/Skip", {1, 1}, {-87, -150}, {150, 44}, [ref] {
    if (ref) ref->Skip();
  });
  v.skipTutorialButton->SetActive(false);

  // The tutorial's shop button, bottom left: it opens and closes the shop cards.
  v.buttonShopAnt = ButtonAt(canvas, "TutorialShopButton", "Tutorial/Shop", {0, 0}, {90, 40}, {150, 60}, [ref] {
    if (ref) ref->ClickShopAnt();
  });
  // Its centre lies 8 in from the button's top right corner and it is 16 wide, so it fills that
  // corner exactly.
  v.buttonShopAntAttention = Box(v.buttonShopAnt->transform(), "Attention", {1, 1}, {-8, -8}, {16, 16}, kMark);
  v.buttonShopAntAttention->SetActive(false);
  v.buttonShopAnt->SetActive(false);

  // The language chooser of a first start: choosing resumes the game.
  GameObject* languages = Box(canvas, "TutorialLanguagePanel", {0.5f, 0.5f}, {0, 0}, {520, 440}, kPaper);
  auto* chooser = languages->AddComponent<UI::LanguagePanel>();
  chooser->managerReqest = panels;
  Label(languages->transform(), "Settings panel/Language", {260, 400}, {460, 50}, 28);
  // The position in this list is the index given to ChangeLocale, and the names below come from
  // the same list, so the rows must keep its order.
  const auto& locales = eng::Localization::Get().availableLocales();
  eng::Ref<UI::LanguagePanel> chooserRef = chooser;
  eng::Ref<GameObject> languagesRef = languages;
  for (std::size_t i = 0; i < locales.size(); ++i) {
    const int index = static_cast<int>(i);
    // Rows are 60 apart and 50 high: the first has its centre at 340, the sixth at 40, the last
    // place that lies wholly inside the panel.
    GameObject* b = ButtonAt(languages->transform(), "Language" + std::to_string(i), "", {0, 0},
                             {260, 340 - 60.0f * static_cast<float>(i)}, {300, 50}, [ref, chooserRef, languagesRef, index] {
                               // The three steps are independent: the panel closes and the clock
                               // resumes even when the chooser ignores the request because a
                               // switch is under way.
                               if (UI::LanguagePanel* c = chooserRef.get()) c->ChangeLocale(index);
                               if (GameObject* l = languagesRef.get()) l->SetActive(false);
                               if (Training* tr = ref.get())
                                 if (ManagerReqest* hub = tr->managerReqest.get())
                                   if (ISceneController* scene = hub->manager.get()) scene->Set_1_Timescale();
                             });
    // The button was made with an empty key, so the name set here is not tied to a table entry.
    if (auto* text = b->GetComponentInChildren<ui::Text>()) text->setText(locales[i].name);
  }
  languages->SetActive(false);
  v.languagePanel = languages;
  if (ManagerReqest* hub = t.managerReqest.get()) hub->tutorialLanguagePanel = chooser;

  // The end panel: its button turns the map into an ordinary level.
  GameObject* end = Box(canvas, "TutorialEndPanel", {0.5f, 0.5f}, {0, 0}, {600, 300}, kPaper);
  Label(end->transform(), "Tutorial/End title", {300, 250}, {560, 50}, 30);
  Label(end->transform(), "Tutorial/End text", {300, 160}, {560, 100}, 20);
  ButtonAt(end->transform(), "TutorialCompleteButton", "Tutorial/End button", {0, 0}, {300, 50}, {240, 56}, [ref] {
    if (ref) ref->TutorialComplete();
  });
  end->SetActive(false);
  v.tutorialEndPanel = end;
}

}  // namespace

// world.hub must exist, since it is used unchecked, while the shop, the enemy panel and the build
// mode panel may be missing and then leave their fields unset. The component is disabled before
// anything is bound, so it can't run a step half set up.
Training* AddTraining(DungeonWorld& world, Save& save, const BuildModeScene& scene, eng::GameObject* camera) {
  GameObject* root = GameObject::Create("Training");
  auto* t = root->AddComponent<Training>();
  t->setEnabled(false);  // the level start enables it on the tutorial level
  t->tuning = TrainingTuning::Read(TrainingTuning::DefaultPath());
  t->managerReqest = world.hub;
  t->cellManager = world.cellManager;
  t->shopManager = world.shop;
  t->inputController = scene.input;
  // The hub links the raid manager by interface; the cast gives null when the component behind it
  // is of another type.
  t->antRaidManager = dynamic_cast<AntRaidManager*>(world.hub->antRaidManager.component());
  t->worldFood = world.worldFood;
  t->enemyPanel = world.enemyPanel;
  t->mainCamera = camera;
  t->analitics = world.missing.analitics;
  t->loadScene = world.missing.loadScene;
  eng::Ref<Save> saveRef = &save;
  // Asked anew at each report. Once the save or its game data is gone the time reads 0.
  t->elapsedSeconds = [saveRef] {
    const Save* s = saveRef.get();
    const GameData* g = s ? s->gameData.get() : nullptr;
    if (!g) return 0;
    // Days count from 1 on the play clock.
    const PlayClockTime c = g->GetTimeAll();
    // Day 2, 01:05:10 gives ((24 + 1) * 60 + 5) * 60 + 10 = 90310 seconds.
    return (((c.d - 1) * 24 + c.h) * 60 + c.m) * 60 + c.s;
  };
  eng::Ref<EnemyGeneratorManager> gens = world.enemyGenerators;
  // Looked up at each call instead of kept, so callers must expect null: the manager may be gone,
  // or the forest's generator may be of another type.
  t->enemyGenerator = [gens]() -> EnemyGeneratorMap1* {
    const EnemyGeneratorManager* m = gens.get();
    return m ? dynamic_cast<EnemyGeneratorMap1*>(m->ForWorld(World::Forest)) : nullptr;
  };
  // The order queue's shop cards are the shop the tutorial opens.
  if (ShopManager* shop = world.shop; shop && !shop->cards.empty() && shop->cards.front())
    if (eng::Transform* bar = shop->cards.front()->transform()->parent()) t->shopPanel = bar->gameObject();
  if (BuildModePanel* panel = scene.panel) {
    t->buildModPanel = panel->toolPanel;
    eng::Ref<BuildModePanel> panelRef = panel;
    // The panel's flag says hidden, the callback's argument says shown, hence the negation.
    t->showBuildModButton = [panelRef](bool on) {
      if (BuildModePanel* p = panelRef.get()) p->buildButtonHidden = !on;
    };
    // Three brushes get fields of their own so that a step can handle each button singly. Whatever
    // other brush has a button lands in the group list, so a newly added brush joins that group
    // unless it gets a branch here.
    for (const auto& [brush, button] : panel->brushButtons) {
      eng::GameObject* go = button ? button->gameObject() : nullptr;
      if (!go) continue;
      if (brush == DungeonBrush::Excavate)
        t->digButton = go;
      else if (brush == DungeonBrush::WarehouseFood)
        t->stockButton = go;
      else if (brush == DungeonBrush::Barracks)
        t->barrakButton = go;
      else
        t->buttonToffStep11.emplace_back(go);
    }
  }
  if (world.enemyPanel) t->enemyBasePanel = world.enemyPanel->panelObject;

  ui::Canvas* canvas = ScreenOverlay::MakeCanvas("TutorialCanvas", 12);
  // Must follow the managerReqest binding above. The hub and the save learn of the component only
  // afterwards, when its panels and links are in place.
  BuildPanels(*t, canvas->transform(), scene.panels);
  world.hub->training = t;
  save.training = t;
  return t;
}

}  // namespace game
