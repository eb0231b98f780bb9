/*
 * Builds a raid test colony by replaying player actions: it sets a brush, then taps the chosen
 * cells one by one. Tap makes every pass over the grid, and the other methods differ in the brush
 * they set and the cells they choose. The brush is state shared through buildMode, so the order of
 * calls decides what a tap does. initRaidDungeon chains these steps by the cards in the deck and
 * leaves the purchase to a delayed call.
 */
#include "game/Debug/RaidTestColony.h"

#include <algorithm>

#include "game/BuildMode/CellManagerBuildMode.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"

namespace game {

namespace {
constexpr float kBuyDelay = 0.1f;  // the purchases wait for the finished rooms' lists
}  // namespace

// Also establishes that cellManager and buildMode are set. Tap and DigWindow use them unchecked,
// so they may only be reached after this returned true.
bool RaidTestColony::DebugOn() const {
  const CellManager* cm = cellManager.get();
  const ManagerReqest* hub = cm ? cm->Hub() : nullptr;
  return hub && hub->IsDebug() && cm->buildMode;
}

template <class Chosen>
void RaidTestColony::Tap(Chosen&& chosen) {
  CellManager* cm = cellManager.get();
  const CellIndex size = cm->grid.widthAndHeight;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      Cell* c = cm->grid.CellAt({x, y});
      if (c && c->condition != CellCondition::stone && chosen(*c)) c->ClickToCell();
    }
}

void RaidTestColony::DigWindow(int yFrom, int yTo) {
  CellManager* cm = cellManager.get();
  cm->buildMode->applayDig();
  const CellIndex e = cm->grid.enterNom;
  Tap([&](const Cell& c) {
    const CellIndex p = c.NumberInTheMatrix;
    // The bounds on x are strict and those on y inclusive, giving up to 23 columns. Parts of the
    // window outside the grid are skipped, because Tap visits only existing cells.
    return p.x > e.x - 12 && p.x < e.x + 12 && p.y >= yFrom && p.y <= yTo;
  });
}

void RaidTestColony::CreateTestDung() {
  if (!DebugOn()) return;
  const CellIndex e = cellManager->grid.enterNom;
  DigWindow(e.y - 13, e.y - 3);
}

void RaidTestColony::SeleckAll() {
  if (!DebugOn()) return;
  // Read once before the taps, so the choice holds for the whole pass.
  const bool every = cellManager->buildMode->variator == DungeonBrush::ApplyDig;
  Tap([every](const Cell& c) { return every || CellManagerBuildMode::SelectionShown(c, 0); });
}

void RaidTestColony::ApllayAll() {
  if (!DebugOn()) return;
  cellManager->buildMode->DiggingBrush();
  Tap([](const Cell&) { return true; });
}

void RaidTestColony::TestTankDungeon() {
  if (!DebugOn()) return;
  // One cell in each two-by-two block: of (4, 6), (5, 6), (4, 7) and (5, 7) only the first is
  // tapped. The brush must be set beforehand.
  Tap([](const Cell& c) { return c.NumberInTheMatrix.x % 2 == 0 && c.NumberInTheMatrix.y % 2 == 0; });
}

void RaidTestColony::initRaidDungeon() {
  if (!DebugOn()) return;
  CellManager* cm = cellManager.get();
  ManagerReqest* hub = cm->Hub();
  if (IInputController* input = cm->inputController.get(); input && !input->IsInDungeon())
    if (ISceneController* scene = hub->manager.get()) scene->Buttn();
  if (IDebugGamePanel* debug = cm->debugGamePanel.get()) debug->OpenBuildModTools();
  if (IWarFogManager* f = fog.get()) f->OpenAllFogUnderground();
  // With neither card, build mode stays open and the fog lifted, but nothing is dug or bought.
  const bool attackers = hub->CheckAntInDeck(AntSubType::Attacker);
  const bool tanks = hub->CheckAntInDeck(AntSubType::Tank);
  CellManagerBuildMode& b = *cm->buildMode.get();
  const CellIndex e = cm->grid.enterNom;
  const int height = cm->grid.widthAndHeight.y, middle = height / 2;
  if (attackers && tanks) {
    // Barracks take the rows above the middle index and tank barracks those below. With height 40
    // and the entrance at y 30, the first window is 21 to 27 and the second 17 to 19. The first
    // half is selected and applied before the second is dug, so the barracks brush runs before the
    // tank rows are opened.
    if (middle + 1 < height) DigWindow(std::max(e.y - 13, middle + 1), e.y - 3);
    b.BarracksBrush();
    SeleckAll();
    ApllayAll();
    DigWindow(e.y - 13, std::min(e.y - 3, middle - 1));
    b.TankBarracksBrush();
    TestTankDungeon();
    ApllayAll();
    // Taps the full window with the dig brush once more, which now includes the middle row left
    // out of both halves.
    CreateTestDung();
    Invoke("BuyAttackerAndTank", kBuyDelay, [this] { BuyAttackerAndTank(); });
  } else if (attackers) {
    CreateTestDung();
    b.BarracksBrush();
    SeleckAll();
    ApllayAll();
    Invoke("BuyAttacker", kBuyDelay, [this] { BuyAttacker(); });
  } else if (tanks) {
    CreateTestDung();
    b.TankBarracksBrush();
    TestTankDungeon();
    ApllayAll();
    Invoke("BuyTank", kBuyDelay, [this] { BuyTank(); });
  }
}

void RaidTestColony::Buy(int attackers, int tanks) {
  // Checked again because the purchase arrives after a delay, when the debug flag or the links may
  // have changed.
  if (!DebugOn()) return;
  IShopManager* shop = cellManager->shopManager.get();
  if (!shop) return;
  shop->SetEggsGenerator(false);
  if (attackers > 0) shop->BuyAnt(attackers, AntSubType::Attacker);
  if (tanks > 0) shop->BuyAnt(tanks, AntSubType::Tank);
}

void RaidTestColony::BuyAttacker() { Buy(70, 0); }
void RaidTestColony::BuyTank() { Buy(0, 20); }
void RaidTestColony::BuyAttackerAndTank() { Buy(35, 10); }

}  // namespace game
