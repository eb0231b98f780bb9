// Writes the fuzz targets' seeds with the game's own writers: small valid
// files of every kind each target reads, one folder per target.
//   fuzz_write_seeds <folder>      (the tree keeps them in fuzz/seeds/)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "SourceDir.h"

#include "engine/json/Json.h"
#include "engine/json/Record.h"
#include "engine/services/Settings.h"
#include "fuzz/support/FuzzSupport.h"
#include "fuzz/support/SmallLevel.h"
#include "game/AntScripts/AntTuning.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/BuildMode/BuildModeTuning.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/BuildingScripts/Stock.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/BuildingScripts/TankBarrack.h"
#include "game/DataBank/DataClases/DonateShopDB.h"
#include "game/DataBank/DataClases/EndlessManagerDB.h"
#include "game/DataBank/DataClases/ProductQueue.h"
#include "game/DataBank/DataClases/Progress.h"
#include "game/DataBank/DataClases/QuestsDB.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/DataClases/SaveImages.h"
#include "game/DataBank/DataClases/Settings.h"
#include "game/DataBank/DataClases/WorldInfo.h"
#include "game/DataBank/PersistentData.h"
#include "game/DataBank/SaveRecordStore.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/LevelTuning.h"
#include "game/Manager/ManagerReqest.h"
#include "tools/common/ImageOut.h"

namespace fs = std::filesystem;

