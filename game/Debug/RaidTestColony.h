#pragma once
// The debug lay-out of a colony to try raids at once: an area under the
// entrance dug with the instant brushes, filled with barracks or tank
// barracks and finished at once, and warriors bought grown. Every operation
// runs only while the hub's debug flag is on (the debug keys call them).
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Common/IWarFogManager.h"
#include "game/Common/Link.h"

namespace game {

class CellManager;

class RaidTestColony : public eng::MonoBehaviour {
 public:
  eng::Ref<CellManager> cellManager;
  Link<IWarFogManager> fog;

  // The whole test colony by the deck's warrior cards: attackers, tanks or both.
  void initRaidDungeon();

  // The batch taps, column by column (x outer, y inner), each cell handed to
  // the current brush as a tap:
  // the ApplyDig brush on every non-stone cell of the window
  // enter.x - 12 < x < enter.x + 12, enter.y - 14 < y < enter.y - 2;
  void CreateTestDung();
  // every non-stone cell whose first overlay shows (every one with ApplyDig);
  void SeleckAll();
  // the Apply brush on every non-stone cell;
  void ApllayAll();
  // every non-stone cell with both x and y even.
  void TestTankDungeon();

  // Grown warriors: 70 attackers; 20 tanks; 35 attackers and 10 tanks.
  void BuyAttacker();
  void BuyTank();
  void BuyAttackerAndTank();

 private:
  bool DebugOn() const;
  // ApplyDig over x in (enter.x - 12, enter.x + 12) and y in [yFrom, yTo].
  void DigWindow(int yFrom, int yTo);
  template <class Chosen>
  void Tap(Chosen&& chosen);
  void Buy(int attackers, int tanks);
};

}  // namespace game
