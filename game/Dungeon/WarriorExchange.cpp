/*
 * Swaps the lodgers of two randomly drawn rooms of one kind and sets the time until the next swap.
 * SwitchWarrior passes the request to Exchange, which looks up both rooms, frees them and then
 * sends each warrior towards the other's room. The rooms are read in full before anything is
 * changed, so a failed check leaves both lodgings as they were.
 */
#include "game/Dungeon/WarriorExchange.h"

#include <string>

#include "engine/services/Log.h"
#include "game/BuildingScripts/Barracks.h"
#include "game/BuildingScripts/TankBarrack.h"
#include "game/Common/IWarrior.h"
#include "game/Grid/CellManager.h"
#include "game/Utils/Rand.h"

namespace game {

namespace {

struct Lodged {
  Cell* cell = nullptr;
  BarracksLodging* room = nullptr;
  eng::GameObject* ant = nullptr;
};

Lodged LodgedAt(const CellGrid& grid, CellIndex at, AntSubType kind) {
  Lodged l;
  l.cell = grid.CellAt(at);
  if (!l.cell) return l;
  // Every kind but Attacker falls to the tank barrack here, so Exchange has to refuse other kinds
  // beforehand.
  eng::Component* room = kind == AntSubType::Attacker ? l.cell->barracks.get() : l.cell->tankBarrack.get();
  l.room = dynamic_cast<BarracksLodging*>(room);
  l.ant = l.room ? l.room->ant.get() : nullptr;
  return l;
}

// Frees the room the warrior leaves, through the room so its lists follow.
void Unlodge(const Lodged& l) {
  if (auto* barracks = dynamic_cast<Barracks*>(l.room))
    barracks->RemoveAnt(l.ant);
  else if (auto* tanks = dynamic_cast<TankBarrack*>(l.room))
    tanks->RemoveAnt(l.ant);
}

void SendTo(CellManager& cm, eng::GameObject* ant, CellIndex room) {
  IWarrior* w = Link<IWarrior>::On(ant).get();
  if (!w) return;
  if (w->CheckWayForOneCell(room))
    w->SetCell(cm.grid.CellAt(room));
  else
    w->CheckShortWay();
}

}  // namespace

namespace {

void Exchange(CellManager& cm, AntSubType kind) {
  const ManagerReqest* hub = cm.Hub();
  if (!hub) return;
  if (kind != AntSubType::Attacker && kind != AntSubType::Tank) {
    eng::Log::Error("!SwitchWarrior warriorSwitchType " + std::to_string(static_cast<int>(kind)) +
                    " has no barracks; nothing is exchanged");
    return;
  }
  const CellList& rooms = kind == AntSubType::Attacker ? hub->ListOfBarracks : hub->ListOfTankBarrack;
  if (rooms.size() < 2) return;
  const int n = static_cast<int>(rooms.size());
  const CellIndex a = rooms[static_cast<std::size_t>(Utils::Rand::Random(n))];
  const CellIndex b = rooms[static_cast<std::size_t>(Utils::Rand::Random(n))];
  // Both ants are noted before either room is freed, because the rooms no longer serve to find
  // them afterwards.
  const Lodged la = LodgedAt(cm.grid, a, kind), lb = LodgedAt(cm.grid, b, kind);
  // The ant tests come first: a non-null ant implies a non-null cell, which makes reading connect
  // valid.
  if (!la.ant || !lb.ant || !la.cell->connect || !lb.cell->connect) return;
  Unlodge(la);
  Unlodge(lb);
  SendTo(cm, la.ant, b);
  SendTo(cm, lb.ant, a);
}

}  // namespace

void WarriorExchange::SwitchWarrior(AntSubType kind) {
  CellManager* cm = cellManager.get();
  if (!cm) return;
  Exchange(*cm, kind);
  // The early returns inside Exchange end just that function, so a refused swap still draws a new
  // interval.
  cm->switchWarrior = static_cast<float>(Utils::Rand::Random(swichAttacerReload));
}

}  // namespace game
