#pragma once
// The parts of a level that are not built yet: the order queue, the panels,
// the level save and its neighbours, the room-group services,
// the ants' and the queen's fighting.
// The game holds none of them. Whoever starts levels (the app, a test
// fixture, a tool) hands the level's set-up one function that adds them; the
// set-up calls it once, when it creates the level, with the objects the
// parts are bound to, and links what it gets back where the level's parts
// look for it. A level set up without that function has none of them: every
// link reads as null and the templates are empty.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "game/Common/GameEnums.h"
#include "game/Common/Link.h"

namespace game {

class CellManager;
class ManagerReqest;
struct DungeonAssets;
struct FoodPileSprites;

class IAnalitics;
class IAntFighting;
class IEndPanel;
class IPlayClock;
class IUndergroundRaiders;
class IImprovement;
class ILevelSave;
class IRoomPanel;
class IRoomServices;
class IShopManager;
class ITraining;
class ILevelAnalitics;
class ILevelMigration;
class ISpeedUpButton;
class IPlayerInventory;
class IAnthillSkin;
class ISaveIndicator;
class IDonateShop;
class IAdvertService;

// What the parts are bound to: the new level's hub and grid manager, and the
// authored data the level is made from (read during the call; it does not
// outlive the set-up).
struct LevelObjects {
  ManagerReqest* hub = nullptr;
  CellManager* cellManager = nullptr;
  const DungeonAssets* assets = nullptr;
};

// What the set-up links into the level.
struct MissingParts {
  Link<IRoomPanel> roomPanel;
  Link<ILevelSave> save;
  Link<ITraining> training;
  Link<IImprovement> improvement;
  Link<IRoomServices> roomServices;
  // What the revive reward reports to and reads.
  Link<IAnalitics> reviveAnalitics;
  Link<IPlayClock> playClock;
  Link<IEndPanel> endPanel;
  Link<IUndergroundRaiders> undergroundRaiders;
  // Told the world a new level plays in, once it is chosen.
  std::function<void(World)> worldChosen;
  // What the level's start-up and save reach that is still to come
  // (ILevelSaveNeighbours.h), and the scene change it asks for after a
  // failure ("MainMenu"); unset, the engine's, when it has that scene.
  Link<ILevelAnalitics> analitics;
  Link<ILevelMigration> migration;
  Link<ISpeedUpButton> speedUpButton;
  Link<IPlayerInventory> inventory;
  Link<IAnthillSkin> anthill;
  Link<ISaveIndicator> saveIndicator;
  std::function<void(const std::string&)> loadScene;
  // The shop and advert glue: the revival's payment, the shop, the no-ads offer.
  Link<IDonateShop> donateShop;
  Link<IAdvertService> adManager;
};

// Adds the missing parts to a new level.
using AddMissingParts = std::function<MissingParts(const LevelObjects&)>;

// Adds an ant's fighting component to the ant's object; the templates that
// build ants are given it.
using AddFighting = std::function<Link<IAntFighting>(eng::GameObject& ant)>;

}  // namespace game
