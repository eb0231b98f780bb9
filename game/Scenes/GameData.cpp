/*
 * Drives how a level ends and what its end screens show. Update turns frame time into whole
 * seconds and TickSecond books them on the clocks, which feed the revival price, the analytics and
 * the times shown. Vicktory and Defeat schedule their outcome through Invoke; ShowVictory and
 * ShowDefeat then pause the level and lay out one shared panel, both filling its common texts with
 * TopTitleAndBody. The pair viktory and viktoryRenderer tells a pending victory from a shown one,
 * and the hub's lastChance tells whether the revival was already offered; Save and Load carry all
 * three. Links are looked up at the point of use and tested for null, so a scene with some of them
 * unbound still runs.
 */
#include "game/Scenes/GameData.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "game/Common/ISceneController.h"
#include "game/Common/Perks.h"
#include "game/DataBank/DataClases/DonateShopDB.h"
#include "game/DataBank/DataClases/Progress.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/DataClases/SaveImages.h"
#include "game/Dungeon/ReviveReward.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/Save.h"
#include "game/Sound/SFXManager.h"
#include "game/Utils/LocalizerManager.h"
#include "game/Utils/Rand.h"

namespace game {

namespace {

std::string Localized(const std::string& key) { return LocalizerManager::GetLocalization(key).GetLocalizedString(); }

// A text that is not bound is skipped, so a partly bound panel still gets its other lines filled.
void SetText(const eng::Ref<eng::ui::Text>& t, const std::string& s) {
  if (eng::ui::Text* text = t.get()) text->setText(s);
}

void SetNumber(const eng::Ref<eng::ui::Text>& t, long long n) { SetText(t, std::to_string(n)); }

// One random entry. The empty list is answered first, with an empty string, because there would be
// no element to index.
std::string Pick(const std::vector<std::string>& list) {
  if (list.empty()) return {};
  return list[static_cast<std::size_t>(Utils::Rand::Random(static_cast<int>(list.size())))];
}

}  // namespace

void StatisticLine::SetDataAnt(AntSubType antKind, const std::string& name, int created, int died) {
  kind = antKind;
  SetText(nameLine, name);
  SetNumber(countCreate, created);
  SetNumber(countDeath, died);
}

// --- the clocks ----------------------------------------------------------------------------

void GameData::Update() {
  // Game time: the clock stands while the game is paused.
  secondPart_ += static_cast<double>(eng::Time::deltaTime());
  // A loop, so a long frame loses no seconds: with 0.4 left over and a frame of 2.7 the sum is
  // 3.1, which makes three ticks and carries 0.1 into the next frame.
  while (secondPart_ >= 1) {
    secondPart_ -= 1;
    TickSecond();
  }
}

// The total clock advances on every tick and exactly one of the two place clocks with it, so the
// places keep adding up to the total if they did so before. A missing hub or camera counts as
// surface time.
void GameData::TickSecond() {
  ++date.seconds;
  const ManagerReqest* hub = managerReqest.get();
  const IInputController* camera = hub ? hub->inputController.get() : nullptr;
  if (camera && camera->IsInDungeon())
    ++timeUndeground.seconds;
  else
    ++timeGround.seconds;
  // Tested on the total clock rather than on a separate counter, so a level restored at 1m 30s
  // adds its next played minute after 30 more ticks.
  if (date.seconds % 60 == 0) AddPlayedMinute();
}

// Reads the stored road map, adds one and writes it back. It is const because it changes only
// stored records, never this object. When the road map does not load, the no-ads check below is
// skipped as well.
void GameData::AddPlayedMinute() const {
  std::optional<Menu::RoadMap> road = Menu::RoadMap::Load();
  if (!road) {
    eng::Log::Error("GameData: the road map did not read; the played minute is not added");
    return;
  }
  ++road->totalMinut;
  road->Save();
  const ManagerReqest* hub = managerReqest.get();
  IDonateShop* shop = hub ? hub->donateShop.get() : nullptr;
  if (!shop || !Menu::DonateShopDB::IsExist()) return;
  // Uses the minute tick to have the shop check the no-ads bundle, and only while that bundle has
  // not started.
  if (std::optional<Menu::DonateShopDB> db = Menu::DonateShopDB::Load())
    if (db->noAds == BundleStatus::NotStarted) shop->CheckNoAds();
}

// The hours are the clock's total hours, not the hour field, so days fold into them: 2 days, 3
// hours and 5 minutes read "51h:5m".
std::string GameData::BodyTime(const PlayClock& c) {
  const PlayClockTime f = c.Fields();
  const long long h = c.TotalHours();
  if (h > 0) return std::to_string(h) + "h:" + std::to_string(f.m) + "m";
  return std::to_string(f.m) + "m";
}

// Days fold into the hours here too. Once a larger unit is shown the smaller ones stay even at
// zero, so one hour and five seconds read "1h 0m 5s".
std::string GameData::StatisticsTime(const PlayClock& c) {
  const PlayClockTime f = c.Fields();
  const long long h = c.TotalHours();
  if (h > 0) return std::to_string(h) + "h " + std::to_string(f.m) + "m " + std::to_string(f.s) + "s";
  if (f.m > 0) return std::to_string(f.m) + "m " + std::to_string(f.s) + "s";
  return std::to_string(f.s) + "s";
}

// --- victory and defeat --------------------------------------------------------------------

void GameData::Vicktory() {
  if (viktory && !viktoryRenderer) return;  // the screen is on its way
  // Set before the delay starts, so a record saved during the wait already holds the victory and
  // Load can schedule the screen again.
  viktory = true;
  Invoke("Victory", kVictoryDelay, [this] { ShowVictory(); });
}

void GameData::ShowVictory() {
  AddLevelEventEnd(true);
  Pause();
  // The reference is bound to the perk's own flag, so setting `carrying` marks the perk itself as
  // open. A later victory finds it set and does not open the perk again.
  if (bool& carrying = PerkBool::Flag(PerkEnum::CarryingCapacity); !carrying) {
    PerkBool::Open(PerkEnum::CarryingCapacity, false);
    carrying = true;
  }
  if (game::Save* s = save.get()) s->OpenLockation();
  headTitleKey = victoryTitelLocalize;
  SetText(titelHead, Localized(headTitleKey));
  // Set before HardSave below. From here on a record holds both flags, and Load does not bring the
  // victory screen up a second time.
  viktoryRenderer = true;
  endgame = true;
  SetShown(winPanel, true);
  TopTitleAndBody();
  SetShown(defeatPanel, false);
  SetShown(viktoryPanel, true);
  SetShown(winTitleObj, true);
  SetShown(defeatTitleObj, false);
  endTitleKey = winTitleBasesDestroyed;
  SetText(winTitle, Localized(endTitleKey));
  iconShown = Pick(tuning.iconVictory);
  if (eng::ui::Image* i = icon.get()) i->sprite = iconShown;
  // Victory and defeat share these buttons, so each screen sets both its own and the other's;
  // otherwise a victory after a defeat would still show the retry and revival buttons.
  SetShown(mainMenuButton, true);
  SetShown(keepPlayingButton, true);
  SetShown(nextLevelButton, true);
  SetShown(mainMenuButtonDelete, false);
  SetShown(tryAgainButton, false);
  SetShown(reviveButton, false);
  Play("Level Victory");
  if (ManagerReqest* hub = managerReqest.get()) hub->HardSave();
  if (game::Save* s = save.get()) s->SetWorldImageStatus(1);
}

// The endless mode gets no defeat screen: its run is closed by EndlessEnd. Without a save object
// the level counts as not endless and the defeat screen is shown.
void GameData::Defeat(bool deathQueen) {
  const game::Save* s = save.get();
  if (s && s->gameMode == EnumGameMode::EndlessMode) {
    Invoke("EndlessEnd", 0, [this] { EndlessEnd(); });
    return;
  }
  Invoke(deathQueen ? "DefeatQueen" : "DefeatWorkers", 0, [this, deathQueen] { ShowDefeat(deathQueen); });
}

void GameData::ShowDefeat(bool deathQueen) {
  ManagerReqest* hub = managerReqest.get();
  // Read before the flag is set further down, since both the end event and the button depend on
  // it. The first defeat sends the event and offers the revival; a defeat after that offer does
  // neither.
  const bool offered = hub && hub->lastChance;
  if (!offered) AddLevelEventEnd(false);
  if (game::Save* s = save.get()) s->CalculateLoss();
  Pause();
  ++defeatsShown;
  headTitleKey = defeatTitelLocalize;
  SetText(titelHead, Localized(headTitleKey));
  endgame = true;
  SetShown(winPanel, true);
  SetShown(defeatPanel, true);
  SetShown(viktoryPanel, false);
  TopTitleAndBody();
  SetShown(defeatTitleObj, true);
  SetShown(winTitleObj, false);
  endTitleKey = deathQueen ? defeatTitleQueenDeath : defeatTitleWorkersDeath;
  SetText(defeatTitle, Localized(endTitleKey));
  iconShown = Pick(tuning.iconLoss);
  if (eng::ui::Image* i = icon.get()) i->sprite = iconShown;
  // The price is only displayed here, not stored. ClickReviveButton works it out again from the
  // same clock, which stands while the level is paused, so the player pays the amount shown.
  const int price = GetRevivePeice();
  SetText(revivePriceText, RevivePriceText(price));
  SetShown(mainMenuButtonDelete, true);
  SetShown(tryAgainButton, true);
  SetShown(mainMenuButton, false);
  SetShown(keepPlayingButton, false);
  SetShown(nextLevelButton, false);
  // One revival per level; without a price list there is nothing to offer.
  bool revive = !offered;
  if (revive && tuning.revivePriceLists.empty()) {
    eng::Log::Error("GameData: revivePriceLists is empty; the revival is not offered");
    revive = false;
  }
  SetShown(reviveButton, revive);
  // Showing the offer uses up the chance, whether or not the player buys. The flag is saved with
  // the level, so reloading does not bring the offer back.
  if (revive && hub) hub->lastChance = true;
  Play("Level Defeat");
}

void GameData::EndlessEnd() {
  if (std::optional<Menu::SaveImages> images = Menu::SaveImages::Load()) {
    images->endlessModeSaveExist = false;
    images->Save();
  }
  const std::string folder = game::Save::EndlessFolder();
  std::error_code ec;
  // The overloads taking an error code report a failure instead of throwing, so the rewards panel
  // and the end event below still follow when the folder cannot be deleted.
  if (std::filesystem::is_directory(folder, ec)) std::filesystem::remove_all(folder, ec);
  if (ec) eng::Log::Error("GameData: cannot delete " + folder + ": " + ec.message());
  // The run is over: nothing may write it back into the folder just deleted.
  if (game::Save* s = save.get()) s->runOver = true;
  if (IEndlessRewards* r = endlessRewards.get()) r->PrepareRewardsPanel();
  // In this mode only the general end event goes out; the level-fail event is kept for standard
  // games.
  AddLevelEventEnd(false);
}

void GameData::TopTitleAndBody() {
  const int world = WorldValue();
  const auto& names = tuning.locationNameLocalizedString;
  // World values start at 1 while the list starts at 0, so world 1 takes names[0]. A value outside
  // the list leaves the text as it was.
  if (world >= 1 && world - 1 < static_cast<int>(names.size()))
    SetText(locationNameTitel, Localized(names[static_cast<std::size_t>(world - 1)]));
  const game::Save* s = save.get();
  // Only Hard has a label of its own; any other difficulty, or a missing save, reads as normal.
  const bool hard = s && s->difficultyLevel == DifficultyLevel::Hard;
  SetText(difficultyLevel, Localized(hard ? difficultyLevelHard : difficultyLevelNormal));
  SetText(bodyTimePlayed, BodyTime(date));
  const GameDataClass* c = counters.get();
  SetNumber(bodyAntCreated, c ? c->totalAntCreated : 0);
  const EnemyStatisticsManager* enemies = enemyStatisticsManager.get();
  SetNumber(bodyEnemyKilled, enemies ? enemies->GetTotalKilledEnemy() : 0);
  SetNumber(bodyFoodCollected, c ? c->totalFood : 0);
}

// The tag is the text component's rich-text markup for an inline picture, so the price appears
// behind a sugar icon.
std::string GameData::RevivePriceText(int price) {
  return "<sprite=\"SugarIconSmall\" index=0> " + std::to_string(price);
}

int GameData::GetRevivePeice() const { return LevelEndTuning::PriceFor(tuning.revivePriceLists, GetTimeAllMinute()); }

void GameData::ClickReviveButton() {
  const int price = GetRevivePeice();
  ManagerReqest* hub = managerReqest.get();
  IDonateShop* shop = hub ? hub->donateShop.get() : nullptr;
  // BuyIfEnough decides and pays in one call. The button is hidden straight after a successful
  // payment, so one offer cannot be paid twice. When the purchase fails the shop opens and the end
  // screen stays as it is.
  if (shop && shop->BuyIfEnough(price)) {
    SetShown(reviveButton, false);
    if (ReviveReward* r = revive.get()) r->RewardAt(price);
    // The hub needs no test of its own here: the shop was reached through it, so a non-null shop
    // means a non-null hub.
    if (ISceneController* scene = hub->manager.get()) scene->Set_1_Timescale();
    return;
  }
  if (shop) shop->Open();
}

void GameData::TryOpenPremiumPerk(int premiumPerkPrice, const std::function<void()>& open) {
  const ManagerReqest* hub = managerReqest.get();
  IDonateShop* shop = hub ? hub->donateShop.get() : nullptr;
  if (shop && shop->BuyIfEnough(premiumPerkPrice)) {
    if (open) open();
    return;
  }
  if (shop) shop->Open();
  Play("Swoosh");
}

// Hides only the outer panel. The panels and buttons inside keep their state, which ShowVictory or
// ShowDefeat sets anew next time.
void GameData::ClearEndgame() {
  endgame = false;
  SetShown(winPanel, false);
}

void GameData::KeepPlaying() {
  // Undoes what ShowVictory did with the panel and with Pause: the screen goes first, then time
  // runs again, through the scene controller if there is one.
  ClearEndgame();
  const ManagerReqest* hub = managerReqest.get();
  if (ISceneController* scene = hub ? hub->manager.get() : nullptr)
    scene->Set_1_Timescale();
  else
    eng::Time::setTimeScale(1);
}

void GameData::MainMenu() {
  const ManagerReqest* hub = managerReqest.get();
  if (ISceneController* scene = hub ? hub->manager.get() : nullptr) scene->SetLoadLevel("MainMenu");
}

void GameData::TryAgain() {
  if (game::Save* s = save.get()) s->RestartGame();
}

// --- statistics ----------------------------------------------------------------------------

void GameData::Statistics() {
  SetShown(statisticsPanel, true);
  SetText(totalTimeTextWin, StatisticsTime(date));
  SetText(timeUndegroundTextWin, StatisticsTime(timeUndeground));
  SetText(timeGroundTextWin, StatisticsTime(timeGround));
  // Read when no counters are bound, so the panel shows default values instead of stale text. It
  // must live as long as `c`, which may refer to it; the cast gives both branches the same type,
  // so nothing is copied.
  const GameDataCounters empty;
  const GameDataCounters& c = counters ? static_cast<const GameDataCounters&>(*counters) : empty;
  const ManagerReqest* hub = managerReqest.get();
  const CellManager* cm = hub ? hub->cellManager.get() : nullptr;
  const int food = cm && cm->stock ? cm->stock->food : 0;
  const int chitin = cm && cm->stock ? cm->stock->chitin : 0;
  SetNumber(totalFoodTextWin, c.totalFood);
  // Spending is derived, not counted: what came in, less what was lost and what still lies in
  // stock. With 500 collected, 40 lost and 160 in stock, 300 were spent. The chitin line below
  // works the same way.
  SetNumber(foodSpendTextWin, c.totalFood - c.foodLost - food);
  SetNumber(foodLostTextWin, c.foodLost);
  SetNumber(foodGiftText, c.foodGift);
  SetNumber(AntKilledTextWin, c.totalAntKilled);
  SetNumber(totalAntTextWin, c.totalAntCreated);
  SetNumber(ChitinCollectedTextWin, c.totalChitin);
  SetNumber(ChitinGiftText, c.chitinGift);
  SetNumber(ChitinSpendTextWin, c.totalChitin - c.chitinLost - chitin);
  SetNumber(ChitinLostTextWin, c.chitinLost);
  // One row per kind of the level's deck, queens left out.
  std::vector<AntSubType> kinds;
  if (hub)
    for (const AntCard& card : hub->deck.cards)
      if (card.antSubType != AntSubType::Default && !ManagerReqest::IsQueenSubType(card.antSubType))
        kinds.push_back(card.antSubType);
  // Rows are matched to kinds by position. With three kinds and five rows the last two are hidden;
  // kinds beyond the last row are not shown.
  for (std::size_t i = 0; i < statisticLines.size(); ++i) {
    StatisticLine& row = statisticLines[i];
    const bool shown = i < kinds.size();
    SetShown(row.line, shown);
    if (!shown) continue;
    const AntSubType kind = kinds[i];
    const std::size_t slot = static_cast<std::size_t>(kind);
    // The kind's numeric value is the index into the hub's name list. A value past its end gives
    // an empty name instead of reading outside the list.
    const std::string name = hub && slot < hub->antName.size() ? Localized(hub->antName[slot]) : std::string{};
    row.SetDataAnt(kind, name, c.Created(kind), c.Died(kind));
  }
  SetNumber(totalBuildingsBuild, c.totalBuildingsBuild);
  SetNumber(totalBuildingDemolished, c.totalBuildingDemolished);
  SetNumber(foodStocks, c.foodStocks);
  SetNumber(chitinStocks, c.chitinStocks);
  SetNumber(queenRooms, c.queenRooms);
  SetNumber(barracks, c.barracks);
  SetNumber(workshops, c.workshops);
  SetNumber(excavated, c.excavated);
  SetNumber(filled, c.filled);
  SetNumber(raidOnEnemies, c.raidOnEnemies);
  SetNumber(foodStocksDemolished, c.foodStocksDemolished);
  SetNumber(chitinStocksDemolished, c.chitinStocksDemolished);
  SetNumber(queenRoomsDemolished, c.queenRoomsDemolished);
  SetNumber(barracksDemolished, c.barracksDemolished);
  SetNumber(workshopsDemolished, c.workshopsDemolished);
  SetNumber(updateAnt, c.updateAnt);
  const EnemyStatisticsManager* enemies = enemyStatisticsManager.get();
  SetNumber(totalEnemyKillCount, enemies ? enemies->GetTotalKilledEnemy() : 0);
  SetNumber(raidFromEnemies, enemies ? enemies->raidFromEnemies : 0);
  const EnemyPanel* panel = enemyPanel.get();
  SetNumber(totalBaseDestroyCount, panel ? panel->GetTotalBaseDestroy() : 0);

  // The level's base and enemy kinds; a kind the player has not met yet
  // shows as unknown, in black and white.
  const std::optional<Menu::Progress> progress = Menu::Progress::Load();
  auto met = [&progress](const auto& list, auto kind) {
    return progress && std::find(list.begin(), list.end(), kind) != list.end();
  };
  for (std::size_t i = 0; i < baseFields.size(); ++i) {
    KindLine& row = baseFields[i];
    const bool shown = enemies && i < enemies->baseTypes.size();
    SetShown(row.line, shown);
    if (!shown) continue;
    const BaseTypes kind = enemies->baseTypes[i];
    const EnemyData& data = enemies->GetDataByEnum(kind);
    // `progress` is tested here as well as inside `met`, because the argument progress->baseEnemy
    // is evaluated before the call. Without a progress record every kind shows as unknown.
    const bool known = progress && met(progress->baseEnemy, kind);
    SetText(row.name, Localized(known ? data.localizedString : unknow));
    if (eng::ui::Image* image = row.icon.get()) image->sprite = known ? data.iconSprites : data.iconSpritesBAW;
    // The count of an unknown kind is given as 0, so the row reveals nothing about bases not met
    // yet.
    SetNumber(row.count, known && panel ? panel->GetDestroyedBaseCountByEnum(kind) : 0);
  }
  for (std::size_t i = 0; i < enemyFields.size(); ++i) {
    KindLine& row = enemyFields[i];
    const bool shown = enemies && i < enemies->enemyTypes.size();
    SetShown(row.line, shown);
    if (!shown) continue;
    const EnemyType kind = enemies->enemyTypes[i];
    const EnemyData& data = enemies->GetDataByEnum(kind);
    const bool known = progress && met(progress->enemy, kind);
    SetText(row.name, Localized(known ? data.localizedString : unknow));
    if (eng::ui::Image* image = row.icon.get()) image->sprite = known ? data.iconSprites : data.iconSpritesBAW;
    // `enemies` is not null at this point, as a shown row requires it. The kill count does not
    // depend on whether the kind is known.
    SetNumber(row.count, enemies->GetKilledEnemy(kind));
  }
}

// --- analytics -----------------------------------------------------------------------------

void GameData::AddLevelEventStart() {
  ILevelAnalitics* a = analitics.get();
  if (!a) return;
  a->AddLevelEventStart();
  // Analytics numbers the levels from 0, so world 1 is sent as level 0. The same shift applies to
  // the complete and fail events.
  if (Standard()) a->LevelStartEvent(WorldValue() - 1);
}

void GameData::AddLevelEventEnd(bool victory) {
  ILevelAnalitics* a = analitics.get();
  if (!a) return;
  // Sent in every game mode, with the minutes played; the complete or fail event that follows is
  // for standard games only.
  a->AddLevelEventEnd(victory, static_cast<int>(GetTimeAllMinute()));
  if (!Standard()) return;
  if (victory)
    a->LevelCompleteEvent(WorldValue() - 1);
  else
    a->LevelFailEvent(WorldValue() - 1);
}

// --- records -------------------------------------------------------------------------------

DB::GameDataDB GameData::Save() const {
  DB::GameDataDB r;
  r.viktory = viktory;
  r.viktoryRenderer = viktoryRenderer;
  const ManagerReqest* hub = managerReqest.get();
  // The flag lives on the hub but travels in this record, and Load hands it back there.
  r.lastChance = hub && hub->lastChance;
  return r;
}

void GameData::Load(const DB::GameDataDB& r) {
  viktory = r.viktory;
  viktoryRenderer = r.viktoryRenderer;
  if (ManagerReqest* hub = managerReqest.get()) hub->lastChance = r.lastChance;
  // Resumes a victory that was saved while its screen was still pending. The wait starts over with
  // the full four seconds, as the elapsed part is not recorded.
  if (viktory && !viktoryRenderer) Invoke("Victory", kVictoryDelay, [this] { ShowVictory(); });
}

void GameData::WriteStat(DB::StatBD& r) const {
  if (const GameDataClass* c = counters.get()) c->WriteTo(r);
  // The A fields hold the total clock, D the underground and S the surface. ReadStat relies on the
  // same pairing, so the two must change together.
  const PlayClockTime a = date.Fields(), d = timeUndeground.Fields(), s = timeGround.Fields();
  r.Ad = a.d, r.Ah = a.h, r.Am = a.m, r.As = a.s;
  r.Dd = d.d, r.Dh = d.h, r.Dm = d.m, r.Ds = d.s;
  r.Sd = s.d, r.Sh = s.h, r.Sm = s.m, r.Ss = s.s;
}

bool GameData::ReadStat(const DB::StatBD& r, std::string& err) {
  const PlayClockTime a{r.Ad, r.Ah, r.Am, r.As}, d{r.Dd, r.Dh, r.Dm, r.Ds}, s{r.Sd, r.Sh, r.Sm, r.Ss};
  // All three clocks are checked before the first one is set, so a bad record cannot leave the
  // level with a mix of old and new times. The check stops at the first bad clock.
  if (!CheckClockFields(a, "A", err) || !CheckClockFields(d, "D", err) || !CheckClockFields(s, "S", err)) return false;
  SetTimeAll(a);
  SetTimeDunge(d);
  SetTimeSurface(s);
  if (GameDataClass* c = counters.get()) c->ReadFrom(r);
  return true;
}

// --- helpers -------------------------------------------------------------------------------

void GameData::Pause() const {
  const ManagerReqest* hub = managerReqest.get();
  if (ISceneController* scene = hub ? hub->manager.get() : nullptr)
    scene->Set_0_Timescale();
  else
    eng::Time::setTimeScale(0);
}

void GameData::Play(const std::string& sound) const {
  // A bound hook replaces the sound manager rather than adding to it, so a sound is not played
  // twice.
  if (playSound) {
    playSound(sound);
    return;
  }
  if (SFXManager* s = SFXManager::Instance().get()) s->PlaySound2D(sound);
}

void GameData::SetShown(const eng::Ref<eng::GameObject>& go, bool shown) const {
  if (eng::GameObject* g = go.get()) g->SetActive(shown);
}

int GameData::WorldValue() const {
  const game::Save* s = save.get();
  return static_cast<int>(s ? s->worldName : World::Forest);
}

// A missing save counts as a standard game, in line with WorldValue, which then falls back to the
// forest.
bool GameData::Standard() const {
  const game::Save* s = save.get();
  return !s || s->gameMode == EnumGameMode::Standard;
}

}  // namespace game
