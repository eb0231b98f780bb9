// The key table: the world save's fifty steps and the world load's
// thirty-six, in their order. A part that brings the objects of a reserved
// step fills in that entry's work here and nowhere else.
#include "game/Scenes/SaveSteps.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/services/Log.h"
#include "game/AntScripts/Ant.h"
#include "game/AntScripts/AntBase.h"
#include "game/Common/Perks.h"
#include "game/Common/RecordRead.h"
#include "game/DataBank/DataClases/PerkBD.h"
#include "game/DataBank/DataClases/SaveImages.h"
#include "game/Dungeon/DungeonGenerator.h"
#include "game/Dungeon/RoomGroups.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/AntCountersPanel.h"
#include "game/OrderQueue/ShopManager.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/RaidManager.h"
#include "game/Enemies/UndergroundEnemy.h"
#include "game/Common/EnemyKindNames.h"
#include "game/EnemyGenerators/EnemyGeneratorManager.h"
#include "game/FightSystem/Enemy.h"
#include "game/FightSystem/EnemyFighting.h"
#include "game/Scenes/GameData.h"
#include "game/Scenes/Hints.h"
#include "game/Scenes/Training.h"
#include "game/Scenes/Save.h"
#include "game/Sound/SFXManager.h"
#include "game/Surface/Drops.h"
#include "game/Surface/SurfaceLife.h"
#include "game/Surface/SurfaceWorld.h"
#include "game/UserInput/InputController.h"
#include "game/SurfaceObjects/FoodGenerators.h"
#include "game/WarFog/WarFogManager.h"
#include "game/UserInput/PrioretyScoutManager.h"
#include "game/UserInput/WorkerPriorety.h"
#include "game/Utils/Rand.h"

