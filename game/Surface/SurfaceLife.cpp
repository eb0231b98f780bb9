/*
 * Sets up and saves the surface parts that run by themselves. Create makes the rain and the grass
 * generator, WorldChosen adds what the map calls for, and then either NewGame or the Load methods
 * give those parts their state. Parts a map does not have stay unset, and each method skips them,
 * so callers need not ask which world is played.
 */
#include "game/Surface/SurfaceLife.h"

#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "game/Common/RecordRead.h"
#include "game/DataBank/SaveRecordStore.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Surface/SurfaceWorld.h"

namespace game {

namespace {

// These spellings are the keys of the marker and tumbleweed tables in DecorationTuning, so they
// must match the tuning data.
const char* WorldKey(World w) {
  switch (w) {
    case World::Forest: return "Forest";
    case World::Tropics: return "Tropics";
    case World::Semidesert: return "Semidesert";
    case World::Mountains: return "Mountains";
    case World::Swamp: return "Swamp";
    case World::Tundra: return "Tundra";
    default: return "";
  }
}

}  // namespace

// The rain exists before the way-point system is handed its pointer. Without a ground object the
// grass generator is given a null tilemap.
SurfaceLife* SurfaceLife::Create(ManagerReqest& hub, const SurfaceWorld& surface) {
  auto* life = eng::GameObject::Create("SurfaceLife")->AddComponent<SurfaceLife>();
  life->hub = &hub;
  life->rain = CreateRain(WeatherTuning::Current().rain, {});
  eng::Tilemap* ground = surface.ground ? surface.ground->GetComponent<eng::Tilemap>() : nullptr;
  life->plants = PlantsGenerator::Create(hub, ground, DecorationTuning::Current());
  if (surface.points) surface.points->rain = life->rain.get();
  return life;
}

// Has to come before PlantGrass, NewGame and the loads, which work on the markers and parts set
// here.
void SurfaceLife::WorldChosen(World chosen, DifficultyLevel difficulty) {
  world = chosen;
  ManagerReqest* h = hub.get();
  if (!h) return;
  const DecorationTuning& deco = DecorationTuning::Current();
  if (PlantsGenerator* p = plants.get()) {
    if (const auto it = deco.markers.find(WorldKey(chosen)); it != deco.markers.end())
      for (const GrassMarker& m : it->second) p->AddMarker(m);
  }
  pickups = ClickedObjectManager::Create(*h, PickupsTuning::Current(), chosen);
  if (chosen == World::Tundra)
    blizzard = Blizzard::Create(*h, WeatherTuning::Current().blizzard, static_cast<int>(difficulty));
  // The lookup runs for every world, but the generator is made on the semidesert alone. A world
  // with no entry gets a count of 0.
  if (const auto it = deco.tumbleweedCount.find(WorldKey(chosen)); chosen == World::Semidesert) {
    const int count = it != deco.tumbleweedCount.end() ? it->second : 0;
    tumbleweeds = TumbleweedGenerator::Create(deco, count);
  }
}

void SurfaceLife::NewGame() {
  if (Blizzard* b = blizzard.get()) b->InitNewGame();
  if (TumbleweedGenerator* t = tumbleweeds.get()) t->Generate();
}

void SurfaceLife::PlantGrass() {
  if (PlantsGenerator* p = plants.get()) p->PlantAll(DecorationTuning::Current());
}

void SurfaceLife::SaveRain(SaveRecordStore& store) const {
  if (Rain* r = rain.get()) store.SaveData("Rain", *r);
}

void SurfaceLife::LoadRain(const SaveRecordStore& store) const {
  // A save from before the weather keeps the rain's first wait.
  if (Rain* r = rain.get(); r && store.CheckContainsData("Rain")) store.LoadData("Rain", *r);
}

void SurfaceLife::SaveBlizzard(SaveRecordStore& store) const {
  if (Blizzard* b = blizzard.get()) store.SaveData("Blizzard", *b);
}

// A save without a blizzard record is treated like a new level, so the blizzard still gets its
// starting state.
void SurfaceLife::LoadBlizzard(const SaveRecordStore& store) const {
  Blizzard* b = blizzard.get();
  if (!b) return;
  if (store.CheckContainsData("Blizzard"))
    store.LoadData("Blizzard", *b);
  else
    b->InitNewGame();
}

void SurfaceLife::SaveTumbleweeds(SaveRecordStore& store) const {
  const TumbleweedGenerator* g = tumbleweeds.get();
  if (!g) return;
  const std::vector<Tumbleweed*> all = g->Tumbleweeds();
  // Records are numbered from 0 and the count is stored beside them: three tumbleweeds give
  // numbers 0 to 2 and a count of 3, which tells the load where to stop.
  for (std::size_t i = 0; i < all.size(); ++i) store.SaveData("Tumbleweed", *all[i], static_cast<int>(i));
  DB::IntDB n;
  n.n = static_cast<int32_t>(all.size());
  store.SaveData("TumbleweedCount", eng::json::Write(n));
}

void SurfaceLife::LoadTumbleweeds(const SaveRecordStore& store) const {
  TumbleweedGenerator* g = tumbleweeds.get();
  if (!g) return;
  const std::optional<std::string> text = store.LoadData("TumbleweedCount");
  // No count means the save holds no tumbleweeds at all, so new ones are generated. A stored count
  // of 0 is different and leaves the map without any.
  if (!text) {
    g->Generate();
    return;
  }
  DB::IntDB n;
  std::string err;
  if (!DataBank::ReadSavedRecord(*text, n, &err) || n.n < 0)
    throw DataBank::RecordRefused("the record TumbleweedCount is refused: " + (err.empty() ? "n is negative" : err));
  for (int i = 0; i < n.n; ++i) {
    const std::string key = SaveKey("Tumbleweed", i);
    // Checked before the tumbleweed is created, so a gap in the numbering stops the load with the
    // key named.
    if (!store.CheckContainsData(key))
      throw DataBank::RecordRefused("the record " + key + " is missing; TumbleweedCount is " + std::to_string(n.n));
    store.LoadData("Tumbleweed", *g->GenerateWithReturn(), i);
  }
}

}  // namespace game
