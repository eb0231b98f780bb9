#pragma once
// The world scene's end screens, statistics panel and hints, on one canvas
// over the level, bound to the level's parts: the end screens' component
// serves the hub's IGameData, the revive's play clock and end panel; the
// hints serve the hub's IHints and the debug panel's build-mode mark.
#include "engine/core/Behaviour.h"

namespace game {

class GameData;
class Hints;
class Save;
struct BuildModeScene;
struct DungeonWorld;

struct LevelInterface {
  GameData* gameData = nullptr;
  Hints* hints = nullptr;
  eng::MonoBehaviour* hideLevelButtons = nullptr;  // hides the level's buttons under the end screens

  static LevelInterface Add(DungeonWorld& world, Save& save, const BuildModeScene& scene);
};

}  // namespace game
