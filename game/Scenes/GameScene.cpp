#include "game/Scenes/GameScene.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <utility>

#include "engine/l10n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/services/Log.h"
#include "game/Common/ProcessWide.h"
#include "game/DataBank/DataClases/WorldInfo.h"
#include "game/Dungeon/DungeonArt.h"
#include "game/Scenes/BuildModeScene.h"
#include "game/Scenes/Manager.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Utils/Assets.h"
#include "game/Utils/LocalizerManager.h"

namespace game::GameScene {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// A camera over the whole grid, as far as the view's shape allows.
void Camera(CellIndex size) {
  auto* go = eng::GameObject::Create("Main Camera");
  go->setTag("MainCamera");
  auto* cam = go->AddComponent<eng::Camera>();
  const float w = GridLayout::stepX * static_cast<float>(size.x), h = GridLayout::stepY * static_cast<float>(size.y);
  go->transform()->setPosition({GridLayout::originX + w / 2 - GridLayout::stepX / 2,
                                GridLayout::originY + h / 2 - GridLayout::stepY / 2, -100});
  const float aspect = std::max(cam->aspect(), 0.1f);
  // The frame of rock around the grid shows a little on every side.
  cam->orthographicSize = std::max(h / 2, w / 2 / aspect) * 1.08f + 0.1f;
  cam->backgroundColor = {0.09f, 0.07f, 0.05f, 1};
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

}  // namespace

// The choice outlives the scene that made it, so it is kept process-wide.
void SetChoice(const LevelChoice& choice) { process::pendingLevelChoice = std::make_shared<const LevelChoice>(choice); }

LevelChoice Choice() {
  if (const auto& pending = process::pendingLevelChoice) return *pending;
  LevelChoice c;
  if (Menu::WorldInfo::IsExist())
    if (auto info = Menu::WorldInfo::Load()) {
      c.gameMode = info->gameMode;
      c.world = info->worldName;
      c.difficulty = info->difficultyLevel;
      c.slot = info->worldIndex;
      c.deck = info->deck.cards;
    }
  return c;
}

bool Build(const LevelChoice& choice, const AddMissingParts& addMissing) {
  DungeonAssets assets;
  std::string error;
  if (!assets.Load(AssetsFolder(), error)) {
    eng::Log::Error("Game scene: the underground's authored data does not load: " + error);
    Camera({0, 0});
    return false;
  }
  return BuildFrom(assets, choice, addMissing);
}

bool BuildFrom(const DungeonAssets& assets, const LevelChoice& choice, const AddMissingParts& addMissing) {
  // Without the art index the sprites still resolve, as placeholder pictures.
  DungeonAtlas::Register(AssetsFolder());
  DungeonWorld world = DungeonWorld::Create(assets, addMissing);
  // A world scene started on its own, without the menus before it, still
  // labels its buttons.
  if (!eng::Localization::Get().initialized()) LocalizerManager::LoadStringTables();
  // Every link is bound before the level starts, so its start-up reaches
  // the camera input and the debug panel.
  const BuildModeScene scene = BuildModeScene::Add(world.hub, world.cellManager);
  if (!world.StartNewLevel(choice)) {
    Camera({0, 0});
    return false;
  }
  auto* view = eng::GameObject::Create("DungeonView")->AddComponent<DungeonView>();
  view->cellManager = world.cellManager;
  view->Sync();
  Camera(world.cellManager->grid.widthAndHeight);
  if (choice.surfaceView && scene.manager)
    eng::GameObject::Create("SurfaceView")->AddComponent<SurfaceViewAtStart>()->manager = scene.manager;
  eng::Log::Info("Game scene: " + std::to_string(world.cellManager->grid.widthAndHeight.x) + " x " +
                 std::to_string(world.cellManager->grid.widthAndHeight.y) + " underground of world " +
                 std::to_string(static_cast<int>(choice.world)) + ", difficulty " +
                 std::to_string(static_cast<int>(choice.difficulty)));
  return true;
}

void Register(eng::Engine& engine, AddMissingParts addMissing) {
  engine.RegisterScene(kSurfaceName, kSurfaceBuildIndex, [addMissing] {
    LevelChoice choice = Choice();
    choice.surfaceView = true;
    Build(choice, addMissing);
  });
  engine.RegisterScene(kName, kBuildIndex, [addMissing = std::move(addMissing)] { Build(Choice(), addMissing); });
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
