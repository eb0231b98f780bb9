/*
 * Runs the tutorial as a numbered step machine that watches the level and reacts to it. Each frame
 * Update calls Entry once for a new step, then Condition, which tests the game's state and raises
 * stepNumber when the step's goal is met. The fields timer, digCellCount and ShopOn are shared by
 * several steps, so a step that uses one depends on the value an earlier step or its own entry
 * left there. Only stepNumber is saved; Load finds the ants and the nest again in the level.
 * TutorialComplete and Skip both end the run by setting complete_.
 */
#include "game/Scenes/Training.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/physics/Collider2D.h"
#include "game/AntScripts/Attacker.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/OrderQueue/CardInGamePanels.h"
#include "game/Surface/FoodPointSystem.h"
#include "game/AntScripts/Foragers.h"
#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/BuildingScripts/Stock.h"
#include "game/Common/Perks.h"
#include "game/DataBank/DataClases/Progress.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/DataClases/SaveImages.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/EnemyGenerators/MapGenerators.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/ShopManager.h"
#include "game/Raid/AntRaidManager.h"
#include "game/Scenes/Save.h"
#include "game/Surface/SurfaceFood.h"
#include "game/Surface/SurfaceTuning.h"
#include "game/Surface/SurfaceWorld.h"
#include "game/SurfaceObjects/FoodGenerators.h"
#include "game/UserInput/InputController.h"
#include "game/Utils/Assets.h"
#include "game/Utils/LocalizerManager.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {

// An empty link is passed over, so callers can name panels and buttons the scene may not have.
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}

void ShowAll(const std::vector<eng::Ref<eng::GameObject>>& list, bool on) {
  for (const auto& go : list) Show(go, on);
}

// Asks for activity in the hierarchy, so a panel under a hidden parent counts as closed even if
// its own flag is on. An empty link counts as closed too.
bool Active(const eng::Ref<eng::GameObject>& go) {
  const eng::GameObject* g = go.get();
  return g && g->activeInHierarchy();
}

// Distance in the plane, with z left out: (3, 4, 7) is 5 away from (0, 0).
float DistanceXY(eng::Vector3 a, eng::Vector2 b) {
  const float dx = a.x - b.x, dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Indexed by step number, so the empty entry 0 keeps step 1 at index 1, and the table needs an
// entry for every step up to kLastStep. Names repeat (steps 2 and 10, steps 11 and 14), so a
// report is told apart by its number, not its name.
const char* const kStepNames[] = {"",
                                  "choose_language",
                                  "enter_underground",
                                  "open_shop",
                                  "order_loader",
                                  "cutscene_mushroom",
                                  "order_scout",
                                  "cutscene_scout_finds_food_1of3",
                                  "cutscene_scout_finds_food_2of3",
                                  "cutscene_scout_finds_food_3of3",
                                  "enter_underground",
                                  "open_buildmode",
                                  "set_tiles_to_dig",
                                  "digout_tiles",
                                  "open_buildmode",
                                  "set_stocks_building",
                                  "build_stocks",
                                  "catscene_enemy_base_found",
                                  "set_barracks_build",
                                  "build_barracks",
                                  "order_warriors",
                                  "spawn_warriors",
                                  "start_raid"};

// The labels of the progress sliders, by slider variant.
const char* const kSliderLabels[] = {"Tutorial/Slider loader", "Tutorial/Slider scout",   "Tutorial/Slider dig",
                                     "Tutorial/Slider barracks", "Tutorial/Slider warriors", "Tutorial/Slider raid"};

}  // namespace

// --- tuning ------------------------------------------------------------------------------------

bool TrainingTuning::Validate(std::string& err) const {
  // Written as !(t >= 0) rather than t < 0 so that a NaN is refused as well.
  for (float t : {timerStep1ReloadHints, timerStep2ReloadHints, timerStep3ReloadHints, timerStep5ReloadHints,
                  timerStep6ReloadHints, timerStep9ReloadHints})
    if (!(t >= 0)) return err = "a reminder timer is negative", false;
  // These are the targets Condition compares with. With a digCount of 0, step 12 would see 0 dug
  // cells as enough and pass at once.
  if (digCount < 1 || stockCount < 1 || barrakCount < 1 || warriorCount < 1)
    return err = "digCount, stockCount, barrakCount and warriorCount must be at least 1", false;
  if (ladybugBaseHealth < 1) return err = "ladybugBaseHealth must be at least 1", false;
  // The scout's speed is multiplied by this factor at the end of step 6 and divided by it in step
  // 7, so zero would stop the scout and then be a divisor.
  if (!(scoutStep7SpeedKoff > 0)) return err = "scoutStep7SpeedKoff must be above 0", false;
  if (cameraZoomToBeeBase < 1) return err = "cameraZoomToBeeBase must be at least 1", false;
  return true;
}

std::string TrainingTuning::DefaultPath() { return AssetPath("tuning/tutorial.json"); }

// A failed read is logged here and not handed on; the caller gets a tuning object either way.
TrainingTuning TrainingTuning::Read(const std::string& path) {
  TrainingTuning t;
  std::string err;
  if (!ReadTuningFile(path, t, err)) eng::Log::Error("Tutorial tuning not read, its defaults stay: " + err);
  return t;
}

// --- the card swap -----------------------------------------------------------------------------

void Training::SetAntsTutorialParameters() {
  // The swapped test makes a repeated call do nothing, so Begin is not run a second time over
  // stats that are already the tutorial's.
  if (TutorialCardStatsScope* scope = cardStats.get(); scope && !CardStatsSwapped()) scope->Begin();
}

// Reached from TutorialComplete, Skip and OnDestroy, which can follow one another; a call that
// finds nothing swapped returns before End and before the ants are updated.
void Training::SetAntsDefaultParameters() {
  TutorialCardStatsScope* scope = cardStats.get();
  if (!scope || !CardStatsSwapped()) return;
  scope->End();
  // The ants alive take the authored stats at once.
  if (ManagerReqest* hub = Hub())
    if (IAntParametrManager* p = hub->antParametrManager.get())
      for (AntSubType kind : TutorialCardStats::kKinds) p->UpdateAnt(kind);
}

// Leaving the level in the middle of the tutorial passes through neither TutorialComplete nor
// Skip, so the stats are put back here as well.
void Training::OnDestroy() { SetAntsDefaultParameters(); }

// --- the deck ----------------------------------------------------------------------------------

void Training::LoadTrainingDeck() {
  ManagerReqest* hub = Hub();
  if (!hub) return;
  // The old deck is replaced, not added to, so a second call still leaves eight cards: five named
  // kinds and three Default ones that fill the remaining places.
  hub->deck = AntDeck{};
  for (AntSubType kind : {AntSubType::Loader, AntSubType::Adventurer, AntSubType::Attacker, AntSubType::UniversalQueen,
                          AntSubType::Builder, AntSubType::Default, AntSubType::Default, AntSubType::Default})
    hub->deck.cards.push_back({kind, CardRarity::Common});
}