namespace game {

std::string NumberedKey(const std::string& name, int number) {
  if (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
    return name + "#" + std::to_string(number);
  return SaveKey(name, number);
}

std::string NumberedKeyToRead(const SaveRecordStore& store, const std::string& name, int number) {
  const std::string key = NumberedKey(name, number);
  if (store.CheckContainsData(key)) return key;
  return SaveKey(name, number);
}

namespace {

using DB::DataSetError;

// A step that cannot go on because a record the level needs is refused.
[[noreturn]] void Refused(const std::string& key, const std::string& why) {
  throw DataSetError("the record " + key + " is refused: " + why);
}

template <class R>
R ReadRequired(const Save& s, const std::string& key) {
  R r;
  std::string err;
  if (!DataBank::ReadSavedRecord(s.dataSet.dataSet.GetValue(key), r, &err)) Refused(key, err);
  return r;
}

template <class R>
void Put(Save& s, const std::string& key, const R& record) {
  s.dataSet.SaveData(key, eng::json::Write(record, true));
}

ManagerReqest& Hub(const Save& s) {
  ManagerReqest* hub = s.managerReqest.get();
  if (!hub) throw DataSetError("the level has no hub");
  return *hub;
}

CellManager& Grid(const Save& s) {
  CellManager* cm = s.manager.get();
  if (!cm) throw DataSetError("the level has no grid manager");
  return *cm;
}

// The room a cell's record is filed under, in the table's precedence; at
// most one per cell. `load`: the load also asks that a two-by-two parent is
// still ordered as that room.
struct CellRoom {
  const char* name = nullptr;
  ISaveble* room = nullptr;
};

CellRoom RoomOf(const Cell& c, bool load) {
  auto saveble = [](const eng::Ref<eng::Component>& r) { return dynamic_cast<ISaveble*>(r.get()); };
  if (c.isBuilding2x2Parent && (!load || c.prescribed == BuildingType::workshop))
    if (ISaveble* r = saveble(c.workshop)) return {"Workshop", r};
  if (ISaveble* r = saveble(c.stock)) return {"Stock", r};
  if (ISaveble* r = saveble(c.stockChitin)) return {"StockScales", r};
  if (ISaveble* r = saveble(c.barracks)) return {"Barracks", r};
  if (c.isBuilding2x2Parent && (!load || c.prescribed == BuildingType::tankBarrack))
    if (ISaveble* r = saveble(c.tankBarrack)) return {"TankBarrack", r};
  if (ISaveble* r = saveble(c.queenRoom)) return {"QueenRoom", r};
  return {};
}

ISaveble* FightingRecordOf(Ant& ant) {
  if (auto* f = dynamic_cast<ISaveble*>(ant.fighting.component())) return f;
  return nullptr;
}

ISaveble* FightingRecordOf(AntBase& ant) { return dynamic_cast<ISaveble*>(ant.fighting.component()); }

// An ant of either family as the world save files it: its key, caste,
// record, fighting record and place.
struct SavedAnt {
  std::string key;
  AntSubType kind = AntSubType::Default;
  ISaveble* record = nullptr;
  ISaveble* fighting = nullptr;
  eng::Transform* transform = nullptr;
};

SavedAnt SavedAntOf(eng::Component* c) {
  if (auto* ant = dynamic_cast<Ant*>(c)) return {ant->SAVEKEY(), ant->antSubType, ant, FightingRecordOf(*ant), ant->transform()};
  if (auto* ant = dynamic_cast<AntBase*>(c))
    return {ant->SAVEKEY(), ant->antSubType, ant, FightingRecordOf(*ant), ant->transform()};
  return {};
}

// --- save steps ---------------------------------------------------------------------------

void ClearStore(Save& s) {
  s.wroteData = false;
  s.dataSet.dataSet.Clear();
}

void PlayIndicator(Save& s) {
  if (ISaveIndicator* i = s.animationSaveController.get()) i->Play();
}

void DeleteLegacyFile(Save& s) {
  std::error_code ec;
  const std::string file = s.LegacyFile();
  if (std::filesystem::is_regular_file(file, ec)) std::filesystem::remove(file, ec);
}

void SaveScenaInfo(Save& s) {
  if (s.gameMode != EnumGameMode::Standard) return;
  std::optional<Menu::SaveImages> images = Menu::SaveImages::Load();
  if (!images || !images->Contains(s.difficultyLevel, s.worldName, s.worldIndex)) return;
  Menu::WorldImage* w = images->GetSave(s.difficultyLevel, s.worldName, s.worldIndex);
  int total = 0;
  if (const IAntCounters* counters = ServiceOf(s.managerReqest.get(), &LevelServices::antCounters))
    for (int k = 0; k < 14; ++k) total += counters->ReturnAntCountIfSubType(static_cast<AntSubType>(k));
  w->antCount = total;
  // The menu shows the play clock: hours with the days counted in.
  if (const GameData* g = s.gameData.get()) {
    const int64_t played = g->date.seconds;
    w->hours = static_cast<int32_t>(played / 3600);
    w->minut = static_cast<int32_t>(played / 60 % 60);
    w->second = static_cast<int32_t>(played % 60);
  }
  // A picture made without a date (by an older build) gets the day it was
  // first saved.
  if (w->year == 0) Menu::StampToday(*w);
  images->Save();
}

void SavePerkInt(Save& s) {
  if (!PerkBD::PerkProgress::Save(s.dataSet)) throw ReportedFailure("the perk progress file did not read");
}

void SaveStat(Save& s) {
  const ManagerReqest& hub = Hub(s);
  DB::StatBD r;
  r.maxAtacker = static_cast<int32_t>(hub.ListOfBarracks.size());
  r.maxTank = static_cast<int32_t>(hub.ListOfTankBarrack.size());
  if (const GameData* g = s.gameData.get()) g->WriteStat(r);
  Put(s, "Stat", r);
}

void SaveCamera(Save& s) {
  DB::CameraBD r;
  if (eng::GameObject* go = s.mainCamera.get()) {
    r.posBD = go->transform()->position();
    if (const auto* cam = go->GetComponent<eng::Camera>()) r.CameraSize = cam->orthographicSize;
  }
  Put(s, "Camera", r);
}

void SaveInputController(Save& s) {
  if (const InputController* input = s.inputController.get()) s.dataSet.SaveData("InputController", input->Save());
}

void SavePrioretyScoutManager(Save& s) {
  if (const PrioretyScoutManager* scouts = s.prioretyScoutManager.get())
    s.dataSet.SaveData("PrioretyScoutManager", scouts->Save());
}

void SaveListOfBuilding(Save& s) {
  const ManagerReqest& h = Hub(s);
  DB::ListBuildingsDB r;
  r.ListOfWarehouses = h.ListOfWarehouses;
  r.ListOfWarehousesPriority = h.ListOfWarehousesPriority;
  r.ListOfWarehousesFull = h.ListOfWarehousesFull;
  r.ListOfWarehousesChitin = h.ListOfWarehousesChitin;
  r.ListOfWarehousesChitinPriority = h.ListOfWarehousesChitinPriority;
  r.ListOfWarehousesChitinFull = h.ListOfWarehousesChitinFull;
  r.ListOfQueenRoom = h.ListOfQueenRoom;
  r.ListOfQueenRoomWhithEggs = h.ListOfQueenRoomWhithEggs;
  r.ListOfBarracks = h.ListOfBarracks;
  r.ListOfBarracksEmpty = h.ListOfBarracksEmpty;
  r.ListOfBarracksEmptyPriorety = h.ListOfBarracksEmptyPriorety;
  r.ListOfTankBarrack = h.ListOfTankBarrack;
  r.ListOfTankBarrackEmpty = h.ListOfTankBarrackEmpty;
  r.ListOfTankBarrackEmptyPriorety = h.ListOfTankBarrackEmptyPriorety;
  r.ListOfWorkshop = h.ListOfWorkshop;
  r.ListOfWorkshopDeathWorker = h.ListOfWorkshopDeathWorker;
  r.BuildingAll = h.BuildingAll;
  r.EnterIndex = h.EnterIndex;
  r.DropFoodDungeonActiv = h.DropFoodDungeonActiv;
  Put(s, "ListOfBuilding", r);
}

void SaveListTargetForAnt(Save& s) {
  const ManagerReqest& h = Hub(s);
  DB::ListOfTargetsForAntsDB r;
  r.dripCell = h.dripCell;
  r.diggingCell = h.diggingCell;
  r.ListOfDestroy = h.ListOfDestroy;
  r.ListOfBuild = h.ListOfBuild;
  r.totalWorkshopSlots = h.totalWorkshopSlots;
  r.deck = h.deck;
  for (const eng::Ref<eng::GameObject>& egg : h.eggsAnt) r.eggsAnt.push_back(s.KindOf(egg.get()));
  Put(s, "ListTargetForAnt", r);
}

void SaveCellManager(Save& s) { s.dataSet.SaveData("CellManager", Grid(s)); }

void SaveCells(Save& s) {
  const CellManager& cm = Grid(s);
  const CellIndex size = cm.grid.widthAndHeight;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      Cell* c = cm.grid.CellAt({x, y});
      if (!c) throw DataSetError("the grid has no cell at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
      s.dataSet.SaveData("Cell", *c, CellIndex{x, y});
    }
}

// Every cell's room record, x outer and y inner, at most one per cell.
template <class Step>
void ForEachRoom(Save& s, bool loading, Step step) {
  const CellManager& cm = Grid(s);
  const CellIndex size = cm.grid.widthAndHeight;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y)
      if (const Cell* c = cm.grid.CellAt({x, y}))
        if (const CellRoom room = RoomOf(*c, loading); room.room) step(room, c->NumberInTheMatrix);
}

void SaveRooms(Save& s) {
  ForEachRoom(s, false, [&s](const CellRoom& room, CellIndex at) { s.dataSet.SaveData(room.name, *room.room, at); });
}

void SaveAnts(Save& s) {
  const ManagerReqest& h = Hub(s);
  // Each key's ants in the order met, numbered from 0; the keys' position
  // lists after all ants, in the order the keys first occur.
  std::vector<std::pair<std::string, std::vector<eng::Vector3>>> lists;
  auto listOf = [&lists](const std::string& key) -> std::vector<eng::Vector3>& {
    for (auto& [k, l] : lists)
      if (k == key) return l;
    lists.emplace_back(key, std::vector<eng::Vector3>{});
    return lists.back().second;
  };
  auto saveAll = [&](const std::vector<Link<ITunnelWalker>>& ants) {
    for (const Link<ITunnelWalker>& link : ants) {
      const SavedAnt ant = SavedAntOf(link.component());
      if (!ant.record) continue;
      const std::string& key = ant.key;
      if (key.empty() || s.UnsavedCaste(ant.kind)) continue;  // an ant kind the save does not know
      std::vector<eng::Vector3>& positions = listOf(key);
      const int n = static_cast<int>(positions.size());
      s.dataSet.SaveData(NumberedKey(key, n), ant.record->Save());
      if (ant.fighting) s.dataSet.SaveData(key + "FS" + std::to_string(n), ant.fighting->Save());
      positions.push_back(ant.transform->position());
    }
  };
  saveAll(h.oldAnts);
  saveAll(h.newAnts);
  for (const auto& [key, positions] : lists) s.dataSet.SavePosition(key + "Pos", positions);
}

void SaveHub(Save& s) { s.dataSet.SaveData("ManagerReqestDB", Hub(s)); }

void SaveManagerIndex(Save& s) {
  DB::ManagerIndexDB r;
  r.indexFood = Hub(s).indexManager.GetIndexIfSave();
  Put(s, "ManagerIndex", r);
}

// The level's enemy registry holds the panel and the statistics.
DataManager* Enemies(const Save& s) { return dynamic_cast<DataManager*>(Hub(s).services.enemyRegistry.get()); }

// The level's order queue and counters panel; none in a level set up
// without them.
ShopManager* Queue(const Save& s) { return dynamic_cast<ShopManager*>(Hub(s).shopManager.get()); }
AntCountersPanel* CountersPanel(const Save& s) {
  return dynamic_cast<AntCountersPanel*>(Hub(s).antCountersPanel.get());
}

void SaveShopManager(Save& s) {
  if (ShopManager* shop = Queue(s)) shop->Save(s.dataSet);
}

void SaveAntCountersPanel(Save& s) {
  if (AntCountersPanel* panel = CountersPanel(s)) panel->Save(s.dataSet);
}

void SaveEnemyPanels(Save& s) {
  DataManager* dm = Enemies(s);
  if (!dm) return;
  if (dm->enemyPanel) Put(s, "EnemyPanel", dm->enemyPanel->Save());
  if (dm->enemyStatisticsManager) Put(s, "EnemyStatisticsManager", dm->enemyStatisticsManager->Save());
}

// The world's map generator, for the six campaign worlds (also when the
// endless mode plays on one of them).
void SaveEnemyGenerator(Save& s) {
  EnemyGeneratorManager* gens = s.enemyGeneratorManager.get();
  if (ISaveble* g = gens ? gens->RecordOf(s.worldName) : nullptr) s.dataSet.SaveData("EnemyGenerator", *g);
}

void SaveEnemyManagers(Save& s) {
  SaveEnemyPanels(s);
  SaveEnemyGenerator(s);
}

// The record of a nest or an enemy: its own class's, else another saving
// part of its object that is not its fighter.
ISaveble* SavingPartOf(eng::Component& c, const eng::Component* fighter = nullptr) {
  if (auto* r = dynamic_cast<ISaveble*>(&c)) return r;
  for (const auto& other : c.gameObject()->components())
    if (other.get() != fighter && !other->destroyRequested())
      if (auto* r = dynamic_cast<ISaveble*>(other.get())) return r;
  return nullptr;
}

// Items grouped by kind, the groups in the order their kinds first occur and
// each group in list order.
template <class Kind, class T>
struct KindGroups {
  std::vector<std::pair<Kind, std::vector<T*>>> groups;
  void Add(Kind kind, T* item) {
    for (auto& [k, items] : groups)
      if (k == kind) {
        items.push_back(item);
        return;
      }
    groups.push_back({kind, {item}});
  }
};

// Numbered by the records saved, so position i and record i stay one nest.
void SaveBases(Save& s) {
  DataManager* dm = Enemies(s);
  if (!dm) return;
  KindGroups<BaseTypes, EnemyBase> kinds;
  for (const Link<IEnemyNest>& link : dm->basesList)
    if (auto* nest = dynamic_cast<EnemyBase*>(link.component()); nest && nest->baseType != BaseTypes::Default)
      kinds.Add(nest->baseType, nest);
  for (const auto& [kind, nests] : kinds.groups) {
    const std::string name = BaseTypesName(kind);
    std::vector<eng::Vector3> positions;
    for (EnemyBase* nest : nests) {
      ISaveble* record = SavingPartOf(*nest);
      if (!record) continue;
      s.dataSet.SaveData(NumberedKey(name, static_cast<int>(positions.size())), record->Save());
      positions.push_back(nest->transform()->position());
    }
    s.dataSet.SavePosition(name + "Pos", positions);
  }
}

// The living enemies by kind; the dead are left out of the numbering.
void SaveEnemies(Save& s) {
  DataManager* dm = Enemies(s);
  if (!dm) return;
  KindGroups<EnemyType, Enemy> kinds;
  for (const eng::Ref<eng::GameObject>& go : dm->enemiesList)
    if (Enemy* e = go ? go->GetComponent<Enemy>() : nullptr;
        e && e->enemyType != EnemyType::Default && e->enemyType != EnemyType::UmbrikSpider)
      kinds.Add(e->enemyType, e);
  for (const auto& [kind, enemies] : kinds.groups) {
    const std::string name = EnemyTypeName(kind);
    std::vector<eng::Vector3> positions;
    for (Enemy* e : enemies) {
      if (e->death) continue;
      EnemyFighting* fighter = e->fightingScript.get();
      ISaveble* record = SavingPartOf(*e, fighter);
      if (!record) continue;
      const int n = static_cast<int>(positions.size());
      s.dataSet.SaveData(NumberedKey(name, n), record->Save());
      if (fighter) s.dataSet.SaveData(name + "FS", *fighter, n);
      positions.push_back(e->transform()->position());
    }
    s.dataSet.SavePosition(name + "Pos", positions);
  }
}

void SaveRaidManager(Save& s) {
  DataManager* dm = Enemies(s);
  if (RaidManager* m = dm ? dm->raidManager.get() : nullptr) Put(s, "RaidManager", m->Record());
}

// Every icon of the enemy panel under its own id.
void SaveEnemyBaseIcons(Save& s) {
  DataManager* dm = Enemies(s);
  if (!dm || !dm->enemyPanel) return;
  for (const eng::Ref<EnemyBaseIcon>& icon : dm->enemyPanel->enemyBaseIcons)
    if (const EnemyBaseIcon* i = icon.get(); i && i->index >= 0)
      Put(s, "EnemyBaseIcon" + std::to_string(i->index), i->Save());
  for (const auto& [index, record] : dm->enemyPanel->unreadIconRecords)
    if (const std::string key = "EnemyBaseIcon" + std::to_string(index); !s.dataSet.dataSet.CheckContains(key))
      s.dataSet.SaveData(key, record);
}

// Each nest's raid groups under their own ids, the nests in the registry's
// order.
void SaveRaidGroups(Save& s) {
  DataManager* dm = Enemies(s);
  if (!dm) return;
  for (const Link<IEnemyNest>& link : dm->basesList)
    if (const auto* nest = dynamic_cast<const EnemyBase*>(link.component()))
      for (const RaidGroup& g : nest->raidGroups) Put(s, SaveKey("RaidGroup", g.index), g.Save());
}

// The underground spiders as every enemy kind is filed: the living ones
// numbered from 0, each with its fighter, then their places.
void SaveUmbrikSpiders(Save& s) {
  DataManager* dm = Enemies(s);
  if (!dm) return;
  const std::string kind = UmbrikSpider::kSaveName;
  std::vector<eng::Vector3> positions;
  bool any = false;
  for (const eng::Ref<eng::GameObject>& ref : dm->enemiesList) {
    eng::GameObject* go = ref.get();
    auto* spider = go ? go->GetComponent<UmbrikSpider>() : nullptr;
    if (!spider) continue;
    any = true;
    if (spider->death) continue;
    const int n = static_cast<int>(positions.size());
    s.dataSet.SaveData(kind, *spider, n);
    if (EnemyFighting* f = spider->fightingScript.get()) s.dataSet.SaveData(kind + "FS", *f, n);
    positions.push_back(go->transform()->position());
  }
  if (any) s.dataSet.SavePosition(kind + "Pos", positions);
}

void SaveEnemyIndex(Save& s) {
  const IndexManager& m = Hub(s).indexManager;
  DB::IndexEnemy r;
  r.enemyIndex = m.GetEnemyIndexIfSave();
  r.enemyBaseIndex = m.GetEnemyBaseIndexIfSave();
  r.enemyBaseIconIndex = m.GetEnemyBaseIconIndexIfSave();
  r.raidGroupIndex = m.GetRaidGroupIndexIfSave();
  Put(s, "EnemyIndex", r);
}

void SaveFoodPosPull(Save& s) {
  const ManagerReqest& h = Hub(s);
  DB::FoodPosPullDB r;
  r.SetList(h.posEat);
  r.SetList2(h.posChitin);
  r.deltaRandom = h.deltaRandom;
  Put(s, "FoodPosPull", r);
}

void WriteStore(Save& s) {
  s.dataSet.dataSet.Write(s.path);
  s.wroteData = true;
}

// --- load steps ---------------------------------------------------------------------------

void ReadStore(Save& s) {
  s.migrate = false;
  s.dataSet.dataSet.Read(s.path);
  // The file layer has reported it; nothing more can be read.
  if (!s.dataSet.dataSet.HasDictionary()) throw ReportedFailure("Data.json did not read");
}

void ClearPerkCounters(Save&) { PerkOpenInt::ClearList(); }

void Migrate(Save& s) {
  int v = s.LoadVersion();
  s.currentVersion = v;
  ILevelMigration* m = s.migration.get();
  while (v < s.targetVersion) {
    if (!m || !m->migrationOneUpGame(v, s.dataSet.dataSet)) break;
    ++v;
    s.currentVersion = v;
    s.migrate = true;
  }
}

// The hub takes the sound manager and switches to the surface sounds.
void HubInit(Save& s) {
  SFXManager* sounds = s.Sounds();
  if (ManagerReqest* hub = s.managerReqest.get()) hub->sfxManager = sounds;
  if (sounds) sounds->ExitDungeon();
}

void LoadPerks(Save& s) {
  std::string refused;
  if (PerkBD::PerkProgress::Load(false, s.dataSet, &refused)) return;
  if (!refused.empty()) Refused(PerkBD::PerkProgress::kSaveKey, refused);
  throw ReportedFailure("the perk progress file did not read");
}

void LoadStat(Save& s) {
  const auto r = ReadRequired<DB::StatBD>(s, "Stat");
  std::string err;
  if (GameData* g = s.gameData.get())
    if (!g->ReadStat(r, err)) Refused("Stat", err);
}

// A record a level wrote from this version on; an older store without it
// leaves the component as a new level has it.
template <class R>
std::optional<R> ReadIfWritten(const Save& s, const std::string& key) {
  if (!s.dataSet.dataSet.CheckContains(key)) return std::nullopt;
  return ReadRequired<R>(s, key);
}

void SaveHints(Save& s) {
  if (const Hints* h = s.hints.get()) Put(s, "Hints", h->Save());
}

void LoadHints(Save& s) {
  if (Hints* h = s.hints.get())
    if (auto r = ReadIfWritten<DB::HintsDB>(s, "Hints")) h->Load(*r);
}

// Only while the tutorial runs: a completed one writes no step.
void SaveTraining(Save& s) {
  const ManagerReqest* hub = s.managerReqest.get();
  if (Training* t = s.training.get(); t && hub && hub->isTraining) s.dataSet.SaveData("Training", t->Save());
}

void LoadTraining(Save& s) {
  const ManagerReqest* hub = s.managerReqest.get();
  Training* t = s.training.get();
  if (!t || !hub || !hub->isTraining || !s.dataSet.dataSet.CheckContains("Training")) return;
  ReadRequired<DB::TutorialDB>(s, "Training");  // refuses a damaged record with the level's one error
  t->Load(s.dataSet.dataSet.GetValue("Training"));
}

void SaveGameData(Save& s) {
  if (const GameData* g = s.gameData.get()) Put(s, "GameData", g->Save());
}

void LoadGameData(Save& s) {
  if (GameData* g = s.gameData.get())
    if (auto r = ReadIfWritten<DB::GameDataDB>(s, "GameData")) g->Load(*r);
}

void LoadCamera(Save& s) {
  const auto r = ReadRequired<DB::CameraBD>(s, "Camera");
  if (eng::GameObject* go = s.mainCamera.get()) {
    go->transform()->setPosition(r.posBD);
    if (auto* cam = go->GetComponent<eng::Camera>()) cam->orthographicSize = r.CameraSize;
  }
  if (SFXManager* sounds = s.Sounds()) {
    // The underground grid lies from x = 100.
    if (r.posBD.x > 50)
      sounds->EnterDungeon();
    else
      sounds->ExitDungeon();
  }
}

void LoadManagerIndex(Save& s) {
  Hub(s).indexManager.SetIndexIfSave(ReadRequired<DB::ManagerIndexDB>(s, "ManagerIndex").indexFood);
}

void LoadListOfBuilding(Save& s) {
  const auto r = ReadRequired<DB::ListBuildingsDB>(s, "ListOfBuilding");
  ManagerReqest& h = Hub(s);
  h.ListOfWarehouses = r.ListOfWarehouses;
  h.ListOfWarehousesPriority = r.ListOfWarehousesPriority;
  h.ListOfWarehousesFull = r.ListOfWarehousesFull;
  h.ListOfWarehousesChitin = r.ListOfWarehousesChitin;
  h.ListOfWarehousesChitinPriority = r.ListOfWarehousesChitinPriority;
  h.ListOfWarehousesChitinFull = r.ListOfWarehousesChitinFull;
  h.ListOfQueenRoom = r.ListOfQueenRoom;
  h.ListOfQueenRoomWhithEggs = r.ListOfQueenRoomWhithEggs;
  h.ListOfBarracks = r.ListOfBarracks;
  h.ListOfBarracksEmpty = r.ListOfBarracksEmpty;
  h.ListOfBarracksEmptyPriorety = r.ListOfBarracksEmptyPriorety;
  h.ListOfTankBarrack = r.ListOfTankBarrack;
  h.ListOfTankBarrackEmpty = r.ListOfTankBarrackEmpty;
  h.ListOfTankBarrackEmptyPriorety = r.ListOfTankBarrackEmptyPriorety;
  h.ListOfWorkshop = r.ListOfWorkshop;
  h.ListOfWorkshopDeathWorker = r.ListOfWorkshopDeathWorker;
  h.BuildingAll = r.BuildingAll;
  h.DropFoodDungeonActiv = r.DropFoodDungeonActiv;
  h.EnterIndex = r.EnterIndex;
}

void LoadListTargetForAnt(Save& s) {
  auto r = ReadRequired<DB::ListOfTargetsForAntsDB>(s, "ListTargetForAnt");
  ManagerReqest& h = Hub(s);
  h.dripCell = r.dripCell;
  h.diggingCell = r.diggingCell;
  h.ListOfDestroy = r.ListOfDestroy;
  h.ListOfBuild = r.ListOfBuild;
  h.totalWorkshopSlots = r.totalWorkshopSlots;
  int passes = 0;
  s.CardCheck(r.deck, passes);
  h.deck = r.deck;
  h.eggsAnt.clear();
  for (std::size_t i = 0; i < r.eggsAnt.size(); ++i) {
    const AntSubType kind = r.eggsAnt[i];
    eng::Ref<eng::GameObject> t = s.FindAntIfType(kind);
    if (!t) {
      // A queen or no caste has no egg to lay; the rest of the queue stands.
      eng::Log::Error("!LoadGame ListTargetForAnt: eggsAnt[" + std::to_string(i) + "] is caste " +
                      std::to_string(static_cast<int>(kind)) + ", which has no ant template; dropped");
      continue;
    }
    h.eggsAnt.push_back(t);
  }
}

void LoadQueenKind(Save& s) {
  CellManager& cm = Grid(s);
  const ManagerReqest& h = Hub(s);
  cm.GenerateQueenByType(h.GetQueenInGameDeckType().first);
}

void LoadCellManager(Save& s) {
  CellManager& cm = Grid(s);
  if (!cm.LoadRecord(s.dataSet.dataSet.GetValue("CellManager"))) throw ReportedFailure("CellManager refused");
  // The bounds of the underground area follow the grid's size, as at a new level.
  const CellIndex size = cm.grid.widthAndHeight;
  cm.grid.dungeonMaxPosAntX = {100 - 0.4f * static_cast<float>(size.x), 100 + 0.4f * static_cast<float>(size.x)};
  cm.grid.dungeonMaxPosAntY = {-25 - 0.3f * static_cast<float>(size.y), -25 + 0.3f * static_cast<float>(size.y)};
  if (IInputController* input = cm.inputController.get()) {
    input->InitializeDungeonZoom();
    input->AdjustZoomBySize(size);
  }
}

// The camera rig's memory of both areas; a save from before it had one
// keeps the rig as the level's start left it.
void SaveFog(Save& s) {
  if (WarFogManager* fog = s.warFogManager.get()) s.dataSet.SaveData("Fog", fog->Save());
}

// A save from before the fog opens as a new level's fog would.
void LoadFog(Save& s) {
  WarFogManager* fog = s.warFogManager.get();
  if (!fog) return;
  if (std::optional<std::string> text = s.dataSet.LoadData("Fog")) {
    fog->Load(*text);
    return;
  }
  fog->CreateFogBoolMatrixOnStart();
  fog->CreateFogIfSave();
}

void SaveMyceliums(Save& s) {
  const WorldFood* food = s.worldFood.get();
  if (!food) return;
  for (std::size_t i = 0; i < food->myceliums.size(); ++i)
    if (Mycelium* m = food->myceliums[i].get()) s.dataSet.SaveData("Mycelium", *m, static_cast<int>(i));
}

void LoadMyceliums(Save& s) {
  const WorldFood* food = s.worldFood.get();
  if (!food) return;
  for (std::size_t i = 0; i < food->myceliums.size(); ++i)
    if (Mycelium* m = food->myceliums[i].get())
      // A save from before the spawners keeps their new-level phase.
      if (s.dataSet.dataSet.CheckContains(SaveKey("Mycelium", static_cast<int>(i))))
        s.dataSet.LoadData("Mycelium", *m, static_cast<int>(i));
}

void LoadInputController(Save& s) {
  InputController* input = s.inputController.get();
  if (!input) return;
  if (!s.dataSet.dataSet.CheckContains("InputController")) {
    input->TakeCameraArea();
    return;
  }
  std::string err;
  if (!input->Load(s.dataSet.dataSet.GetValue("InputController"), &err)) Refused("InputController", err);
}

void LoadCells(Save& s) {
  CellManager& cm = Grid(s);
  DungeonGenerator* g = s.dungeonGenerator.get();
  const eng::ObjectTemplate& tmpl = g && g->cellObj ? g->cellObj : eng::ObjectTemplate{};
  const CellIndex size = cm.grid.widthAndHeight;
  cm.grid.CreateMatrix(size);
  eng::Transform* parent = g ? g->cellList.get() : nullptr;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      eng::GameObject* go = tmpl ? eng::Instantiate(tmpl, {}, {}, parent) : eng::GameObject::Create("cell", parent);
      Cell* c = go->GetComponent<Cell>();
      if (!c) c = go->AddComponent<Cell>();
      c->cellManager = &cm;
      c->managerReqest = s.managerReqest;
      go->setName("cell" + std::to_string(x) + "/" + std::to_string(y));
      const std::string key = SaveKey("Cell", CellIndex{x, y});
      std::string why;
      if (!c->LoadRecord(s.dataSet.dataSet.GetValue(key), &why)) Refused(key, why);
    }
  if (g) g->CreateStoneFacets(size);
  cm.CheckFacets();
  IDungeonFog* fog = s.wFMDunge.get();
  const auto& cells = cm.grid.Cells();
  if (fog)
    for (const Cell* c : cells)
      if (c) fog->LowClose(c->transform()->position());
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y)
      if (Cell* c = cm.grid.CellAt({x, y})) c->ApplayCondition(cm.WFMDunge.get());
  if (g) g->CreatureEnter(cm.grid.enterNom);
  cm.grid.CreatingNumericMatrixForAstar();
  cm.grid.CreatingNumericMatrixForJPSForWorker();
  cm.grid.CreatingNumericListOfAllBuilding();
  if (IBuildMode* b = cm.buildMode.Seam()) {
    const bool view = b->ViewModeOn();
    b->Cleaning();
    if (view) b->AddingSelections(false, false);
  }
}

