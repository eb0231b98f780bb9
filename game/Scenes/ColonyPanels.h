#pragma once
// The colony panels and feedback of the world scene, bound to the level's
// parts: the worker-priority panel (the builders' weights, saved by the
// level's save), the pool of floating numbers and status-icon holders that
// the ants, fights and enemies show through the hub's services, the queen's
// emotion bubble, the saving mark, the ant amount panel's re-layout and the
// resource particles.
namespace game {

class AnimationSaveController;
class AntAmountPanelAnimation;
class Pool;
class QueenBubble;
class ResourceParticlesManager;
class Save;
class WorkerPriorety;
struct DungeonWorld;

struct ColonyPanels {
  WorkerPriorety* workerPriorety = nullptr;
  Pool* pool = nullptr;
  QueenBubble* queenBubble = nullptr;
  AnimationSaveController* saveIndicator = nullptr;
  AntAmountPanelAnimation* antAmountPanel = nullptr;
  ResourceParticlesManager* resourceParticles = nullptr;

  static ColonyPanels Add(DungeonWorld& world, Save& save);
};

}  // namespace game