// --- queries -----------------------------------------------------------------------------------

bool Training::ShopPanelOpen() const { return Active(shopPanel); }
bool Training::BuildModPanelOpen() const { return Active(buildModPanel); }

// Without a camera the answer is the origin, which the steps read as a view over the surface,
// since x = 0 is on that side of the limit of 40.
eng::Vector3 Training::CameraPos() const {
  const eng::GameObject* cam = mainCamera.get();
  return cam ? cam->transform()->position() : eng::Vector3{};
}

float Training::CameraX() const { return CameraPos().x; }

// A slot counts only while ants are queued in it; a card of the right kind in an empty slot is not
// an order.
bool Training::CheckShop(AntSubType kind) const {
  const ShopManager* shop = shopManager.get();
  if (!shop) return false;
  for (const auto& slot : shop->slotCarts)
    if (const AntSlotManager* s = slot.get())
      if (s->antsInSlotCount() > 0 && s->card && s->card->CardSubType() == kind) return true;
  return false;
}

// Looks through the workers for one that is holding an ant of this kind. The kind comes from the
// level's save object, if that object also implements IAntTemplates; if it does not, the answer is
// false for every worker.
bool Training::CheckAntTypeInEggsEggs(AntSubType kind) const {
  const CellManager* cm = cellManager.get();
  const ManagerReqest* hub = Hub();
  if (!cm || !hub) return false;
  const ILevelSave* save = hub->save.get();
  const auto* templates = dynamic_cast<const IAntTemplates*>(save);
  for (const auto& w : cm->workerList)
    if (const auto* b = dynamic_cast<const BuilderBase*>(w.component()))
      if (b->ant && templates && const_cast<IAntTemplates*>(templates)->KindOf(b->ant.get()) == kind) return true;
  return false;
}

// True for barracks that are prescribed but not yet standing. Finished ones do not count, which is
// why step 17 also looks at ListOfBarracks.
bool Training::CheckBarrackTask() const {
  const CellManager* cm = cellManager.get();
  if (!cm) return false;
  for (const Cell* c : cm->grid.Cells())
    if (c && c->prescribed == BuildingType::barracks && c->building != BuildingType::barracks) return true;
  return false;
}

// Ants already marked for destruction can still be in the hub's list, so they are filtered out.
// The order is that of oldAnts, and callers take front() as the first loader. The pointers are
// plain, so whatever must outlast the frame goes into a link such as loaderStep4.
std::vector<LoaderBase*> Training::Loaders() const {
  std::vector<LoaderBase*> out;
  if (const ManagerReqest* hub = Hub())
    for (const auto& a : hub->oldAnts)
      if (auto* l = dynamic_cast<LoaderBase*>(a.component()); l && !l->destroyRequested()) out.push_back(l);
  return out;
}

std::vector<ScoutBase*> Training::Scouts() const {
  std::vector<ScoutBase*> out;
  if (const ManagerReqest* hub = Hub())
    for (const auto& a : hub->oldAnts)
      if (auto* s = dynamic_cast<ScoutBase*>(a.component()); s && !s->destroyRequested()) out.push_back(s);
  return out;
}

// Warriors are looked up in newAnts, unlike loaders and scouts, which come from oldAnts.
int Training::Attackers() const {
  int n = 0;
  if (const ManagerReqest* hub = Hub())
    for (const auto& a : hub->newAnts)
      if (auto* w = dynamic_cast<Attacker*>(a.component()); w && !w->destroyRequested()) ++n;
  return n;
}

// Counts the whole grid, including cells open before the tutorial asked for digging; step 12
// subtracts a starting count.
int Training::OpenCells() const {
  int n = 0;
  if (const CellManager* cm = cellManager.get())
    for (const Cell* c : cm->grid.Cells())
      if (c && c->condition == CellCondition::open) ++n;
  return n;
}

int Training::StockCells() const {
  int n = 0;
  if (const CellManager* cm = cellManager.get())
    for (const Cell* c : cm->grid.Cells())
      if (c && c->building == BuildingType::stockFood) ++n;
  return n;
}

// Either sign of destruction is enough. With no nest linked the answer is false, so steps 20 and
// 22 treat it as still standing.
bool Training::LadybugDestroyed() const {
  const EnemyBase* base = ladybugBase.get();
  return base && (base->destroyed || base->IsDestroyed());
}

// --- hints and sliders -------------------------------------------------------------------------

bool Training::HintShows() const { return Active(view.hintsPanel); }

// Replaces whatever hint is up. An index out of range changes nothing, so the hint shown before
// stays. The panel is switched on last, when text and icon are already set.
void Training::ShowHint(int i) {
  if (i < 0 || i >= kHintCount) return;
  hintShown_ = i;
  if (eng::ui::Text* t = view.hintsText.get())
    t->Localize(LocalizerManager::GetLocalization("Tutorial/Hint " + std::to_string(i)));
  // An index without an icon in the tuning leaves the previous hint's icon in place.
  if (eng::ui::Image* icon = view.hintsIcon.get())
    if (static_cast<std::size_t>(i) < tuning.hintIcons.size()) icon->sprite = tuning.hintIcons[static_cast<std::size_t>(i)];
  Show(view.hintsPanel, true);
}

// Gives way to a hint that is already up, so it can be called every frame: with hint 9 showing,
// SetHints(0) leaves hint 9 there. ReloadHints is the one that replaces it.
void Training::SetHints(int i) {
  if (HintShows()) return;
  ShowHint(i);
}

void Training::ReloadHints(int i) { ShowHint(i); }

// hintShown_ is -1 while no hint is up. It is reset only when the panel was really showing.
void Training::OffHints() {
  if (!HintShows()) return;
  Show(view.hintsPanel, false);
  hintShown_ = -1;
}

// A `which` of 1 means the first bar; any other value means the second.
void Training::SetSlider(int which, int done, int needed) {
  eng::ui::Slider* s = (which == 1 ? view.slider1 : view.slider2).get();
  eng::ui::Text* t = (which == 1 ? view.sliderHints1Text : view.sliderHints2Text).get();
  if (s) {
    // The maximum is kept at 1 or more so the bar has a range to fill: 0 of 0 gives a bar from 0
    // to 1 that stands empty, while the label still says 0.
    s->setMaxValue(static_cast<float>(std::max(needed, 1)));
    s->SetValueWithoutNotify(static_cast<float>(done));
  }
  // The label is changed through the variables of its localized string, under the same two names
  // SetSliderHints adds, so the text follows the counts without being localized again.
  if (t)
    if (auto* e = t->gameObject()->GetComponent<eng::LocalizeStringEvent>()) {
      LocalizerManager::SetIntVariable(e, "doneAmount", done);
      LocalizerManager::SetIntVariable(e, "neededAmount", needed);
    }
}

