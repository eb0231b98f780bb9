/*
 * Keeps the level's books on nests and enemies and shows them on a panel of nest icons.
 * DataManager creates nests and enemies from templates, lists them and passes kills on to
 * EnemyStatisticsManager. EnemyPanel owns the ruin counts and makes the icons; RuinBaseAddCount
 * marks an icon, updates the counts and requests victory. An icon reaches its pictures through its
 * panel's statistics and its nest's kind, so those links must be set before it can draw its
 * picture. Arrays indexed by kind are fitted on load and bounds-checked on access, so a short or
 * overlong save doesn't break them.
 */
#include "game/Enemies/EnemyRegistry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/services/Log.h"
#include "engine/ui/UI.h"
#include "game/Enemies/EnemyBase.h"
#include "game/FightSystem/Enemy.h"
#include "game/Dungeon/DungeonGenerator.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

namespace {
// Turns a kind or other signed value into an index, with n itself as the "no such slot" answer:
// for n = 3, 2 gives 2, while -1 and 3 both give 3. Callers must compare the result with n before
// indexing.
std::size_t Slot(int32_t v, std::size_t n) { return v >= 0 && static_cast<std::size_t>(v) < n ? static_cast<std::size_t>(v) : n; }

// A saved array indexed by kind, fitted to the kinds: missing entries 0,
// extra ones dropped.
std::vector<int32_t> Fitted(std::vector<int32_t> v, std::size_t n) {
  v.resize(n, 0);
  return v;
}
}  // namespace

// --- ArrayHelper -----------------------------------------------------------------------------------

int ArrayHelper::IndexForDraw(const std::vector<float>& weights, float r) {
  // Walks the running sum until it reaches r. With weights 1, 3, 6 and r = 2.5 the sums are 1,
  // then 4, so the answer is 1; a draw exactly on a border, r = 1, goes to the earlier entry. The
  // 0 after the loop answers an empty list, or a draw that rounding has left just above the final
  // sum.
  float sum = 0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    if (r <= sum) return static_cast<int>(i);
  }
  return 0;
}

int ArrayHelper::RandomIndexWithWeights(const std::vector<float>& weights) {
  const float total = std::accumulate(weights.begin(), weights.end(), 0.f);
  return IndexForDraw(weights, eng::Random::Range(0.f, total));
}

// The result is finite and above 0, with 1 as the fallback, and SpawnTimeFactor depends on that. A
// single win selects the first factor; without wins the losses pick the entry, held at the last
// one. With factors 1, 1.2, 1.5 and no wins, one loss gives 1.2 and five losses give 1.5.
float DifficultyFactor(const std::vector<float>* factors, int wins, int losses) {
  if (!factors || factors->empty()) {
    eng::Log::Error("GetCustomConfig Exception: no difficultyFactor configured");
    return 1.f;
  }
  const std::size_t last = factors->size() - 1;
  const std::size_t i = wins > 0 ? 0 : std::min(static_cast<std::size_t>(std::max(losses, 0)), last);
  const float f = (*factors)[i];
  // The finite test is needed beside the comparison: a NaN is not <= 0, so it would pass the
  // second test alone.
  if (!std::isfinite(f) || f <= 0) {
    eng::Log::Error("GetCustomConfig Exception: difficultyFactor[" + std::to_string(i) + "] is " + std::to_string(f) +
                    ", not a number above 0");
    return 1.f;
  }
  return f;
}

// --- EnemyStatisticsManager -----------------------------------------------------------------------------

void EnemyStatisticsManager::Start() {
  // Fills the array only while it is empty, so counts restored by Load before this runs are kept.
  if (killedEnemiesByEnum.empty()) killedEnemiesByEnum.assign(kEnemyKinds, 0);
}

void EnemyStatisticsManager::AddType(BaseTypes kind) {
  if (std::find(baseTypes.begin(), baseTypes.end(), kind) == baseTypes.end()) baseTypes.push_back(kind);
}

void EnemyStatisticsManager::AddType(EnemyType kind) {
  if (std::find(enemyTypes.begin(), enemyTypes.end(), kind) == enemyTypes.end()) enemyTypes.push_back(kind);
}

