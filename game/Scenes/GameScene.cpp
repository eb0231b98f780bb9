#include "game/Scenes/GameScene.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "engine/l10n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Log.h"
#include "game/AntScripts/Ant.h"
#include "game/AntScripts/AntBase.h"
#include "game/AntScripts/Attacker.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/DataClases/SaveImages.h"
#include "game/DataBank/DataClases/WorldInfo.h"
#include "game/Dungeon/DungeonArt.h"
#include "game/Scenes/BuildModeScene.h"
#include "game/Scenes/ColonyPanels.h"
#include "game/Scenes/LevelHud.h"
#include "game/Scenes/LevelInterface.h"
#include "game/Scenes/Manager.h"
#include "game/Scenes/NestReward.h"
#include "game/Scenes/Save.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Utils/Assets.h"
#include "game/Utils/LocalizerManager.h"

namespace game::GameScene {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// The scene's camera; the level's start-up frames it (a new game over the
// whole grid, a load where it was saved).
eng::GameObject* Camera() {
  auto* go = eng::GameObject::Create("Main Camera");
  go->setTag("MainCamera");
  auto* cam = go->AddComponent<eng::Camera>();
  go->transform()->setPosition({0, 0, -100});
  cam->backgroundColor = {0.09f, 0.07f, 0.05f, 1};
  return go;
}

// The level's start-up and save component, bound to the level's parts.
Save* AddSave(DungeonWorld& world, eng::GameObject* camera) {
  auto* save = eng::GameObject::Create("Save")->AddComponent<Save>();
  save->managerReqest = world.hub;
  save->manager = world.cellManager;
  save->dungeonGenerator = world.generator;
  save->dungeonFacets = world.facets;
  save->mainCamera = camera;
  save->wFMDunge = world.dungeonFog;
  save->warFogManager = world.warFog;
  save->worldFood = world.worldFood;
  if (world.worldFood) world.worldFood->mainCamera = camera;
  save->worldChosen = world.missing.worldChosen;
  save->analitics = world.missing.analitics;
  save->migration = world.missing.migration;
  save->speedUpButton = world.missing.speedUpButton;
  save->inventory = world.missing.inventory;
  save->anthill = world.missing.anthill;
  save->animationSaveController = world.missing.saveIndicator;
  save->loadScene = world.missing.loadScene;
  // The ants a template builds (a hatching egg's, a loaded one) report to
  // the level's hub.
  auto reporting = [hub = eng::Ref<ManagerReqest>(world.hub)](eng::ObjectTemplate t) -> eng::ObjectTemplate {
    return {t.name, [t, hub](eng::GameObject& ant) {
              t.build(ant);
              if (auto* a = ant.GetComponent<Ant>()) a->managerReqest = hub;
              if (auto* w = ant.GetComponent<AntBase>()) w->managerReqest = hub;
            }};
  };
  save->SetAntTemplate(AntSubType::Builder, reporting(BuilderWithFighting()), "Builder");
  // Foragers hatch from the queen's eggs, each caste saved under its class's key.
  for (auto [kind, key] : {std::pair{AntSubType::Loader, "Loader"}, std::pair{AntSubType::Hopper, "Hermit"},
                           std::pair{AntSubType::Adventurer, "Adventurer"}, std::pair{AntSubType::Seeker, "Seeker"},
                           std::pair{AntSubType::Cartographer, "Cartographer"}})
    save->SetAntTemplate(kind, reporting(ForagerWithFighting(kind)), key);
  // Warriors hatch in the queen rooms and look for a barracks place.
  save->SetAntTemplate(AntSubType::Attacker, reporting(WarriorWithFighting(AntSubType::Attacker)), Attacker::kSaveKey);
  save->SetAntTemplate(AntSubType::Tank, reporting(WarriorWithFighting(AntSubType::Tank)), Tank::kSaveKey);
  // Defenders and bodyguards hatch in the queen rooms and guard the surface.
  save->SetAntTemplate(AntSubType::Defender, reporting(DefenderWithFighting(AntSubType::Defender)), "Defender");
  save->SetAntTemplate(AntSubType::Bodyguard, reporting(DefenderWithFighting(AntSubType::Bodyguard)), "Bodyguard");
  save->surfaceLife = world.surfaceLife;
  save->enemyGeneratorManager = world.enemyGenerators;
  save->raidManager = world.raidManager;
  if (world.surfaceLife)
    if (Rain* rain = world.surfaceLife->rain.get()) rain->mainCamera = camera;
  world.hub->save = save;
  world.hub->services.antTemplates = save;
  world.cellManager->save = save;
  return save;
}

// Switches the view to the surface once, on the first frame, after the
// camera input has placed the camera over the nest.
class SurfaceViewAtStart : public eng::MonoBehaviour {
 public:
  eng::Ref<Manager> manager;
  void Update() override {
    if (Manager* m = manager.get()) m->ButtnExitDange();
    setEnabled(false);
  }
};

bool StartFrom(const DungeonAssets& assets, const AddMissingParts& addMissing, bool surfaceView = false) {
  Save* save = Prepare(assets, addMissing, surfaceView);
  if (!save->StartUp()) return false;
  CellManager* cm = save->manager.get();
  auto* view = eng::GameObject::Create("DungeonView")->AddComponent<DungeonView>();
  view->cellManager = cm;
  view->Sync();
  eng::Log::Info("Game scene: " + std::to_string(cm->grid.widthAndHeight.x) + " x " +
                 std::to_string(cm->grid.widthAndHeight.y) + " underground of world " +
                 std::to_string(static_cast<int>(save->worldName)) + ", difficulty " +
                 std::to_string(static_cast<int>(save->difficultyLevel)) + ", slot " +
                 std::to_string(save->worldIndex));
  return true;
}

bool Start(const AddMissingParts& addMissing, bool surfaceView = false) {
  DungeonAssets assets;
  std::string error;
  if (!assets.Load(AssetsFolder(), error)) {
    eng::Log::Error("Game scene: the underground's authored data does not load: " + error);
    Camera();
    return false;
  }
  return StartFrom(assets, addMissing, surfaceView);
}

// A nest's discovery: the surface fog opens around it and the save
// unlocks its kinds.
class NestDiscovery : public eng::MonoBehaviour, public INestDiscovery {
 public:
  eng::Ref<WarFogManager> fog;
  eng::Ref<Save> save;
  void OpenFogOutBase(eng::Vector2 centre, float radius) override {
    if (WarFogManager* f = fog.get()) f->OpenFogOutBase(centre, static_cast<int>(radius));
  }
  void UnlockBase(BaseTypes kind) override {
    if (const Save* s = save.get()) s->UnlockBase(kind);
  }
  void UnlockEnemy(EnemyType kind) override {
    if (const Save* s = save.get()) s->UnlockEnemy(kind);
  }
};

}  // namespace