void LoadRooms(Save& s) {
  ForEachRoom(s, true, [&s](const CellRoom& room, CellIndex at) { s.dataSet.LoadData(room.name, *room.room, at); });
}

// The queen stands in one of her rooms, as the start colony places her.
void PlaceQueen(Save& s) {
  CellManager& cm = Grid(s);
  eng::GameObject* queen = s.queenObject.get();
  if (!queen || cm.QueenRoomList.empty()) return;
  const CellIndex at = Utils::Rand::Random(cm.QueenRoomList);
  const Cell* room = cm.grid.CellAt(at);
  if (!room) return;
  const eng::Vector3 p = room->transform()->position();
  queen->transform()->setPosition({p.x, p.y, -80});
  queen->SetActive(true);
  cm.QueenInScane = Link<IQueen>::On(queen);
  if (IQueenRooms* rooms = Link<IQueenRooms>::On(queen).get()) {
    if (DungeonGenerator* g = s.dungeonGenerator.get()) rooms->SetManagerObject(g->gameObject());
    RoomGroups::CheckVectorForQueen(cm.grid, *rooms, cm.QueenRoomList.front());
  }
}

void LoadFoodPosPull(Save& s) {
  const auto r = ReadRequired<DB::FoodPosPullDB>(s, "FoodPosPull");
  ManagerReqest& h = Hub(s);
  h.posEat = r.GetList();
  h.posChitin = r.GetList2();
  h.deltaRandom = r.deltaRandom;
}