const EnemyData& EnemyStatisticsManager::GetDataByEnum(BaseTypes kind) const {
  // An unknown kind falls back to entry 0, because the method returns a reference and must have
  // something to refer to.
  const std::size_t i = Slot(static_cast<int32_t>(kind), kBaseKinds);
  return baseData[i < kBaseKinds ? i : 0];
}

const EnemyData& EnemyStatisticsManager::GetDataByEnum(EnemyType kind) const {
  const std::size_t i = Slot(static_cast<int32_t>(kind), kEnemyKinds);
  return enemyData[i < kEnemyKinds ? i : 0];
}

void EnemyStatisticsManager::AddKilledEnemy(EnemyType kind) {
  // A kill may be reported before Start has run, so the array is made here too. A kind outside the
  // array is then dropped without being counted.
  if (killedEnemiesByEnum.empty()) killedEnemiesByEnum.assign(kEnemyKinds, 0);
  const std::size_t i = Slot(static_cast<int32_t>(kind), killedEnemiesByEnum.size());
  if (i < killedEnemiesByEnum.size()) ++killedEnemiesByEnum[i];
}

int EnemyStatisticsManager::GetKilledEnemy(EnemyType kind) const {
  const std::size_t i = Slot(static_cast<int32_t>(kind), killedEnemiesByEnum.size());
  return i < killedEnemiesByEnum.size() ? killedEnemiesByEnum[i] : 0;
}

int EnemyStatisticsManager::GetTotalKilledEnemy() const {
  return std::accumulate(killedEnemiesByEnum.begin(), killedEnemiesByEnum.end(), 0);
}

DB::EnemyStatisticsManagerDB EnemyStatisticsManager::Save() const { return {killedEnemiesByEnum, raidFromEnemies}; }

void EnemyStatisticsManager::Load(const DB::EnemyStatisticsManagerDB& data) {
  killedEnemiesByEnum = Fitted(data.killedEnemiesByEnum, kEnemyKinds);
  raidFromEnemies = data.raidFromEnemies;
}

// --- EnemyBaseIcon -----------------------------------------------------------------------------------------

void EnemyBaseIcon::SetBaseBlocked(bool value) {
  blocked = value;
  RefreshLook();
}

// The black-and-white picture depends only on the nest's kind, so it is set here and not at each
// redraw. Passing blocked back to its own setter changes no state; it just runs RefreshLook for
// the rest.
void EnemyBaseIcon::UpdateSprites() {
  const EnemyPanel* p = panel.get();
  const EnemyStatisticsManager* stats = p ? p->statistics.get() : nullptr;
  const EnemyBase* nest = enemyBase.get();
  if (stats && nest)
    if (eng::ui::Image* baw = baseImageBAW.get()) baw->sprite = stats->GetDataByEnum(nest->baseType).iconSpritesBAW;
  SetBaseBlocked(blocked);
}

// Derives the whole look from blocked, baseIconClickedBefore and baseIconDestroyed, so it can be
// called again after any change to them. Sprites and active states are written only when they
// differ. If the panel, its statistics or the nest is absent, the old picture stays but the tint
// and marks still follow the flags.
void EnemyBaseIcon::RefreshLook() {
  const EnemyPanel* p = panel.get();
  const EnemyStatisticsManager* stats = p ? p->statistics.get() : nullptr;
  const EnemyBase* nest = enemyBase.get();
  if (eng::ui::Image* img = baseImage.get()) {
    if (stats && nest) {
      const EnemyData& d = stats->GetDataByEnum(nest->baseType);
      const std::string& sprite = blocked ? d.iconSpritesBlocked : d.iconSprites;
      if (img->sprite != sprite) img->sprite = sprite;
    }
    // Without a picture the kind's colour box stays readable: a blocked
    // nest is drawn dark.
    img->color = blocked ? eng::Color{0.45f, 0.45f, 0.45f, 1} : eng::Color::white();
  }
  if (eng::ui::Image* baw = baseImageBAW.get())
    if (baw->gameObject()->activeSelf() != baseIconDestroyed) baw->gameObject()->SetActive(baseIconDestroyed);
  if (eng::GameObject* cross = ruinMark.get())
    if (cross->activeSelf() != baseIconDestroyed) cross->SetActive(baseIconDestroyed);
  // The mark asks for a first look: it needs a nest that is open, not yet clicked and not ruined.
  const bool attention = !blocked && !baseIconClickedBefore && !baseIconDestroyed;
  for (const auto& mark : attentionMarkImages)
    if (eng::GameObject* m = mark.get(); m && m->activeSelf() != attention) m->SetActive(attention);
}