Save* Prepare(const DungeonAssets& assets, const AddMissingParts& addMissing, bool surfaceView) {
  // Without the art index the sprites still resolve, as placeholder pictures.
  DungeonAtlas::Register(AssetsFolder());
  DungeonWorld world = DungeonWorld::Create(assets, addMissing);
  // A world scene started on its own, without the menus before it, still
  // labels its buttons.
  if (!eng::Localization::Get().initialized()) LocalizerManager::LoadStringTables();
  // Every link is bound before the level starts, so its start-up reaches
  // the camera input and the debug panel.
  const BuildModeScene scene = BuildModeScene::Add(world.hub, world.cellManager);
  if (surfaceView && scene.manager)
    eng::GameObject::Create("SurfaceView")->AddComponent<SurfaceViewAtStart>()->manager = scene.manager;
  Save* save = AddSave(world, Camera());
  save->inputController = scene.input;
  auto* discovery = save->gameObject()->AddComponent<NestDiscovery>();
  discovery->fog = world.warFog;
  discovery->save = save;
  world.hub->services.nestDiscovery = discovery;
  // A level without the player's inventory still saves at once on a ruin.
  if (!world.hub->services.nestReward) {
    auto* reward = save->gameObject()->AddComponent<NestReward>();
    reward->hub = world.hub;
    world.hub->services.nestReward = reward;
  }
  // The end screens and hints, before the level starts: a new game clears
  // their counters, a load restores them.
  LevelHud::Add(world, scene);
  LevelInterface::Add(world, *save, scene);
  // The colony panels and feedback, before the level starts: a new game
  // lays them out, a load restores them.
  ColonyPanels::Add(world, *save);
  save->prioretyScoutManager = scene.scouts;
  // The speed-up's stock and the anthill's skin, unless the level was given
  // parts of its own for them.
  if (!save->speedUpButton) save->speedUpButton = scene.speedUp;
  if (eng::GameObject* anthill = world.surface.anthill) {
    // The anthill's home circle takes the tap, so the anthill needs no collider of its own.
    eng::Transform* home = anthill->transform()->Find("Home");
    auto* click = (home ? home->gameObject() : anthill)->AddComponent<ClickAnthill>();
    click->manager = scene.manager;
    click->spriteRenderer = anthill->GetComponent<eng::SpriteRenderer>();
    if (click->spriteRenderer && click->spriteRenderer->sprite)
      click->spriteList = {click->spriteRenderer->sprite->name, "anthill_skin"};
    if (!save->anthill) save->anthill = click;
  }
  if (scene.speedUp) scene.speedUp->inventory = save->inventory;
  return save;
}

