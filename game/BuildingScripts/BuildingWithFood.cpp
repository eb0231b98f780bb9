/*
 * Keeps a food room's stored total, its per-bunch counts by food kind and its visible piles in
 * step. Deliveries fill bunches in piece order, while pickups and thefts both empty them through
 * MnsBunch. Each of these then redraws the piles, refreshes the hub lists and reports the amount
 * to the grid's stock. InitPiceMatrix has to run first, since pieces are recorded only in bunches
 * that exist.
 */
#include "game/BuildingScripts/BuildingWithFood.h"

#include <algorithm>
#include <numeric>

#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/Grid/Cell.h"
#include "game/Common/IRoomServices.h"
#include "game/Grid/CellManager.h"
#include "game/BuildingScripts/RoomView.h"

namespace game {

// The 0LL start value makes the sum run in long long, so large counts from a loaded room do not
// overflow int.
long long Bunch::Count() const { return std::accumulate(typeEatBunch.begin(), typeEatBunch.end(), 0LL); }

Bunch BuildingWithFood::NewBunch() const {
  Bunch b;
  b.indexBigBunch = eng::Random::Range(0, 2);
  b.typeEatBunch.assign(static_cast<std::size_t>(FoodKinds()), 0);
  return b;
}

void BuildingWithFood::InitPiceMatrix() {
  // A second run would shuffle the already shuffled pile objects again and append another maxBunch
  // bunches.
  if (!bunches.empty()) return;
  if (Cell* c = cell.get()) GenerateHash(c->NumberInTheMatrix.x, c->NumberInTheMatrix.y);
  for (int i = 0; i < maxBunch; ++i) bunches.push_back(NewBunch());
}

void BuildingWithFood::GenerateHash(int x, int y) { ShuffleByCell(bunch, x, y); }

bool BuildingWithFood::BunchesHold(const std::vector<Bunch>& bunches, int quantity, int quantityInBunch) {
  const long long perBunch = std::max(quantityInBunch, 0);
  long long total = 0;
  for (std::size_t j = 0; j < bunches.size(); ++j) {
    // With 25 pieces at 10 per bunch the bunches must hold 10, 10 and 5.
    const long long expected = std::clamp(quantity - static_cast<long long>(j) * perBunch, 0LL, perBunch);
    const long long n = bunches[j].Count();
    if (n != expected) return false;
    total += n;
  }
  // Catches a quantity the bunches cannot hold: 35 pieces over three full bunches of 10 pass the
  // loop but total only 30.
  return total == quantity;
}

int BuildingWithFood::AddFood(int count, int type) {
  if (type < 0 || type >= FoodKinds()) {
    eng::Log::Error("!AddFood unknown food kind " + std::to_string(type) + " (the level has " +
                    std::to_string(FoodKinds()) + ")");
    return 0;
  }
  // With maxFood 30, 20 stored and 5 promised, a delivery of 8 stores 5.
  const int room = maxFood - quantity - quantityBusy;
  const int stored = room > 0 && count > 0 ? std::min(count, room) : 0;
  for (int n = quantity + 1; n <= quantity + stored; ++n) {
    if (quantityInBunch <= 0) break;
    // Pieces count from 1, hence the minus one: at 10 per bunch, piece 10 goes to bunch 0 and
    // piece 11 to bunch 1.
    const std::size_t j = static_cast<std::size_t>((n - 1) / quantityInBunch);
    if (j < bunches.size()) ++bunches[j].typeEatBunch[static_cast<std::size_t>(type)];
  }
  quantity += stored;
  if (CellManager* grid = Grid()) grid->stock->AddFood(stored);
  ChecStruct();
  CheckList();
  return stored;
}

int BuildingWithFood::MnsBunch(int count) {
  int kind = 0;
  for (int step = 0; step < count; ++step) {
    Bunch* from = nullptr;
    for (std::size_t j = 0; j < bunches.size(); ++j) {
      const int lo = static_cast<int>(j) * quantityInBunch;
      // Both ends are inclusive and the first match wins, so at 10 per bunch a quantity of 10
      // picks bunch 0, where piece 10 lies, and not the empty bunch 1.
      if (lo <= quantity && quantity <= lo + quantityInBunch) {
        from = &bunches[j];
        break;
      }
    }
    if (!from) continue;
    for (std::size_t k = 0; k < from->typeEatBunch.size(); ++k)
      if (from->typeEatBunch[k] > 0) {
        --from->typeEatBunch[k];
        --quantity;
        kind = static_cast<int>(k);
        break;
      }
  }
  return kind;
}

std::pair<int, int> BuildingWithFood::PickUpFood(int count) {
  const int taken = std::clamp(count, 0, std::max(quantity, 0));
  const int kind = MnsBunch(taken);
  ChecStruct();
  CheckList();
  if (CellManager* grid = Grid()) grid->stock->PlunderFood(taken);
  return {taken, kind};
}

int BuildingWithFood::Plunder(int count) {
  const int taken = std::clamp(count, 0, std::max(quantity, 0));
  IRoomServices* s = RoomServices();
  if (CellManager* grid = Grid()) grid->stock->PlunderFood(taken);
  if (s) s->AddStatistic(RoomStatistic::foodLost, taken);
  MnsBunch(taken);
  ChecStruct();
  CheckList();
  return taken;
}

void BuildingWithFood::ChecStruct() {
  for (int i = 0; i < maxBunch; ++i) {
    const std::size_t at = static_cast<std::size_t>(i);
    eng::GameObject* pile = at < bunch.size() ? bunch[at].get() : nullptr;
    if (quantity > i * quantityInBunch) {
      if (pile) pile->SetActive(true);
      // A pile looks big from its second piece on: at 10 per bunch, 21 pieces show pile 2 as
      // medium and 22 as big.
      CheckBunch(i, quantity > i * quantityInBunch + 1);
    } else {
      HideObject(pile);
    }
  }
}

void BuildingWithFood::CheckBunch(int index, bool big) {
  const std::size_t i = static_cast<std::size_t>(index);
  if (i >= bunches.size() || i >= bunch.size()) return;
  const std::vector<int>& counts = bunches[i].typeEatBunch;
  if (counts.empty()) return;
  // The most numerous kind decides the sprite; on a tie max_element returns the first, so the
  // lowest kind.
  const std::size_t kind =
      static_cast<std::size_t>(std::max_element(counts.begin(), counts.end()) - counts.begin());
  const std::vector<std::string>& set = !big                          ? pileSprites.piceMedium
                                        : bunches[i].indexBigBunch == 1 ? pileSprites.piceBig2
                                                                        : pileSprites.piceBig;
  if (kind < set.size()) ShowSprite(bunch[i].get(), set[kind]);
}

}  // namespace game