namespace {

// Root of the seed tree. main sets it before the first seed function runs, since Put builds its
// paths on it.
fs::path out;

// Makes the target's folder when needed and replaces an older seed of the same name. Target
// "settings" with name "prefs.json" goes to settings/prefs.json under the root. Binary mode keeps
// the bytes as given.
void Put(const std::string& target, const std::string& name, const std::string& bytes) {
  const fs::path dir = out / target;
  fs::create_directories(dir);
  std::ofstream f(dir / name, std::ios::binary | std::ios::trunc);
  f << bytes;
  if (!f) fuzz::Fail("cannot write " + (dir / name).string());
}

// Reads the whole file as raw bytes. A path that cannot be opened gives an empty string, not an
// error.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The level records as the world save holds them, and a save file of them.
void WorldSeeds() {
  // Must outlive the pointers below, which belong to objects living in this level.
  fuzz::SmallLevel level;
  const game::RoomTemplates& rooms = fuzz::SmallLevel::Rooms();
  // The three one-cell rooms stand in column 2, at y 4, 3 and 2, clear of the tank barracks' block
  // and of the builder at (3, 4).
  game::Stock* stock =
      level.BuiltRoom<game::Stock>(rooms.stockObject, fuzz::kRoomCell, &game::Cell::stock, game::BuildingType::stockFood);
  // The food, the busy count, the chitin and the flag below move the rooms away from their freshly
  // built state, so their records hold more than defaults.
  stock->AddFood(3, 1);
  stock->AddFood(2, 0);
  stock->quantityBusy = 1;
  game::StockChitin* chitin = level.BuiltRoom<game::StockChitin>(rooms.stockChitinObject, {2, 3},
                                                                 &game::Cell::stockChitin, game::BuildingType::stockScales);
  chitin->AddChitin();
  game::Barracks* barracks =
      level.BuiltRoom<game::Barracks>(rooms.barracksObject, {2, 2}, &game::Cell::barracks, game::BuildingType::barracks);
  barracks->Reid = true;
  // The tank barracks' record as a two-by-two room's load meets it.
  auto* tank = level.RoomAt<game::TankBarrack>(rooms.tankBarrackObject, fuzz::kTankCell);
  // The two raw strings join into one JSON text. Its four cells are the block around the anchor
  // (4, 3): one column to the left and one row down, so x is 3 or 4 and y is 2 or 3.
  tank->Load(R"({"buildingHealse":12,"relatedCells":[{"x":4,"y":3},{"x":3,"y":3},{"x":4,"y":2},)"
             R"({"x":3,"y":2}],"Reid":true,"prioritet":false,"isDone":false})");
  game::BuilderBase* builder = level.SpawnedBuilder(fuzz::kBuilderCell);
  // Thirty frames of 1/60 s run the level for half a second before anything is saved.
  level.Frames(30);

  game::SaveRecordStore store;
  // Sends one record two ways. The seed file gets the kind letter in front of the text, while the
  // store gets the bare text under the same name. The five cell records share 'C'; the other kinds
  // have a letter each.
  auto put = [&](char kind, const std::string& name, const std::string& text) {
    Put("world_records", name, std::string(1, kind) + text);
    store.SaveData(name, text);
  };
  // The cells are picked from the drawn rows: (3, 4) is open, (2, 1) soil, (0, 0) stone and (3, 6)
  // entrance, while (2, 4) holds the stock built above.
  put('C', "cell_open", level.At({3, 4}).Save());
  put('C', "cell_soil", level.At({2, 1}).Save());
  put('C', "cell_stone", level.At({0, 0}).Save());
  put('C', "cell_entrance", level.At(fuzz::kSmallLevelEntrance).Save());
  put('C', "cell_stock", level.At(fuzz::kRoomCell).Save());
  put('G', "grid_manager", level.cm->Save());
  put('H', "hub", level.hub->Save());
  put('S', "stock", stock->Save());
  put('K', "chitin_stock", chitin->Save());
  put('B', "barracks", barracks->Save());
  put('T', "tank_barracks", tank->Save());
  put('W', "builder", builder->Save());
  // This record is filled by hand, as no object of the small level supplies it.
  game::Menu::EndlessManagerDB endless;
  endless.currectStage = 2;
  endless.currentWave = 3;
  endless.waveTimeLeft = 12.5f;
  put('E', "endless", eng::json::Write(endless));
  // Goes into the store only, so the save file also holds a position list among its records.
  store.SavePosition("Food", {{1, 2, 0}, {3.5f, -4.25f, 0}});

  const std::string folder = fuzz::ScratchFolder() + "/slot/";
  fs::create_directories(folder);
  store.dataSet.Write(folder);
  Put("save_file", "Data.json", Slurp(folder + "Data.json"));
  // A second store with a single record gives a much shorter save. It is written over the same
  // scratch Data.json, so the first file has to be copied out before this point.
  game::SaveRecordStore small;
  small.SaveData("Manager", level.hub->Save());
  small.dataSet.Write(folder);
  Put("save_file", "Data_small.json", Slurp(folder + "Data.json"));

  // Records of many shapes for the JSON reader, and a dictionary.
  Put("json_records", "builder.json", builder->Save());
  // Parsing and dumping again with pretty off gives a compact text whatever layout Save uses.
  Put("json_records", "cell_compact.json", eng::json::Dump(eng::json::Json::parse(level.At({3, 4}).Save()), false));
  // The second entry has punctuation in its key and JSON text as its value, so the quotes inside
  // the value must survive being written within a string.
  Put("json_records", "dictionary.json", eng::json::WriteDict({{"a", "1"}, {"Cell(3, 4)", "{\"x\":1}"}}));
  Put("json_records", "level_tuning.json", eng::json::Write(game::LevelTuning::Current()));
}

// Lets the record save itself to its own path and copies that file, so the seed has the bytes the
// game writes to disk. The name is only the seed's and need not match the record's file.
template <class T>
void MenuSeed(T record, const std::string& name) {
  record.Save();
  Put("menu_files", name, Slurp(T::FilePath()));
}

void MenuSeeds() {
  // Set before the first Save, so the records are written under the scratch folder. The subfolder
  // is made here as well, ahead of the saves.
  game::DataBank::SetPersistentDataPath(fuzz::ScratchFolder());
  fs::create_directories(fuzz::ScratchFolder() + "/[menu]");
  using namespace game::Menu;
  // Default-built records are enough here: each gives a valid file of its type.
  MenuSeed(DonateShopDB{}, "DonateShop.json");
  MenuSeed(ProductQueue{}, "ProductQueue.json");
  MenuSeed(Progress{}, "Progress.json");
  MenuSeed(QuestsDB{}, "Quests.json");
  MenuSeed(RoadMap{}, "RoadMap.json");
  MenuSeed(SaveImages{}, "WorldsImage.json");
  MenuSeed(Settings{}, "Settings.json");
  MenuSeed(WorldInfo{}, "WorldInfo.json");
}

// Stores an int, floats and texts, then copies the file only after Save has written it.
void SettingsSeeds() {
  const std::string path = fuzz::ScratchFolder() + "/prefs.json";
  eng::SettingsStore store(path);
  store.SetInt("runs", 3);
  store.SetFloat("volume", 0.5f);
  // A float without a fraction, whose text could be taken for an int.
  store.SetFloat("zoom", 2);
  store.SetString("language", "English");
  // A letter outside ASCII and embedded quotes make the writer handle both encoding and escaping.
  store.SetString("name", "Königin \"7\"");
  store.Save();
  Put("settings", "prefs.json", Slurp(path));
}

// Three tunings are written from their current values. The room tuning is loaded from its authored
// file first, and a failed load ends the run.
void TuningSeeds() {
  Put("tuning_files", "ants.json", eng::json::Write(game::AntsTuning::Current()));
  Put("tuning_files", "build_mode.json", eng::json::Write(game::BuildModeTuning::Current()));
  Put("tuning_files", "level.json", eng::json::Write(game::LevelTuning::Current()));
  game::RoomTuning rooms;
  if (!game::LoadRoomTuning(game::RoomTuningPath(), rooms)) fuzz::Fail("the room tuning does not read");
  Put("tuning_files", "rooms.json", eng::json::Write(rooms));
}

void PictureSeeds() {
  // The small level's stone picture (stone black, the rest white) and a
  // picture of every colour the solid pictures use.
  const int h = static_cast<int>(std::size(fuzz::kSmallLevelRows));
  const int w = static_cast<int>(std::char_traits<char>::length(fuzz::kSmallLevelRows[0]));
  // Four bytes a pixel, row after row: 7 x 8 pixels make 224 bytes.
  std::vector<unsigned char> rgba;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Only '#' turns black; soil, open and entrance cells all become white. Picture row y is
      // drawn row y, without the flip the grid needs.
      const unsigned char v = fuzz::kSmallLevelRows[y][x] == '#' ? 0 : 255;
      rgba.insert(rgba.end(), {v, v, v, 255});
    }
  const std::string a = fuzz::ScratchFolder() + "/stone.png";
  if (!imageout::WritePng(a, w, h, rgba)) fuzz::Fail("cannot write " + a);
  Put("map_picture", "stone.png", Slurp(a));
  // Six RGBA pixels for a 3 x 2 picture: opaque red, green and blue, then fully transparent black,
  // half-transparent white and an opaque dark colour. The alpha values cover 0, 128 and 255.
  const std::vector<unsigned char> colours = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                              0, 0, 0, 0,     255, 255, 255, 128, 10, 20, 30, 255};
  const std::string b = fuzz::ScratchFolder() + "/colours.png";
  if (!imageout::WritePng(b, 3, 2, colours)) fuzz::Fail("cannot write " + b);
  Put("map_picture", "colours.png", Slurp(b));
}

