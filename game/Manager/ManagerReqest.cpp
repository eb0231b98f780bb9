/*
 * Gives the level's parts one object through which to report events, and passes each on to the
 * services linked to it; an unbound link is skipped. Awake copies the tuning values that the
 * autosave and route code then work on, so it has to run before them. Update runs the countdown to
 * the next save. Route picks lower deltaRandom, which the existence checks use as their odds. Save
 * and Load carry only the ant counters, and Load passes them through UpdateAntCount so that the
 * patrol counter and the shop's card locks agree with them.
 */
#include "game/Manager/ManagerReqest.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/l10n/Localization.h"
#include "engine/services/Log.h"
#include "game/Common/AntEnums.h"
#include "game/Config/GameConfig.h"
#include "game/DataBank/DataClases/DonateShopDB.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/FileSystem.h"
#include "game/Manager/ColonyStock.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/SaveRecords.h"
#include "game/Settings/LanguagePanel.h"
#include "game/Sound/SFXManager.h"
#include "game/Utils/PanelHub.h"
#include "game/Utils/Rand.h"
#include "kit/Core/Tolvane.h"

namespace game {

bool ListHas(const CellList& list, CellIndex c) { return std::find(list.begin(), list.end(), c) != list.end(); }

void ListAddOnce(CellList& list, CellIndex c) {
  if (!ListHas(list, c)) list.push_back(c);
}

// Erases every equal entry; an absent cell leaves the list as it was.
void ListRemove(CellList& list, CellIndex c) { std::erase(list, c); }

// --- life cycle ---------------------------------------------------------------

void ManagerReqest::Awake() {
  // The values are copied, so a later LevelTuning::SetCurrent does not reach a hub that is already
  // awake.
  const HubTuning& t = LevelTuning::Current().hub;
  deltaRandom = t.deltaRandom;
  deltaRandomMinValue = t.deltaRandomMinValue;
  deltaRandomMinToScout = t.deltaRandomMinToScout;
  directionProbability = t.directionProbability;
  directionScout = t.directionScout;
  eggsHetchingSpeedKoff = t.eggsHetchingSpeedKoff;
  anthillExcludeGrassHard = t.anthillExcludeGrassHard;
  anthillExcludeGrasSoft = t.anthillExcludeGrasSoft;
  reloadTimerSave = t.reloadTimerSave;
  minimumTimeSave = t.minimumTimeSave;

  _isDebug = kit::Tolvane::IsDebugDevice();
  // The patrol counter always follows the defender count, from the start
  // too, so a level saved before its first defender loads back the same.
  defenderPatrolingCounter = PatrolCounterFor(defenderCount);
  // Keeps grass off the origin. It has to follow the tuning copy above, or both distances would
  // still be 0.
  excluderomFromGrassGeneration.push_back({{0, 0, 0}, anthillExcludeGrassHard, anthillExcludeGrasSoft});
}

void ManagerReqest::Start() {
  // A level's start-up that took the sound manager has already chosen the
  // sounds (a loaded level may start underground).
  if (!sfxManager) {
    sfxManager = SFXManager::Instance().get();
    // Runs only when this call took the manager itself, so sounds chosen earlier are not
    // overridden.
    if (SFXManager* s = Sound()) s->ExitDungeon();
  }
  // The language chooser reaches the switch through the panels' hub on this object.
  if (PanelHub* panels = GetComponent<PanelHub>(); panels && !panels->setLocale) {
    // The callback is stored in another component, so it holds a reference and tests it on each
    // call instead of capturing a bare pointer.
    eng::Ref<ManagerReqest> self(this);
    panels->setLocale = [self](int index) {
      if (ManagerReqest* hub = self.get()) hub->StartCoroutine(hub->SetLocale(index));
    };
  }
}

// Can still return null when neither the link nor the live instance is there, so callers test the
// result.
SFXManager* ManagerReqest::Sound() const {
  if (SFXManager* s = sfxManager.get()) return s;
  return SFXManager::Instance().get();
}

ILevelSave* ManagerReqest::Saver() const { return save.get(); }

void ManagerReqest::SaveWorld() {
  if (ILevelSave* s = Saver()) s->SaveGame();
}

// --- autosave -----------------------------------------------------------------

void ManagerReqest::Update() {
  if (isTraining) return;
  // At or below 0 the save is requested, and AutoSave rewinds the countdown; during training it
  // stands still.
  if (timerSave > 0)
    timerSave -= eng::Time::deltaTime();
  else
    AutoSave();
}

void ManagerReqest::AutoSave() {
  // Other callers may ask early. With a minimum of 30 and a reload of 120, a request at 45 does
  // nothing, while one at 29 saves and sets the countdown to 120.
  if (timerSave < static_cast<float>(minimumTimeSave) && !isTraining) {
    timerSave = static_cast<float>(reloadTimerSave);
    SaveWorld();
  }
}

void ManagerReqest::HardSave() { SaveWorld(); }

void ManagerReqest::OnApplicationQuit() {
  // Training progress is not written on quit; HardSave has no such check.
  if (Saver() && !isTraining) SaveWorld();
}

// --- deck -----------------------------------------------------------------------

bool ManagerReqest::IsQueenSubType(AntSubType kind) {
  const int v = static_cast<int>(kind);
  // Relies on the queen kinds being contiguous in AntSubType. A queen added outside these two
  // bounds would not be recognised here, nor by the deck look-up and card updates that use this
  // test.
  return v >= static_cast<int>(AntSubType::UniversalQueen) && v <= static_cast<int>(AntSubType::SkirmishQueen);
}

std::pair<AntSubType, CardRarity> ManagerReqest::GetQueenInGameDeckType() const {
  for (const AntCard& c : deck.cards)
    if (IsQueenSubType(c.antSubType)) return {c.antSubType, c.rarity};
  return {AntSubType::Default, CardRarity::Common};
}

bool ManagerReqest::CheckAntInDeck(AntSubType kind) const {
  return std::any_of(deck.cards.begin(), deck.cards.end(), [kind](const AntCard& c) { return c.antSubType == kind; });
}

void ManagerReqest::AddNewCardToDeck(const AntCard& card, int place) {
  if (IShopManager* shop = shopManager.get()) shop->AddCard(card);
  if (IImprovement* imp = improvement.get()) imp->AddCard(card, place);
  if (IAntCountersPanel* counters = antCountersPanel.get()) counters->AddLines(card);
  // Prices are refreshed last, once the shop and the other panels know the new card.
  if (IShopManager* shop = shopManager.get()) shop->UpdateAllPrice();
}

void ManagerReqest::UpdateCardInDeck(const AntCard& card) {
  if (IShopManager* shop = shopManager.get()) shop->AddRarety(card);
  if (IImprovement* imp = improvement.get()) imp->AddRarety(card);
  if (IAntParametrManager* params = antParametrManager.get()) params->UpdateAnt(card.antSubType);
  if (const ICardCatalogue* data = cardData.get())
    for (AntCast cast : data->Casts(card))
      if (cast == AntCast::Warrior)
        if (IAntRaidManager* raids = antRaidManager.get()) raids->InitRaidTabs();
  // A queen's card also changes the hatching speed and the discount. Both are updated before the
  // price refresh at the end, so that it comes after the new discount.
  if (IsQueenSubType(card.antSubType))
    if (IShopManager* shop = shopManager.get()) {
      shop->UpdateHatchingSpeed(&card);
      shop->UpdateQueenDiscount(&card);
    }
  if (IShopManager* shop = shopManager.get()) shop->UpdateAllPrice();
}

// --- small look-ups -------------------------------------------------------------

const SolidFoodData* ManagerReqest::GetSolidFoodDataIfType(SolidFoodEnum type) const {
  for (const SolidFoodData& d : solidFoodDatas)
    if (d.type == type) return &d;
  static constexpr const char* kNames[] = {"Chestnut",    "Pineapple",  "HornedMelon", "Pomegranate",
                                           "AlderCones",  "Flycatcher", "Snowdrift"};
  const int v = static_cast<int>(type);
  // The names serve only the error line and must follow the enum's order. A value outside 0 to 6
  // is printed as its number, so 9 gives "9".
  const std::string name = v >= 0 && v < 7 ? kNames[v] : std::to_string(v);
  eng::Log::Error("solidFood type is not correct " + name);
  return nullptr;
}

eng::Ref<eng::GameObject> ManagerReqest::PopAnt() {
  // The reference is copied out before the erase, which destroys the first element and moves the
  // rest forward in order.
  eng::Ref<eng::GameObject> egg = eggsAnt.front();
  eggsAnt.erase(eggsAnt.begin());
  return egg;
}

void ManagerReqest::AddExcluderomFromGrassPoint(const ExcludePoint& point, float radius) {
  excluderomFromGrassGeneration.push_back(point);
  // The food system works in two dimensions, so z is dropped. The radius goes only there; the
  // grass list uses what the point itself carries.
  if (IFoodPointSystem* food = foodPointSystem.get())
    food->AddBuildingPosition({point.position.x, point.position.y}, radius);
}

void ManagerReqest::RemoveGrass() {
  if (IPlantsGenerator* g = plantsGenerator.get()) g->RemoveGrass();
}

void ManagerReqest::ShowInterstitial() {
  if (IAdvertService* ads = adManager.get()) ads->ShowAdInterstitial();
}

void ManagerReqest::OpenForeground() {
  if (isTraining) return;
  // One set goes off before the other comes on, so an object listed in both ends up active.
  for (auto& o : undergroundObjects)
    if (o) o->SetActive(false);
  for (auto& o : foregroundObjects)
    if (o) o->SetActive(true);
}

void ManagerReqest::OpenUnderground() {
  if (isTraining) return;
  for (auto& o : foregroundObjects)
    if (o) o->SetActive(false);
  for (auto& o : undergroundObjects)
    if (o) o->SetActive(true);
}

// --- routes for food-seeking ants -------------------------------------------------

namespace {
// Without a stock the capacity counts as 0, which makes the route code ignore chitin.
float ChitinCapacity(const ManagerReqest& hub) {
  const ColonyStock* stock = hub.stock.get();
  return stock ? static_cast<float>(stock->MaxChitin()) : 0.0f;
}
}  // namespace

const Route& ManagerReqest::GetListPos() {
  // Each pick makes the next trip less likely. The test comes before the subtraction, so the value
  // can end up to one step below the minimum: with a minimum of 0.5, 0.52 becomes 0.48 and then
  // stays.
  if (deltaRandom > deltaRandomMinValue) deltaRandom -= deltaDecline;
  // Chitin is no goal when there is nowhere to store it. posEat must then have an entry, which
  // ChitinOrFoodIsExist ensures by the same condition.
  if (posChitin.empty() || ChitinCapacity(*this) <= 0) return Utils::Rand::Random(posEat);
  if (posEat.empty()) return Utils::Rand::Random(posChitin);
  // Two chances in three for food.
  return Utils::Rand::Random(0, 3) == 0 ? Utils::Rand::Random(posChitin) : Utils::Rand::Random(posEat);
}

bool ManagerReqest::ChitinOrFoodIsExist() {
  if (posEat.empty() && (posChitin.empty() || ChitinCapacity(*this) <= 0)) return false;
  // deltaRandom is the chance of a yes: at 0.6, about six calls in ten succeed.
  return Utils::Rand::Random(0.0f, 1.0f) < deltaRandom;
}

bool ManagerReqest::ChitinOrFoodIsExistScout() {
  if (posEat.empty() && (posChitin.empty() || ChitinCapacity(*this) <= 0)) return false;
  // Scouts stop before any draw once the chance has fallen to their threshold: with 0.3 for both,
  // the answer is no.
  if (!(deltaRandom > deltaRandomMinToScout)) return false;
  return Utils::Rand::Random(0.0f, 1.0f) < deltaRandom;
}

// --- defenders and bodyguards ---------------------------------------------------

void ManagerReqest::UpdateAntCount(int change, AntSubType kind) {
  int count = 0, limit = 0;
  if (kind == AntSubType::Defender) {
    defenderCount = std::max(0, defenderCount + change);
    count = defenderCount;
    limit = defenderMaxLimit;
  } else if (kind == AntSubType::Bodyguard) {
    bodyguardCount = std::max(0, bodyguardCount + change);
    count = bodyguardCount;
    limit = bodyguardMaxLimit;
  } else {
    return;
  }
  defenderPatrolingCounter = PatrolCounterFor(defenderCount);
  RefreshCardLock(kind, count, limit);
}

int ManagerReqest::PatrolCounterFor(int defenders) {
  // Deaths and orders are reported from many places; a count that an
  // unmatched report would drive below zero stays at 0 (UpdateAntCount), and
  // the logarithm never sees less than 1.
  const double arg = std::max(1.0, static_cast<double>(defenders) + 1.0);
  // The counter grows ever more slowly: 0 defenders give 2, 1 gives 2 + trunc(1.18) = 3, and 10
  // give 2 + trunc(4.08) = 6.
  return 2 + static_cast<int>(std::trunc(1.7 * std::log(arg)));
}

void ManagerReqest::RefreshCardLock(AntSubType kind, int count, int limit) {
  IShopManager* shop = shopManager.get();
  if (!shop) return;
  for (ICardPanel* card : shop->Cards()) {
    if (!card || card->CardSubType() != kind) continue;
    // Reaching the limit already blocks: with a limit of 10, the card is open at 9 and blocked at
    // 10. Only the first card of the kind is handled.
    if (count < limit)
      card->UnblockCard();
    else
      card->BlockCard();
    shop->SetColorCard();
    return;
  }
}

// --- queen of fields --------------------------------------------------------------

void ManagerReqest::ApplyQueenBaffs() {
  const auto [kind, rarity] = GetQueenInGameDeckType();
  // The buff needs the legendary card; with a lower rarity or another queen, the factor is left
  // untouched.
  if (kind != AntSubType::QueenOfFields || rarity != CardRarity::Legendary) return;
  foodQueenBuffCoef = 1.2f;
  // The deck panel closes many times a level; each food object takes the
  // factor once, the first time the buff finds it.
  // A food object switched off takes it the first time the buff finds it on.
  for (const Link<IQueenOfFieldsFood>& link : fieldFood) {
    IQueenOfFieldsFood* food = link.get();
    const eng::GameObject* object = food ? link.component()->gameObject() : nullptr;
    if (!object || !object->activeInHierarchy() || object->destroyRequested()) continue;
    // The insert both tests and records the object, so it must follow the activity checks;
    // otherwise food skipped while off would count as done.
    if (!queenBuffedFood_.insert(link.component()->GetInstanceID()).second) continue;
    food->ApplyQuuenOfFields(foodQueenBuffCoef);
  }
}

// --- routines -----------------------------------------------------------------------

eng::Routine ManagerReqest::SetLocale(int index) {
  const UI::LanguagePanel* shown = tutorialLanguagePanel.get();
  // Decided once, before the wait, so the same panel is finished below even if the tutorial's
  // panel is hidden meanwhile.
  const bool tutorialPanel = isTraining && shown && shown->gameObject()->activeInHierarchy();
  if (tutorialPanel) tutorialLanguagePanel->active = true;
  // The locale can be selected only once localization is ready, so the routine gives way until
  // then.
  co_await eng::Wait::Until([] { return eng::Localization::Get().initialized(); });

  eng::Localization::Get().SelectLocale(index);
  if (ISettingPanel* settings = settingPanel.get()) settings->SetLanguageIndex(index);
  // Not busy any more, the index kept, the chosen row on and the others off.
  if (UI::LanguagePanel* panel = (tutorialPanel ? tutorialLanguagePanel : languagePanel).get())
    panel->ShowChosen(index);
  if (!tutorialPanel)
    if (IAntAmountPanel* amounts = antAmountPanelAnimation.get()) amounts->UpdateVerticalFlowLayoutGroup();

  // A road map that could not be read stays as it is on disk: writing a
  // fresh record would wipe the player's profile.
  if (std::optional<Menu::RoadMap> road = Menu::RoadMap::Load(); road && !road->language) {
    road->language = true;
    road->Save();
  }
  // Comes after SetLanguageIndex, so the settings are saved with the new index.
  if (ISettingPanel* settings = settingPanel.get()) settings->SaveData();
}

eng::Routine ManagerReqest::ShowPremiumPackOffer() {
  const GameConfig& config = CurrentGameConfig();
  co_await eng::Wait::Seconds(static_cast<float>(config.iap.premiumPackAppearTime));
  if (IDonateShop* shop = donateShop.get()) shop->SetPremiumRoutineRunning(false);
  if (std::optional<Menu::DonateShopDB> record = Menu::DonateShopDB::Load()) {
    // Stored before the shop is told to check, so the check comes after the new state is saved. If
    // the record cannot be loaded, nothing is written, but the check still runs.
    record->premiumSubscripe = BundleStatus::StartedFirstActivate;
    record->Save();
  }
  if (IDonateShop* shop = donateShop.get()) shop->CheckPremiumSubscrabtion();
}

// --- saving ---------------------------------------------------------------------------

std::string ManagerReqest::Save() {
  DB::ManagerReqestDB r;
  r.defenderCount = defenderCount;
  r.bodyguardCount = bodyguardCount;
  r.defenderPatrolingCounter = defenderPatrolingCounter;
  return eng::json::Write(r, true);
}

void ManagerReqest::Load(const std::string& file) {
  DB::ManagerReqestDB r;
  std::string err;
  // Reads into a local record, so damaged data is reported and the present counts stay as they
  // were.
  if (!DataBank::ReadSavedRecord(file, r, &err)) {
    DataBank::FileSystem::RenderErrorLoad("ManagerReqestDB: " + err, DataBank::FileStatus::CriticalError,
                                          DataBank::ErrorEnum::SaveIsDamaged);
    return;
  }
  defenderCount = r.defenderCount;
  bodyguardCount = r.bodyguardCount;
  defenderPatrolingCounter = r.defenderPatrolingCounter;
  // A change of 0 keeps a valid count, raises a negative one to 0, recomputes the patrol counter
  // from the defenders in place of the value just read, and sets the card's lock.
  UpdateAntCount(0, AntSubType::Defender);
  UpdateAntCount(0, AntSubType::Bodyguard);
}

}  // namespace game
