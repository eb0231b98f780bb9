/*
 * Lets the player form a raid on an enemy base or a big food item and follows it until its last
 * warrior leaves. InitRaidOnBase or InitRaidOnSolidFood stores the target and opens the panel,
 * which pauses the game; tabs hold the ready warriors by kind, and the slider sets how many go.
 * StartNewRaid turns that choice into way points for each warrior and adds a running-raid entry.
 * The raid index ties warriors to their entry, so RemoveAnt finds the right one. After loading,
 * entries come back without members, which AddAntInRaidIfLoadGame puts back.
 */
#include "game/Raid/AntRaidManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/l10n/Localization.h"
#include "engine/render/Animator.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectTransform.h"
#include "game/AntScripts/AntBase.h"
#include "game/Common/Perks.h"
#include "game/Common/RecordRead.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"
#include "game/Utils/LocalizerManager.h"
#include "game/Utils/Rand.h"

namespace game {

namespace {

// One sixteenth of a full turn in radians, 22.5 degrees: the step between neighbouring points of
// the detour circle built in CalcukculateBypass.
constexpr float kCircleStep = 6.2831855f / 16.0f;
// Three entries fill the running-raid list's view.
constexpr float kRaidEntryHeight = 80, kRaidEntrySpacing = 8;

std::string Num(int v) { return std::to_string(v); }

WarriorCaste* CasteOf(eng::GameObject* ant) { return ant ? ant->GetComponent<WarriorCaste>() : nullptr; }

// The panel is laid out on a 1280 x 720 canvas, positions from its lower left.
void Place(eng::GameObject* go, eng::Vector2 pos, eng::Vector2 size) {
  auto* rt = go->GetComponent<eng::ui::RectTransform>();
  // Both anchors sit on the parent's lower left corner and the pivot is the box's middle, so pos
  // is the centre of the box: {640, 360} puts the forming panel in the middle of the canvas.
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({0, 0});
  rt->setPivot({0.5f, 0.5f});
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
}

eng::GameObject* AddBox(eng::Transform* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size) {
  eng::GameObject* go = eng::ui::CreateUIObject(name, parent);
  Place(go, pos, size);
  return go;
}

eng::ui::Text* AddText(eng::Transform* parent, const std::string& name, eng::Vector2 pos = {0, 0},
                       eng::Vector2 size = {0, 0}, float fontSize = 24) {
  eng::GameObject* go = AddBox(parent, name, pos, size);
  auto* text = go->AddComponent<eng::ui::Text>();
  text->fontSize = fontSize;
  text->alignment = eng::ui::TextAnchor::MiddleCenter;
  // Texts lie over buttons; if they took raycasts they would catch the taps meant for the button
  // under them.
  text->raycastTarget = false;
  return text;
}

// The panel is made with the level, before the level's string tables may be
// read: its texts take their words once the tables are in.
void ShowLocalized(eng::ui::Text* text, const eng::LocalizedString& string) {
  if (!text) return;
  eng::Localization& l10n = eng::Localization::Get();
  if (l10n.initialized()) {
    text->Localize(string);
    return;
  }
  // The callback may run after the panel is gone, so it holds a Ref and checks it instead of
  // keeping the raw pointer.
  l10n.WhenInitialized([ref = eng::Ref<eng::ui::Text>(text), string] {
    if (eng::ui::Text* t = ref.get()) t->Localize(string);
  });
}

eng::ui::Text* AddLabel(eng::Transform* parent, const std::string& name, const std::string& key, eng::Vector2 pos,
                        eng::Vector2 size, float fontSize = 24) {
  eng::ui::Text* text = AddText(parent, name, pos, size, fontSize);
  ShowLocalized(text, LocalizerManager::GetLocalization(key));
  return text;
}

eng::GameObject* AddButton(eng::Transform* parent, const std::string& name, const std::string& key, eng::Vector2 pos,
                           eng::Vector2 size, std::function<void()> onClick) {
  eng::GameObject* go = AddBox(parent, name, pos, size);
  go->AddComponent<eng::ui::Image>()->color = {0.93f, 0.86f, 0.70f, 1};
  go->AddComponent<eng::ui::Button>()->onClick.AddListener(std::move(onClick));
  // The label is centred on the button with 4 units free on each side: a 240 x 64 button gets a
  // 232 x 56 label at {120, 32}. The direction buttons pass an empty key and get none.
  if (!key.empty()) AddLabel(go->transform(), "Label", key, size * 0.5f, size - eng::Vector2{8, 8}, 20);
  return go;
}

void Localize(const eng::Ref<eng::ui::Text>& t, const std::string& key) {
  ShowLocalized(t.get(), LocalizerManager::GetLocalization(key));
}

void PlayFlat(const ManagerReqest* hub, const char* sound) {
  if (SFXManager* sfx = hub ? hub->sfxManager.get() : nullptr) sfx->PlaySound2D(sound);
}

void SetText(const eng::Ref<eng::ui::Text>& t, const std::string& s) {
  if (eng::ui::Text* text = t.get()) text->setText(s);
}

// Blitzkrieg counts the warriors on raids until it is unlocked.
void BlitzkriegCounter(int change) {
  // The change is the member count when a raid starts and -1 for each warrior taken off one. Once
  // the perk is unlocked the counter is no longer touched.
  if (PerkBool::Flag(PerkEnum::Blitzkrieg)) return;
  int& counter = PerkOpenInt::Counter(PerkEnum::Blitzkrieg);
  PerkBool::AddValue(counter, PerkBool::Flag(PerkEnum::Blitzkrieg), PerkMaxInt::Threshold(PerkEnum::Blitzkrieg),
                     PerkEnum::Blitzkrieg, counter + change);
}

}  // namespace

// --- tabs ----------------------------------------------------------------------------------------

void RaidTab::SetUpTabByAntSubType(AntSubType subtype) {
  // Clears the counts and copies the look and weight of the kind into the fields the manager
  // reads. Kinds other than Attacker and Tank take the subtype alone and keep the previous look.
  antCountTotal = 0;
  selectedAntCount = 0;
  tabAntSubType = subtype;
  if (subtype == AntSubType::Attacker) {
    icon = attackerIcon;
    buttonColor = attackerColor;
    selectedAntWeight = attackerWeight;
    antName = attackerName;
    sliderHandleIcon = attackerButtonColor;
  } else if (subtype == AntSubType::Tank) {
    icon = tankIcon;
    buttonColor = tankColor;
    selectedAntWeight = tankWeight;
    antName = tankName;
    sliderHandleIcon = tankButtonColor;
  }
  if (subtype == AntSubType::Attacker || subtype == AntSubType::Tank)
    Localize(antNameText, antName);
}

void RaidTab::ClickOnTab() {
  AntRaidManager* m = antRaidManager.get();
  if (!m) return;
  PlayFlat(m->managerReqest.get(), "Switch Button");
  if (!isPressed) m->SwitchTab(tabAntSubType);
}

void RaidTab::OnEnable() {
  if (isPressed)
    if (AntRaidManager* m = antRaidManager.get()) m->SwitchTab(tabAntSubType);
}

void RaidTab::OnDisable() { isPressed = false; }

// --- running-raid entries ------------------------------------------------------------------------

void AntRaidPanel::Init(int antMax, const std::vector<WarriorCaste*>& warriors, int raidIndex) {
  index = raidIndex;
  for (WarriorCaste* w : warriors) antList.push_back(w->ant ? w->ant->gameObject() : w->gameObject());
  antCount = antMaxCount = antMax;
  SetText(antCountText, Num(antCount));
  SetText(antMaxCountText, Num(antMaxCount));
}

// Sets the numbers without any members: antCount comes from the save, while antList stays empty
// until AddAntIfLoad fills it.
void AntRaidPanel::Load(int count, int maxCount, int minutes, int seconds, int raidIndex) {
  antCount = count;
  antMaxCount = maxCount;
  minut = minutes;
  second = seconds;
  index = raidIndex;
  SetText(antCountText, Num(antCount));
  SetText(antMaxCountText, Num(antMaxCount));
  ShowClock();
}

bool AntRaidPanel::RemoveAnt(eng::GameObject* ant) {
  const auto before = antList.size();
  // Entries whose object no longer exists go out together with the ant. The count is then taken
  // from the list, and the result is true also when nothing but such dead entries were removed.
  std::erase_if(antList, [ant](const eng::Ref<eng::GameObject>& r) { return r.get() == ant || !r; });
  const bool removed = antList.size() < before;
  antCount = static_cast<int>(antList.size());
  SetText(antCountText, Num(antCount));
  return removed;
}

void AntRaidPanel::AddAntIfLoad(eng::GameObject* ant) { antList.push_back(ant); }

void AntRaidPanel::SetIconOnBase(BaseTypes type, const std::string& sprite) {
  baseType = type;
  raidOnBase = true;
  baseIcon = sprite;
}

void AntRaidPanel::SetIconOnSolidFood(SolidFoodEnum type, const std::string& sprite) {
  solidFoodType = type;
  raidOnBase = false;
  baseIcon = sprite;
}

void AntRaidPanel::OnClick() {
  PlayFlat(hub.get(), "Button");
  // Members may have died since they were listed, so the pick is made among the live ones; with
  // none left the click ends with an error in the log.
  std::vector<eng::GameObject*> alive;
  for (const auto& r : antList)
    if (r) alive.push_back(r.get());
  if (alive.empty()) {
    eng::Log::Error("!antList is either null ");
    return;
  }
  eng::GameObject* randomAnt = alive[static_cast<std::size_t>(Utils::Rand::Random(static_cast<int>(alive.size())))];
  if (!randomAnt) {
    eng::Log::Error("!randomAnt is null");
    return;
  }
  ManagerReqest* h = hub.get();
  if (IInputController* input = h ? h->inputController.get() : nullptr) input->SetTargetCellTransform(randomAnt->transform());
}

void AntRaidPanel::ShowClock() {
  SetText(timeText, Num(minut) + (second < 10 ? ":0" : ":") + Num(second));
}

void AntRaidPanel::Update() {
  // The field time holds what is left of the current second. When it falls below 0 the clock moves
  // on by one second, and 60 seconds carry into a minute, so 2:59 is followed by 3:00.
  time -= eng::Time::deltaTime();
  if (time >= 0) return;
  ++second;
  if (second == 60) {
    ++minut;
    second = 0;
  }
  ShowClock();
  time = 1;
}

DB::AntRaidPanelDB AntRaidPanel::Record() const {
  // The values are matched to the record's fields by position, so their order here must follow the
  // record's. The members are not part of it; they rejoin through AddAntIfLoad.
  return {antCount, antMaxCount, minut, second, index, raidOnBase, solidFoodType, baseType};
}

// --- the manager -----------------------------------------------------------------------------------

void AntRaidManager::ApplyTuning(const RaidTuning& t) {
  maxRaid = t.maxRaid;
  maxAnt = t.maxAnt;
  bypassRadius = t.bypassRadius;
  lastPointNoiseCoeff = t.lastPointNoiseCoeff;
  maxPanelToEnabelScroll = t.maxPanelToEnabelScroll;
  raidPositionNoise = t.raidPositionNoise;
  // The weights go into the tabs that exist now, and SetUpTabByAntSubType copies them on from
  // there. So this must run after the tabs are made and before they are set up; a tab set up
  // earlier keeps its old selectedAntWeight.
  for (const auto& tab : raidTabs)
    if (RaidTab* r = tab.get()) {
      r->attackerWeight = t.attackerWeight;
      r->tankWeight = t.tankWeight;
    }
}

AntRaidManager* AntRaidManager::Create(ManagerReqest* hub, const RaidTuning& tuning) {
  eng::GameObject* canvasGo = eng::ui::CreateUIObject("RaidCanvas");
  auto* canvas = canvasGo->AddComponent<eng::ui::Canvas>();
  canvas->uiScaleMode = eng::ui::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->sortingOrder = 12;
  auto* m = canvasGo->AddComponent<AntRaidManager>();
  m->managerReqest = hub;
  // The button callbacks below share this Ref and test it on each call, so a press after the
  // manager is gone does nothing.
  const eng::Ref<AntRaidManager> self(m);
  eng::Transform* root = canvasGo->transform();

  eng::GameObject* panel = AddBox(root, "AntFormingRaidPanel", {640, 360}, {720, 520});
  panel->AddComponent<eng::ui::Image>()->color = {0.1f, 0.08f, 0.05f, 0.9f};
  m->antFormingRaidPanel = panel;
  // A tap on a world object that opens the raid menu plays "Pressed" on it.
  {
    auto controller = std::make_shared<eng::AnimatorController>("RaidPanel");
    controller->AddParameter("Pressed", eng::AnimatorControllerParameterType::Trigger);
    panel->AddComponent<eng::Animator>()->setController(std::move(controller));
  }
  eng::Transform* p = panel->transform();
  m->raidTypes.push_back(AddText(p, "RaidTitle", {360, 480}, {600, 48}, 32));
  m->raidDiscriptions.push_back(AddText(p, "RaidDiscription", {360, 430}, {640, 44}, 20));
  m->raidCountTextButton = AddText(p, "RaidCount", {650, 480}, {80, 40});
  for (int i = 0; i < 3; ++i) {
    eng::GameObject* star = AddBox(p, "DifficultyStar" + std::to_string(i), {60.f + 36.f * static_cast<float>(i), 480},
                                   {30, 30});
    auto* image = star->AddComponent<eng::ui::Image>();
    image->sprite = "raid/star";
    image->raycastTarget = false;
    m->difficultyStars.push_back(image);
  }
  m->SetUpBaseDifficulty(0);
  // The available and unavailable boxes cover the same area, so whoever shows one must hide the
  // other; OpenPanel and InitWarrior do it in pairs.
  eng::GameObject* available = AddBox(p, "RaidAvailable", {360, 220}, {720, 380});
  m->raidAvailablePanel = available;
  eng::GameObject* unavailable = AddBox(p, "RaidUnavailable", {360, 220}, {720, 380});
  m->raidUnavailablePanel = unavailable;
  m->unavaliableReasonText = AddText(unavailable->transform(), "Reason", {360, 240}, {640, 60}, 26);
  m->unavaliableButtonCancle = AddButton(unavailable->transform(), "Cancel", "Raid panel/Cancel", {360, 100}, {220, 60},
                                         [self] {
                                           if (AntRaidManager* r = self.get()) r->ClosePanel();
                                         });
  // The colony's warriors are bought at the queen: the button leads back to the colony.
  m->unavaliableButtonCreateWarrior =
      AddButton(unavailable->transform(), "CreateWarrior", "Raid panel/Create warrior", {360, 100}, {260, 60}, [self] {
        if (AntRaidManager* r = self.get()) r->ClosePanel();
      });

  eng::Transform* av = available->transform();
  eng::GameObject* sliderGo = AddBox(av, "RaidSlider", {360, 170}, {460, 40});
  auto* slider = sliderGo->AddComponent<eng::ui::Slider>();
  // Position v of the slider stands for v + 1 warriors, so its lowest position, 0, is a raid of
  // one.
  slider->setMinValue(0);
  slider->setWholeNumbers(true);
  slider->onValueChanged.AddListener([self](float) {
    if (AntRaidManager* r = self.get()) r->SliderMove();
  });
  m->currentRaidSlider = slider;
  m->formingRaidTextAnt = AddText(av, "ChosenCount", {360, 220}, {120, 40}, 30);
  m->formingRaidTextMaxAnt = AddText(av, "LargestCount", {620, 170}, {80, 40});
  AddButton(av, "StartRaid", "Raid panel/Start", {360, 60}, {240, 64}, [self] {
    if (AntRaidManager* r = self.get()) r->StartNewRaid();
  });
  // The index is the direction code: 0 up, 1 down, 2 left, 3 right. CalculateDirection returns the
  // same codes and EndPointOfSide turns them into circle points, so this order cannot change
  // alone.
  const char* const kSides[] = {"DirectionUp", "DirectionDown", "DirectionLeft", "DirectionRight"};
  const eng::Vector2 kSidePos[] = {{100, 330}, {100, 250}, {60, 290}, {140, 290}};
  for (int code = 0; code < 4; ++code) {
    eng::GameObject* b = AddButton(av, kSides[code], "", kSidePos[code], {40, 40}, [self, code] {
      if (AntRaidManager* r = self.get()) r->ClickButtonDirection(code);
    });
    m->imageBaseButtonDirected.push_back(b->GetComponent<eng::ui::Image>());
  }
  eng::GameObject* tabs = AddBox(av, "TabsContainer", {460, 300}, {400, 60});
  auto* tabRow = tabs->AddComponent<eng::ui::HorizontalLayoutGroup>();
  tabRow->spacing = 8;
  m->tabsContainer = tabs;
  m->tabsGroup = tabs->transform();
  // Tabs wait unseen under this inactive parent until InitRaidTabs moves those the deck needs into
  // the tab row.
  eng::GameObject* spare = eng::ui::CreateUIObject("SpareTabs", root);
  spare->SetActive(false);
  for (int i = 0; i < tuning.tabs; ++i) {
    eng::GameObject* tabGo = AddBox(spare->transform(), "RaidTab" + std::to_string(i), {0, 0}, {180, 56});
    tabGo->AddComponent<eng::ui::Image>();
    auto* tab = tabGo->AddComponent<RaidTab>();
    tab->antRaidManager = m;
    tab->antNameText = AddText(tabGo->transform(), "Name", {90, 28}, {170, 48}, 20);
    tabGo->AddComponent<eng::ui::Button>()->onClick.AddListener([ref = eng::Ref<RaidTab>(tab)] {
      if (RaidTab* t = ref.get()) t->ClickOnTab();
    });
    m->raidTabs.push_back(tab);
  }
  AddButton(p, "Close", "Raid panel/Close", {610, 34}, {180, 48}, [self] {
    if (AntRaidManager* r = self.get()) r->ClosePanel();
  });

  // The running raids: a column down the left edge, three entries tall; it
  // scrolls once it holds more than the view shows.
  eng::GameObject* view = AddBox(root, "RunningRaids", {110, 470}, {180, 256});
  {
    auto* back = view->AddComponent<eng::ui::Image>();
    back->color = {0, 0, 0, 0};
    back->raycastTarget = false;
  }
  view->AddComponent<eng::ui::RectMask2D>();
  auto* scroll = view->AddComponent<eng::ui::ScrollRect>();
  scroll->horizontal = false;
  scroll->movementType = eng::ui::ScrollRect::MovementType::Clamped;
  eng::GameObject* content = eng::ui::CreateUIObject("Content", view->transform());
  auto* rt = content->GetComponent<eng::ui::RectTransform>();
  // Tied to the top edge with the pivot at its own top, the column keeps its first entry in place
  // and grows downwards as raids are added.
  rt->setAnchorMin({0, 1});
  rt->setAnchorMax({1, 1});
  rt->setPivot({0.5f, 1});
  rt->setSizeDelta({0, 0});
  auto* column = content->AddComponent<eng::ui::VerticalLayoutGroup>();
  column->spacing = kRaidEntrySpacing;
  column->childForceExpandHeight = false;
  content->AddComponent<eng::ui::ContentSizeFitter>()->verticalFit = eng::ui::ContentSizeFitter::FitMode::PreferredSize;
  scroll->content = rt;
  scroll->setEnabled(false);
  m->scrollRect = scroll;
  m->panelRaidTransform = content->transform();
  panel->SetActive(false);
  m->ApplyTuning(tuning);
  return m;
}

std::vector<SolidFoodData> AntRaidManager::BigFoodData() {
  static constexpr const char* kNames[] = {"Chestnut",   "Pineapple",  "HornedMelon", "Pomegranate",
                                           "AlderCones", "Flycatcher", "Snowdrift"};
  std::vector<SolidFoodData> out;
  // The position in kNames is cast to the enum, so the names must stand in the enum's order, and
  // the bound 7 must match their number. Entry 0 gives the icon Chestnut_icon and the key Big
  // food/Chestnut.
  for (int i = 0; i < 7; ++i)
    out.push_back({static_cast<SolidFoodEnum>(i), std::string(kNames[i]) + "_icon", std::string("Big food/") + kNames[i]});
  return out;
}

void AntRaidManager::SetShown(eng::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}

bool AntRaidManager::PanelShown() const {
  const eng::GameObject* p = antFormingRaidPanel.get();
  return p && p->activeSelf();
}

void AntRaidManager::ShowTarget(const std::string& nameKey, const std::string& descriptionKey,
                                const std::string& icon) {
  // The name goes in as a string of its own, so it follows a change of language too.
  eng::LocalizedString title = LocalizerManager::GetLocalization(raidType);
  // The title takes the target's name through the variable "base"; without a name it is set to an
  // empty text, so the variable still has a value.
  if (nameKey.empty())
    title.Add("base", eng::SmartVariable::String(""));
  else
    LocalizerManager::SetLocalizedStringVariable(title, "base", LocalizerManager::GetLocalization(nameKey));
  for (const auto& t : raidTypes) ShowLocalized(t.get(), title);
  if (!raidDiscriptions.empty()) Localize(raidDiscriptions.front(), descriptionKey);
  targetIcon = icon;
  for (const auto& image : imageBaseButtonDirected)
    if (eng::ui::Image* i = image.get()) i->sprite = icon;
}

void AntRaidManager::SetReason(const std::string& key) { Localize(unavaliableReasonText, key); }

void AntRaidManager::InitRaidOnBase(IRaidTarget* target, BaseTypes type) {
  const EnemyStatisticsManager* stats = enemyStatisticsManager.get();
  const EnemyData* data = stats ? &stats->GetDataByEnum(type) : nullptr;
  ShowTarget(data ? data->localizedString : std::string{}, raidDiscriptionBase,
             data ? data->iconSprites : std::string{});
  // The target has to be stored before OpenPanel, which reads its position to propose a direction.
  raidTarget = Link<IRaidTarget>::Of(dynamic_cast<eng::Component*>(target));
  baseType = type;
  raidOnBase = true;
  OpenPanel();
}

void AntRaidManager::InitRaidOnSolidFood(IRaidTarget* target, SolidFoodEnum type) {
  const ManagerReqest* hub = managerReqest.get();
  const SolidFoodData* data = hub ? hub->GetSolidFoodDataIfType(type) : nullptr;
  ShowTarget(data ? data->name : std::string{}, raidDiscriptionSolidFood, data ? data->icons : std::string{});
  raidTarget = Link<IRaidTarget>::Of(dynamic_cast<eng::Component*>(target));
  solidFoodType = type;
  raidOnBase = false;
  OpenPanel();
}

void AntRaidManager::SetUpBaseDifficulty(int difficulty) {
  if (starColors.empty()) return;
  // The stars go back to the first colour before the difficulty is checked, so a refused value
  // leaves none coloured from an earlier target.
  for (const auto& star : difficultyStars)
    if (eng::ui::Image* image = star.get()) {
      image->gameObject()->SetActive(true);
      image->color = starColors.front();
    }
  // A difficulty with no colour of its own would read past the colours.
  if (difficulty < 0 || static_cast<std::size_t>(difficulty) >= starColors.size()) {
    eng::Log::Error("!SetUpBaseDifficulty difficulty " + Num(difficulty) + " has no star colour");
    return;
  }
  // Difficulty 2 colours stars 0, 1 and 2 with starColors[2]; the second bound stops at the stars
  // that exist.
  for (std::size_t i = 0; i <= static_cast<std::size_t>(difficulty) && i < difficultyStars.size(); ++i)
    if (eng::ui::Image* image = difficultyStars[i].get()) image->color = starColors[static_cast<std::size_t>(difficulty)];
}

void AntRaidManager::OpenPanel() {
  ManagerReqest* hub = managerReqest.get();
  // Time stops while a raid is formed, through the scene controller if there is one. ClosePanel is
  // the counterpart and must follow, or the game stays paused.
  if (ISceneController* scene = hub ? hub->manager.get() : nullptr)
    scene->Set_0_Timescale();
  else
    eng::Time::setTimeScale(0);
  PlayFlat(hub, "Switch Button");
  SetShown(antFormingRaidPanel.get(), true);
  // Shows the number the new raid would have: with 2 running and a limit of 5 it reads 3/5.
  SetText(raidCountTextButton, Num(static_cast<int>(panelRaidList.size()) + 1) + "/" + Num(maxRaid));
  // A proposal made from the target's position; a direction button can replace it until the raid
  // starts.
  if (IRaidTarget* t = raidTarget.get()) direction = CalculateDirection(t->GetTransformPosition());
  if (static_cast<int>(panelRaidList.size()) < maxRaid) {
    SetShown(raidAvailablePanel.get(), true);
    SetShown(raidUnavailablePanel.get(), false);
    InitWarrior();
  } else {
    SetShown(raidUnavailablePanel.get(), true);
    SetShown(raidAvailablePanel.get(), false);
    // At the limit more warriors would not help, so the button offered is Cancel; InitWarrior does
    // the reverse when no warrior is ready.
    SetShown(unavaliableButtonCancle.get(), true);
    SetShown(unavaliableButtonCreateWarrior.get(), false);
    SetReason(unavaliableTextReasonLimit);
  }
}

void AntRaidManager::ClosePanel() {
  SetShown(antFormingRaidPanel.get(), false);
  ManagerReqest* hub = managerReqest.get();
  if (ISceneController* scene = hub ? hub->manager.get() : nullptr)
    scene->Set_1_Timescale();
  else
    eng::Time::setTimeScale(1);
}

int AntRaidManager::CalculateDirection(eng::Vector3 p) const {
  // The two diagonals through the nest at the origin cut the plane into four sectors. For {2, 5},
  // 5 > 2 and 5 > -2, so the target is above and the code is 1. A target exactly on a diagonal,
  // such as {3, 3}, meets none of the tests and keeps the direction set before.
  const float x = p.x, y = p.y;
  if (y > x && y > -x) return 1;   // above the nest: close in from below
  if (y > x && y < -x) return 3;   // left of it: from the right
  if (y < x && y < -x) return 0;   // below it: from above
  if (y < x && y > -x) return 2;   // right of it: from the left
  return direction;
}

void AntRaidManager::ClickButtonDirection(int code) { direction = code; }

RaidTab* AntRaidManager::FreeTab(AntSubType subtype, bool setUp) {
  // A tab already set to this kind comes first, otherwise the first one still marked Default is
  // used. With setUp it is claimed for the kind at once, so the next kind gets another tab.
  for (const auto& t : raidTabs)
    if (RaidTab* tab = t.get(); tab && tab->tabAntSubType == subtype) return tab;
  for (const auto& t : raidTabs)
    if (RaidTab* tab = t.get(); tab && tab->tabAntSubType == AntSubType::Default) {
      if (setUp) tab->SetUpTabByAntSubType(subtype);
      return tab;
    }
  return nullptr;
}

void AntRaidManager::InitWarrior() {
  // Keeps the kinds in the order they are first met among the ants, which the map alone would
  // lose.
  std::vector<AntSubType> kinds;
  std::map<AntSubType, std::vector<eng::Ref<WarriorCaste>>> groups;
  if (ManagerReqest* hub = managerReqest.get())
    for (const auto& link : hub->newAnts) {
      const auto* ant = dynamic_cast<const AntBase*>(link.component());
      WarriorCaste* w = ant ? ant->GetCaste<WarriorCaste>() : nullptr;
      if (!w || !w->CellIsActual()) continue;
      if (!groups.count(ant->antSubType)) kinds.push_back(ant->antSubType);
      groups[ant->antSubType].push_back(w);
    }
  // Tabs of kinds with no ready warrior must not keep an old list: it may
  // name warriors that died or went raiding since.
  for (const auto& t : raidTabs)
    if (RaidTab* tab = t.get(); tab && !groups.count(tab->tabAntSubType)) {
      tab->antCountTotal = 0;
      tab->warriorsList.clear();
    }
  if (kinds.empty()) {
    SetShown(raidAvailablePanel.get(), false);
    SetShown(raidUnavailablePanel.get(), true);
    SetReason(unavaliableTextReasonNoWarrior);
    SetShown(unavaliableButtonCancle.get(), false);
    SetShown(unavaliableButtonCreateWarrior.get(), true);
    return;
  }
  SetShown(raidUnavailablePanel.get(), false);
  SetShown(raidAvailablePanel.get(), true);
  SetShown(tabsContainer.get(), kinds.size() > 1);
  for (AntSubType kind : kinds) {
    RaidTab* tab = FreeTab(kind, true);
    if (!tab) {
      eng::Log::Error("!InitWarrior no raid tab is left for ant kind " + Num(static_cast<int>(kind)));
      continue;
    }
    tab->antCountTotal = static_cast<int>(groups[kind].size());
    tab->warriorsList = groups[kind];
  }
  // Runs after the lists are filled, because SwitchTab sizes the slider from antCountTotal. The
  // first tab with ready warriors is chosen.
  for (const auto& t : raidTabs)
    if (RaidTab* tab = t.get(); tab && groups.count(tab->tabAntSubType)) {
      SwitchTab(tab->tabAntSubType);
      break;
    }
}

void AntRaidManager::InitRaidTabs() {
  ManagerReqest* hub = managerReqest.get();
  if (!hub) return;
  auto place = [this](RaidTab* tab, AntSubType kind) {
    tab->SetUpTabByAntSubType(kind);
    tab->antRaidManager = this;
    if (eng::Transform* group = tabsGroup.get()) tab->transform()->SetParent(group);
  };
  if (hub->isTraining) {
    if (!raidTabs.empty() && raidTabs.front()) place(raidTabs.front().get(), AntSubType::Attacker);
    return;
  }
  const ICardCatalogue* cards = hub->cardData.get();
  std::size_t next = 0;
  for (const AntCard& card : hub->deck.cards) {
    // Without a catalogue the subtype decides: Attacker and Tank cards count as warriors, others
    // do not.
    const std::vector<AntCast> casts =
        cards ? cards->Casts(card)
              : std::vector<AntCast>{card.antSubType == AntSubType::Attacker || card.antSubType == AntSubType::Tank
                                         ? AntCast::Warrior
                                         : AntCast::Default};
    for (AntCast cast : casts) {
      if (cast != AntCast::Warrior) continue;
      // The counter next moves on only when a tab is placed, so cards of other casts leave no gap;
      // a warrior card beyond the last tab is logged and skipped.
      if (next >= raidTabs.size() || !raidTabs[next]) {
        eng::Log::Error("!InitRaidTabs the panel has no tab for warrior card " + Num(static_cast<int>(card.antSubType)));
        continue;
      }
      place(raidTabs[next++].get(), card.antSubType);
    }
  }
}

void AntRaidManager::SwitchTab(AntSubType subtype) {
  for (const auto& t : raidTabs) {
    RaidTab* tab = t.get();
    if (!tab) continue;
    const bool chosen = tab->tabAntSubType == subtype;
    tab->isPressed = chosen;
    if (chosen) {
      selectedTab = tab;
      startRaidButton = tab->sliderHandleIcon;
    }
  }
  RaidTab* tab = selectedTab.get();
  eng::ui::Slider* slider = currentRaidSlider.get();
  // If no tab has this subtype, selectedTab still names the earlier one, and the slider must not
  // be set up from it.
  if (!tab || !slider || tab->tabAntSubType != subtype) return;
  const int c = tab->selectedAntCount;
  // Heavier kinds fill the raid with fewer ants: a maxAnt of 10 and a weight of 3 allow 3. The
  // lower bound of 1 keeps a weight of 0 from dividing by zero.
  const int limit = maxAnt / std::max(1, tab->selectedAntWeight);
  if (tab->antCountTotal == 1) {
    // A single warrior leaves nothing to choose, so the slider is locked at its full end. Here
    // position 1 means one warrior, unlike elsewhere, and the silent setter keeps SliderMove from
    // reading it as two.
    slider->setMaxValue(1);
    slider->SetValueWithoutNotify(1);
    slider->setInteractable(false);
    SetText(formingRaidTextMaxAnt, "1");
  } else {
    slider->setInteractable(true);
    if (tab->antCountTotal < limit) {
      // The top position is one less than the number of ants: 4 ready with a limit of 6 gives
      // positions 0 to 3, which stand for 1 to 4 ants.
      slider->setMaxValue(static_cast<float>(tab->antCountTotal - 1));
      SetText(formingRaidTextMaxAnt, Num(tab->antCountTotal));
    } else {
      slider->setMaxValue(static_cast<float>(limit - 1));
      SetText(formingRaidTextMaxAnt, Num(limit));
    }
  }
  slider->SetValueWithoutNotify(static_cast<float>(c + 1));
  const int v = static_cast<int>(slider->value());
  if (tab->antCountTotal == 1) {
    SetText(formingRaidTextAnt, Num(v));
    tab->selectedAntCount = v;
  } else {
    SetText(formingRaidTextAnt, Num(v + 1));
    tab->selectedAntCount = v + 1;
  }
  sliderHandleBubbleIcon = tab->icon;
}

void AntRaidManager::SliderMove() {
  eng::ui::Slider* slider = currentRaidSlider.get();
  RaidTab* tab = selectedTab.get();
  if (!slider || !tab) return;
  const int v = static_cast<int>(slider->value());
  SetText(formingRaidTextAnt, Num(v + 1));
  tab->selectedAntCount = v + 1;
}

int AntRaidManager::EndPointOfSide(int code) {
  // Circle points are 22.5 degrees apart and count anticlockwise from the right: 4 is the top (90
  // degrees), 12 the bottom (270), 8 the left (180) and 0 the right.
  switch (code) {
    case 0: return 4;
    case 1: return 12;
    case 2: return 8;
    default: return 0;
  }
}

std::vector<int> AntRaidManager::DetourRun(int start, int end) {
  if (start == end) return {};
  std::vector<int> forward, backward;
  // Collects the points strictly between start and end in both directions; adding 15 modulo 16 is
  // a step back that never goes negative. From 2 to 12, forward gives 3 to 11, nine points, and
  // backward gives 1, 0, 15, 14, 13, so the backward run is taken. A tie also goes backward.
  for (int k = (start + 1) % 16; k != end; k = (k + 1) % 16) forward.push_back(k);
  for (int k = (start + 15) % 16; k != end; k = (k + 15) % 16) backward.push_back(k);
  std::vector<int> run = forward.size() < backward.size() ? forward : backward;
  // Fewer than two points in between are not worth a detour: from 2 to 4 only 3 remains, and the
  // run is dropped.
  if (run.size() < 2) return {};
  return run;
}

std::vector<eng::Vector2> AntRaidManager::CalcukculateBypass(std::vector<eng::Vector2>& points) const {
  const IRaidTarget* t = raidTarget.get();
  const eng::Vector3 aim = t ? t->GetTransformPosition() : eng::Vector3{0, 0, 0};
  const eng::Vector2 target{aim.x, aim.y};
  // Drops raid points closer to the target than the circle, since the detour takes over there. The
  // vector is changed in place, which also shortens the list GetRaidPoints handed out. Walking
  // backwards keeps the indices still to visit valid, and point 0 is never removed.
  for (int i = static_cast<int>(points.size()) - 1; i >= 1; --i)
    if ((points[static_cast<std::size_t>(i)] - target).magnitude() < bypassRadius)
      points.erase(points.begin() + i);
  eng::Vector2 circle[16];
  for (int k = 0; k < 16; ++k) {
    const float a = static_cast<float>(k) * kCircleStep;
    circle[k] = target + eng::Vector2{std::cos(a), std::sin(a)} * bypassRadius;
  }
  // With no raid points (a target next to the nest) the ants come from the nest.
  const eng::Vector2 last = points.empty() ? eng::Vector2{0, 0} : points.back();
  int start = 1;
  float best = (circle[1] - last).magnitude();
  for (int k = 2; k <= 14; ++k) {
    const float d = (circle[k] - last).magnitude();
    if (d < best) {
      best = d;
      start = k;
    }
  }
  std::vector<eng::Vector2> out;
  for (int k : DetourRun(start, EndPointOfSide(direction))) out.push_back(circle[k]);
  return out;
}

void AntRaidManager::AntRaidStatsAdd(WarriorCaste& warrior, bool small) {
  AntBase* ant = warrior.ant.get();
  if (!ant) return;
  // The marks on the warrior record what was applied, so the cancel undoes just that even if the
  // manager's own switches have changed. With both speed switches on, a speed of 2 becomes 2 * 2.5
  // / 1.3, about 3.85. Call this once per raid: a second call would scale the speed twice but be
  // undone once.
  if (blizkrieg) {
    ant->setSpeedMovement(ant->speedMovement() * 2.5f);
    warrior.blizkrieg = true;
  }
  if (platoon) {
    ant->setSpeedMovement(ant->speedMovement() / 1.3f);
    warrior.platoon = true;
  }
  if (small && oneArmeAnt) {
    warrior.SetCasualDamage(warrior.CasualDamage() + 1);
    warrior.oneArmeAnt = true;
  }
}

void AntRaidManager::AntRaidStatsCancel(WarriorCaste& warrior) {
  AntBase* ant = warrior.ant.get();
  if (ant && warrior.blizkrieg) ant->setSpeedMovement(ant->speedMovement() / 2.5f);
  if (ant && warrior.platoon) ant->setSpeedMovement(ant->speedMovement() * 1.3f);
  if (warrior.oneArmeAnt) warrior.SetCasualDamage(warrior.CasualDamage() - 1);
  // Clearing the marks makes a second cancel of the same warrior change nothing.
  warrior.blizkrieg = warrior.platoon = warrior.oneArmeAnt = false;
}

AntRaidPanel* AntRaidManager::MakeEntry() {
  eng::GameObject* go = eng::ui::CreateUIObject("RaidEntry", panelRaidTransform.get());
  go->transform()->setLocalScale({1, 1, 1});
  go->AddComponent<eng::ui::Image>()->color = {0.93f, 0.86f, 0.70f, 0.9f};
  go->AddComponent<eng::ui::LayoutElement>()->preferredHeight = kRaidEntryHeight;
  auto* entry = go->AddComponent<AntRaidPanel>();
  entry->hub = managerReqest;
  entry->antCountText = AddText(go->transform(), "AntCount", {120, 56}, {50, 30});
  entry->antMaxCountText = AddText(go->transform(), "AntMaxCount", {160, 56}, {50, 30});
  entry->timeText = AddText(go->transform(), "Time", {140, 22}, {80, 30});
  go->AddComponent<eng::ui::Button>()->onClick.AddListener([ref = eng::Ref<AntRaidPanel>(entry)] {
    if (AntRaidPanel* p = ref.get()) p->OnClick();
  });
  // The entry joins the list still blank; the caller fills it with Init or Load and then calls
  // UpdateScroll.
  panelRaidList.push_back(entry);
  return entry;
}

void AntRaidManager::DestroyEntry(AntRaidPanel* panel) {
  std::erase_if(panelRaidList, [panel](const eng::Ref<AntRaidPanel>& r) { return !r || r.get() == panel; });
  if (panel) {
    // Out of the list's layout at once, not at the end of the frame.
    panel->gameObject()->SetActive(false);
    eng::Destroy(panel->gameObject());
  }
  UpdateScroll();
}

void AntRaidManager::UpdateScroll() {
  eng::ui::ScrollRect* scroll = scrollRect.get();
  if (!scroll) return;
  // Has to be checked again after each change of the list: with a threshold of 3, three entries
  // stand still and a fourth makes the list scroll.
  const bool scrolls = static_cast<int>(panelRaidList.size()) > maxPanelToEnabelScroll;
  // A scrolling list takes drags over all of its view, gaps between entries
  // too; a short one leaves the world under it free.
  if (eng::ui::Image* back = scroll->GetComponent<eng::ui::Image>()) back->raycastTarget = scrolls;
  if (scrolls) {
    scroll->setEnabled(true);
    return;
  }
  scroll->StopMovement();
  scroll->setEnabled(false);
  if (eng::ui::RectTransform* content = scroll->content.get()) {
    eng::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    // The list no longer scrolls: its first entry shows at the top.
    content->setAnchoredPosition({0, 0});
  }
}

void AntRaidManager::StartNewRaid() {
  RaidTab* tab = selectedTab.get();
  IRaidTarget* target = raidTarget.get();
  if (static_cast<int>(panelRaidList.size()) >= maxRaid || !tab || tab->selectedAntCount <= 0 || !target) return;
  std::vector<WarriorCaste*> members;
  for (const auto& w : tab->warriorsList) {
    // The list was made when the panel opened, so each warrior is asked again whether it is ready;
    // those that are not are passed over and later ones take their place, up to the chosen number.
    if (static_cast<int>(members.size()) >= tab->selectedAntCount) break;
    if (WarriorCaste* c = w.get(); c && c->CellIsActual()) members.push_back(c);
  }
  // The panel showed no ready warrior: nobody to send.
  if (members.empty()) return;
  if (ILevelStatistics* stats = ServiceOf(managerReqest.get(), &LevelServices::levelStatistics)) stats->AddRaidOnEnemies();
  AdvancePerk(PerkEnum::OneArmyAnt);
  // The new number is written both to the entry and to each warrior; RemoveAnt finds the entry by
  // it.
  ++raidIndex;
  AntRaidPanel* entry = MakeEntry();
  std::vector<eng::Vector2>& points = target->GetRaidPoints();
  // Must come before the loop that copies the points: this call removes those lying inside the
  // detour circle.
  const std::vector<eng::Vector2> detour = CalcukculateBypass(points);
  const eng::Vector3 aim = target->GetTransformPosition();
  // Raids of up to five are small and can get the oneArmeAnt damage bonus.
  const bool small = members.size() < 6;
  for (std::size_t k = 0; k < members.size(); ++k) {
    WarriorCaste& w = *members[k];
    AntBase* ant = w.ant.get();
    if (!ant) continue;
    eng::Vector2 noise{0, 0};
    // Each member has its own offset, added to its raid and detour points so that the ants spread
    // out.
    if (k < raidPositionNoise.size())
      noise = raidPositionNoise[k];
    else
      eng::Log::Error("!StartNewRaid raidPositionNoise has no entry " + Num(static_cast<int>(k)) + "; no offset");
    AntRaidStatsAdd(w, small);
    w.raidCell = raidTarget;
    w.raidindex = raidIndex;
    ant->PosInThisTime = AntBehaviour::PositionToIndex(ant->transform()->position());
    AntBehaviour::CheckWayForExit(*ant);
    ant->SetBranch(Branch::raidMovementExit);
    w.followOnRaid = true;
    if (eng::SpriteRenderer* s = w.mainSpriteRenderer.get()) s->sortingOrder = 7;
    // The way starts at the nest, the origin, without an offset. It stands in for points[0], which
    // is why the copy begins at 1; with no further points the origin is the whole way.
    w.RaidPos.assign(1, eng::Vector3{0, 0, 0});
    w.RaidPosCounter = 0;
    for (std::size_t i = 1; i < points.size(); ++i) w.RaidPos.push_back({points[i].x + noise.x, points[i].y + noise.y, 0});
    w.raidPosBypass.clear();
    for (const eng::Vector2& d : detour) w.raidPosBypass.push_back({d.x + noise.x, d.y + noise.y, 0});
    const bool flycatcher = !raidOnBase && solidFoodType == SolidFoodEnum::Flycatcher;
    // The last approach scales the offset: noise of 0.5 with a coefficient of 0.2 leaves 0.1. For
    // a Flycatcher there is no offset, and the warrior heads straight for the centre.
    w.raidPosBypass.push_back(flycatcher ? eng::Vector3{aim.x, aim.y, 0}
                                         : eng::Vector3{aim.x + noise.x * lastPointNoiseCoeff,
                                                        aim.y + noise.y * lastPointNoiseCoeff, 0});
    // The target itself always closes the list, so it has at least two points even without a
    // detour.
    w.raidPosBypass.push_back(aim);
    WarriorBehaviour::RemoveCell(w);
  }
  if (raidOnBase)
    entry->SetIconOnBase(baseType, targetIcon);
  else
    entry->SetIconOnSolidFood(solidFoodType, targetIcon);
  entry->targetIsBase = target->CheckIsBase();
  entry->targetIsHardBase = target->CheckIsHardBase();
  entry->Init(static_cast<int>(members.size()), members, raidIndex);
  entry->antIcon = tab->icon;
  UpdateScroll();
  BlitzkriegCounter(static_cast<int>(members.size()));
  ClosePanel();
}

void AntRaidManager::RemoveAnt(int index, eng::GameObject* ant) {
  for (const auto& r : panelRaidList) {
    AntRaidPanel* entry = r.get();
    if (!entry || entry->index != index) continue;
    BlitzkriegCounter(-1);
    entry->RemoveAnt(ant);
    if (entry->antList.empty()) {
      // Copied first, because DestroyEntry removes the entry before the queen's bubble is told.
      // Raids on food end without an event.
      const bool base = entry->targetIsBase, hard = entry->targetIsHardBase;
      DestroyEntry(entry);
      ManagerReqest* hub = managerReqest.get();
      if (IQueenBubble* bubble = hub ? hub->queenBubble.get() : nullptr; bubble && base)
        bubble->ActivateEmotionEvent(hard ? EmotionConditionType::AttackersDefeatEnemyBaseHard
                                          : EmotionConditionType::AttackersDefeatEnemyBaseEasy);
    }
    // The walk has to end here: DestroyEntry may have changed the list being walked.
    return;
  }
}

void AntRaidManager::ReidFinished(int index, eng::GameObject* ant) {
  if (WarriorCaste* w = CasteOf(ant)) {
    w->finishReid = false;
    AntRaidStatsCancel(*w);
  }
  RemoveAnt(index, ant);
}

void AntRaidManager::AddAntInRaidIfLoadGame(int index, eng::GameObject* ant) {
  // Load has already restored antCount, so only the member list grows here.
  for (const auto& r : panelRaidList)
    if (AntRaidPanel* entry = r.get(); entry && entry->index == index) entry->AddAntIfLoad(ant);
}

void AntRaidManager::CancelRaids(AntRaidPanel* panel) {
  if (!panel) return;
  for (const auto& r : panel->antList) {
    WarriorCaste* w = CasteOf(r.get());
    AntBase* ant = w ? w->ant.get() : nullptr;
    // Members whose object or ant is gone are skipped, and the perk counter does not move for
    // them.
    if (!w || !ant) continue;
    BlitzkriegCounter(-1);
    w->finishReid = false;
    AntRaidStatsCancel(*w);
    w->RaidPos.clear();
    w->raidPosBypass.clear();
    w->followOnRaid = false;
    // One still in the tunnels looks for a barracks place instead of
    // walking the surface from inside the grid.
    if (ant->Dunge()) {
      WarriorBehaviour::KindCheckShortWay(*ant, false);
    } else {
      ant->setDunge(false);
      ant->SetBranch(Branch::walkOnSurface);
    }
  }
  DestroyEntry(panel);
}

void AntRaidManager::CancelAllRaids() {
  // CancelRaids takes its entry out of panelRaidList, so the walk starts at the back.
  for (int i = static_cast<int>(panelRaidList.size()) - 1; i >= 0; --i)
    CancelRaids(panelRaidList[static_cast<std::size_t>(i)].get());
}

DB::AntRaidManagerDB AntRaidManager::Record() const {
  DB::AntRaidManagerDB r;
  for (const auto& p : panelRaidList)
    if (const AntRaidPanel* entry = p.get()) r.panelRaidList.push_back(entry->Record());
  r.raidIndex = raidIndex;
  r.oneArmeAnt = oneArmeAnt;
  r.blizkrieg = blizkrieg;
  r.platoon = platoon;
  r.maxAnt = maxAnt;
  return r;
}

std::string AntRaidManager::Save() { return eng::json::Write(Record()); }

void AntRaidManager::Load(const std::string& text) {
  DB::AntRaidManagerDB r;
  std::string err;
  // Refused text throws before anything is changed, so the manager keeps its state.
  if (!DataBank::ReadSavedRecord(text, r, &err)) throw DataBank::RecordRefused("!AntRaidManager load: " + err);
  // Entries are added to those already in the list, so this expects a manager without running
  // raids.
  for (const DB::AntRaidPanelDB& p : r.panelRaidList) {
    AntRaidPanel* entry = MakeEntry();
    // Icons are not in the record; they are looked up again from the enemy statistics or the food
    // data, and stay empty if those are missing.
    if (p.raidOnBase)
      entry->SetIconOnBase(p.baseType, enemyStatisticsManager ? enemyStatisticsManager->GetDataByEnum(p.baseType).iconSprites
                                                              : std::string{});
    else {
      const ManagerReqest* hub = managerReqest.get();
      const SolidFoodData* data = hub ? hub->GetSolidFoodDataIfType(p.solidFoodType) : nullptr;
      entry->SetIconOnSolidFood(p.solidFoodType, data ? data->icons : std::string{});
    }
    entry->targetIsBase = p.raidOnBase;
    entry->Load(p.antCount, p.antMaxCount, p.minut, p.second, p.index);
  }
  // Numbering goes on from the saved index, so a new raid does not take the number of a loaded
  // one.
  raidIndex = r.raidIndex;
  oneArmeAnt = r.oneArmeAnt;
  blizkrieg = r.blizkrieg;
  platoon = r.platoon;
  // Replaces the value ApplyTuning set, so tuning has to be applied before loading.
  maxAnt = r.maxAnt;
  UpdateScroll();
  InitRaidTabs();
}

}  // namespace game
