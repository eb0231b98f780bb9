#pragma once
// The parts of a level's surface that live on their own: the rain on every
// map, the grass round the map's markers, the sugar lumps hidden on it, the
// blizzard on the tundra and the tumbleweeds of the semidesert. The level's
// set-up creates it once; the start-up tells it the world once it is known,
// and the world save keeps its records ("Rain", "Blizzard", "Tumbleweed n",
// "TumbleweedCount").
#include "engine/core/Behaviour.h"
#include "game/Common/GameEnums.h"
#include "game/Surface/Decoration.h"
#include "game/Surface/HiddenPickups.h"
#include "game/Surface/Weather.h"

namespace game {

class ManagerReqest;
class SaveRecordStore;
struct SurfaceWorld;

class SurfaceLife : public eng::MonoBehaviour {
 public:
  eng::Ref<ManagerReqest> hub;
  eng::Ref<Rain> rain;
  eng::Ref<PlantsGenerator> plants;
  eng::Ref<Blizzard> blizzard;                   // the tundra's
  eng::Ref<TumbleweedGenerator> tumbleweeds;     // the semidesert's
  eng::Ref<ClickedObjectManager> pickups;
  World world = World::Default;

  static SurfaceLife* Create(ManagerReqest& hub, const SurfaceWorld& surface);

  // The world the level plays: its markers, its lumps, and on the tundra
  // the blizzard, bound into the hub before any snowdrift is placed.
  void WorldChosen(World chosen, DifficultyLevel difficulty);
  // A new level: the blizzard's route and the tumbleweeds.
  void NewGame();
  // Grass round every marker, once the areas kept free are known.
  void PlantGrass();

  void SaveRain(SaveRecordStore& store) const;
  void LoadRain(const SaveRecordStore& store) const;
  void SaveBlizzard(SaveRecordStore& store) const;
  void LoadBlizzard(const SaveRecordStore& store) const;
  void SaveTumbleweeds(SaveRecordStore& store) const;
  void LoadTumbleweeds(const SaveRecordStore& store) const;
};

}  // namespace game