void EnemyBaseIcon::SetDestroyed() {
  baseIconDestroyed = true;
  Trigger("Destroyed_trigger");
}

void EnemyBaseIcon::SetClickedBefore() {
  // A blocked icon can't count as looked at. This also holds when RuinBaseAddCount calls here for
  // a nest ruined while still blocked: it becomes destroyed, but its clicked flag stays as it was.
  if (blocked) return;
  baseIconClickedBefore = true;
  Trigger("Clicked_trigger");
}

void EnemyBaseIcon::ResetState() {
  baseIconDestroyed = false;
  baseIconClickedBefore = false;
}

void EnemyBaseIcon::MoveCamera() {
  if (blocked || !enemyBase) return;
  // Counts the request even when no moveCamera callback is set.
  ++cameraMoves;
  if (moveCamera) moveCamera(*enemyBase);
}

DB::EnemyBaseIconDB EnemyBaseIcon::Save() const { return {index, baseIconDestroyed, baseIconClickedBefore, blocked}; }

void EnemyBaseIcon::Load(const DB::EnemyBaseIconDB& data) {
  index = data.index;
  SetBaseBlocked(data.blocked);
  baseIconClickedBefore = data.baseIconClickedBefore;
  baseIconDestroyed = data.baseIconDestroyed;
  // Must follow the assignments above, since it copies those fields into the flags. SetBaseBlocked
  // has already redrawn once with the old clicked and destroyed values, and this redraw replaces
  // that look.
  ResetIconState(!blocked);
}

void EnemyBaseIcon::ResetIconState(bool load) {
  // Only this flag is written both ways. The other two are only ever turned on here, so a caller
  // that wants them off has to clear flags first, as EnemyPanel::ResetIconState does.
  flags["AppearedBefore_bool"] = load;
  if (baseIconDestroyed) flags["Destroyed_bool"] = true;
  if (baseIconClickedBefore) flags["ClickedBefore_bool"] = true;
  RefreshLook();
}

void EnemyBaseIcon::Start() {
  EnemyPanel* p = panel.get();
  // An index of -1 means a new icon, which takes its number from the panel's hub or, failing that,
  // the nest's. Any other index is looked up through loadIconRecord. With no hub at hand the index
  // stays -1.
  if (index == -1) {
    ManagerReqest* hub = p ? p->hub.get() : nullptr;
    if (!hub && enemyBase) hub = enemyBase->Hub();
    if (hub) index = hub->indexManager.SetEnemyBaseIconIndex();
  } else if (p && p->loadIconRecord) {
    p->loadIconRecord(*this);
  }
  // Comes after both branches, because numbering and loading can each change the index the nest
  // has to store. The sprites come last so that they show the restored state.
  if (EnemyBase* b = enemyBase.get()) b->baseIconIndex = index;
  UpdateSprites();
}

// --- EnemyPanel -----------------------------------------------------------------------------------------------

void EnemyPanel::Start() {
  if (destroyedBasesByEnum.empty()) destroyedBasesByEnum.assign(kBaseKinds, 0);
  UpdateBaseCountText();
}