// Refused while the slider panel is still open, so a new set of bars appears only after
// OffSliderHints has run. Steps that follow a finished bar have to allow for that delay or close
// the panel themselves.
void Training::SetSliderHints(int index) {
  if (index < 0 || index > 5 || Active(view.sliderPanel)) return;
  // Same order as kSliderLabels, and both must grow together. Loader, scout and raid have a single
  // goal, hence the fixed ones.
  const int needed[] = {1, 1, tuning.digCount, tuning.barrakCount, tuning.warriorCount, 1};
  Show(view.sliderPanel, true);
  Show(view.sliderHints1, true);
  Show(view.sliderHints2, index == 2);
  // The label's counts are in place before it first draws.
  auto label = [](eng::ui::Text* t, const std::string& key, int neededAmount) {
    if (!t) return;
    eng::LocalizedString s = LocalizerManager::GetLocalization(key);
    s.Add("doneAmount", eng::SmartVariable::Int(0));
    s.Add("neededAmount", eng::SmartVariable::Int(neededAmount));
    t->Localize(s);
  };
  label(view.sliderHints1Text.get(), kSliderLabels[index], needed[index]);
  SetSlider(1, 0, needed[index]);
  // Digging and stocks share one panel: the first bar is filled by step 12, the second by step 15.
  // For the other indices the second bar stays hidden.
  if (index == 2) {
    label(view.sliderHints2Text.get(), "Tutorial/Slider stocks", tuning.stockCount);
    SetSlider(2, 0, tuning.stockCount);
  }
}

void Training::OffSliderHints() { Show(view.sliderPanel, false); }

// Leaves the full bar on view for `hideAfter` seconds before the panel closes; until then
// SetSliderHints is refused.
void Training::CompleteSlider1(float hideAfter) {
  SetSlider(1, 1, 1);
  Invoke("OffSliderHints", hideAfter, [this] { OffSliderHints(); });
}

// Once the timer has run out, the hint is asked for on every further frame. SetHints ignores that
// while a hint is up, but a hint closed during the same step comes back on the next frame. The
// timer is not refilled here; the step's entry sets it.
void Training::CountDown(int hint) {
  if (timer > 0)
    timer -= eng::Time::deltaTime();
  else
    SetHints(hint);
}

// Toggles the panel's own flag, not its state in the hierarchy. The attention mark goes away on
// closing as well as on opening.
void Training::ClickShopAnt() {
  if (eng::GameObject* p = shopPanel.get()) p->SetActive(!p->activeSelf());
  Show(view.buttonShopAntAttention, false);
}

// --- reports and saves -------------------------------------------------------------------------

const char* Training::StepName(int step) { return step >= 1 && step <= kLastStep ? kStepNames[step] : ""; }

// The time sent is what passed since the previous report: 100 seconds elapsed after a report at 70
// gives 30. With no elapsedSeconds callback it is 0.
void Training::Report(const std::string& what, int step) {
  const int elapsed = elapsedSeconds ? elapsedSeconds() : 0;
  const int seconds = elapsed - secondInLastEvent;
  secondInLastEvent = elapsed;
  reports.push_back(what + " " + std::to_string(step));
  eng::Log::Info("Tutorial " + what + " " + std::to_string(step) + " " + StepName(step));
  if (ILevelAnalitics* a = analitics.get()) a->TutorialStep(what, step, StepName(step), seconds);
}

void Training::ForcedSave() {
  if (ManagerReqest* hub = Hub()) hub->HardSave();
}

// --- start -------------------------------------------------------------------------------------

void Training::SetMyceliums(bool on) {
  // Switches the components, not their objects, so the myceliums stay in the scene while they are
  // off. They are off from step 1 until the entry of step 10.
  if (WorldFood* f = worldFood.get())
    for (const auto& m : f->myceliums)
      if (Mycelium* my = m.get()) my->setEnabled(on);
}

// Hides what the player has not been introduced to; the step entries bring most of it back one by
// one, and RestoreLevel brings back all of it at the end. It does not touch stepNumber.
void Training::Init() {
  ManagerReqest* hub = Hub();
  Show(view.skipTutorialButton, true);
  SetAntsTutorialParameters();
  // Stays at 0.2 for the whole tutorial, until TutorialComplete sets it to 1.
  if (hub) hub->eggsHetchingSpeedKoff = 0.2f;
  if (CellManager* cm = cellManager.get())
    if (ColonyStock* stock = cm->stock.get()) stock->SetTutorialPrices();
  if (hub) {
    for (const auto& b : hub->bushesList) Show(b, false);
  }
  ShowAll(buttonOffStep1, false);
  ShowAll(buttonToffStep11, false);
  Show(shopPanel, false);
  ShowBuildModButton(false);
  Show(foodPanel, false);
  Show(enemyBasePanel, false);
  Show(view.buttonShopAnt, false);
  // The scout's card returns at step 6 and the warrior's at step 19, while the builder's waits for
  // RestoreLevel. The loader's card is not hidden, since step 4 needs it.
  if (showShopCard)
    for (AntSubType k : {AntSubType::Adventurer, AntSubType::Attacker, AntSubType::Builder}) showShopCard(k, false);
}

// Runs twice in step 1, at once and again after 1.5 seconds. The closing call to KnowNewLoaders
// matters for step 4, which takes the first loader missing from loaderOnStart for the one the
// player ordered.
void Training::BayAnt() {
  if (CellManager* cm = cellManager.get()) cm->firstAnt = true;
  if (ShopManager* shop = shopManager.get()) {
    shop->eggsGeneratorbool = false;
    shop->BuyAnt(1, AntSubType::Loader);
  }
  KnowNewLoaders();
}

// Can be called repeatedly: loaders already listed are skipped, so each is sent off at most once.
void Training::KnowNewLoaders() {
  for (LoaderBase* l : Loaders()) {
    if (std::any_of(loaderOnStart.begin(), loaderOnStart.end(), [l](const auto& r) { return r.get() == l; })) continue;
    loaderOnStart.emplace_back(l);
    // A loader caught walking on the surface is turned straight towards the food. Its three
    // underground path lists are emptied together so that no part of the old route is left.
    if (l->state == AntBranch::walkOnSurface) {
      l->dungeonPos.clear();
      l->dungeonPosIndex.clear();
      l->interpretedPos.clear();
      l->state = AntBranch::movingTowardsFoodFromHome;
    }
  }
}

// --- the step machine --------------------------------------------------------------------------