// Restored nests read their groups when they start, after the whole load.
void BindRaidGroupReader(Save& s, DataManager& dm) {
  dm.loadRaidGroupRecord = [save = eng::Ref<Save>(&s)](RaidGroup& group) {
    Save* sv = save.get();
    const std::string key = SaveKey("RaidGroup", group.index);
    const std::string* text = sv ? sv->dataSet.dataSet.FindValue(key) : nullptr;
    if (!text) return false;
    std::string err;
    if (ReadRaidGroup(*text, group, err)) return true;
    eng::Log::Error("The record " + key + " is refused, the group starts empty: " + err);
    return false;
  };
}

// A save without these records (an older level) keeps the fresh panel.
void LoadEnemyPanels(Save& s) {
  DataManager* dm = Enemies(s);
  if (!dm) return;
  if (dm->enemyPanel && !s.dataSet.dataSet.GetValue("EnemyPanel").empty())
    dm->enemyPanel->Load(ReadRequired<DB::EnemyPanelDB>(s, "EnemyPanel"));
  if (dm->enemyStatisticsManager && !s.dataSet.dataSet.GetValue("EnemyStatisticsManager").empty())
    dm->enemyStatisticsManager->Load(ReadRequired<DB::EnemyStatisticsManagerDB>(s, "EnemyStatisticsManager"));
  // The icons of restored nests read their records when they start. The
  // records are taken from the store now, since a save before then clears
  // it; until an icon reads its own, a save writes it back as it was.
  if (EnemyPanel* panel = dm->enemyPanel.get()) {
    panel->unreadIconRecords.clear();
    constexpr std::string_view kIcon = "EnemyBaseIcon";
    for (const auto& [key, value] : s.dataSet.dataSet.Entries()) {
      if (key.size() <= kIcon.size() || key.compare(0, kIcon.size(), kIcon) != 0) continue;
      const std::string digits = key.substr(kIcon.size());
      if (digits.size() > 9 || digits.find_first_not_of("0123456789") != std::string::npos) continue;
      // Refused now rather than when the icon starts, after the load.
      DB::EnemyBaseIconDB r;
      std::string err;
      if (!DataBank::ReadSavedRecord(value, r, &err)) Refused(key, err);
      panel->unreadIconRecords[std::stoi(digits)] = value;
    }
    panel->loadIconRecord = [owner = dm->enemyPanel](EnemyBaseIcon& icon) {
      EnemyPanel* p = owner.get();
      if (!p) return false;
      const auto it = p->unreadIconRecords.find(icon.index);
      if (it == p->unreadIconRecords.end()) return false;
      const std::string key = "EnemyBaseIcon" + std::to_string(icon.index);
      const std::string record = it->second;
      p->unreadIconRecords.erase(it);
      DB::EnemyBaseIconDB r;
      std::string err;
      if (!DataBank::ReadRecord(record, r, &err)) {
        eng::Log::Error("The record " + key + " is refused, the icon stays as it is: " + err);
        return false;
      }
      icon.Load(r);
      return true;
    };
  }
  BindRaidGroupReader(s, *dm);
}