namespace {

// The icon's widgets in a row of the panel: the picture, taking the tap; the
// black-and-white picture over it once ruined, with a red cross; a red mark
// in the corner while the nest waits to be looked at.
void BuildIconView(EnemyBaseIcon& icon) {
  // Expects an object that already has a RectTransform, which is why CreateBaseIcon calls this
  // only for drawn icons.
  eng::GameObject* go = icon.gameObject();
  auto* rt = go->GetComponent<eng::ui::RectTransform>();
  rt->setSizeDelta({56, 56});
  auto* frame = go->AddComponent<eng::ui::Image>();
  frame->color = {0.16f, 0.12f, 0.08f, 0.92f};
  auto* button = go->AddComponent<eng::ui::Button>();
  // The tap handler holds a Ref and tests it at each tap instead of keeping a raw pointer to the
  // icon.
  const eng::Ref<EnemyBaseIcon> ref(&icon);
  button->onClick.AddListener([ref] {
    if (EnemyBaseIcon* i = ref.get()) i->MoveCamera();
  });
  // Adds a child whose anchors are fractions of the icon; with a zero size delta it fills exactly
  // that span. From 0.08 to 0.92 of 56 is about 47 units. Raycasts are off so that the children
  // don't take the tap from the button on the icon itself.
  auto inset = [go](const std::string& name, eng::Vector2 min, eng::Vector2 max) {
    eng::GameObject* child = eng::ui::CreateUIObject(name, go->transform());
    auto* crt = child->GetComponent<eng::ui::RectTransform>();
    crt->setAnchorMin(min);
    crt->setAnchorMax(max);
    crt->setSizeDelta({0, 0});
    auto* img = child->AddComponent<eng::ui::Image>();
    img->raycastTarget = false;
    return img;
  };
  eng::ui::Image* picture = inset("BaseImage", {0.08f, 0.08f}, {0.92f, 0.92f});
  picture->preserveAspect = true;
  icon.baseImage = picture;
  eng::ui::Image* baw = inset("BaseImageBAW", {0.08f, 0.08f}, {0.92f, 0.92f});
  baw->preserveAspect = true;
  icon.baseImageBAW = baw;
  eng::ui::Image* cross = inset("RuinMark", {0.2f, 0.44f}, {0.8f, 0.56f});
  cross->color = {0.85f, 0.12f, 0.1f, 0.95f};
  icon.ruinMark = cross->gameObject();
  eng::ui::Image* mark = inset("AttentionMark", {0.72f, 0.72f}, {1.0f, 1.0f});
  mark->color = {0.95f, 0.2f, 0.12f, 1};
  icon.attentionMarkImages.push_back(mark->gameObject());
}

}  // namespace

EnemyBaseIcon* EnemyPanel::CreateBaseIcon(EnemyBase* enemyBase, int baseIndex) {
  eng::GameObject* parent = baseIconsParent.get();
  // A row on a canvas gets drawn icons; a plain row keeps them as data.
  const bool drawn = parent && parent->GetComponent<eng::ui::RectTransform>();
  eng::GameObject* go = drawn ? eng::ui::CreateUIObject("EnemyBaseIcon", parent->transform())
                              : eng::GameObject::Create("EnemyBaseIcon", parent ? parent->transform() : nullptr);
  auto* icon = go->AddComponent<EnemyBaseIcon>();
  // The nest and panel links have to be in place before SetBaseBlocked below, which draws the icon
  // through them. The icon must also be in the list before UpdatePanelState, which shows the panel
  // only when the list has entries. A new icon starts blocked until SetBaseIconOpened.
  icon->enemyBase = enemyBase;
  icon->index = baseIndex;
  icon->panel = this;
  icon->moveCamera = moveCamera;
  if (drawn) BuildIconView(*icon);
  enemyBaseIcons.push_back(icon);
  UpdatePanelState();
  icon->SetBaseBlocked(true);
  UpdateBaseCountText();
  return icon;
}

void EnemyPanel::SetBaseIconOpened(EnemyBaseIcon* baseIcon) {
  if (!baseIcon) return;
  baseIcon->Trigger("Explored_trigger");
  baseIcon->SetBaseBlocked(false);
}

void EnemyPanel::RuinBaseAddCount(EnemyBaseIcon* baseIcon) {
  if (destroyedBasesByEnum.size() != kBaseKinds) destroyedBasesByEnum = Fitted(destroyedBasesByEnum, kBaseKinds);
  // The destroyed flag makes each ruin count once, so it is tested before SetDestroyed raises it.
  // A null or already ruined icon adds nothing, but the text and the checks below still run.
  if (baseIcon && !baseIcon->baseIconDestroyed) {
    ++ruinBaseAmount;
    baseIcon->SetDestroyed();
    baseIcon->SetClickedBefore();
    if (EnemyBase* nest = baseIcon->enemyBase.get()) {
      const std::size_t i = Slot(static_cast<int32_t>(nest->baseType), kBaseKinds);
      if (i < kBaseKinds) ++destroyedBasesByEnum[i];
    }
  }
  UpdateBaseCountText();
  // The rate-us prompt waits for a second ruined base.
  if (ruinBaseAmount > 1 && hub)
    if (IHints* hints = hub->services.hints.get()) hints->ShowRateUs();
  // The level is won once: a later ruin while the count holds shows no
  // second victory screen.
  if (ruinBaseAmount >= totalBaseCount && !victoryRequested_) {
    // Raised before Vicktory is called, so a ruin reported from within that call can't request a
    // second victory. The panel's own gameData is preferred over the hub's service; with neither,
    // the request is only counted.
    victoryRequested_ = true;
    ++victoriesRequested;
    IGameData* g = gameData.get();
    if (!g && hub) g = hub->services.gameData.get();
    if (g) g->Vicktory();
  }
}