void Training::Update() {
  if (complete_) return;
  // Set on every frame, and before the test for the last step, so the panel stays hidden through
  // step 16 even if something else shows it, and stays on after the last step.
  Show(enemyBasePanel, stepNumber > 16);
  if (stepNumber > kLastStep) return;
  const int step = stepNumber;
  // stepDone holds the step whose entry has run. If Condition moves 2 to 3, the next frame finds
  // stepDone 2, runs Entry(3) once and then Condition(3) in that same frame.
  if (stepDone != step) {
    stepDone = step;
    Entry(step);
  }
  if (stepDone == step) Condition(step);
}

// One-time work on entering a step. It also runs for the step a save resumes at, because Load
// clears stepDone. Links are fetched anew on each call and tested at each use.
void Training::Entry(int step) {
  ManagerReqest* hub = Hub();
  CellManager* cm = cellManager.get();
  ShopManager* shop = shopManager.get();
  InputController* input = inputController.get();
  ISceneController* scene = hub ? hub->manager.get() : nullptr;
  switch (step) {
    case 1: {
      // A menu file that is missing or does not read counts as no language chosen: the panel opens
      // and the level stops.
      std::optional<Menu::RoadMap> road = Menu::RoadMap::Load();
      if (road && road->language) {
        if (scene) scene->Set_1_Timescale();
      } else {
        Show(view.languagePanel, true);
        if (scene) scene->Set_0_Timescale();
      }
      // The tutorial begins over the surface, round the anthill.
      if (input && input->IsInDungeon() && scene) scene->ButtnExitDange();
      SetMyceliums(false);
      if (hub) hub->eggsHetchingSpeedKoff = 0.2f;
      // Both the callback and the generator it returns may be absent; ladybugBase then keeps its
      // value and the tutorial goes on without a new nest.
      if (EnemyGeneratorMap1* gen = enemyGenerator ? enemyGenerator() : nullptr) {
        Link<ITrainingLadybugNest> nest = gen->CreateTrainingLadybugBase(tuning.ladybugBaseHealth);
        ladybugBase = dynamic_cast<EnemyBase*>(nest.component());
      }
      if (shop) shop->eggsGeneratorbool = false;
      BayAnt();
      Invoke("BayAnt", 1.5f, [this] { BayAnt(); });
      AddAnaliticsEvent(step);
      // Step 5 waits for this food to be used up before it lets the player go on to the scout.
      if (hub)
        if (auto* points = dynamic_cast<FoodPointSystem*>(hub->foodPointSystem.component());
            points && !SurfaceTuning::Current().foods.empty())
          foodOnStart = PlaceFood(*points, *hub, SurfaceTuning::Current().foods.front(), 0, tuning.foodPrefabPos1Step, 2);
      timer = tuning.timerStep1ReloadHints;
      break;
    }
    case 2:
      if (shop) {
        shop->RestorePrice();
        shop->UpdateProgressBar();
      }
      SetSliderHints(0);
      Show(view.buttonShopAnt, true);
      Show(view.buttonShopAntAttention, true);
      AddAnaliticsEvent(step);
      if (shop) {
        shop->eggsGeneratorbool = false;
        shop->BuyAnt(3, AntSubType::Builder);
      }
      timer = tuning.timerStep2ReloadHints;
      break;
    case 3:
      AddAnaliticsEvent(step);
      timer = tuning.timerStep3ReloadHints;
      break;
    case 4:
      if (cm) cm->firstAnt = true;
      AddAnaliticsEvent(step);
      break;
    case 5:
      ForcedSave();
      AddAnaliticsEvent(step);
      if (cm) cm->firstAnt = false;
      timer = tuning.timerStep5ReloadHints;
      // A full colony takes two food out of a full store, so the loader's
      // load has room; without a full store there is nothing to take.
      if (cm && hub && cm->stock && cm->stock->food >= cm->stock->maxFood && !hub->ListOfWarehousesFull.empty())
        if (Cell* c = cm->grid.CellAt(hub->ListOfWarehousesFull.front()))
          if (auto* room = c->building1x1 ? dynamic_cast<BuildingWithFood*>(c->building1x1.component()) : nullptr)
            room->Plunder(2);
      break;
    case 6:
      if (showShopCard) showShopCard(AntSubType::Adventurer, true);
      Show(view.buttonShopAntAttention, true);
      AddAnaliticsEvent(step);
      timer = tuning.timerStep6ReloadHints;
      break;
    case 7: {
      ForcedSave();
      CompleteSlider1(2);
      if (hub)
        if (auto* points = dynamic_cast<FoodPointSystem*>(hub->foodPointSystem.component());
            points && !SurfaceTuning::Current().foods.empty()) {
          step7Food = PlaceFood(*points, *hub, SurfaceTuning::Current().foods.front(), 0, tuning.step7FoodPoint, 0);
          if (Food* f = step7Food.get()) {
            for (FoodStage& s : f->size) s.foodOnStage = {15, 15};
            f->UpLvl(2);
          }
        }
      // The camera follows the scout to the food and touch is off on the way; Condition gives
      // control back when the scout arrives. The food point goes to the end of the scout's road,
      // after whatever is there.
      if (ScoutBase* scout = firstScout.get()) {
        if (input) input->SetTargetCellTransform(scout->transform());
        if (input) {
          input->isTouchActive = false;
          input->preventCellResetDuringTraining = true;
        }
        scout->road.push_back({tuning.step7FoodPoint.x, tuning.step7FoodPoint.y, 0});
        scout->OpenFogCounter = -100;
      }
      AddAnaliticsEvent(step);
      break;
    }
    case 8:
      AddAnaliticsEvent(step);
      break;
    case 9:
      // Entered once a loader carries food or the step 7 food is eaten up (Condition).
      break;
    case 10:
      // Load draws the same line: it switches the myceliums off for a saved step of 9 or less and
      // leaves them alone from 10 on.
      SetMyceliums(true);
      ForcedSave();
      AddAnaliticsEvent(step);
      ShowBuildModButton(true);
      break;
    case 11:
      SetSliderHints(2);
      Show(digButton, true);
      ShowAll(buttonToffStep11, false);
      AddAnaliticsEvent(step);
      if (cm && cm->stock) cm->stock->UpdateTextBuildingPrice();
      break;
    case 12:
      // Takes the starting count for the digging. Step 9 has set the field back to 0, so with 40
      // cells open it becomes 40, and 43 open cells later mean 3 dug. Any other value left in it
      // would shift the progress.
      digCellCount += OpenCells();
      AddAnaliticsEvent(step);
      break;
    case 13:
      SetSlider(1, tuning.digCount, tuning.digCount);
      AddAnaliticsEvent(step);
      ReloadHints(9);
      break;
    case 14:
      Show(stockButton, true);
      AddAnaliticsEvent(step);
      break;
    case 15:
      AddAnaliticsEvent(step);
      break;
    case 16:
      ForcedSave();
      AddAnaliticsEvent(step);
      SetSlider(2, tuning.stockCount, tuning.stockCount);
      Invoke("OffSliderHints", 2, [this] { OffSliderHints(); });
      // Zero makes Condition send the scouts on its first run instead of after a wait.
      timer = 0;
      break;
    case 17:
      Show(enemyBasePanel, true);
      // Closed at once, without waiting for the 2 seconds asked for in step 16, because
      // SetSliderHints(3) later in this step is refused while the panel is open.
      OffSliderHints();
      if (EnemyBase* base = ladybugBase.get()) {
        if (auto* nest = dynamic_cast<ITrainingLadybugNest*>(base)) nest->SpawnTrainingLadybugs(3);
      }
      AddAnaliticsEvent(step);
      if (input) input->ExitDungeonMode();
      if (EnemyBase* base = ladybugBase.get()) {
        // A nest that Load found in the level did not go through the creation in step 1, so it
        // gets its tuned health here too. Both values are set so that the nest starts full.
        base->health = tuning.ladybugBaseHealth;
        base->maxHealth = tuning.ladybugBaseHealth;
        if (input) {
          // The camera travels to the nest; the hold set just after it is released by Condition
          // once the camera is within 2 units.
          input->SmoothMoveToTargetCell(base->transform(), tuning.transformToPointSpeed,
                                        eng::AnimationCurve::Linear(0, 0, 1, 1));
          input->preventCellResetDuringTraining = true;
        }
      }
      Invoke("DelayedSetHints12", 1.5f, [this] { SetHints(12); });
      break;
    case 18:
      AddAnaliticsEvent(step);
      OffHints();
      break;
    case 19:
      ForcedSave();
      ReloadHints(14);
      if (showShopCard) showShopCard(AntSubType::Attacker, true);
      Show(view.buttonShopAntAttention, true);
      AddAnaliticsEvent(step);
      break;
    case 20:
      if (EnemyPanel* p = enemyPanel.get()) p->totalBaseCount = 4;
      AddAnaliticsEvent(step);
      SetSliderHints(4);
      OffHints();
      break;
    case 21:
      ForcedSave();
      AddAnaliticsEvent(step);
      // The wait is longer than the 5 seconds after which step 20 closes the warriors' bar. Asked
      // for earlier, the raid bar would be refused because the panel would still be open.
      Invoke("Step21", 7, [this] {
        SetHints(16);
        SetSliderHints(5);
      });
      break;
    case 22:
      if (EnemyPanel* p = enemyPanel.get()) p->totalBaseCount = 4;
      AddAnaliticsEvent(step);
      break;
    default: break;
  }
}