// Campaign only: the endless mode's generators do not run. A save from
// before the generators kept their record keeps the fresh spawner.
void LoadEnemyGenerator(Save& s) {
  if (s.gameMode != EnumGameMode::Standard) return;
  EnemyGeneratorManager* gens = s.enemyGeneratorManager.get();
  EnemyGenerator* g = gens ? gens->ForWorld(s.worldName) : nullptr;
  const std::optional<std::string> text = s.dataSet.LoadData("EnemyGenerator");
  if (!g || !text) return;
  std::string err;
  if (!g->LoadRecord(*text, &err)) Refused("EnemyGenerator", err);
}

void LoadEnemyManagers(Save& s) {
  LoadEnemyPanels(s);
  LoadEnemyGenerator(s);
}

// A kind saved with objects the level has no template for cannot come back;
// the load stops rather than let the next save drop them.
[[noreturn]] void NoTemplate(const std::string& name) {
  throw DataSetError("the save holds " + name + " records, and the level has no template of that kind");
}

// A numbered family's records and its position list go together: the list
// missing while the first record stands, or a record past the list's end,
// is a damaged save whose next save would drop those objects.
// Only this save's own form tells: for a name ending in a digit the plain
// form of older saves ("Ladybug2" + 0) is also another kind's record
// ("Ladybug" + 20), present whenever that kind has enough creatures.
std::optional<std::vector<eng::Vector3>> NumberedPositions(const Save& s, const std::string& name) {
  std::optional<std::vector<eng::Vector3>> positions = s.dataSet.LoadPosition(name + "Pos");
  const int n = positions ? static_cast<int>(positions->size()) : 0;
  const std::string past = NumberedKey(name, n);
  if (s.dataSet.CheckContainsData(past)) {
    if (!positions) Refused(name + "Pos", "it is missing while " + past + " stands");
    Refused(past, "it lies past the " + std::to_string(n) + " places of " + name + "Pos");
  }
  return positions;
}

// A nest's raid groups are read with the nest, so a damaged one stops the
// load and a save before the nest first runs writes them back; the nest
// finds their raiders when it starts.
void LoadNestRaidGroups(const Save& s, EnemyBase& nest, const std::string& nestKey) {
  for (const int id : nest.raidGroupIndexList) {
    if (std::any_of(nest.raidGroups.begin(), nest.raidGroups.end(), [id](const RaidGroup& g) { return g.index == id; }))
      continue;
    const std::string key = SaveKey("RaidGroup", id);
    const std::string* text = s.dataSet.dataSet.FindValue(key);
    if (!text) Refused(key, "it is missing, and " + nestKey + " lists it in raidGroupIndexList");
    DB::RaidGroupDB r;
    std::string err;
    if (!DataBank::ReadSavedRecord(*text, r, &err)) Refused(key, err);
    if (r.index != id) Refused(key, "index is " + std::to_string(r.index) + ", not " + std::to_string(id));
    RaidGroup g;
    g.index = id;
    g.Load(r);
    nest.raidGroups.push_back(std::move(g));
  }
}

// Each nest from its kind's template at its saved place, with its record,
// before it first runs.
void LoadBases(Save& s) {
  DataManager* dm = Enemies(s);
  if (!dm) return;
  for (int32_t k = 1; k <= kBaseTypesLast; ++k) {
    const auto kind = static_cast<BaseTypes>(k);
    const std::string name = BaseTypesName(kind);
    const std::optional<std::vector<eng::Vector3>> positions = NumberedPositions(s, name);
    if (!positions) continue;
    for (std::size_t i = 0; i < positions->size(); ++i) {
      eng::GameObject* go = dm->SpawnByType(kind, (*positions)[i]);
      if (!go) NoTemplate(name);
      EnemyBase* nest = go->GetComponentInChildren<EnemyBase>(true);
      ISaveble* record = nest ? SavingPartOf(*nest) : nullptr;
      if (!record) throw DataSetError("the template of " + name + " builds no nest with a record");
      const std::string key = NumberedKeyToRead(s.dataSet, name, static_cast<int>(i));
      s.dataSet.LoadData(key, *record);
      LoadNestRaidGroups(s, *nest, key);
    }
  }
}

void LoadEnemies(Save& s) {
  DataManager* dm = Enemies(s);
  if (!dm) return;
  for (int32_t k = 1; k <= kEnemyTypeLast; ++k) {
    const auto kind = static_cast<EnemyType>(k);
    if (kind == EnemyType::UmbrikSpider) continue;  // underground: its own step
    const std::string name = EnemyTypeName(kind);
    const std::optional<std::vector<eng::Vector3>> positions = NumberedPositions(s, name);
    if (!positions) continue;
    for (std::size_t i = 0; i < positions->size(); ++i) {
      const eng::Vector3 p = (*positions)[i];
      eng::GameObject* go = dm->SpawnByType(kind, eng::Vector3{p.x, p.y, p.y});
      if (!go) NoTemplate(name);
      Enemy* e = go->GetComponent<Enemy>();
      EnemyFighting* fighter = e ? e->fightingScript.get() : nullptr;
      ISaveble* record = e ? SavingPartOf(*e, fighter) : nullptr;
      if (!record) throw DataSetError("the template of " + name + " builds no enemy with a record");
      const int n = static_cast<int>(i);
      s.dataSet.LoadData(NumberedKeyToRead(s.dataSet, name, n), *record);
      if (fighter) s.dataSet.LoadData(name + "FS", *fighter, n);
    }
  }
}