void ScriptSeeds() {
  // The engine's own documented example and the CI's build-mode script.
  Put("input_script", "every_event.input",
      "# time  event  arguments\n"
      "0.50 down 640 360\n0.50 down 640 360 1\n0.60 move 650 360\n0.70 up 650 360\n"
      "1.0  key Escape\n1.2  keydown W\n1.8  keyup W\n1.9  back\n2.0  wheel 0 1\n"
      "2.5  touch 1 began 100 200\n2.6  touch 1 moved 120 200\n2.7  touch 1 ended 120 200\n"
      "frame 300 key Space\n");
  // Read from the source tree, so this tool needs that tree present when it runs.
  Put("input_script", "build_mode_dig.input", Slurp(fs::path(ANT_SOURCE_DIR) / "tests/scripts/build_mode_dig.input"));
}

}  // namespace

// A wrong argument count returns 2 before anything is written. The seed functions do not pass
// results to one another; they share the output root and the scratch folder, where each one writes
// under file names of its own.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <seed folder>\n", argv[0]);
    return 2;
  }
  out = argv[1];
  fuzz::QuietLog();
  WorldSeeds();
  MenuSeeds();
  SettingsSeeds();
  TuningSeeds();
  PictureSeeds();
  ScriptSeeds();
  return 0;
}