// Runs every frame, so anything that must happen once is guarded by a flag or by leaving the step.
// It changes stepNumber only; the new step's entry follows on the next frame.
void Training::Condition(int step) {
  ManagerReqest* hub = Hub();
  InputController* input = inputController.get();
  const bool shopOpen = ShopPanelOpen();
  // The shop reminder of steps 4 and 6: shown while the shop is closed and
  // nothing has been ordered yet, hidden once the shop is open.
  auto shopReminder = [&](bool ordered, int hint) {
    // ShopOn remembers that the reminder was given, so it is asked for once and not on each frame.
    // After an order the hint stays until the shop is open; an order alone does not remove it.
    if (ordered) {
      if (shopOpen && ShopOn) {
        OffHints();
        ShopOn = false;
      }
    } else if (!shopOpen && !ShopOn) {
      SetHints(hint);
      ShopOn = true;
    }
  };
  switch (step) {
    case 1:
      // The level holds still while the language is being chosen, whatever
      // else resumed it since the entry.
      if (Active(view.languagePanel) && eng::Time::timeScale() != 0)
        if (ISceneController* scene = hub ? hub->manager.get() : nullptr) scene->Set_0_Timescale();
      // A starting loader that sets off for an underground goal is put back at the anthill on the
      // surface and sent to the food, with its old route dropped, so that step 5 has its food
      // collected.
      for (const auto& r : loaderOnStart)
        if (LoaderBase* l = r.get(); l && l->state == AntBranch::movemenToGoal) {
          l->transform()->setPosition({0, 0, 0});
          l->setDunge(false);
          l->state = AntBranch::movingTowardsFoodFromHome;
          l->AnimatonMove(true, false);
          l->dungeonPos.clear();
          l->dungeonPosIndex.clear();
          l->interpretedPos.clear();
        }
      CountDown(0);
      // Going underground counts once the camera has been over the surface.
      if (CameraX() <= 40) surfaceSeen_ = true;
      // A camera that starts at x = 60 does not pass the step; it must first have been at 40 or
      // less and then go beyond it.
      if (surfaceSeen_ && CameraX() > 40) {
        OffHints();
        stepNumber = 2;
      }
      break;
    case 2:
      CountDown(1);
      if (shopOpen) {
        OffHints();
        stepNumber = 3;
      }
      break;
    case 3:
      if (hub && hub->eggsReqest) {
        // Cleared so that step 4 can give its own shop reminder from the start.
        ShopOn = false;
        stepNumber = 4;
        OffHints();
      } else {
        CountDown(2);
      }
      break;
    case 4: {
      // The first loader not in loaderOnStart is the ordered one. It is added to that list as
      // well, and the loop runs only until one is found, so the bar is completed once.
      if (!loaderStep4) {
        for (LoaderBase* l : Loaders()) {
          if (std::any_of(loaderOnStart.begin(), loaderOnStart.end(), [l](const auto& r) { return r.get() == l; }))
            continue;
          loaderStep4 = l;
          loaderOnStart.emplace_back(l);
          CompleteSlider1(2);
        }
      }
      // An order passes through several stages: a request, an egg, an ant held by a worker, and at
      // last the loader. Each is tested so that the reminder does not return between two of them.
      const bool ordered = (hub && hub->eggsReqest) || (hub && !hub->eggsAnt.empty()) || loaderStep4 ||
                           CheckAntTypeInEggsEggs(AntSubType::Loader);
      shopReminder(ordered, 2);
      // The camera follows the new loader with touch off; step 5 undoes all three settings when
      // the loader reaches the food.
      if (LoaderBase* l = loaderStep4.get()) {
        if (input) {
          input->SetTargetCellTransform(l->transform());
          input->isTouchActive = false;
          input->preventCellResetDuringTraining = true;
        }
        stepNumber = 5;
      }
      break;
    }
    case 5: {
      // Clearing loaderStep4 at the end makes this run once. The food's HP is set to 2 so that
      // little is left to carry off before the step can go on.
      if (LoaderBase* l = loaderStep4.get(); l && l->state == AntBranch::delayForTakingFood) {
        if (input) {
          input->preventCellResetDuringTraining = false;
          input->ClearTargetCellTransform();
          input->isTouchActive = true;
        }
        if (Food* f = foodOnStart.get()) f->SetHP(2);
        loaderStep4.reset();
      }
      // The timer runs only while the shop is closed. Opening the shop early therefore does not
      // pass the step; the reminder must have come due first, and then an open shop leads to step
      // 6.
      if (!foodOnStart) {
        if (!shopOpen) {
          CountDown(3);
          if (timer <= 0) {
            Show(view.buttonShopAntAttention, true);
            SetSliderHints(1);
          }
        } else if (timer <= 0) {
          OffHints();
          Show(view.buttonShopAntAttention, false);
          stepNumber = 6;
          ShopOn = !shopOpen;
        }
      }
      break;
    }
    case 6: {
      // A latch: once a scout has been seen in a worker's hands or alive, the order counts as
      // made, even in a frame where none of the tests finds it.
      if (!doSkautStep6 && (CheckAntTypeInEggsEggs(AntSubType::Adventurer) || !Scouts().empty()))
        doSkautStep6 = true;
      shopReminder((hub && hub->eggsReqest && CheckShop(AntSubType::Adventurer)) || doSkautStep6 ||
                       CheckAntTypeInEggsEggs(AntSubType::Adventurer),
                   4);
      if (doSkautStep6) {
        const std::vector<ScoutBase*> scouts = Scouts();
        if (!scouts.empty()) {
          firstScout = scouts.front();
          // Multiplied for the walk and divided by the same factor on arrival in step 7: a speed
          // of 3 with a factor of 2 becomes 6 and then 3 again.
          scouts.front()->setSpeedMovement(scouts.front()->speedMovement() * tuning.scoutStep7SpeedKoff);
          OffHints();
          stepNumber = 7;
        }
      }
      break;
    }
    case 7:
      if (ScoutBase* s = firstScout.get()) {
        // Within half a unit counts as arrived, since a moving ant need not land on the exact
        // point.
        if (DistanceXY(s->transform()->position(), tuning.step7FoodPoint) < 0.5f) {
          s->setSpeedMovement(s->speedMovement() / tuning.scoutStep7SpeedKoff);
          if (input) {
            input->preventCellResetDuringTraining = false;
            input->ClearTargetCellTransform();
            input->isTouchActive = true;
          }
          stepNumber = 8;
        }
      } else {
        // The scout is gone (eaten): the next one goes on with the step.
        const std::vector<ScoutBase*> scouts = Scouts();
        if (!scouts.empty()) firstScout = scouts.front();
      }
      break;
    case 8:
      // Given at most once, and only with the camera over the surface, where the waiting scout can
      // be seen. It closes after 10 seconds.
      if (!hints5 && CameraX() < 40)
        for (ScoutBase* s : Scouts())
          if (s->state == AntBranch::stopForInformation) {
            hints5 = true;
            SetHints(5);
            Invoke("OffHints5", 10, [this] { OffHints(); });
            break;
          }
      // The scout is home when it is within half a unit of the origin. Only then is the food's
      // point added to posEat; if the scout was lost on the way, the step moves on without it.
      if (ScoutBase* s = firstScout.get(); s && DistanceXY(s->transform()->position(), {0, 0}) < 0.5f) {
        if (hub) {
          hub->deltaRandom = 1;
          if (Food* f = step7Food.get()) hub->posEat.push_back(f->ReturnPosPointToHome());
        }
        stepNumber = 9;
      } else if (!firstScout) {
        stepNumber = 9;
      }
      break;
    case 9: {
      static constexpr int kEntered = 1000;
      // In this step digCellCount serves as a flag: the value 1000 says that the one-time part
      // below has run.
      if (digCellCount != kEntered) {
        // Food that is gone counts as carried. Load does not bring the step7Food link back, so a
        // step 9 resumed from a save passes this test at once.
        bool carrying = !step7Food;
        for (LoaderBase* l : Loaders()) carrying = carrying || static_cast<bool>(l->foodInThisTime) || l->FoodCount() > 0;
        if (!carrying) break;
        for (LoaderBase* l : Loaders())
          if (auto* t = dynamic_cast<eng::CircleCollider2D*>(l->overviewTrigger.get())) t->radius = 0.8f;
        Show(foodPanel, true);
        timer = tuning.timerStep9ReloadHints;
        AddAnaliticsEvent(step);
        digCellCount = kEntered;
      }
      CountDown(7);
      if (CameraX() > 40) {
        // Back to 0 before leaving, because step 12 adds its starting count to this field.
        digCellCount = 0;
        stepNumber = 10;
      }
      break;
    }
    case 10:
      if (CameraX() > 50) {
        // Step10bool holds the side of x = 50 the camera was last on, so the hint changes on a
        // crossing and is not reloaded each frame. The build panel counts only on the far side.
        if (!Step10bool) {
          ReloadHints(6);
          Step10bool = true;
        }
        if (BuildModPanelOpen()) stepNumber = 11;
      } else if (Step10bool) {
        ReloadHints(7);
        Step10bool = false;
      }
      break;
    case 11:
      // The step needs the panel opened and then closed with cells marked for digging. Closing it
      // with none marked shows the first hint again and clears the flag, so the player goes round
      // once more.
      if (BuildModPanelOpen()) {
        if (!openBuildModStep11) {
          ReloadHints(8);
          openBuildModStep11 = true;
        }
      } else if (openBuildModStep11) {
        if (hub && !hub->diggingCell.empty()) {
          OffHints();
          stepNumber = 12;
        } else {
          ReloadHints(6);
          openBuildModStep11 = false;
        }
      }
      break;
    case 12: {
      // Cells opened since the step began: 43 open now with a starting count of 40 gives 3. The
      // bar is held at 0 if the difference should be negative.
      const int dug = OpenCells() - digCellCount;
      if (dug >= tuning.digCount)
        stepNumber = 13;
      else
        SetSlider(1, std::max(dug, 0), tuning.digCount);
      break;
    }
    case 13:
      if (BuildModPanelOpen()) stepNumber = 14;
      break;
    case 14:
      if (BuildModPanelOpen()) {
        // The flag follows the panel, so the hint is removed once per opening or closing. The
        // building list is read only with the panel closed, so a choice made inside it counts on
        // leaving.
        if (!buildModPanelIsOpen) {
          OffHints();
          buildModPanelIsOpen = true;
        }
      } else {
        if (buildModPanelIsOpen) {
          OffHints();
          buildModPanelIsOpen = false;
        }
        SetHints(10);
        if (hub && !hub->ListOfBuild.empty()) stepNumber = 15;
      }
      break;
    case 15: {
      // A fixed 6 is taken off the grid's count: 8 stock cells read as 2 built, and with a
      // stockCount of 3 the step passes at 9.
      const int stocks = StockCells() - 6;
      if (stocks >= tuning.stockCount) {
        stepNumber = 16;
        OffHints();
      } else {
        SetSlider(2, std::max(stocks, 0), tuning.stockCount);
      }
      break;
    }
    case 16:
      // The nest being opened ends the search. Each scout's _chitin returns to 0, undoing the -1
      // given to those sent out below.
      if (EnemyBase* base = ladybugBase.get(); base && base->opened) {
        for (ScoutBase* s : Scouts()) s->_chitin = 0;
        stepNumber = 17;
      } else if (timer <= 0) {
        // While the nest is unopened, scouts that carry nothing and are on the surface side of x =
        // 40 are sent there again every 5 seconds. Their road is cleared first, so the nest is the
        // only target.
        if (EnemyBase* b = ladybugBase.get())
          for (ScoutBase* s : Scouts())
            if (s->FoodCount() == 0 && s->transform()->position().x < 40) {
              s->state = AntBranch::movingTowardsFoodFromHome;
              s->road.clear();
              s->road.push_back(b->transform()->position());
              s->timer = 0;
              s->_chitin = -1;
              s->OpenFogCounter = -8;
            }
        timer = 5;
      } else {
        timer -= eng::Time::deltaTime();
      }
      break;
    case 17:
      if (EnemyBase* base = ladybugBase.get(); input && base) {
        const eng::Vector3 b = base->transform()->position();
        if (DistanceXY(CameraPos(), {b.x, b.y}) < 2) input->preventCellResetDuringTraining = false;
      }
      if (BuildModPanelOpen()) {
        // The first opening brings the barracks button and the bar; the hint goes on the next
        // frame with the panel still open. From then on each closing without barracks ordered
        // shows hint 13 once.
        if (!firsBuildModOpenStep17) {
          firsBuildModOpenStep17 = true;
          Show(barrakButton, true);
          SetSliderHints(3);
        } else if (!buildModPanelIsOpenStep17) {
          OffHints();
          buildModPanelIsOpenStep17 = true;
        }
      } else if (firsBuildModOpenStep17) {
        // Ordered and finished barracks both count, so the step also passes if building was done
        // before the panel closed.
        if (CheckBarrackTask() || (hub && !hub->ListOfBarracks.empty())) {
          stepNumber = 18;
        } else if (buildModPanelIsOpenStep17) {
          SetHints(13);
          buildModPanelIsOpenStep17 = false;
        }
      }
      break;
    case 18: {
      const int n = hub ? static_cast<int>(hub->ListOfBarracks.size()) : 0;
      if (n < tuning.barrakCount) {
        SetSlider(1, n, tuning.barrakCount);
      } else {
        SetSlider(1, tuning.barrakCount, tuning.barrakCount);
        Invoke("OffSliderHints", 5, [this] { OffSliderHints(); });
        stepNumber = 19;
      }
      break;
    }
    case 19:
      if (shopOpen) {
        if (!firsBuildModOpenStep19) {
          OffHints();
          firsBuildModOpenStep19 = true;
        }
      }
      // A warrior may be in the shop queue, held by a worker or already alive; any of the three
      // proves the order. The hint returns only when the shop is closed after having been opened.
      if (CheckShop(AntSubType::Attacker) || Attackers() > 0 || CheckAntTypeInEggsEggs(AntSubType::Attacker)) {
        stepNumber = 20;
      } else if (!shopOpen && firsBuildModOpenStep19) {
        SetHints(15);
        firsBuildModOpenStep19 = false;
      }
      break;
    case 20: {
      // The nest can fall before enough warriors are ready. The raid steps 21 and 22 are then
      // skipped, and 23 leaves Update with nothing to run until the end panel appears.
      if (LadybugDestroyed()) {
        if (EnemyPanel* p = enemyPanel.get()) p->totalBaseCount = 1;
        SetSlider(1, 1, 1);
        OffSliderHints();
        Invoke("TutorialCompletePanelAppear", 5, [this] { TutorialCompletePanelAppear(); });
        stepNumber = 23;
        break;
      }
      const int n = Attackers();
      // Counts the warriors alive now, so one lost during the step lowers the bar again.
      if (n < tuning.warriorCount) {
        SetSlider(1, n, tuning.warriorCount);
      } else {
        SetSlider(1, tuning.warriorCount, tuning.warriorCount);
        Invoke("OffSliderHints", 5, [this] { OffSliderHints(); });
        if (EnemyPanel* p = enemyPanel.get()) p->totalBaseCount = 1;
        stepNumber = 21;
      }
      break;
    }
    case 21:
      if (AntRaidManager* raids = antRaidManager.get(); raids && !raids->panelRaidList.empty()) {
        stepNumber = 22;
        OffHints();
      }
      break;
    case 22:
      if (LadybugDestroyed()) {
        if (EnemyPanel* p = enemyPanel.get()) p->totalBaseCount = 1;
        SetSlider(1, 1, 1);
        Invoke("TutorialCompletePanelAppear", 5, [this] { TutorialCompletePanelAppear(); });
        stepNumber = 23;
      }
      break;
    default: break;
  }
}

