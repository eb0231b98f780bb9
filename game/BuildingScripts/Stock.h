#pragma once
// The food stock (building type stockFood): carriers bring food here and
// builders take it away again. It keeps its cell in the hub's lists of stocks
// with room left, of priority stocks with room left, and of stocks holding
// food nobody has claimed yet.
#include <string>
#include <utility>

#include "game/BuildingScripts/BuildingWithFood.h"
#include "game/Common/IPlunderable.h"
#include "game/BuildingScripts/RoomRecords.h"
#include "game/Common/ISaveble.h"

namespace game {

class Stock : public BuildingWithFood, public IPlunderable, public ISaveble {
 public:
  static constexpr int kBunches = 4;  // the save record holds four

  bool infinity = false;  // pick-ups never lower the stored food

  // The world save keeps the record under this name and the cell index.
  static constexpr char kSaveName[] = "Stock";

  Stock() { buildingType = BuildingType::stockFood; }

  void CheckList() override;
  void CheckAfterLoad() override;
  void BuildEvent() override;
  void DestroyEvent() override;
  void RemoveFromAllList() override;
  std::pair<int, int> PickUpFood(int count) override;

  int GetFoodCount() override { return quantity; }
  int GetEggsCount() override { return 0; }
  int Plunder(int count) override { return BuildingWithFood::Plunder(count); }

  DB::StockDB Record() const;
  std::string Save() override;
  // A record that does not read, or does not fit the level (a food kind the
  // level lacks, bunches that do not hold the stored pieces), is refused:
  // the error line is logged and DB::DataSetError thrown to the world load;
  // the room keeps its state.
  void Load(const std::string& file) override;
};

}  // namespace game