void EnemyPanel::UpdateBaseCountText() {
  if (!hasCounter) return;
  basesAmountText = std::to_string(ruinBaseAmount) + "<size=70%>/" + std::to_string(totalBaseCount);
  if (eng::ui::Text* t = basesAmountWidget.get(); t && t->text() != basesAmountText) t->setText(basesAmountText);
}

void EnemyPanel::UpdatePanelState() {
  panelActive = !enemyBaseIcons.empty();
  if (eng::GameObject* go = panelObject.get(); go && go->activeSelf() != panelActive) go->SetActive(panelActive);
}

int EnemyPanel::GetDestroyedBaseCountByEnum(BaseTypes kind) const {
  const std::size_t i = Slot(static_cast<int32_t>(kind), destroyedBasesByEnum.size());
  return i < destroyedBasesByEnum.size() ? destroyedBasesByEnum[i] : 0;
}

int EnemyPanel::GetTotalBaseDestroy() const {
  return std::accumulate(destroyedBasesByEnum.begin(), destroyedBasesByEnum.end(), 0);
}

DB::EnemyPanelDB EnemyPanel::Save() const { return {ruinBaseAmount, totalBaseCount, destroyedBasesByEnum}; }

void EnemyPanel::Load(const DB::EnemyPanelDB& data) {
  ruinBaseAmount = data.ruinBaseAmount;
  totalBaseCount = data.totalBaseCount;
  // Fitting gives every kind a slot even if the save holds fewer. Victory is not checked while
  // loading, only at the next RuinBaseAddCount.
  destroyedBasesByEnum = Fitted(data.destroyedBasesEnum, kBaseKinds);
  UpdateBaseCountText();
}

// --- DataManager ------------------------------------------------------------------------------------------------

eng::GameObject* DataManager::SpawnByType(BaseTypes type, eng::Vector3 position) {
  const std::size_t i = Slot(static_cast<int32_t>(type), kBaseKinds);
  if (i >= kBaseKinds || !basesPrefabs[i]) {
    eng::Log::Error("DataManager: no nest template for kind " + std::to_string(static_cast<int32_t>(type)));
    return nullptr;
  }
  // A nest is placed by height: its depth takes its y.
  eng::GameObject* go = eng::Instantiate(basesPrefabs[i], {position.x, position.y, position.y});
  // The nest component may sit on a child of the template. It gets its links and a place in
  // basesList here, and a cellManager it already has is kept.
  if (EnemyBase* nest = go->GetComponentInChildren<EnemyBase>()) {
    nest->dataManager = this;
    if (!nest->cellManager) nest->cellManager = cellManager;
    basesList.push_back(Link<IEnemyNest>::Of(nest));
  }
  return go;
}

eng::GameObject* DataManager::SpawnByType(EnemyType type, eng::Transform* parent) {
  const std::size_t i = Slot(static_cast<int32_t>(type), kEnemyKinds);
  if (i >= kEnemyKinds || !enemiesPrefabs[i]) {
    eng::Log::Error("DataManager: no enemy template for kind " + std::to_string(static_cast<int32_t>(type)));
    return nullptr;
  }
  // With a parent the enemy appears at the parent's position and as its child; without one it
  // starts at the origin.
  eng::GameObject* go = eng::Instantiate(enemiesPrefabs[i], parent ? parent->position() : eng::Vector3{}, {}, parent);
  Register(go);
  return go;
}

eng::GameObject* DataManager::SpawnByType(EnemyType type, eng::Vector3 position) {
  const std::size_t i = Slot(static_cast<int32_t>(type), kEnemyKinds);
  if (i >= kEnemyKinds || !enemiesPrefabs[i]) {
    eng::Log::Error("DataManager: no enemy template for kind " + std::to_string(static_cast<int32_t>(type)));
    return nullptr;
  }
  eng::GameObject* go = eng::Instantiate(enemiesPrefabs[i], position);
  Register(go);
  return go;
}