// --- the end -----------------------------------------------------------------------------------

void Training::TutorialCompletePanelAppear() {
  // Only stops the level and shows the panel. The tutorial's settings stay in force until
  // TutorialComplete runs, which also starts time again.
  OffHints();
  if (ManagerReqest* hub = Hub())
    if (ISceneController* scene = hub->manager.get()) scene->Set_0_Timescale();
  Show(view.tutorialEndPanel, true);
}

// Shows everything the tutorial held back, whatever step it had reached, so it does not depend on
// which entries have run.
void Training::RestoreLevel() {
  OffSliderHints();
  OffHints();
  Show(view.skipTutorialButton, false);
  Show(view.buttonShopAnt, false);
  Show(view.tutorialEndPanel, false);
  if (ManagerReqest* hub = Hub())
    for (const auto& b : hub->bushesList) Show(b, true);
  ShowAll(buttonsOn, true);
  ShowAll(buttonOffStep1, true);
  ShowAll(buttonToffStep11, true);
  for (const auto& b : {shopPanel, digButton, stockButton, barrakButton, foodPanel, enemyBasePanel})
    Show(b, true);
  ShowBuildModButton(true);
  if (showShopCard)
    for (AntSubType k : {AntSubType::Adventurer, AntSubType::Attacker, AntSubType::Builder}) showShopCard(k, true);
}

