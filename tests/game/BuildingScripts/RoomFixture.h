#pragma once
// A small nest for the room tests: the grid fixture's hub and grid manager,
// the rooms' services recorded by a double, the sound managers with a
// backend that hears which sound groups play where, and the room templates
// of the authored tuning.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/Common/IRoomServices.h"
#include "game/Common/Perks.h"
#include "game/Common/ProcessWide.h"
#include "game/BuildingScripts/RoomTuning.h"
#include "game/BuildingScripts/RoomView.h"
#include "game/BuildingScripts/Stock.h"
#include "game/BuildingScripts/StockChitin.h"
#include "game/BuildingScripts/TankBarrack.h"
#include "standins/ServiceStandIns.h"
#include "game/Grid/CellManager.h"
#include "game/Sound/SoundSetup.h"
#include "tests/game/Grid/GridFixture.h"
#include "tests/game/Support/SoundEar.h"

namespace roomtest {

using game::BuildingType;
using game::Cell;
using game::CellIndex;
using game::CellList;
using game::RoomStatistic;

// Records what the rooms ask of the level's parts still to come.
class ServicesDouble : public eng::MonoBehaviour, public game::IRoomServices {
 public:
  std::map<RoomStatistic, int> stats;
  std::vector<std::string> calls;  // the other requests, in order

  int Stat(RoomStatistic s) const {
    auto it = stats.find(s);
    return it == stats.end() ? 0 : it->second;
  }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }

  void AddStatistic(RoomStatistic which, int amount) override { stats[which] += amount; }
  void CheckMaxFood() override { calls.push_back("CheckMaxFood"); }
  void AddPriority(CellIndex, BuildingType kind) override {
    calls.push_back("AddPriority(" + std::to_string(static_cast<int>(kind)) + ")");
  }
  void ClasterFoodActive(int x, int y, BuildingType) override {
    calls.push_back("ClasterFoodActive" + Index({x, y}));
  }
  void AddQRRoom(Cell& c) override { calls.push_back("AddQRRoom" + Index(c.NumberInTheMatrix)); }
  void CheckQueenActivCount(CellIndex pos) override { calls.push_back("CheckQueenActivCount" + Index(pos)); }
  void UpdateLimit(game::AntSubType kind, int limit) override {
    calls.push_back("UpdateLimit(" + std::to_string(static_cast<int>(kind)) + ", " + std::to_string(limit) + ")");
  }
  void AddButtonWorkshopBuilding() override { calls.push_back("AddButtonWorkshopBuilding"); }
  void AddChitinPanel() override { calls.push_back("AddChitinPanel"); }
  void AddButtonImpruvmentPanel(bool unlock) override {
    calls.push_back(std::string("AddButtonImpruvmentPanel(") + (unlock ? "true" : "false") + ")");
  }

  static std::string Index(CellIndex c) { return "(" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")"; }
};

// The wall tiler, recording what it re-tiles.
class GridPartsDouble : public eng::MonoBehaviour, public game::IDungeonFacets {
 public:
  std::vector<std::string> calls;
  game::CellSprites sprites;

  void CheckFacets(eng::Vector2Int xs, eng::Vector2Int) override {
    calls.push_back("CheckFacets from x " + std::to_string(xs.x));
  }
  void CheckFacetsSoil(eng::Vector2Int, eng::Vector2Int) override {}
  const game::CellSprites& Sprites() const override { return sprites; }
  int Count(const std::string& call) const {
    int n = 0;
    for (const auto& c : calls) n += c == call;
    return n;
  }
};

// Rows top first: '#' stone, '.' soil, 'o' open, 'E' entrance.
class RoomTest : public gridtest::GridTest {
 protected:
  void SetUp() override {
    Build({"#######",
           "##EEE##",
           "#ooooo#",
           "#ooooo#",
           "#ooooo#",
           "#ooooo#",
           "#ooooo#",
           "#######"},
          {3, 6});
    Refresh();
    services = eng::GameObject::Create("services")->AddComponent<ServicesDouble>();
    hub->services.roomServices = services;
    parts = eng::GameObject::Create("grid parts")->AddComponent<GridPartsDouble>();
    parts->sprites.floor = {"Floor0", "Floor1", "Floor2"};
    cm->dungeonFacets = parts;
    cm->stock->probabilityGarbageWarehouse = {70, 20, 10};
    cm->stock->buildingPriceTankBarrack = 40;
    game::process::perks = {};  // the builder counter starts from 0 in every test
    sound = game::CreateSoundManagers();
    sound.sfx->Volume3DOn = true;
    ear.sfx = sound.sfx;
    eng::Audio::system().SetBackend(&ear);
    ASSERT_TRUE(game::LoadRoomTuning(game::RoomTuningPath(), tuning));
    templates = game::MakeRoomTemplates(tuning);
  }
  void TearDown() override {
    eng::Audio::system().SetBackend(nullptr);
    game::process::perks = {};
  }

  // A one-cell room as its cell creates it on completion: the template at
  // the cell, linked, then built.
  template <class Room>
  Room* Built(const eng::ObjectTemplate& t, CellIndex at, eng::Ref<eng::Component> Cell::*link) {
    Cell& c = At(at.x, at.y);
    c.prescribed = Kind<Room>();
    auto* room = eng::Instantiate(t, game::IndexToPosition(at))->GetComponent<Room>();
    c.*link = room;
    c.building1x1 = room;
    room->InitLink(&c);
    room->BuildEvent();
    return room;
  }
  game::Stock* BuiltStock(CellIndex at) { return Built<game::Stock>(templates.stockObject, at, &Cell::stock); }
  game::StockChitin* BuiltChitinStock(CellIndex at) {
    return Built<game::StockChitin>(templates.stockChitinObject, at, &Cell::stockChitin);
  }
  game::Barracks* BuiltBarracks(CellIndex at) {
    return Built<game::Barracks>(templates.barracksObject, at, &Cell::barracks);
  }

  template <class Room>
  static BuildingType Kind() {
    if constexpr (std::is_same_v<Room, game::Stock>) return BuildingType::stockFood;
    if constexpr (std::is_same_v<Room, game::StockChitin>) return BuildingType::stockScales;
    return BuildingType::barracks;
  }

  static std::string SpriteOf(eng::GameObject* go) { return game::SpriteNameOf(go); }

  ServicesDouble* services = nullptr;
  GridPartsDouble* parts = nullptr;
  game::SoundObjects sound;
  gametest::SoundEar ear;
  game::RoomTuning tuning;
  game::RoomTemplates templates;
};

// A room test that keeps the error lines logged once the nest stands.
class RoomErrorsTest : public RoomTest {
 protected:
  void SetUp() override {
    RoomTest::SetUp();
    log_.emplace(&errors);
  }
  void TearDown() override {
    log_.reset();
    RoomTest::TearDown();
  }

  std::vector<std::string> errors;

 private:
  std::optional<gametest::Errors> log_;
};

}  // namespace roomtest
