#pragma once
// Warriors live in barracks: an attacker books a one-cell barracks
// (building type barracks), a tank a two-by-two tank barracks (tankBarrack).
// A room houses at most one warrior; the number of rooms of a kind is the
// colony's limit for that warrior kind. Each kind keeps three hub lists: all
// rooms, empty rooms, and empty rooms the player marked as priority.
#include <string>

#include "engine/core/GameObject.h"
#include "game/BuildingScripts/Building.h"
#include "game/BuildingScripts/RoomRecords.h"
#include "game/Common/ISaveble.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

// The warrior lodged in a barracks, as its room reaches it.
class IBarracksLodger {
 public:
  virtual ~IBarracksLodger() = default;
  // Its room is going: it looks for another place (an empty room of its
  // kind, priority ones first) or leaves the nest.
  virtual void CheckShortWay() = 0;
};

// The lists one barracks kind keeps.
struct BarracksLists {
  CellList ManagerReqest::*all;
  CellList ManagerReqest::*empty;
  CellList ManagerReqest::*emptyPriorety;
};

// What both barracks kinds do with their lodger and their lists.
class BarracksLodging : public IWarriorRoom {
 public:
  IWarriorLodger* Lodger() const override;

  bool Reid = false;                // the raid flag of its group
  eng::Ref<eng::GameObject> ant;    // the warrior living here; none when empty

  // Books the room when it is empty; an occupied room ignores the call.
  bool AddAnt(eng::GameObject* warrior);
  // Frees the room when that warrior is the one living here.
  bool RemoveAnt(eng::GameObject* warrior);

 protected:
  // Keeps the room's cell in its kind's lists.
  static void KeepLists(ManagerReqest& hub, const BarracksLists& lists, CellIndex at, bool lodged, bool prioritet);
  static void LeaveLists(ManagerReqest& hub, const BarracksLists& lists, CellIndex at);
  // The room is going: the lodger, if any, is let go and sent to look for
  // another place once the room is out of every list, so it cannot book
  // this one again.
  eng::GameObject* TakeLodger();
  static void SendAway(eng::GameObject* lodger);
};

// A barracks of either footprint (Room: Building or Building2x2): its list
// upkeep and what it tells the colony when built or demolished, for the
// warrior kind it houses.
template <class Room>
class BarracksRoom : public Room, public BarracksLodging, public ISaveble {
 public:
  bool IsPrioritised() const override { return this->prioritet; }

  void CheckList() override;
  void BuildEvent() override;
  void DestroyEvent() override;

  void AddAnt(eng::GameObject* warrior);
  void RemoveAnt(eng::GameObject* warrior);

 protected:
  BarracksRoom(BuildingType type, AntSubType lodgerKind, const BarracksLists& lists);

 private:
  BuildingType roomType_;
  AntSubType lodgerKind_;
  const BarracksLists& lists_;
};

extern template class BarracksRoom<Building>;
extern template class BarracksRoom<Building2x2>;

class Barracks : public BarracksRoom<Building> {
 public:
  static const BarracksLists kLists;

  // The world save keeps the record under this name and the cell index.
  static constexpr char kSaveName[] = "Barracks";

  Barracks() : BarracksRoom(BuildingType::barracks, AntSubType::Attacker, kLists) {}

  void CheckAfterLoad() override;
  void RemoveFromAllList() override;

  DB::BarracksDB Record() const;
  std::string Save() override;
  void Load(const std::string& file) override;
};

}  // namespace game