void Training::TutorialComplete() {
  // A second call would create the end bases again, so it stops here.
  if (complete_) return;
  complete_ = true;
  ManagerReqest* hub = Hub();
  RestoreLevel();
  // Load may have made one full stock endless for the tutorial. All warehouses are gone through,
  // because that one need not be full any more.
  if (CellManager* cm = cellManager.get())
    for (const CellIndex& at : hub ? hub->ListOfWarehouses : CellList{})
      if (Cell* c = cm->grid.CellAt(at))
        if (auto* stock = c->building1x1 ? dynamic_cast<Stock*>(c->building1x1.component()) : nullptr)
          stock->infinity = false;
  SetMyceliums(true);
  if (hub)
    if (ISceneController* scene = hub->manager.get()) scene->Set_1_Timescale();
  if (EnemyGeneratorMap1* gen = enemyGenerator ? enemyGenerator() : nullptr) gen->CreateTrainingEndBases();
  SetAntsDefaultParameters();
  if (ShopManager* shop = shopManager.get()) shop->UpdateAllPrice();
  if (CellManager* cm = cellManager.get())
    if (ColonyStock* stock = cm->stock.get()) {
      stock->SetPricesDefault(AntSubType::UniversalQueen);
      stock->UpdateTextBuildingPrice();
    }
  if (hub) {
    hub->eggsHetchingSpeedKoff = 1;
    hub->isTraining = false;
  }
  PerkBool::isTutorial() = false;
  if (std::optional<Menu::RoadMap> road = Menu::RoadMap::Load()) {
    road->training = true;
    road->Save();
  } else {
    eng::Log::Error("Tutorial complete: RoadMap.json does not read; the tutorial flag is not written");
  }
  eng::Log::Info("Tutorial complete");
  setEnabled(false);
}

