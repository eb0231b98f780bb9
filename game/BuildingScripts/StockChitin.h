#pragma once
// The chitin stock (building type stockScales): up to four chitin pieces,
// each a visible object. It keeps its cell in the hub's lists of chitin
// stocks with a free place, of priority ones with a free place, and of those
// holding a piece to take.
#include <string>
#include <vector>

#include "game/BuildingScripts/Building.h"
#include "game/BuildingScripts/RoomRecords.h"
#include "game/Common/ISaveble.h"

namespace game {

class StockChitin : public Building, public ISaveble {
 public:
  static constexpr int kPlaces = 4;  // the list rules and the display use four

  std::vector<eng::Ref<eng::GameObject>> chitinObj;  // the four piece objects
  int chitinCount = 0;
  int chitinMax = 0;  // what carriers test before they add a piece

  // The world save keeps the record under this name and the cell index.
  static constexpr char kSaveName[] = "StockScales";

  StockChitin() { buildingType = BuildingType::stockScales; }

  void CheckList() override;
  void CheckAfterLoad() override;
  void BuildEvent() override;
  void DestroyEvent() override;
  void RemoveFromAllList() override;

  void AddChitin();
  // Takes one piece; an empty stock has none to give.
  void TackeChitin();
  void RenderChitin();
  void GenerateHash(int x, int y);
  // Enemy theft: up to count pieces, counted as lost chitin.
  int PlunderChitin(int count);
  void ChecStruct();

  DB::StockChitinDB Record() const;
  std::string Save() override;
  // A record that does not read is refused (error line, DB::DataSetError);
  // the room keeps its state.
  void Load(const std::string& file) override;
};

}  // namespace game