// Every enemy goes into enemiesList, and those with an IEnemyRaider component also into
// enemiesWithRaidList. Both lists refuse duplicates, so registering an object twice changes
// nothing.
void DataManager::Register(eng::GameObject* go) {
  if (!go) return;
  AddEnemy(go);
  if (go->GetComponent<IEnemyRaider>() &&
      std::none_of(enemiesWithRaidList.begin(), enemiesWithRaidList.end(),
                   [go](const eng::Ref<eng::GameObject>& e) { return e.get() == go; }))
    enemiesWithRaidList.push_back(go);
}

void DataManager::AddEnemy(eng::GameObject* enemy) {
  if (enemy && !HasEnemy(enemy)) enemiesList.push_back(enemy);
}

void DataManager::RemoveEnemy(eng::GameObject* enemy) {
  // Drops expired references along with the given enemy, so each removal also tidies both lists. A
  // null argument just does the tidying.
  auto gone = [enemy](const eng::Ref<eng::GameObject>& e) { return !e || e.get() == enemy; };
  enemiesList.erase(std::remove_if(enemiesList.begin(), enemiesList.end(), gone), enemiesList.end());
  enemiesWithRaidList.erase(std::remove_if(enemiesWithRaidList.begin(), enemiesWithRaidList.end(), gone),
                            enemiesWithRaidList.end());
}

bool DataManager::HasEnemy(const eng::GameObject* enemy) const {
  return std::any_of(enemiesList.begin(), enemiesList.end(),
                     [enemy](const eng::Ref<eng::GameObject>& e) { return e.get() == enemy; });
}

// Returns a separate list of the live links, so basesList may change while a caller walks the
// result.
std::vector<Link<IEnemyNest>> DataManager::Bases() const {
  std::vector<Link<IEnemyNest>> out;
  for (const auto& b : basesList)
    if (b) out.push_back(b);
  return out;
}

void DataManager::AddAbandonedBase(IEnemyNest* nest) {
  // The interface is not itself a component, so the cast crosses over to the object's Component
  // side. It gives null for a null nest or one that isn't a component, and an empty link is not
  // added.
  Link<IEnemyNest> l = Link<IEnemyNest>::Of(dynamic_cast<eng::Component*>(nest));
  if (l && std::find(abandonedBasesList.begin(), abandonedBasesList.end(), l) == abandonedBasesList.end())
    abandonedBasesList.push_back(l);
}

void DataManager::AddKilledEnemy(EnemyType kind) {
  if (enemyStatisticsManager) enemyStatisticsManager->AddKilledEnemy(kind);
}

float DataManager::SpawnTimeFactor() {
  // Computed on first use and then kept, so later changes to worldWins or worldLosses have no
  // effect. Zero or less can stand for "not computed yet" because DifficultyFactor never returns
  // such a value.
  if (spawnTimeFactor_ <= 0) spawnTimeFactor_ = DifficultyFactor(difficultyFactor, worldWins, worldLosses);
  return spawnTimeFactor_;
}

// The generator's setting, when there is a generator, takes precedence over the field held here;
// GameMode follows the same rule.
DifficultyLevel DataManager::Difficulty() const { return generator ? generator->difficulty : difficulty; }
EnumGameMode DataManager::GameMode() const { return generator ? generator->gameMode : gameMode; }

}  // namespace game

namespace game {

// Takes an icon back to not ruined and not clicked, but leaves blocked and the panel's ruin counts
// alone. The flags are cleared first because the icon's own ResetIconState never turns the
// destroyed and clicked ones off.
void EnemyPanel::ResetIconState(EnemyBaseIcon* baseIcon) {
  if (!baseIcon) return;
  baseIcon->baseIconDestroyed = false;
  baseIcon->baseIconClickedBefore = false;
  baseIcon->flags.clear();
  baseIcon->ResetIconState(false);
  // Off and on again: the icon shows its look afresh.
  baseIcon->gameObject()->SetActive(false);
  baseIcon->gameObject()->SetActive(true);
}

}  // namespace game
