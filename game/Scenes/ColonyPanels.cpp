#include "game/Scenes/ColonyPanels.h"

#include "game/Scenes/DungeonWorld.h"
#include "game/Scenes/Save.h"
#include "game/UserInput/Pool.h"
#include "game/UserInput/QueenBubble.h"
#include "game/UserInput/SmallBehaviours.h"
#include "game/UserInput/WorkerPriorety.h"

namespace game {

ColonyPanels ColonyPanels::Add(DungeonWorld& world, Save& save) {
  ColonyPanels p;
  ManagerReqest* hub = world.hub;
  p.workerPriorety = WorkerPriorety::Create(world.cellManager, hub);
  save.workerPriorety = p.workerPriorety;

  // Bound before the level starts, so the start colony's fighters find it.
  p.pool = eng::GameObject::Create("Pool")->AddComponent<Pool>();
  p.pool->LoadSettings();
  if (hub) {
    hub->services.floatingNumbers = p.pool;
    hub->services.fightEffects = p.pool;
  }
  p.queenBubble = QueenBubble::Create(hub);

  // A level given a saving mark of its own keeps it.
  if (!save.animationSaveController) {
    p.saveIndicator = AnimationSaveController::Create();
    save.animationSaveController = p.saveIndicator;
  }
  // The counters panel re-lays itself out after a language change.
  if (hub && !hub->antAmountPanelAnimation && world.counters) {
    p.antAmountPanel = world.counters->gameObject()->AddComponent<AntAmountPanelAnimation>();
    p.antAmountPanel->panel = world.counters->gameObject();
    hub->antAmountPanelAnimation = p.antAmountPanel;
  }
  p.resourceParticles = ResourceParticlesManager::Create();
  return p;
}

}  // namespace game
