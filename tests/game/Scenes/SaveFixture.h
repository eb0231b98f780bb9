#pragma once
// The Game scene started the way the menu starts it, one engine per start,
// with test doubles for what the level's start-up and save reach beyond the
// level: the scene change it asks for, the migration, the speed-up control's
// state, the analytics and the inventory. Every start has its own doubles;
// the fixture keeps what they recorded across starts.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "engine/ui/CanvasSystem.h"
#include "game/AntScripts/Ant.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/Common/ILevelSaveNeighbours.h"
#include "game/DataBank/DataClases/Progress.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/DataSet.h"
#include "game/DataBank/PersistentData.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Scenes/GameScene.h"
#include "game/Scenes/Save.h"
#include "game/Sound/SFXManager.h"
#include "standins/LevelStandIns.h"
#include "tests/game/DataBank/FileFixture.h"

namespace savetest {

// What the doubles of all starts recorded.
struct Calls {
  std::vector<std::string> scenes;  // scene changes asked for
  std::vector<int> migrations;      // versions the migration was asked to raise
  int metaSaves = 0;
  int metaLoads = 0;
  std::vector<std::string> analytics;
};

class MigrationDouble : public eng::MonoBehaviour, public game::ILevelMigration {
 public:
  Calls* calls = nullptr;
  bool answer = true;
  bool migrationOneUpGame(int currentVerson, game::DB::DataSet&) override {
    calls->migrations.push_back(currentVerson);
    return answer;
  }
};

class SpeedUpDouble : public eng::MonoBehaviour, public game::ISpeedUpButton {
 public:
  Calls* calls = nullptr;
  void MetaSave() override { ++calls->metaSaves; }
  void MetaLoad() override { ++calls->metaLoads; }
};

class AnaliticsDouble : public eng::MonoBehaviour, public game::ILevelAnalitics {
 public:
  Calls* calls = nullptr;
  void Init() override { calls->analytics.push_back("Init"); }
  void ErrorSaveLoad(const std::string& errorType, const std::string& type, const std::string&) override {
    calls->analytics.push_back("ErrorSaveLoad " + errorType + " " + type);
  }
  void AddLevelEventStart() override { calls->analytics.push_back("AddLevelEventStart"); }
};

class InventoryDouble : public eng::MonoBehaviour, public game::IPlayerInventory {
 public:
  std::vector<game::CardInventoryItem> cards;
  const std::vector<game::CardInventoryItem>& InventoryCards() const override { return cards; }
  bool CheckIsPurchased(const std::string&) const override { return false; }
};

// An ant of a kind the save knows under its own key.
class KeyedAnt : public game::Ant {
 public:
  std::string key = "Tester";
  int n = 7;
  std::string SAVEKEY() const override { return key; }
  void FindTask() override {}
  std::string Save() override { return "{\"n\": " + std::to_string(n) + "}"; }
  void Load(const std::string&) override {}
};

class SaveTest : public ::testing::Test {
 protected:
  SaveTest() { eng::Log::SetEcho(false); }
  ~SaveTest() override {
    engine.reset();
    eng::Log::SetEcho(true);
  }

  // A menu's choice of a campaign slot.
  static game::LevelChoice Choice(game::World world, int slot = 0,
                                  game::DifficultyLevel difficulty = game::DifficultyLevel::Normal) {
    game::LevelChoice c;
    c.world = world;
    c.slot = slot;
    c.difficulty = difficulty;
    return c;
  }

  // Starts the Game scene in a new engine for the choice, written as the
  // menu writes it; a level without a choice reads the menu files as they are.
  game::Save* Start(const game::LevelChoice* choice, std::uint64_t seed = 3) {
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    eng::Random::InitState(seed);
    eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
    auto addMissing = [this](const game::LevelObjects& level) {
      game::MissingParts parts = game::AddLevelStandIns(level);
      eng::GameObject* go = eng::GameObject::Create("SaveDoubles");
      // The sound manager the start-up switches between surface and underground.
      go->AddComponent<game::SFXManager>();
      migration = go->AddComponent<MigrationDouble>();
      migration->calls = &calls;
      migration->answer = migrationAnswers;
      auto* speed = go->AddComponent<SpeedUpDouble>();
      speed->calls = &calls;
      auto* analitics = go->AddComponent<AnaliticsDouble>();
      analitics->calls = &calls;
      parts.migration = migration;
      parts.speedUpButton = speed;
      parts.analitics = analitics;
      if (withInventory) {
        inventory = go->AddComponent<InventoryDouble>();
        parts.inventory = inventory;
      }
      parts.loadScene = [this](const std::string& scene) { calls.scenes.push_back(scene); };
      return parts;
    };
    if (choice)
      started = game::GameScene::Build(*choice, addMissing);
    else {
      game::GameScene::Register(*engine, addMissing);
      engine->LoadScene(game::GameScene::kName);
      engine->Step(0);  // the scene loads at the start of a frame
      started = true;
    }
    save = engine->FindObjectOfType<game::Save>();
    hub = engine->FindObjectOfType<game::ManagerReqest>();
    cm = engine->FindObjectOfType<game::CellManager>();
    return save;
  }
  game::Save* Start(const game::LevelChoice& choice, std::uint64_t seed = 3) { return Start(&choice, seed); }

  std::filesystem::path Data() const { return game::DataBank::PersistentDataPath(); }
  std::filesystem::path SlotFile(const std::string& name) const { return std::filesystem::path(save->path) / name; }
  std::string SlotBytes() const { return game::DataBank::testing::ReadBytes(SlotFile("Data.json")); }

  // The slot's store as the load reads it.
  game::DB::DataSet ReadSlot() const {
    game::DB::DataSet d;
    d.Read(save->path);
    return d;
  }
  void WriteSlot(const game::DB::DataSet& d) const { d.Write(save->path); }

  // A builder of the level's template standing at a cell.
  game::BuilderBase* AddBuilder(game::CellIndex at) {
    const eng::ObjectTemplate t = game::Save::BuildOfTemplate(save->FindAntIfType(game::AntSubType::Builder).get());
    const game::Cell* c = cm->grid.CellAt(at);
    eng::GameObject* go = eng::Instantiate(t, c->transform()->position());
    auto* b = go->GetComponent<game::BuilderBase>();
    b->managerReqest = hub;
    b->setDunge(true);
    b->PosInThisTime = at;
    return b;
  }
  // Open cells of the level, first rows first.
  std::vector<game::CellIndex> OpenCells(std::size_t n) const {
    std::vector<game::CellIndex> out;
    for (int y = cm->grid.widthAndHeight.y - 1; y >= 0 && out.size() < n; --y)
      for (int x = 0; x < cm->grid.widthAndHeight.x && out.size() < n; ++x)
        if (const game::Cell* c = cm->grid.CellAt({x, y}); c && c->condition == game::CellCondition::open)
          out.push_back({x, y});
    return out;
  }

  static int Count(const eng::LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& [level, line] : log.lines())
      if (level == eng::LogLevel::Error && line.find(text) != std::string::npos) ++n;
    return n;
  }

  std::unique_ptr<eng::Engine> engine;
  Calls calls;
  bool migrationAnswers = true;
  bool withInventory = false;
  bool started = false;
  game::Save* save = nullptr;
  game::ManagerReqest* hub = nullptr;
  game::CellManager* cm = nullptr;
  MigrationDouble* migration = nullptr;
  InventoryDouble* inventory = nullptr;
};

}  // namespace savetest
