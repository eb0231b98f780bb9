#pragma once
// Queen rooms: one-cell rooms where eggs are laid and hatch. The plain kind
// holds eggs only; the food-and-eggs kind also stores food in two bunches
// and takes part in deliveries and pick-ups like a small stock. Each room has
// two egg slots (`Eggs`), child objects that are hidden while empty. A slot
// counts its egg through four stages, the first three by the stage length,
// and then creates the ant from the egg's template and hands it its start
// (IHatchling).
//
// The room keeps its cell in the hub's lists of rooms with a free slot
// (`ListOfQueenRoom`) and of rooms holding eggs (`ListOfQueenRoomWhithEggs`),
// and the food-and-eggs kind in the food lists as well.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/BuildingScripts/RoomTuning.h"
#include "game/Common/DungeonSeams.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IPlunderable.h"
#include "game/Common/ISaveble.h"
#include "game/Manager/LevelSaveRecords.h"

namespace game {

class QueenRoom;

// One egg slot.
class Eggs : public eng::MonoBehaviour, public ISceneEgg {
 public:
  static constexpr int kStages = 4;

  float timer = 0;   // seconds left in the current stage
  float reload = 0;  // length of one stage
  std::vector<AntStatNamed> reloads;
  std::vector<std::string> one, two, three;  // the looks of stages 0-1, 2 and 3
  int increaseInt = 0;                       // the stage, 0..3
  eng::Ref<QueenRoom> queenRoom;
  eng::Ref<eng::GameObject> antPrefab;  // the ant to hatch
  int Index = 0;
  eng::ObjectTemplate hatchingOfEggs;    // spawned as an egg hatches or is stolen
  eng::ObjectTemplate dropEggsParticle;  // spawned as an egg is laid

  // --- ISceneEgg ---
  bool Laid() const override;
  AntSubType HatchKind() const override;

  void Start() override;
  void Update() override;

  // The base stage length of the kind; 0 when the table has none.
  int ReturnReload(AntSubType kind) const;
  // The stage length of this egg, with the perks, the queen's care and the
  // hatching-speed factor counted in.
  void ReloadTimer();
  // A builder laid the egg: stage 0.
  void ReloadEggs();
  // Laid at level start: the last stage, 8 to 14 whole seconds.
  void ReloadEggsStart();
  // After a load: the look of the stage.
  void CheckSprite();
  // The sprite shown, "" when none.
  std::string Sprite() const;

 private:
  void ShowRandom(const std::vector<std::string>& set);
  void Hatch();
  AntSubType KindOfTemplate() const;
  ManagerReqest* Hub() const;
};

class QueenRoom : public BuildingWithFood, public IQueenRoomEggs, public IQueenRoomActive, public ISaveble {
 public:
  static constexpr int kSlots = 2;  // the save record holds two
  static constexpr char kSaveName[] = "QueenRoom";

  bool active = false;  // in the active queen-room group (the queen's)
  std::vector<eng::Ref<Eggs>> eggsObj;

  // The slots as the template makes them, with the slot values.
  void AddSlots(const EggTuning& tuning);

  int GetEggsCount() const { return eggs_; }
  // Refuses values below zero: "The egg counter goes below zero!", 0 stored.
  void SetEggs(int value);

  void SetActive(bool a) override { active = a; }
  void CheckList() override;
  virtual void CheckEggsList();
  void RemoveFromAllList() override;
  void DeconstructionLayoutSetup() override;
  void BuildEvent() override;
  void DestroyEvent() override;

  // --- eggs ---
  bool ValidDropEggs() const override { return eggs_ < kSlots; }
  void AddEggs(eng::Ref<eng::GameObject> ant) override { Lay(std::move(ant), false); }
  void AddEggsStart(eng::Ref<eng::GameObject> ant) override { Lay(std::move(ant), true); }
  // A slot hatched.
  void HetchEggs();
  // Enemy theft of up to count eggs, lowest slot first; returns those taken.
  int PlunderEggs(int count);
  void UpdateQueenRoomFloor();
  // The slot holds an egg.
  bool Holds(int slot) const;

  // --- saving ---
  DB::QueenRoomDB Record() const;
  std::string Save() override;
  // A record that does not read or does not fit the room is refused (error
  // line, DB::DataSetError) and nothing changes. An egg whose kind has no
  // template loads as an empty slot with an error line.
  void Load(const std::string& file) override;

 protected:
  void Lay(eng::Ref<eng::GameObject> ant, bool atStart);
  void PlaceSlot(Eggs& slot) const;
  // The unborn ant of the slot leaves the colony's counts of its kind.
  void LeaveCounts(const Eggs& slot) const;
  // The save name and cell in error lines.
  std::string Name() const { return kSaveName; }
  // Extra checks and restores of the food-and-eggs kind.
  virtual void LoadFood(const DB::QueenRoomDB& r);
  virtual void CheckFood(const DB::QueenRoomDB& r) const;
  virtual void PilesAfterLoad() {}

 private:
  int eggs_ = 0;
};

class QueenRoomEggs : public QueenRoom {
 public:
  QueenRoomEggs() { buildingType = BuildingType::queenRoomEggs; }
  void CheckAfterLoad() override;
};

class QueenRoomFoodEggs : public QueenRoom, public IPlunderable {
 public:
  QueenRoomFoodEggs() { buildingType = BuildingType::queenRoomFoodEggs; }
  void CheckList() override;
  void CheckAfterLoad() override;
  void BuildEvent() override;
  void DestroyEvent() override;
  void RemoveFromAllList() override;

  int GetFoodCount() override { return quantity; }
  int GetEggsCount() override { return QueenRoom::GetEggsCount(); }
  int Plunder(int count) override { return BuildingWithFood::Plunder(count); }

 protected:
  void LoadFood(const DB::QueenRoomDB& r) override;
  void CheckFood(const DB::QueenRoomDB& r) const override;
  void PilesAfterLoad() override;
};

}  // namespace game