// Before the nests, so that their raids follow the saved plan; a save
// without it (an older level) keeps the fresh schedule's state.
void LoadRaidManager(Save& s) {
  DataManager* dm = Enemies(s);
  RaidManager* m = dm ? dm->raidManager.get() : nullptr;
  if (!m || !s.dataSet.dataSet.FindValue("RaidManager")) return;
  const auto r = ReadRequired<DB::RaidManagerDB>(s, "RaidManager");
  m->LoadRecord(eng::json::Write(r));
}

void LoadEnemyIndex(Save& s) {
  const auto r = ReadRequired<DB::IndexEnemy>(s, "EnemyIndex");
  IndexManager& m = Hub(s).indexManager;
  m.SetEnemyIndexIfSave(r.enemyIndex);
  m.SetEnemyBaseIndexIfSave(r.enemyBaseIndex);
  m.SetEnemyBaseIconIndexIfSave(r.enemyBaseIconIndex);
  m.SetRaidGroupIndexIfSave(r.raidGroupIndex);
}

// Each spider from its kind's template at its place, its record read before
// its first frame; listed at once, so a save before that frame keeps it.
void LoadUmbrikSpiders(Save& s) {
  DataManager* dm = Enemies(s);
  const std::string kind = UmbrikSpider::kSaveName;
  const std::optional<std::vector<eng::Vector3>> positions = NumberedPositions(s, kind);
  if (!dm || !positions || positions->empty()) return;
  const eng::ObjectTemplate& build = dm->enemiesPrefabs[static_cast<std::size_t>(EnemyType::UmbrikSpider)];
  if (!build) throw DataSetError("the level has no template for " + kind);
  for (std::size_t i = 0; i < positions->size(); ++i) {
    const int n = static_cast<int>(i);
    eng::GameObject* go = eng::Instantiate(build, (*positions)[i]);
    auto* spider = go->GetComponent<UmbrikSpider>();
    if (!spider) throw DataSetError("the template of " + kind + " builds no spider");
    s.dataSet.LoadData(kind, *spider, n);
    if (EnemyFighting* f = spider->fightingScript.get()) s.dataSet.LoadData(kind + "FS", *f, n);
    if (!dm->HasEnemy(go)) dm->AddEnemy(go);
  }
}

// A save from before the queue had its record keeps the fresh queue; a
// record that does not fit is refused with the field it names.
void LoadShopManager(Save& s) {
  ShopManager* shop = Queue(s);
  if (!shop || !s.dataSet.dataSet.CheckContains("ShopManager")) return;
  std::string err;
  if (!shop->Load(s.dataSet, &err)) Refused("ShopManager", err);
}

void LoadShopAndRaidManager(Save& s) {
  LoadShopManager(s);
  LoadRaidManager(s);
}

void LoadHub(Save& s) { Hub(s).Load(s.dataSet.dataSet.GetValue("ManagerReqestDB")); }

// A save without the compass's record keeps the fresh compass.
void LoadPrioretyScoutManager(Save& s) {
  PrioretyScoutManager* scouts = s.prioretyScoutManager.get();
  if (!scouts || !s.dataSet.dataSet.CheckContains("PrioretyScoutManager")) return;
  std::string err;
  if (!scouts->Load(s.dataSet.dataSet.GetValue("PrioretyScoutManager"), &err)) Refused("PrioretyScoutManager", err);
}

void LoadAnts(Save& s) {
  for (int k = 1; k <= static_cast<int>(AntSubType::Tank); ++k) {
    const auto kind = static_cast<AntSubType>(k);
    if (ManagerReqest::IsQueenSubType(kind)) continue;
    const std::string key = s.AntSaveKey(kind);
    const eng::ObjectTemplate build = Save::BuildOfTemplate(s.FindAntIfType(kind).get());
    if (key.empty() || !build) continue;
    // No list: no ants of that key.
    const std::optional<std::vector<eng::Vector3>> positions = NumberedPositions(s, key);
    if (!positions) continue;
    for (std::size_t i = 0; i < positions->size(); ++i) {
      const int n = static_cast<int>(i);
      eng::GameObject* go = eng::Instantiate(build, (*positions)[i]);
      // Listed at once, as its start would list it, so a save before the
      // first frame (right after a migrating load) keeps it.
      if (auto* ant = go->GetComponent<Ant>()) {
        ant->managerReqest = s.managerReqest;
        s.dataSet.LoadData(NumberedKeyToRead(s.dataSet, key, n), *ant);
        if (ISaveble* f = FightingRecordOf(*ant)) s.dataSet.LoadData(key + "FS", *f, n);
        Hub(s).oldAnts.push_back(Link<ITunnelWalker>::Of(ant));
      } else if (auto* warrior = go->GetComponent<AntBase>()) {
        warrior->managerReqest = s.managerReqest;
        s.dataSet.LoadData(NumberedKeyToRead(s.dataSet, key, n), *warrior);
        if (ISaveble* f = FightingRecordOf(*warrior)) s.dataSet.LoadData(key + "FS", *f, n);
        Hub(s).newAnts.push_back(Link<ITunnelWalker>::Of(warrior));
      } else {
        throw DataSetError("the template of " + key + " builds no ant");
      }
    }
  }
}

// The counters panel's record holds the counts and the highest total; a
// save from before it had one counts the ants the load created.
void LoadAntCountersPanel(Save& s) {
  ManagerReqest& h = Hub(s);
  if (AntCountersPanel* panel = CountersPanel(s); panel && s.dataSet.dataSet.CheckContains("AntCountersPanel")) {
    std::string err;
    if (!panel->Load(s.dataSet, &err)) Refused("AntCountersPanel", err);
    return;
  }
  IAntCounters* counters = ServiceOf(&h, &LevelServices::antCounters);
  if (!counters) return;
  for (const auto* list : {&h.oldAnts, &h.newAnts})
    for (const Link<ITunnelWalker>& link : *list)
      if (const SavedAnt ant = SavedAntOf(link.component()); ant.record) counters->UpdateAntCount(ant.kind, 1);
}

void PostLoad(Save& s) {
  ManagerReqest& h = Hub(s);
  // Every record is in: the queue's texts and prices are worked out again
  // and the queen asks for what waits in it.
  if (ShopManager* queue = Queue(s))
    queue->AfterLoad();
  else if (IShopManager* shop = h.shopManager.get())
    shop->UpdateAllPrice();
  Grid(s).CheckSlotShop();
  for (const AntCard& card : s.updateCardsList) h.UpdateCardInDeck(card);
  s.updateCardsList.clear();
  // The builders' weights follow the restored panel, with the queue's and
  // the workshop's blocking; the builders keep the tasks they were loaded with.
  if (WorkerPriorety* w = s.workerPriorety.get()) w->DeriveAfterLoad();
}

// --- the surface's food ---------------------------------------------------------------------

// The level's way-point system; none in a level set up without a surface.
FoodPointSystem* Points(const Save& s) { return dynamic_cast<FoodPointSystem*>(Hub(s).foodPointSystem.component()); }

void SaveFoodSystem(Save& s) {
  if (FoodPointSystem* points = Points(s)) s.dataSet.SaveData("FoodSystem", *points);
}

// Before the food, so that what the load re-creates finds its way home on
// the saved rings. A save from before the record lays new rings, as a new
// level has them.
void LoadFoodSystem(Save& s) {
  FoodPointSystem* points = Points(s);
  if (!points) return;
  const std::optional<std::string> text = s.dataSet.LoadData("FoodSystem");
  if (!text) {
    points->point.assign(points->circleRadius.size(), {});
    for (std::size_t i = 0; i < points->circleRadius.size(); ++i)
      points->GeneratorPoint(static_cast<int>(i),
                             i < points->colPointInCircle.size() ? points->colPointInCircle[i] : 0);
    return;
  }
  std::string why;
  if (!points->LoadRecord(*text, why)) Refused("FoodSystem", why);
}