void WriteChoice(const LevelChoice& choice) {
  // The menu has created its files before any choice is made.
  Save::CreateMissingMenuFiles(false);
  Menu::WorldInfo info;
  if (Menu::WorldInfo::IsExist())
    if (auto read = Menu::WorldInfo::Load()) info = *read;
  info.gameMode = choice.gameMode;
  info.worldName = choice.world;
  info.difficultyLevel = choice.difficulty;
  info.worldIndex = choice.slot;
  info.deck.cards = choice.deck;
  info.Save();
  // The forest plays the tutorial until the road map says it is done.
  if (choice.world == World::Forest) {
    Menu::RoadMap road;
    if (Menu::RoadMap::IsExist())
      if (auto read = Menu::RoadMap::Load()) road = *read;
    if (road.training == choice.tutorial) {
      road.training = !choice.tutorial;
      road.Save();
    }
  }
  // The slot the menu lists gets its picture when chosen.
  if (choice.gameMode == EnumGameMode::Standard) {
    Menu::SaveImages images;
    if (Menu::SaveImages::IsExist())
      if (auto read = Menu::SaveImages::Load()) images = *read;
    if (!images.Contains(choice.difficulty, choice.world, choice.slot)) {
      Menu::WorldImage w;
      w.difficulty = choice.difficulty;
      w.world = choice.world;
      w.index = choice.slot;
      Menu::StampToday(w);
      images.AddSave(w);
      images.Save();
    }
  }
}

void SetChoice(const LevelChoice& choice) { WriteChoice(choice); }

LevelChoice Choice() {
  LevelChoice c;
  if (Menu::WorldInfo::IsExist())
    if (auto info = Menu::WorldInfo::Load()) {
      c.gameMode = info->gameMode;
      c.world = info->worldName;
      c.difficulty = info->difficultyLevel;
      c.slot = info->worldIndex;
      c.deck = info->deck.cards;
    }
  if (Menu::RoadMap::IsExist())
    if (auto road = Menu::RoadMap::Load()) c.tutorial = c.world == World::Forest && !road->training;
  return c;
}

bool Build(const LevelChoice& choice, const AddMissingParts& addMissing) {
  WriteChoice(choice);
  return Start(addMissing, choice.surfaceView);
}

bool BuildFrom(const DungeonAssets& assets, const LevelChoice& choice, const AddMissingParts& addMissing) {
  WriteChoice(choice);
  return StartFrom(assets, addMissing, choice.surfaceView);
}

void Register(eng::Engine& engine, AddMissingParts addMissing) {
  engine.RegisterScene(kSurfaceName, kSurfaceBuildIndex, [addMissing] { Start(addMissing, true); });
  engine.RegisterScene(kName, kBuildIndex, [addMissing = std::move(addMissing)] { Start(addMissing); });
}

std::optional<World> ParseWorld(const std::string& name) {
  static const std::pair<const char*, World> worlds[] = {{"forest", World::Forest},         {"tropics", World::Tropics},
                                                         {"semidesert", World::Semidesert}, {"mountains", World::Mountains},
                                                         {"swamp", World::Swamp},           {"tundra", World::Tundra}};
  const std::string n = Lower(name);
  for (const auto& [key, w] : worlds)
    if (n == key) return w;
  return std::nullopt;
}

std::optional<DifficultyLevel> ParseDifficulty(const std::string& name) {
  const std::string n = Lower(name);
  if (n == "normal") return DifficultyLevel::Normal;
  if (n == "hard") return DifficultyLevel::Hard;
  return std::nullopt;
}

}  // namespace game::GameScene
