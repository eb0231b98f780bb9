#pragma once
// A room that stores food as bunches of pieces, a food kind per piece: the
// food stock and the food part of the food-and-eggs queen room. Piece n
// (counted from 1) lies in bunch j when j * quantityInBunch < n <=
// (j + 1) * quantityInBunch, so pieces arrive in the lowest bunch with room
// and leave from the topmost one holding any.
#include <string>
#include <utility>
#include <vector>

#include "engine/json/Record.h"
#include "game/BuildingScripts/Building.h"

namespace game {

// One pile of a food room.
struct Bunch {
  int indexBigBunch = 0;          // which of the two big-pile sprite sets it uses (0 or 1)
  std::vector<int> typeEatBunch;  // pieces of each food kind lying here
  long long Count() const;
};

// The pile sprites per food kind (the grid manager's sets). There are as many
// food kinds as medium piles.
struct FoodPileSprites {
  std::vector<std::string> piceMedium, piceBig, piceBig2;
  ANT_RECORD(FoodPileSprites, piceMedium, piceBig, piceBig2)
};

class BuildingWithFood : public Building {
 public:
  std::vector<Bunch> bunches;  // empty until first set up
  std::vector<eng::Ref<eng::GameObject>> bunch;  // the pile objects, one per bunch
  int quantity = 0;            // pieces stored
  int quantityBusy = 0;        // pieces promised by carriers on their way here
  int quantityBusyToTake = 0;  // pieces promised to carriers that will take them away
  int quantityInBunch = 0;
  int maxBunch = 0;
  int maxFood = 0;  // what deliveries respect and the colony's capacity counts
  FoodPileSprites pileSprites;

  int FoodKinds() const { return static_cast<int>(pileSprites.piceMedium.size()); }

  // Enemy theft: up to count pieces, counted as lost food.
  virtual int Plunder(int count);
  // Redraws the piles from the stored amount.
  virtual void ChecStruct();
  // Takes up to count pieces; returns (pieces taken, food kind of the last one).
  virtual std::pair<int, int> PickUpFood(int count);

  // The first set-up, when the room is built or laid out at level start.
  void InitPiceMatrix();
  // A fixed shuffle of the piles by the cell index, so a room always shows
  // its piles in the same arrangement.
  void GenerateHash(int x, int y);
  // Takes count pieces from the topmost bunch holding any, lowest food kind
  // first; returns the kind of the last piece taken (0 when none).
  int MnsBunch(int count);
  void CheckBunch(int index, bool big);
  // Stores up to count pieces of the kind, as far as room is left once the
  // promised deliveries are counted; returns the pieces stored. A carrier
  // releases its own reservation before it calls this.
  int AddFood(int count, int type);

  // A fresh bunch with a zero per food kind and a random big-pile set.
  Bunch NewBunch() const;
  // Whether bunches hold exactly `quantity` pieces in piece order: what every
  // operation keeps, and what a loaded room must show (a bunch out of step
  // would report pieces taken that never leave).
  static bool BunchesHold(const std::vector<Bunch>& bunches, int quantity, int quantityInBunch);
};

// The fixed shuffle by cell index, for any row of objects (food piles, chitin
// pieces): y = 0, 12, 24... counts as 8.
template <class T>
void ShuffleByCell(std::vector<T>& items, int x, int y) {
  const int yy = y % 12 == 0 ? 8 : y;
  for (int m = static_cast<int>(items.size()) - 1; m >= 1; --m) {
    int j = (x + yy + m) % (m + 1);
    if (j < 0) j += m + 1;
    std::swap(items[static_cast<std::size_t>(m)], items[static_cast<std::size_t>(j)]);
  }
}

}  // namespace game