// Every food object on the ground (tag "f1") that has a record, in the
// scene's order, and beside them their places and templates.
void SaveSurfaceFood(Save& s) {
  DB::FoodGenerateDataDB r;
  int i = 0;
  for (eng::GameObject* go : eng::GameObject::FindGameObjectsWithTag("f1")) {
    BaseFood* food = go->GetComponent<BaseFood>();
    if (!food || food->Gone()) continue;
    s.dataSet.SaveData("Food", *food, i);
    r.list.push_back(go->transform()->position());
    r.prefabIndex.push_back(food->foodPrefabIndex);
    ++i;
  }
  r.count = i;
  Put(s, "FoodGenerateData", r);
}

void LoadSurfaceFood(Save& s) {
  FoodPointSystem* points = Points(s);
  if (!points || !s.dataSet.dataSet.CheckContains("FoodGenerateData")) return;  // no surface, or an older level
  const auto r = ReadRequired<DB::FoodGenerateDataDB>(s, "FoodGenerateData");
  const std::size_t n = r.count < 0 ? 0 : static_cast<std::size_t>(r.count);
  if (r.count < 0 || r.list.size() < n || r.prefabIndex.size() < n)
    Refused("FoodGenerateData", "count " + std::to_string(r.count) + " but " + std::to_string(r.list.size()) +
                                    " positions and " + std::to_string(r.prefabIndex.size()) + " templates");
  ManagerReqest& hub = Hub(s);
  for (std::size_t i = 0; i < n; ++i) {
    const std::string key = SaveKey("Food", static_cast<int>(i));
    const std::optional<std::string> text = s.dataSet.LoadData(key);
    if (!text) Refused(key, "it is missing");
    BaseFood* food = RecreateFood(*points, hub, SurfaceTuning::Current(), r.prefabIndex[i], r.list[i]);
    if (!food)
      Refused("FoodGenerateData", "prefabIndex[" + std::to_string(i) + "] " + std::to_string(r.prefabIndex[i]) +
                                      " names no food template");
    std::string why;
    if (!food->LoadRecord(*text, why)) Refused(key, why);
    // Snowdrifts find the bush beneath them by its number.
    if (dynamic_cast<Bush*>(food)) hub.bushesList.emplace_back(food->gameObject());
  }
}

void SaveBigFood(Save& s) {
  DB::SolidFoodGenerateDataDB r;
  int i = 0;
  for (SolidFood* food : eng::FindObjectsOfType<SolidFood>()) {
    s.dataSet.SaveData("SolidFood", *food, i);
    r.foodPosition.push_back(food->transform()->position());
    r.prefabIndex.push_back(food->solidFoodType);
    ++i;
  }
  Put(s, "SolidFoodGenerateData", r);
}

eng::GameObject* LoadedEnemyOfIndex(const Save& s, int index) {
  const DataManager* dm = Enemies(s);
  if (!dm || index == 0) return nullptr;
  for (const eng::Ref<eng::GameObject>& go : dm->enemiesList)
    if (const Enemy* e = go ? go->GetComponent<Enemy>() : nullptr; e && e->index == index) return go.get();
  return nullptr;
}

// What lies under a loaded snowdrift: a new stone, the loaded bush with the
// saved number, or the loaded enemies with the saved numbers.
void LinkUnderSnow(Save& s, WorldFood& world, Snowdrift& snow) {
  ManagerReqest& hub = Hub(s);
  eng::GameObject* stone = nullptr;
  eng::GameObject* bush = nullptr;
  std::vector<eng::GameObject*> enemies;
  if (snow.snowdriftType == SnowdriftType::Stone) {
    if (FoodGeneratorSnowdrift* g = world.SnowdriftGenerator()) stone = g->SpawnSnowdriftStone(snow.transform()->position());
  } else if (snow.snowdriftType == SnowdriftType::Bush) {
    for (int index : snow.objectsIndexes)
      for (const eng::Ref<eng::GameObject>& b : hub.bushesList)
        if (const Bush* found = b ? b->GetComponent<Bush>() : nullptr; found && found->GetIndex() == index) bush = b.get();
  } else if (!snow.destroyed) {
    IRaidLookUp* look = ServiceOf(&hub, &LevelServices::raidLookUp);
    for (int index : snow.objectsIndexes) {
      // The creatures were loaded into the registry a step before.
      eng::GameObject* enemy = LoadedEnemyOfIndex(s, index);
      if (!enemy && look) enemy = look->GetEnemyIfIndex(index);
      if (!enemy) {
        eng::Log::Error("EnemyIfIndex is empty at index = " + std::to_string(index) + "!");
        continue;
      }
      enemies.push_back(enemy);
    }
  }
  snow.AddObjectsUnderSnow(stone, bush, enemies);
  if (IBlizzard* blizzard = hub.services.blizzard.get()) {
    const eng::Vector3 p = snow.transform()->position();
    blizzard->AddSnowdrift(&snow, {p.x, p.y});
  }
}

void LoadBigFood(Save& s) {
  WorldFood* world = s.worldFood.get();
  if (!world || !s.dataSet.dataSet.CheckContains("SolidFoodGenerateData")) return;  // no surface, or an older level
  const auto r = ReadRequired<DB::SolidFoodGenerateDataDB>(s, "SolidFoodGenerateData");
  if (r.prefabIndex.size() != r.foodPosition.size())
    Refused("SolidFoodGenerateData", std::to_string(r.foodPosition.size()) + " positions but " +
                                         std::to_string(r.prefabIndex.size()) + " kinds");
  ManagerReqest& hub = Hub(s);
  for (std::size_t i = 0; i < r.foodPosition.size(); ++i) {
    const std::string key = SaveKey("SolidFood", static_cast<int>(i));
    const std::optional<std::string> text = s.dataSet.LoadData(key);
    if (!text) Refused(key, "it is missing");
    SolidFood* food = world->RecreateBigFood(r.prefabIndex[i], r.foodPosition[i]);
    if (!food)
      Refused("SolidFoodGenerateData", "prefabIndex[" + std::to_string(i) + "] " +
                                           std::to_string(static_cast<int>(r.prefabIndex[i])) +
                                           " has no big food template in this world");
    std::string why;
    if (!food->LoadRecord(*text, why)) Refused(key, why);
    if (IRaidLookUp* look = ServiceOf(&hub, &LevelServices::raidLookUp)) look->AddRaidTarget(food);
    if (auto* snow = dynamic_cast<Snowdrift*>(food)) LinkUnderSnow(s, *world, *snow);
  }
}

// The chitin lying about that no ant has picked up yet.
void SaveChitin(Save& s) {
  DB::ChitinGenerateDataDB r;
  for (eng::GameObject* go : eng::GameObject::FindGameObjectsWithTag("chitin")) {
    const Chitin* chitin = go->GetComponent<Chitin>();
    if (!chitin || chitin->isTaken) continue;
    r.list.push_back(go->transform()->position());
    r.listRotation.push_back(go->transform()->rotation());
  }
  r.count = static_cast<int32_t>(r.list.size());
  Put(s, "ChitinGenerateData", r);
}

void LoadChitin(Save& s) {
  if (!Points(s) || !s.dataSet.dataSet.CheckContains("ChitinGenerateData")) return;  // no surface, or an older level
  const auto r = ReadRequired<DB::ChitinGenerateDataDB>(s, "ChitinGenerateData");
  const std::size_t n = r.count < 0 ? 0 : static_cast<std::size_t>(r.count);
  if (r.count < 0 || r.list.size() < n || r.listRotation.size() < n)
    Refused("ChitinGenerateData", "count " + std::to_string(r.count) + " but " + std::to_string(r.list.size()) +
                                      " positions and " + std::to_string(r.listRotation.size()) + " rotations");
  const eng::ObjectTemplate chitin = ChitinTemplate(s.managerReqest, "chitin");
  for (std::size_t i = 0; i < n; ++i) eng::Instantiate(chitin, r.list[i], r.listRotation[i]);
}

SaveStep Reserved(std::string keys) { return {std::move(keys), {}}; }

// The worker-priority panel. A level saved before it had its record keeps
// the panel's new-level layout.
void SaveWorkerPriorety(Save& s) {
  if (const WorkerPriorety* w = s.workerPriorety.get()) Put(s, "WorkerPriorety", w->Record());
}
void LoadWorkerPriorety(Save& s) {
  WorkerPriorety* w = s.workerPriorety.get();
  if (!w) return;
  const auto r = ReadIfWritten<DB::WorkerPrioretyDB>(s, "WorkerPriorety");
  if (!r) return;
  std::string err;
  if (!w->Restore(*r, err)) Refused("WorkerPriorety", err);
}

