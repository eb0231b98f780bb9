// The start colony: the nest entrance on an allowed side, the colony around
// the shaft below it by the queen type of the deck, the queen, the start food
// and the open fog there; and the tutorial's fixed layout.
#include <string>

#include "engine/services/Log.h"
#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/Grid/Cell.h"
#include "game/Common/IRoomServices.h"
#include "game/BuildingScripts/Stock.h"
#include "game/Dungeon/CellLook.h"
#include "game/Dungeon/DungeonFacets.h"
#include "game/Dungeon/DungeonGenerator.h"
#include "game/Dungeon/RoomGroups.h"
#include "game/Grid/CellManager.h"
#include "game/Utils/Rand.h"

namespace game {

namespace {

using Utils::Rand;

const std::string& Floor(const DungeonFacets* facets) {
  static const std::string none;
  // The draw is made before the tests, so the random sequence moves on whether or not facets
  // exist. The static empty string gives the returned reference something that outlives the call.
  const int r = Rand::RandomFull(0, 2);
  if (!facets || r >= static_cast<int>(facets->floor.size())) return none;
  return facets->floor[static_cast<std::size_t>(r)];
}

// The food part of a cell's room: its queen room, else its food store.
BuildingWithFood* FoodRoomOf(const Cell& cell) {
  if (auto* q = dynamic_cast<BuildingWithFood*>(cell.queenRoom.get())) return q;
  return dynamic_cast<BuildingWithFood*>(cell.stock.get());
}

}  // namespace

// --- the entrance and the colony --------------------------------------------------

void DungeonGenerator::CreatingEntryOnStart(int w, int h) {
  // Both early returns come before enterNom or any cell is touched, so a failure leaves the level
  // without an entrance or a colony.
  const MapData* data = CurrentMapData();
  if (!data) {
    eng::Log::Error("!CreatingEntryOnStart no map data " + std::to_string(mapDataIndex));
    return;
  }
  const std::vector<EnterSide> sides = AllowedSides(*data);
  if (sides.empty()) {
    eng::Log::Error("!CreatingEntryOnStart map " + data->name + " allows the entrance on no side");
    return;
  }
  const EnterSide side = Rand::Random(sides);
  // enterUp wins over enterMiddle. With h = 40 the entrance row is 40 - 2 = 38 for enterUp and 40
  // - (20 - 2) = 22 for enterMiddle.
  const int b = data->enterUp ? 2 : data->enterMiddle ? h / 2 - 2 : 0;
  const int ey = h - b;
  int ex = w / 2, d = 1;
  // d is the direction in which LayOutColony places the queen rooms. With w = 60, left gives ex =
  // 52 and d = 1, so rooms up to 4 * d away reach x = 56; inverted, it gives ex = 8 and d = -1,
  // and they reach x = 4. right swaps the two cases, and top draws the direction at random.
  switch (side) {
    case EnterSide::left:
      ex = inversionGenerateMap ? 8 : w - 8;
      d = inversionGenerateMap ? -1 : 1;
      break;
    case EnterSide::right:
      ex = inversionGenerateMap ? w - 8 : 8;
      d = inversionGenerateMap ? 1 : -1;
      break;
    case EnterSide::top:
      ex = w / 2;
      d = Rand::RandomFull(0, 1) == 1 ? -1 : 1;
      break;
  }
  // Has to be set before LayOutColony: GenerateEnterStructure and FinishColony read the entrance
  // from the grid.
  cellManager->grid.enterNom = {ex, ey};
  LayOutColony({ex, ey}, d);
}

void DungeonGenerator::State(BuildingType type, int x, int y) {
  // A position without a cell is logged and passed over, so the rest of the layout is still built.
  if (Cell* c = CellAt(x, y))
    CreateCellState(type, *c);
  else
    eng::Log::Error("!CreateCellState the start colony reaches outside the grid at (" + std::to_string(x) + ", " +
                    std::to_string(y) + ")");
}

void DungeonGenerator::LayOutColony(CellIndex e, int d) {
  CellManager* cm = cellManager.get();
  // Rooms lie in rows r5 and r6, five and six below the entrance, and their x offsets are
  // multiples of d, so d = -1 mirrors the layout. For e = (30, 38) the rows are 33 and 32.
  const int ex = e.x, ey = e.y, r5 = ey - 5, r6 = ey - 6;
  // Both lists are filled anew below: colonyQueenRooms_ by the queenRooms lambda, QueenRoomList by
  // CreateCellState. Entries left from an earlier run would otherwise mix with this colony's
  // rooms.
  colonyQueenRooms_.clear();
  cm->QueenRoomList.clear();
  ManagerReqest* hub = cm->Hub();
  // Without a hub the type is Default, which ends in the error case of the switch: no room is
  // built, but the entrance and its rock still are.
  const AntSubType queen = hub ? hub->GetQueenInGameDeckType().first : AntSubType::Default;
  auto queenRooms = [&](BuildingType type, std::initializer_list<CellIndex> cells) {
    for (CellIndex c : cells) {
      colonyQueenRooms_.push_back(c);
      State(type, c.x, c.y);
    }
  };
  auto cells = [&](BuildingType type, std::initializer_list<CellIndex> list) {
    for (CellIndex c : list) State(type, c.x, c.y);
  };
  using B = BuildingType;
  switch (queen) {
    case AntSubType::SkirmishQueen:
      // The barracks stand at ex - d, across the shaft from the queen rooms, and only for a deck
      // with attackers.
      if (hub && hub->CheckAntInDeck(AntSubType::Attacker)) cells(B::barracks, {{ex - d, r5}, {ex - d, r6}});
      queenRooms(B::queenRoomFoodEggs, {{ex + 2 * d, r5}, {ex + 2 * d, r6}, {ex + 3 * d, r5}, {ex + 3 * d, r6}});
      cells(B::digCell, {{ex, ey - 2}, {ex, ey - 3}, {ex, ey - 4}, {ex, r5}, {ex, r6}, {ex + d, r5}});
      // Has to follow the rooms, because GenerateFood draws from the hub's warehouse list and
      // places nothing while that is empty.
      GenerateFoodOnStart(3);
      break;
    case AntSubType::QueenOfFields:
      queenRooms(B::queenRoomEggs, {{ex + 3 * d, r5}, {ex + 4 * d, r5}, {ex + 3 * d, r6}, {ex + 4 * d, r6}});
      cells(B::stockFood, {{ex + d, r5}, {ex + d, r6}});
      cells(B::digCell, {{ex, ey - 2}, {ex, ey - 3}, {ex, ey - 4}, {ex, r5}, {ex + 2 * d, r5}, {ex + 2 * d, r6}});
      // One full portion, then one of half a room's maxFood. Each call draws its room at random,
      // so both may hit the same store.
      GenerateFoodOnStart(1);
      GenerateFoodOnStart(1, 0.5f);
      break;
    case AntSubType::UniversalQueen:
      queenRooms(B::queenRoomFoodEggs, {{ex + 2 * d, r5}, {ex + 3 * d, r5}, {ex + 4 * d, r5}, {ex + 4 * d, r6},
                                        {ex + 3 * d, r6}, {ex + 2 * d, r6}});
      cells(B::digCell, {{ex, ey - 2}, {ex, ey - 3}, {ex, ey - 4}, {ex, r5}, {ex + d, r5}});
      GenerateFoodOnStart(3);
      break;
    default:
      eng::Log::Error("!CreatingEntryOnStart no start colony for queen type " +
                      std::to_string(static_cast<int>(queen)));
      break;
  }

  EntranceCells(e);
  RockRing(e, true);
  // The entrance is left only downward by the distance search.
  for (CellIndex c : {CellIndex{ex - 1, ey - 1}, CellIndex{ex - 1, ey}, CellIndex{ex + 1, ey}, CellIndex{ex + 1, ey - 1}})
    mas.set(c.x, c.y, 1);
  // Leaves one open cell under the entrance. RockRing has marked (ex - 1, ey - 2) and (ex + 1, ey
  // - 2), so the way on leads down through (ex, ey - 2).
  mas.set(ex, ey - 1, 0);
  GenerateEnterStructure();
  FinishColony(e);
}

void DungeonGenerator::CreatingEntryOnStartTeach(int w, int h) {
  CellManager* cm = cellManager.get();
  // For w = 40 and h = 30 this gives the entrance (20, 28) and the rows 23 and 22: queen rooms at
  // x 22 to 24, stores at x 16 to 18, the shaft at x 20.
  const int ex = w / 2, ey = h - 2, r5 = ey - 5, r6 = ey - 6;
  cm->grid.enterNom = {ex, ey};
  colonyQueenRooms_.clear();
  cm->QueenRoomList.clear();
  using B = BuildingType;
  for (CellIndex c : {CellIndex{ex + 2, r5}, CellIndex{ex + 3, r5}, CellIndex{ex + 4, r5}, CellIndex{ex + 2, r6},
                      CellIndex{ex + 3, r6}, CellIndex{ex + 4, r6}}) {
    colonyQueenRooms_.push_back(c);
    State(B::queenRoomFoodEggs, c.x, c.y);
  }
  // The queen rooms are the only food rooms yet.
  GenerateFoodOnStart(2);
  for (CellIndex c : {CellIndex{ex - 2, r5}, CellIndex{ex - 3, r5}, CellIndex{ex - 4, r5}, CellIndex{ex - 2, r6},
                      CellIndex{ex - 3, r6}, CellIndex{ex - 4, r6}})
    State(B::stockFood, c.x, c.y);
  EntranceCells({ex, ey});
  for (CellIndex c : {CellIndex{ex, ey - 2}, CellIndex{ex, ey - 3}, CellIndex{ex, ey - 4}, CellIndex{ex, r5},
                      CellIndex{ex + 1, r5}, CellIndex{ex - 1, r5}})
    State(B::digCell, c.x, c.y);
  RockRing({ex, ey}, false);
  GenerateEnterStructure();
  Stock* infinite = nullptr;
  if (Cell* c = CellAt(ex - 4, r6)) infinite = dynamic_cast<Stock*>(c->stock.get());
  if (infinite) infinite->infinity = true;
  FinishColony({ex, ey});
  // Filled after FinishColony, whose first step writes the food limits to the stock. This goes
  // past GenerateFood, so the amount is not reported to the food statistic from here.
  if (infinite) infinite->AddFood(infinite->maxFood, startFoodIndex);
}

void DungeonGenerator::EntranceCells(CellIndex e) {
  // Three columns by two rows; positions without a cell are skipped without a message.
  for (CellIndex c : {CellIndex{e.x - 1, e.y}, CellIndex{e.x, e.y}, CellIndex{e.x + 1, e.y},
                      CellIndex{e.x - 1, e.y - 1}, CellIndex{e.x, e.y - 1}, CellIndex{e.x + 1, e.y - 1}}) {
    Cell* cell = CellAt(c.x, c.y);
    if (!cell) continue;
    Show(cell->floor, Floor(dungeonFacets.get()));
    cell->condition = CellCondition::entrance;
    cell->isEnterCell = true;
  }
}

void DungeonGenerator::RockRing(CellIndex e, bool markMas) {
  // Nine cells around the three-by-two entrance. (e.x, e.y - 2) is not among them: for e = (20,
  // 28) the rock leaves a gap at (20, 26), where the shaft begins.
  for (CellIndex c : {CellIndex{e.x - 2, e.y}, CellIndex{e.x + 2, e.y}, CellIndex{e.x - 2, e.y - 1},
                      CellIndex{e.x + 2, e.y - 1}, CellIndex{e.x + 1, e.y + 1}, CellIndex{e.x, e.y + 1},
                      CellIndex{e.x - 1, e.y + 1}, CellIndex{e.x - 1, e.y - 2}, CellIndex{e.x + 1, e.y - 2}}) {
    Cell* cell = CellAt(c.x, c.y);
    if (!cell) continue;
    if (cell->condition != CellCondition::stone) CreateStone(c.x, c.y);
    // Every ring cell counts as rock for the distances, also one that a
    // random border stone had made stone without marking it.
    if (markMas) mas.set(c.x, c.y, 1);
  }
}

void DungeonGenerator::GenerateEnterStructure() {
  const CellIndex e = cellManager->grid.enterNom;
  // Only the flag is set on this row. The condition stays as it was, so the cells beside the shaft
  // remain stone although they count as enter cells.
  for (int dx : {0, -1, 1})
    if (Cell* c = CellAt(e.x + dx, e.y - 2)) c->isEnterCell = true;
}

void DungeonGenerator::FinishColony(CellIndex e) {
  CellManager* cm = cellManager.get();
  RoomGroups::CheckMaxFood(*cm);
  cm->grid.matrixEntryNumber1 = e;
  cm->grid.matrixEntryNumber2 = {e.x, e.y - 1};

  // The queen takes her place in one of the colony's queen rooms.
  eng::GameObject* queen = nullptr;
  // Either error leaves queen null and the rest still runs, so the entrance is finished without
  // her.
  if (colonyQueenRooms_.empty()) {
    eng::Log::Error("!CreatingEntryOnStart the colony has no queen room for the queen");
  } else if (!queenObject && !Queen) {
    eng::Log::Error("!CreatingEntryOnStart no queen was chosen for the level");
  } else {
    const CellIndex at = Rand::Random(colonyQueenRooms_);
    const eng::Vector3 p = CellPosition(at.x, at.y);
    // A queen already in the scene is moved and switched on; only without one is a new one made
    // from Queen. Both end up at z = -80.
    if (eng::GameObject* chosen = queenObject.get()) {
      // The scene's queen of the deck's kind is the level's queen.
      queen = chosen;
      queen->transform()->setPosition({p.x, p.y, -80});
      queen->SetActive(true);
    } else {
      queen = eng::Instantiate(Queen, {p.x, p.y, -80}, {});
    }
    cm->QueenInScane = Link<IQueen>::On(queen);
    if (IQueenRooms* rooms = Link<IQueenRooms>::On(queen).get()) rooms->SetManagerObject(gameObject());
  }

  cm->grid.enterPos = {GridLayout::originX + GridLayout::stepX * static_cast<float>(e.x),
                       GridLayout::originY + GridLayout::stepY * static_cast<float>(e.y)};
  if (ManagerReqest* hub = cm->Hub()) hub->EnterIndex = e;

  CreatureEnter(cm->grid.enterNom);
  if (IBuildMode* buildMode = cm->buildMode.Seam()) buildMode->Cleaning();
  if (IQueenRooms* rooms = queen ? Link<IQueenRooms>::On(queen).get() : nullptr; rooms && !colonyQueenRooms_.empty())
    RoomGroups::CheckVectorForQueen(cm->grid, *rooms, colonyQueenRooms_.front());
  // Runs last, when the colony's rooms are in place, with or without a queen.
  cm->grid.CreatingNumericListOfAllBuilding();
}

void DungeonGenerator::CreatureEnter(CellIndex enterNom) {
  const CellIndex below{enterNom.x, enterNom.y - 1};
  if (IDungeonFog* fog = wFMDunge.get()) fog->Open(CellPosition(below.x, below.y), below);
  if (DungeonFacets* facets = dungeonFacets.get()) {
    if (CellManager* cm = cellManager.get()) facets->UpdateEnterSprite(cm->grid, enterNom);
  }
}

// --- one cell of the colony -------------------------------------------------------

void DungeonGenerator::CreateCellState(BuildingType type, Cell& cell) {
  IDungeonFog* fog = wFMDunge.get();
  const CellIndex at = cell.NumberInTheMatrix;
  if (fog) fog->Open(CellPosition(at.x, at.y), at);
  CellManager* cm = cellManager.get();
  ManagerReqest* hub = cm ? cm->Hub() : nullptr;
  // The room is created by the cell's own restore, and is built at once.
  auto build = [&]() -> Building* {
    // These fields are set first because creating the room depends on them:
    // PlaceholderRooms::ApplayCondition, for one, reads condition and building to decide what to
    // make.
    cell.condition = CellCondition::open;
    cell.prescribed = cell.building = type;
    cell.ApplayCondition(fog);
    // Null when the cell's link holds no Building, which is why the later steps on the room are
    // conditional.
    return dynamic_cast<Building*>(cell.building1x1.component());
  };
  // Must run after build, which sets prescribed. This is the cell's own buildingHealse, which
  // takes the price; the room's is set to its maximum.
  auto price = [&] { cell.buildingHealse = cm ? cm->stock->GetBuldingPrice(cell.prescribed) : 0; };
  auto adopt = [&](Building* room) {
    if (room) room->transform()->SetParent(cell.transform());
  };

  switch (type) {
    case BuildingType::digCell:
      Show(cell.floor, Floor(dungeonFacets.get()));
      Hide(cell.outlineSprite);
      cell.condition = CellCondition::open;
      cell.soilAmount = 0;
      break;
    case BuildingType::barracks:
    case BuildingType::tankBarrack: {
      Building* room = build();
      if (room) room->buildingHealse = room->buildingHealseMax;
      price();
      if (room) room->CheckList();
      cell.soilAmount = 0;
      adopt(room);
      const bool attackers = type == BuildingType::barracks;
      const AntSubType caste = attackers ? AntSubType::Attacker : AntSubType::Tank;
      if (cm) cm->stock->WarriorCount(0, caste);
      // Counted after CheckList, which files the room in the hub's lists, so the new room is
      // included: the second barracks passes a limit of 2.
      const std::size_t n = hub ? (attackers ? hub->ListOfBarracks.size() : hub->ListOfTankBarrack.size()) : 0;
      if (IRoomServices* s = ServiceOf(hub, &LevelServices::roomServices)) s->UpdateLimit(caste, static_cast<int>(n));
      if (room) room->SetupFloorSprite();
      break;
    }
    case BuildingType::stockFood: {
      Building* room = build();
      auto* food = dynamic_cast<BuildingWithFood*>(room);
      if (food) food->InitPiceMatrix();
      if (room) room->buildingHealse = room->buildingHealseMax;
      price();
      if (food) food->ChecStruct();
      // The store has to be in the hub's warehouse list before GenerateFood can draw it.
      if (room) room->CheckList();
      cell.soilAmount = 0;
      adopt(room);
      if (room) room->SetupFloorSprite();
      break;
    }
    case BuildingType::queenRoomEggs:
    case BuildingType::queenRoomFoodEggs: {
      Building* room = build();
      auto* food = dynamic_cast<BuildingWithFood*>(room);
      if (food) food->InitPiceMatrix();
      // Start queen rooms are active at once, and each is also added to QueenRoomList below, so
      // the list matches the active rooms.
      if (auto* queenRoom = dynamic_cast<IQueenRoomActive*>(room)) queenRoom->SetActive(true);
      if (room) room->buildingHealse = room->buildingHealseMax;
      price();
      if (food) food->ChecStruct();
      if (room) room->CheckList();
      cell.soilAmount = 0;
      cm->QueenRoomList.push_back(at);
      adopt(room);
      break;
    }
    default: break;
  }
}

// --- start food -------------------------------------------------------------------

void DungeonGenerator::GenerateFoodOnStart(int count) { GenerateFood(count, 1.0f, false); }

void DungeonGenerator::GenerateFoodOnStart(int count, float fillFactor) { GenerateFood(count, fillFactor, true); }

void DungeonGenerator::GenerateFood(int count, float fillFactor, bool partial) {
  ManagerReqest* hub = cellManager ? cellManager->Hub() : nullptr;
  for (int i = 0; i < count; ++i) {
    // Without a food room there is nothing to draw from.
    if (!hub || hub->ListOfWarehouses.empty()) continue;
    // Each portion draws its room anew, so one room can come up twice; accepted may then be less
    // than amount, and the statistic gets accepted.
    const CellIndex at = Rand::Random(hub->ListOfWarehouses);
    const Cell* cell = CellAt(at.x, at.y);
    BuildingWithFood* room = cell ? FoodRoomOf(*cell) : nullptr;
    if (!room) continue;
    // The cast drops the fraction: a maxFood of 25 at a factor of 0.5 gives 12.
    const int amount = partial ? static_cast<int>(static_cast<float>(room->maxFood) * fillFactor) : room->maxFood;
    const int accepted = room->AddFood(amount, startFoodIndex);
    if (IFoodStatistic* stats = ServiceOf(hub, &LevelServices::foodStatistic)) stats->AddTotalFood(accepted);
  }
}

}  // namespace game
