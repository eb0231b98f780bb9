// The grid manager's frame step, the level set-up of a new game (normal and
// tutorial), the queen choice, the build-mode buttons and shop slots, the
// walks that join the grid and the stock, the re-planning of stranded
// builders, and its save record.
#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/DataBank/FileSystem.h"
#include "game/Common/RecordRead.h"
#include "game/Common/IRooms.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/SaveRecords.h"

namespace game {

// The grid is handed this manager before its construction is complete. That works because
// CellGrid's constructor only stores the reference and reads nothing through it.
CellManager::CellManager(std::vector<std::string> homeButtonSprites_)
    : grid(*this), enemies(&dungeonGenerator), homeButtonSprites(std::move(homeButtonSprites_)) {}

// Puts the stock and the manager on one object and links them before returning, so a caller never
// receives a manager from here whose stock is still unset.
CellManager* CellManager::Create(const std::string& name, const GridTuning& tuning) {
  eng::GameObject* go = eng::GameObject::Create(name);
  ColonyStock* stock = go->AddComponent<ColonyStock>(tuning);
  CellManager* cm = go->AddComponent<CellManager>(tuning.homeButtonSprites);
  cm->stock = stock;
  return cm;
}

ManagerReqest* CellManager::Hub() const { return managerReqest.get(); }

void CellManager::Update() {
  const float dt = eng::Time::deltaTime();
  // The timer starts at 0, so the first frame with a positive step already updates the eyes. It is
  // then set back to 1 rather than increased by 1, so an overshoot is dropped: ending at -0.02
  // still means a full second until the next update.
  tickTimer -= dt;
  if (tickTimer < 0) {
    enemies.ShowEye();
    tickTimer = 1;
  }
  switchWarrior -= dt;
  // Unlike tickTimer, this countdown is not rewound here: the exchange is asked on every frame
  // while the value stays below zero.
  if (switchWarrior < 0) SwitchWarrior(warriorSwitchType);
  // The panel is refreshed each frame while a room group is selected. LayOutGridAndQueen fills the
  // list with the queen's rooms, so this can run before the player taps anything.
  if (!CheckList.empty())
    if (IRoomPanel* panel = roomInfo.get()) panel->UpdateInfo();
}

void CellManager::SwitchWarrior(AntSubType kind) {
  if (IWarriorExchange* exchange = warriorExchange.get()) exchange->SwitchWarrior(kind);
}

void CellManager::RefreshSelections() {
  if (IBuildMode* b = buildMode.Seam()) b->RefreshSelections();
}

void CellManager::CheckFacets() {
  IDungeonFacets* f = dungeonFacets.get();
  if (!f) return;
  // The outermost ring is the stone frame, which has no walls of its own.
  const eng::Vector2Int xs{1, grid.widthAndHeight.x - 1}, ys{1, grid.widthAndHeight.y - 1};
  f->CheckFacets(xs, ys);
  f->CheckFacetsSoil(xs, ys);
}

void CellManager::CheckFacetsOneCell(CellIndex pos) {
  IDungeonFacets* f = dungeonFacets.get();
  if (!f) return;
  // The upper bounds are exclusive: for x = 5 the range 4 to 7 covers columns 4, 5 and 6. The
  // block is not clipped to the grid here, so a cell at x = 0 passes a range starting at -1.
  const eng::Vector2Int xs{pos.x - 1, pos.x + 2}, ys{pos.y - 1, pos.y + 2};
  f->CheckFacets(xs, ys);
  f->CheckFacetsSoil(xs, ys);
}

// Reads the size from the grid, so it has to run after the grid got its final size, as LoadRecord
// does.
void CellManager::SetDungeonSizeToInputManager() {
  if (IInputController* input = inputController.get()) {
    const float k = input->DungeonBoundsCoefficient();
    input->SetDungeonBounds(
        {static_cast<float>(grid.widthAndHeight.x) * k, static_cast<float>(grid.widthAndHeight.y) * k});
  }
}

// --- new level ----------------------------------------------------------------------

void CellManager::StartOrderQueue() {
  if (IShopManager* shop = shopManager.get()) shop->Init();
  if (ColonyStock* s = stock.get()) {
    // A change of zero adds no warriors; the calls are made for the card lock that follows from
    // the counts, which is why the shop is initialised first.
    s->WarriorCount(0, AntSubType::Attacker);
    s->WarriorCount(0, AntSubType::Tank);
  }
}

void CellManager::LayOutGridAndQueen(bool tutorial) {
  // Generation has to come first: the path grids, the queen's rooms and the wall facets below are
  // all taken from the generated level.
  if (IDungeonGenerator* g = dungeonGenerator.get()) g->Generate(tutorial);
  grid.CreatingNumericMatrixForAstar();
  grid.CreatingNumericMatrixForJPSForWorker();
  // A copy: the room panel writes the selected group here, and the queen's
  // rooms must not change with it.
  CheckList = QueenRoomList;
  if (IQueen* queen = QueenInScane.get()) queen->movingQueenOnAllAxes();
  CheckFacets();
  if (ColonyStock* s = stock.get()) s->SetChitin(0);
}

void CellManager::FinishSetUp() {
  const CellIndex size = grid.widthAndHeight;
  // The area is centred on (100, -25) and reaches 0.4 units per column and 0.3 per row to each
  // side. A grid of 50 by 40 gives x from 80 to 120 and y from -37 to -13.
  grid.dungeonMaxPosAntX = {100 - 0.4f * static_cast<float>(size.x), 100 + 0.4f * static_cast<float>(size.x)};
  grid.dungeonMaxPosAntY = {-25 - 0.3f * static_cast<float>(size.y), -25 + 0.3f * static_cast<float>(size.y)};
  // In a normal game the queen choice has set its prices by now, so the texts show those and not
  // the values from before.
  if (ColonyStock* s = stock.get()) s->UpdateTextBuildingPrice();
  if (IInputController* input = inputController.get()) {
    input->InitializeDungeonZoom();
    input->AdjustZoomBySize(size);
  }
  grid.UpdateCellPathStatus();
  grid.CellRemoveIfNotConnect();
  CheckSlotShop();
}

// The queen is chosen before the layout, because GenerateQueenByType hands her object to the
// generator and sets the link LayOutGridAndQueen moves her through. The start colony is bought
// only once the grid is laid out. Without a hub the queen kind is Default, for which no queen is
// picked and nothing is bought.
void CellManager::initDunge() {
  StartOrderQueue();
  ManagerReqest* hub = Hub();
  const auto [queen, rarity] =
      hub ? hub->GetQueenInGameDeckType() : std::pair{AntSubType::Default, CardRarity::Common};
  GenerateQueenByType(queen);
  UpdateBuildModButton();
  LayOutGridAndQueen(false);
  if (IShopManager* shop = shopManager.get()) shop->SetEggsGenerator(true);
  if (IDebugGamePanel* debug = debugGamePanel.get()) debug->Init();
  BuyStartColony(queen, rarity);
  FinishSetUp();
}

void CellManager::initDungeTeach() {
  // The training deck is loaded before StartOrderQueue initialises the shop. The tutorial picks no
  // queen by deck, leaves the build-mode buttons alone and buys no start colony.
  if (ManagerReqest* hub = Hub())
    if (ITraining* t = hub->training.get()) t->LoadTrainingDeck();
  StartOrderQueue();
  LayOutGridAndQueen(true);
  FinishSetUp();
}

void CellManager::BuyStartColony(AntSubType queen, CardRarity rarity) {
  ManagerReqest* hub = Hub();
  IShopManager* shop = shopManager.get();
  if (!hub || !shop) return;
  // The order of the list is the order of preference, and Default stands for no match.
  auto first = [hub](std::initializer_list<AntSubType> kinds) {
    for (AntSubType k : kinds)
      if (hub->CheckAntInDeck(k)) return k;
    return AntSubType::Default;
  };
  // The two lists overlap: a deck with Hopper and Seeker gives Hopper as carrier and Seeker as
  // scout, while a deck with only Seeker uses it for both.
  const AntSubType carrier = first({AntSubType::Loader, AntSubType::Hopper, AntSubType::Seeker, AntSubType::Adventurer});
  const AntSubType scout = first({AntSubType::Seeker, AntSubType::Adventurer, AntSubType::Cartographer});
  // A deck without a carrier or a scout has no kind to hatch for that place.
  auto eggs = [shop](int count, AntSubType kind) {
    if (kind != AntSubType::Default) shop->BuyAntStart(count, kind);
  };
  switch (queen) {
    case AntSubType::SkirmishQueen: {
      eggs(2, carrier);
      eggs(2, AntSubType::Builder);
      // A legendary queen brings two attackers and an epic one a single attacker; lower rarities,
      // or a deck without the Attacker card, bring none.
      const int attackers = !hub->CheckAntInDeck(AntSubType::Attacker) ? 0
                            : rarity == CardRarity::Legendary         ? 2
                            : rarity == CardRarity::Epic              ? 1
                                                                      : 0;
      for (int i = 0; i < attackers; ++i) shop->buyAntDunge(AntSubType::Attacker);
      break;
    }
    case AntSubType::QueenOfFields:
      eggs(3, carrier);
      eggs(2, AntSubType::Builder);
      // Other rarities do not touch the coefficient, so the hub keeps the value it had.
      if (rarity == CardRarity::Legendary) hub->foodQueenBuffCoef = 1.2f;
      break;
    case AntSubType::UniversalQueen:
      eggs(2, carrier);
      eggs(1, scout);
      eggs(2, AntSubType::Builder);
      break;
    default: break;
  }
}

void CellManager::GenerateQueenByType(AntSubType kind) {
  // Prices are set before the kind is examined, so this also runs for kinds that end in the
  // default branch without a queen.
  if (ColonyStock* s = stock.get()) s->SetPricesDefault(kind);
  eng::GameObject* queen = nullptr;
  switch (kind) {
    case AntSubType::SkirmishQueen: queen = skirmishQueen.get(); break;
    case AntSubType::UniversalQueen: queen = universalQueen.get(); break;
    case AntSubType::QueenOfFields:
      queen = queenOfFields.get();
      // Set even when the scene has no such queen object. CheckSlotShop reads it to decide how
      // many queen-room cells make a slot.
      isQueenOfFields = true;
      break;
    default: return;
  }
  if (!queen) return;
  // The link, the generator and the level save must all refer to the same queen object, so the
  // three are set together.
  QueenInScane = Link<IQueen>::On(queen);
  if (IDungeonGenerator* g = dungeonGenerator.get()) g->SetQueen(queen);
  if (ILevelSave* s = save.get()) s->SetQueenObject(queen);
}

void CellManager::UpdateBuildModButton() {
  const ManagerReqest* hub = Hub();
  if (!hub) return;
  auto show = [](const eng::Ref<eng::GameObject>& button, bool on) {
    if (eng::GameObject* b = button.get()) b->SetActive(on);
  };
  // The barrack buttons are only switched on here; a deck without the card leaves them as the
  // scene set them.
  if (hub->CheckAntInDeck(AntSubType::Attacker)) show(buttonAttackerBarrack, true);
  if (hub->CheckAntInDeck(AntSubType::Tank)) show(buttonTankBarrack, true);
  // The three queen checks run one after another, each setting both buttons, so if a deck held
  // several queens the last match would decide.
  if (hub->CheckAntInDeck(AntSubType::UniversalQueen)) {
    show(buttonQueenRoomFoodAndEggs, true);
    show(buttonQueenRoomEggs, false);
  }
  if (hub->CheckAntInDeck(AntSubType::QueenOfFields)) {
    show(buttonQueenRoomEggs, true);
    show(buttonQueenRoomFoodAndEggs, false);
  }
  if (hub->CheckAntInDeck(AntSubType::SkirmishQueen)) {
    show(buttonQueenRoomFoodAndEggs, true);
    show(buttonQueenRoomEggs, false);
  }
}

void CellManager::CheckSlotShop() {
  int count = 0;
  for (const Cell* c : grid.Cells())
    if (c && (c->building == BuildingType::queenRoomEggs || c->building == BuildingType::queenRoomFoodEggs)) ++count;
  ShopSlotCellCounter = count;
  IShopManager* shop = shopManager.get();
  if (!shop) return;
  // With the queen of fields each queen-room cell gives a slot, otherwise two cells are needed and
  // an odd one is ignored: five cells give five slots or two.
  const int wanted = isQueenOfFields ? count : count / 2;
  const int opened = shop->OpenedSlotsCount();
  // At most one of the two loops runs. With four wanted and two open the first opens two, and with
  // the numbers swapped the second closes two. The open count is read once beforehand, so the
  // loops do not chase a number they are changing.
  for (int i = opened; i < wanted; ++i) shop->OpenSlots();
  for (int i = wanted; i < opened; ++i) shop->CloseSlots();
}

void CellManager::CheckWorkerTask() {
  const auto workers = workerList;  // a new task may change the list
  for (const auto& link : workers) {
    IBuilderTask* b = link.get();
    if (!b) continue;
    // CellAt gives null outside the grid. Both flags are then false, so a builder heading for such
    // a target to build, fill or demolish looks for a new task.
    const Cell* target = grid.CellAt(b->TargetCell());
    const bool targetOrdered = target && target->prescribed != BuildingType::none;
    const bool targetDemolished = target && target->demolitionOrdered;
    bool replan = false;
    // Builders going to the queen, to a cage or waiting always plan again. The others keep their
    // task while its reason holds: a builder on the way to a building site plans again once the
    // cell has no order left, and one going to demolish does so once the demolition order is gone.
    // States not listed are not interrupted.
    switch (b->State()) {
      case AntBranch::movementToQueen:
      case AntBranch::movementToDestroyCage:
      case AntBranch::expectation: replan = true; break;
      // A trip to the store is given up only when the queen is the next stop; one that serves
      // another task goes on.
      case AntBranch::movementToWarehous: replan = b->NextDo() == AntBranch::movementToQueen; break;
      case AntBranch::movementToBuildBuilding:
      case AntBranch::movementToDripCell: replan = !targetOrdered; break;
      case AntBranch::movementToDestroyBuilding: replan = !targetDemolished; break;
      default: break;
    }
    if (replan) b->FindTask();
  }
}

// --- over the grid and the stock --------------------------------------------------------

void CellManager::UpdateFoodNeededCount() {
  int needed = 0;
  for (const Cell* c : grid.Cells())
    if (c && c->prescribed != BuildingType::none && c->building == BuildingType::none)
      needed += c->CheckBuildingFoodNeedsFood();
  // The grid is summed here but the text belongs to the stock, so without a stock the sum is
  // simply dropped.
  if (ColonyStock* s = stock.get()) s->ShowFoodNeededCount(needed);
}

int CellManager::TotalBuildingPrice() const {
  const ColonyStock* s = stock.get();
  const int fillIn = s ? s->priceFillIn : 0;
  int total = 0;
  // Each cell adds its open request plus the soil it lacks. With a fill price of 5, a cell holding
  // 2 soil and a request of 4 adds 7, and one holding 5 soil with no request adds nothing.
  for (const Cell* c : grid.Cells())
    if (c) total += c->CheckBuildingHealseRequest() + fillIn - c->soilAmount;
  return total;
}

namespace {
// The kind filters the cells and slot picks the matching room reference, so a caller has to pass a
// pair that belongs together. Lodgers of prioritised rooms are left alone, and a room without a
// lodger is passed over.
template <class Slot>
void ReplanLodgers(const CellGrid& grid, BuildingType kind, Slot slot) {
  for (int x = 0; x < grid.widthAndHeight.x; ++x)
    for (int y = 0; y < grid.widthAndHeight.y; ++y) {
      const Cell* c = grid.CellAt({x, y});
      if (!c || c->building != kind) continue;
      auto* room = dynamic_cast<IWarriorRoom*>(slot(*c));
      if (!room || room->IsPrioritised()) continue;
      if (IWarriorLodger* w = room->Lodger()) w->CheckWayIfRoomNotPriorety();
    }
}
}  // namespace

void CellManager::CheckTankPrioretyRooms() {
  ReplanLodgers(grid, BuildingType::tankBarrack, [](const Cell& c) { return c.tankBarrack.get(); });
}

void CellManager::CheckAttacerPrioretyRooms() {
  ReplanLodgers(grid, BuildingType::barracks, [](const Cell& c) { return c.barracks.get(); });
}

void CellManager::UpdateHomebuttonSprite() {
  const ILevelSave* s = save.get();
  if (!s) return;
  const int w = static_cast<int>(s->WorldName());
  if (w >= 1 && w <= static_cast<int>(homeButtonSprites.size()))
    if (eng::ui::Image* image = homeButtonImage.get())
      image->sprite = homeButtonSprites[static_cast<std::size_t>(w - 1)];
}

void CellManager::TurnOnEnemyPanel() {
  if (eng::GameObject* p = enemyPanel.get()) p->SetActive(true);
}

// --- saving ------------------------------------------------------------------------------

std::string CellManager::Save() {
  DB::CellManagerDB r;
  r.firstAnt = firstAnt;
  r.ShopSlotCellCounter = ShopSlotCellCounter;
  r.matrixEntryNumber1 = grid.matrixEntryNumber1;
  r.matrixEntryNumber2 = grid.matrixEntryNumber2;
  r.enterNom = grid.enterNom;
  r.enterPos = grid.enterPos;
  r.QueenRoomList = QueenRoomList;
  r.koffUpdate = coffUpdate;
  r.koffFill = coffFill;
  r.koffRemove = coffRemove;
  r.koffBuild = coffBuild;
  r.koffDig = coffDig;
  r.koffAntsProduction = coffAntsProduction;
  r.widthAndHeight = grid.widthAndHeight;
  // Without a stock these fields keep the defaults of the record. The timers and the selected room
  // group are not part of it at all.
  if (const ColonyStock* s = stock.get()) {
    r.lastpointkofWorker_ = s->lastpointkofWorker_;
    r.lastpointkofLoader_ = s->lastpointkofLoader_;
    r.warriorCount_ = s->warriorCount_;
    r.tankCount_ = s->tankCount_;
    r.maxFood = s->maxFood;
    r.food = s->food;
    r.maxChitin = s->maxChitin;
    r.chitin = s->chitin;
  }
  r.MotherlyCare = MotherlyCare;
  r.NewBie = NewBie;
  r.valuableDrop = valuableDrop;
  return eng::json::Write(r, true);
}

// The result is dropped here; a caller that has to know whether the record was accepted uses
// LoadRecord.
void CellManager::Load(const std::string& file) { LoadRecord(file); }

bool CellManager::LoadRecord(const std::string& file) {
  // The record is read completely into a local first. Members are written only after it was
  // accepted, so a refused one cannot leave the manager half loaded.
  DB::CellManagerDB r;
  std::string err;
  if (!DataBank::ReadSavedRecord(file, r, &err)) {
    DataBank::FileSystem::RenderErrorLoad("CellManager record refused: " + err, DataBank::FileStatus::CriticalError,
                                          DataBank::ErrorEnum::SaveIsDamaged);
    return false;
  }
  if (IBuildMode* b = buildMode.Seam()) b->ForgetViewMode();
  firstAnt = r.firstAnt;
  ShopSlotCellCounter = r.ShopSlotCellCounter;
  grid.matrixEntryNumber1 = r.matrixEntryNumber1;
  grid.matrixEntryNumber2 = r.matrixEntryNumber2;
  grid.enterNom = r.enterNom;
  QueenRoomList = r.QueenRoomList;
  coffUpdate = r.koffUpdate;
  coffFill = r.koffFill;
  coffRemove = r.koffRemove;
  coffBuild = r.koffBuild;
  coffDig = r.koffDig;
  coffAntsProduction = r.koffAntsProduction;
  // The matrix takes the saved size at once, so no look-up ever indexes a
  // matrix of another size; the level load fills it cell by cell.
  grid.CreateMatrix(r.widthAndHeight);
  SetDungeonSizeToInputManager();
  ColonyStock* s = stock.get();
  if (s) {
    // The stock's fields are written directly instead of through its setters, so the saved numbers
    // replace the old ones and nothing is added to them. The refreshes near the end make up for
    // the skipped updates.
    s->lastpointkofWorker_ = r.lastpointkofWorker_;
    s->lastpointkofLoader_ = r.lastpointkofLoader_;
    s->warriorCount_ = r.warriorCount_;
    s->tankCount_ = r.tankCount_;
  }
  grid.enterPos = r.enterPos;
  if (s) {
    s->maxFood = r.maxFood;
    s->food = r.food;
    s->maxChitin = r.maxChitin;
    s->chitin = r.chitin;
  }
  MotherlyCare = r.MotherlyCare;
  NewBie = r.NewBie;
  valuableDrop = r.valuableDrop;

  if (s) {
    // The counts are already restored, so a change of zero is passed; passing the saved counts
    // here would add them a second time.
    s->WarriorCount(0, AntSubType::Tank);
    s->WarriorCount(0, AntSubType::Attacker);
    s->UpdateInfo();
    s->UpdateInfoChitin();
    s->UpdateTextBuildingPrice();
  }
  // A weight of zero blocks egg production. Any other weight leaves the shop's state as it is,
  // since nothing here unblocks it; the improvement below is treated the same way.
  if (coffAntsProduction == 0)
    if (IShopManager* shop = shopManager.get()) shop->SetBlocked(true);
  if (coffUpdate == 0)
    if (ManagerReqest* hub = Hub())
      if (IImprovement* imp = hub->improvement.get()) imp->SetBlocked(true);
  return true;
}

}  // namespace game