// The surface's own records; a level without its surface parts has none.
void SaveRain(Save& s) {
  if (const SurfaceLife* l = s.surfaceLife.get()) l->SaveRain(s.dataSet);
}
void LoadRain(Save& s) {
  if (const SurfaceLife* l = s.surfaceLife.get()) l->LoadRain(s.dataSet);
}
// On the tundra only: elsewhere there is no blizzard to save.
void SaveBlizzard(Save& s) {
  if (const SurfaceLife* l = s.surfaceLife.get()) l->SaveBlizzard(s.dataSet);
}
void LoadBlizzard(Save& s) {
  if (const SurfaceLife* l = s.surfaceLife.get()) l->LoadBlizzard(s.dataSet);
}
void SaveTumbleweeds(Save& s) {
  if (const SurfaceLife* l = s.surfaceLife.get()) l->SaveTumbleweeds(s.dataSet);
}
void LoadTumbleweeds(Save& s) {
  if (const SurfaceLife* l = s.surfaceLife.get()) l->LoadTumbleweeds(s.dataSet);
}

}  // namespace

std::vector<SaveStep> WorldSaveSteps() {
  return {
      {"(the store is cleared)", ClearStore},                        // 1
      {"(the saving indicator)", PlayIndicator},                     // 2
      {"(the legacy file is deleted)", DeleteLegacyFile},            // 3
      {"(the slot picture)", SaveScenaInfo},                         // 4
      {"PerkInt", SavePerkInt},                                      // 5
      {"Stat", SaveStat},                                            // 6
      {"Camera", SaveCamera},                                        // 7
      {"Fog", SaveFog},                                              // 8
      {"ShopManager", SaveShopManager},                              // 9
      {"ListOfBuilding", SaveListOfBuilding},                        // 10
      Reserved("Queen, QueenFighting"),                              // 11
      {"ListTargetForAnt", SaveListTargetForAnt},                    // 12
      Reserved("ManagerQueen"),                                      // 13
      {"InputController", SaveInputController},                      // 14
      {"Rain", SaveRain},                                            // 15
      {"WorkerPriorety", SaveWorkerPriorety},                        // 16
      Reserved("PerkManager"),                                       // 17
      Reserved("Improvement"),                                       // 18
      {"Hints", SaveHints},                                          // 19
      {"CellManager", SaveCellManager},                              // 20
      {"Cell(x, y)", SaveCells},                                     // 21
      {"room name (x, y)", SaveRooms},                               // 22
      {"ant keys: K n, K FS n, K Pos", SaveAnts},                    // 23
      {"FoodSystem", SaveFoodSystem},                                // 24
      {"ManagerReqestDB", SaveHub},                                  // 25
      Reserved("EndlessManagerDB"),                                  // 26
      Reserved("EndlessRaidManagerDB, RaidGroup n"),                 // 27
      {"Mycelium n", SaveMyceliums},                                 // 28
      {"Food n, FoodGenerateData", SaveSurfaceFood},                 // 29
      {"SolidFood n, SolidFoodGenerateData", SaveBigFood},           // 30
      {"ManagerIndex", SaveManagerIndex},                            // 31
      Reserved("AntRaidManager"),                                    // 32
      {"EnemyIndex", SaveEnemyIndex},                                // 33
      {"EnemyBaseIcon n", SaveEnemyBaseIcons},                       // 34
      {"EnemyPanel, EnemyStatisticsManager, EnemyGenerator", SaveEnemyManagers},  // 35
      {"FoodPosPull", SaveFoodPosPull},                              // 36
      {"Blizzard", SaveBlizzard},                                    // 37
      {"RaidManager", SaveRaidManager},                              // 38
      {"ChitinGenerateData", SaveChitin},                            // 39
      {"GameData", SaveGameData},                                    // 40
      {"PrioretyScoutManager", SavePrioretyScoutManager},            // 41
      Reserved("LastChancemanager"),                                 // 42
      Reserved("lastChanceManagerUI"),                               // 43
      {"AntCountersPanel", SaveAntCountersPanel},                    // 44
      {"Training", SaveTraining},                                    // 45
      Reserved("GoldenObj"),                                         // 46
      {"Tumbleweed n, TumbleweedCount", SaveTumbleweeds},            // 47
      {"base keys: K i, K Pos, RaidGroup n",
       [](Save& s) {
         SaveBases(s);
         SaveRaidGroups(s);
       }},                                                           // 48
      {"enemy keys: K n, K FS n, K Pos (UmbrikSpider too)",
       [](Save& s) {
         SaveEnemies(s);
         SaveUmbrikSpiders(s);
       }},                                                           // 49
      {"(Data.json is written)", WriteStore},                        // 50
  };
}

std::vector<SaveStep> WorldLoadSteps() {
  return {
      {"(Data.json is read)", ReadStore},                            // 1
      {"(the perk counters are cleared)", ClearPerkCounters},        // 2
      {"(migration)", Migrate},                                      // 3
      {"(the hub's sounds)", HubInit},                               // 4
      {"PerkInt", LoadPerks},                                        // 5
      {"Stat", LoadStat},                                            // 6
      {"Camera", LoadCamera},                                        // 7
      {"Fog", LoadFog},                                              // 8
      {"ShopManager, RaidManager", LoadShopAndRaidManager},          // 9
      {"ManagerIndex", LoadManagerIndex},                            // 10
      {"ListOfBuilding", LoadListOfBuilding},                        // 11
      {"ListTargetForAnt", LoadListTargetForAnt},                    // 12
      // The queen's caste now; her "Queen" and "QueenFighting" records
      // come with her own part, her place once the grid is known (14).
      {"(the queen's caste) Queen, QueenFighting", LoadQueenKind},   // 13
      // Of these only the grid manager exists yet.
      {"ManagerQueen, InputController, Rain, WorkerPriorety, PerkManager, Improvement, Hints, CellManager",
       [](Save& s) {
         // The grid's zoom set-up frames a new level; a loaded camera keeps
         // the size its own record gave it.
         eng::Camera* cam = s.mainCamera ? s.mainCamera->GetComponent<eng::Camera>() : nullptr;
         const float size = cam ? cam->orthographicSize : 0;
         LoadRain(s);
         LoadCellManager(s);
         if (cam) cam->orthographicSize = size;
         LoadInputController(s);
         LoadWorkerPriorety(s);
         LoadHints(s);
       }},                                                           // 14
      {"Cell(x, y)", LoadCells},                                     // 15
      {"room name (x, y)",
       [](Save& s) {
         LoadRooms(s);
         PlaceQueen(s);
       }},                                                           // 16
      {"FoodPosPull", LoadFoodPosPull},                              // 17
      Reserved("AntRaidManager"),                                    // 18
      {"EnemyIndex", LoadEnemyIndex},                                // 19
      {"EnemyPanel, EnemyStatisticsManager, EnemyGenerator", LoadEnemyManagers},  // 20
      {"GameData, PrioretyScoutManager, LastChancemanager, lastChanceManagerUI, ManagerReqestDB",
       [](Save& s) {
         LoadGameData(s);
         LoadPrioretyScoutManager(s);
         LoadHub(s);
       }},                                                     // 21
      Reserved("EndlessManagerDB, EndlessRaidManagerDB"),            // 22
      Reserved("GoldenObj"),                                         // 23
      {"TumbleweedCount, Tumbleweed n", LoadTumbleweeds},            // 24
      {"Blizzard", LoadBlizzard},                                    // 25
      {"base keys: K Pos, K i", LoadBases},                          // 26
      {"enemy keys: K Pos, K n, K FS n (UmbrikSpider too)",
       [](Save& s) {
         LoadEnemies(s);
         LoadUmbrikSpiders(s);
       }},                                                           // 27
      {"FoodSystem", LoadFoodSystem},                                // 28
      {"FoodGenerateData, Food n", LoadSurfaceFood},                 // 29
      {"SolidFoodGenerateData, SolidFood n", LoadBigFood},           // 30
      {"ant keys: K Pos, K n, K FS n", LoadAnts},                    // 31
      {"Mycelium n", LoadMyceliums},                                 // 32
      {"AntCountersPanel", LoadAntCountersPanel},                    // 33
      {"Training", LoadTraining},                                    // 34
      {"ChitinGenerateData", LoadChitin},                            // 35
      {"(shop refresh, raised deck cards)", PostLoad},               // 36
  };
}

}  // namespace game