void Training::Skip() {
  ManagerReqest* hub = Hub();
  // After the last step stepNumber is one too high and has no name, so the report uses kLastStep.
  Report("Skip", std::min(stepNumber, kLastStep));
  // A menu file that does not read is left as it is: writing its defaults
  // over it would lose what the player has.
  if (std::optional<Menu::RoadMap> road = Menu::RoadMap::Load()) {
    road->training = true;
    SetAntsDefaultParameters();
    road->Save();
  } else {
    SetAntsDefaultParameters();
    eng::Log::Error("Tutorial skip: RoadMap.json does not read; the tutorial flag is not written");
  }
  if (hub) hub->isSceneChanging = true;
  const std::string folder = Save::SlotFolder(World::Forest, DifficultyLevel::Normal, 0);
  std::error_code ec;
  // The tutorial's level lives in slot 0 of the forest at normal difficulty, and its whole folder
  // goes. The error_code forms do not throw, so a failed deletion is logged and the return to the
  // menu still happens.
  if (std::filesystem::is_directory(folder, ec)) std::filesystem::remove_all(folder, ec);
  if (ec) eng::Log::Error("Tutorial skip: cannot delete " + folder + ": " + ec.message());
  if (std::optional<Menu::SaveImages> images = Menu::SaveImages::Load()) {
    images->DeleteSave(DifficultyLevel::Normal, World::Forest, 0);
    images->Save();
  }
  if (std::optional<Menu::Progress> progress = Menu::Progress::Load()) progress->Save();
  complete_ = true;
  // The skip can come while the language panel has time stopped, so it is started again before the
  // scene changes.
  if (hub)
    if (ISceneController* scene = hub->manager.get()) scene->Set_1_Timescale();
  // A loadScene callback, if set, takes the place of the engine's own loading; without one the
  // menu is loaded only if the engine knows that scene.
  if (loadScene) {
    loadScene("MainMenu");
    return;
  }
  eng::Engine& engine = eng::Engine::Current();
  if (engine.HasScene("MainMenu")) engine.LoadScene("MainMenu");
}

// --- saving ------------------------------------------------------------------------------------

std::string Training::Save() {
  // The step number is the whole record. Links, flags and timers are not kept; Load and the step's
  // repeated entry set up what they can.
  DB::TutorialDB r;
  r.stepNumber = stepNumber;
  return eng::json::Write(r, true);
}

// Needs the ants, the nests and the warehouses to be in the level already, since it looks them up
// there. A record that does not read is logged and leaves the tutorial as it was.
void Training::Load(const std::string& text) {
  DB::TutorialDB r;
  std::string err;
  if (!eng::json::Read(text, r, &err)) {
    eng::Log::Error("Training record does not read: " + err);
    return;
  }
  // Keeps a damaged number in range: 0 becomes 1, and a number that is too large becomes kLastStep
  // + 1, for which Update runs no step.
  stepNumber = std::clamp(r.stepNumber, 1, kLastStep + 1);
  // No step has the number 0, so the next Update runs the loaded step's entry again.
  stepDone = 0;
  secondInLastEvent = 0;
  ManagerReqest* hub = Hub();
  // The scene's tutorial nest: the forest's ladybug nest.
  if (hub)
    if (const IEnemyRegistry* reg = hub->services.enemyRegistry.get())
      for (const Link<IEnemyNest>& n : reg->Bases())
        if (auto* base = dynamic_cast<EnemyBase*>(n.component()); base && base->baseType == BaseTypes::LadybugBase) {
          ladybugBase = base;
          break;
        }
  // The first loader found stands for the one ordered in step 4, so a save made in step 4 with a
  // loader alive goes straight on to step 5. All of them are listed as known.
  const std::vector<LoaderBase*> loaders = Loaders();
  if (!loaders.empty()) loaderStep4 = loaders.front();
  for (LoaderBase* l : loaders) loaderOnStart.emplace_back(l);
  const std::vector<ScoutBase*> scouts = Scouts();
  if (!scouts.empty()) firstScout = scouts.front();
  if (CellManager* cm = cellManager.get()) {
    if (ColonyStock* stock = cm->stock.get()) stock->SetTutorialPrices();
    // Only the first warehouse that is exactly full becomes endless; the loop stops there.
    // TutorialComplete takes this back.
    for (const CellIndex& at : hub ? hub->ListOfWarehousesFull : CellList{})
      if (Cell* c = cm->grid.CellAt(at))
        if (auto* stock = c->building1x1 ? dynamic_cast<Stock*>(c->building1x1.component()) : nullptr;
            stock && stock->quantity == stock->maxFood) {
          stock->infinity = true;
          break;
        }
  }
  ShowAll(buttonToffStep11, false);
  if (stepNumber <= 9) SetMyceliums(false);
  // Step 1 sets up its own scene on entry, so nothing further is shown for it here.
  if (stepNumber < 2) {
    Show(enemyBasePanel, false);
    Show(view.skipTutorialButton, true);
    return;
  }
  Show(view.buttonShopAnt, true);
  // The limits leave out the step whose entry shows the card itself: step 6 shows the scout's and
  // step 19 the warrior's, and that entry runs again after a load. Only later steps need it from
  // here.
  if (stepNumber > 6 && showShopCard) showShopCard(AntSubType::Adventurer, true);
  if (stepNumber > 19 && showShopCard) showShopCard(AntSubType::Attacker, true);
  if (stepNumber >= 10) {
    ShowBuildModButton(true);
    Show(digButton, true);
    Show(foodPanel, true);
  }
  if (stepNumber >= 14) Show(stockButton, true);
  if (stepNumber > 16) Show(barrakButton, true);
  Show(enemyBasePanel, stepNumber > 16);
  Show(view.skipTutorialButton, true);
}

}  // namespace game
