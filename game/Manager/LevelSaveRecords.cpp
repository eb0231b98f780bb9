/*
 * Converts grids and position lists between their in-memory shapes and the record shapes used for
 * saving, and checks loaded records. The Validate methods bound enum values and counters, and
 * records that hold others pass the check down to them. Checks are chained with &&, so the first
 * refusal ends the chain and a later check cannot replace its message.
 */
#include "game/Manager/LevelSaveRecords.h"

#include <cstddef>

#include "game/Common/RangeCheck.h"

namespace game::DB {

// Replaces the earlier content, unlike the position list setters below, which append. A row of
// true, false, true becomes "101".
void MatrixBool::SetMatrix(const std::vector<std::vector<bool>>& newMatrix) {
  matrix.clear();
  matrix.reserve(newMatrix.size());
  for (const std::vector<bool>& row : newMatrix) {
    std::string text;
    text.reserve(row.size());
    for (bool set : row) text.push_back(set ? '1' : '0');
    matrix.push_back(std::move(text));
  }
}

std::vector<std::vector<bool>> MatrixBool::GetMatrix(CellIndex size) const {
  // A negative size is treated as 0, since converting it straight to std::size_t would ask for an
  // enormous grid.
  const std::size_t rows = size.x > 0 ? static_cast<std::size_t>(size.x) : 0;
  const std::size_t columns = size.y > 0 ? static_cast<std::size_t>(size.y) : 0;
  std::vector<std::vector<bool>> grid(rows, std::vector<bool>(columns, false));
  // Both the wanted size and the stored text limit each loop, so rows may differ in length.
  // Reading "11", "11" into a 3 by 3 grid sets the upper left four cells and leaves the third row
  // and column false.
  for (std::size_t i = 0; i < rows && i < matrix.size(); ++i)
    for (std::size_t j = 0; j < columns && j < matrix[i].size(); ++j) grid[i][j] = matrix[i][j] == '1';
  return grid;
}

bool PerkManagerDB::Validate(std::string& err) const {
  using DataBank::CheckRange;
  return CheckRange("BigSllot1", BigSllot1, 0, kPerkEnumMax, err) &&
         CheckRange("BigSllot2", BigSllot2, 0, kPerkEnumMax, err) &&
         CheckRange("BigSllot3", BigSllot3, 0, kPerkEnumMax, err);
}

namespace {
constexpr int kLastAntSubType = kAntSubTypeLast;
}

bool EggsDB::Validate(std::string& err) const { return DataBank::CheckRange("Ant", Ant, 0, kLastAntSubType, err); }

bool QueenRoomDB::Validate(std::string& err) const { return DataBank::CheckEachNested("eggsDB", eggsDB, err); }

bool QueenDB::Validate(std::string& err) const {
  // A walk counts through its plan; a counter past it would index nothing.
  const int64_t planned = static_cast<int64_t>(goList.size());
  return DataBank::CheckRange("goCounter", goCounter, 0, planned > 0 ? planned - 1 : 0, err);
}

bool AntCountDB::Validate(std::string& err) const {
  return DataBank::CheckRange("antSubType", antSubType, 0, kLastAntSubType, err);
}

bool AntCountPanel::Validate(std::string& err) const { return DataBank::CheckEachNested("antCounts", antCounts, err); }

// This setter and the two after it differ only in the field prefix they fill: A here, then D and
// S. They store the values as given, without a range check.
void StatBD::SetTimeAll(int d, int h, int m, int s) {
  Ad = d;
  Ah = h;
  Am = m;
  As = s;
}

void StatBD::SatDungeTime(int d, int h, int m, int s) {
  Dd = d;
  Dh = h;
  Dm = m;
  Ds = s;
}

void StatBD::SetSurfaceTime(int d, int h, int m, int s) {
  Sd = d;
  Sh = h;
  Sm = m;
  Ss = s;
}

namespace {

// Does not clear the target, so filling the same record twice holds every list twice. Start from a
// fresh record to replace the content.
void Append(std::vector<ListVector3>& to, const std::vector<std::vector<eng::Vector3>>& lists) {
  for (const auto& l : lists) to.push_back(ListVector3{l});
}

// Works for any wrapper with a list member of positions, which lets ListVector3 and Vector3ListDB
// share it. An empty inner list is kept, so outer indices stay aligned with the record.
template <class Inner>
std::vector<std::vector<eng::Vector3>> Copies(const std::vector<Inner>& lists) {
  std::vector<std::vector<eng::Vector3>> out;
  out.reserve(lists.size());
  for (const Inner& l : lists) out.push_back(l.list);
  return out;
}

}  // namespace

void FoodPosPullDB::SetList(const std::vector<std::vector<eng::Vector3>>& lists) { Append(list, lists); }
void FoodPosPullDB::SetList2(const std::vector<std::vector<eng::Vector3>>& lists) { Append(list2, lists); }
std::vector<std::vector<eng::Vector3>> FoodPosPullDB::GetList() const { return Copies(list); }
std::vector<std::vector<eng::Vector3>> FoodPosPullDB::GetList2() const { return Copies(list2); }

void DoubleArreyVector3::SetArray(const std::vector<std::vector<eng::Vector3>>& arr) {
  for (const auto& a : arr) list.push_back(Vector3ListDB{a});
}
std::vector<std::vector<eng::Vector3>> DoubleArreyVector3::GetArray() const { return Copies(list); }

// Every egg on order must be a known ant kind, and the deck applies its own check. The cell lists
// are not checked here.
bool ListOfTargetsForAntsDB::Validate(std::string& err) const {
  return DataBank::CheckEachInRange("eggsAnt", eggsAnt, 0, kAntSubTypeLast, err) &&
         DataBank::CheckNested("deck", deck, err);
}

bool SolidFoodGenerateDataDB::Validate(std::string& err) const {
  return DataBank::CheckEachInRange("prefabIndex", prefabIndex, 0, kSolidFoodEnumLast, err);
}

bool SnowdriftDB::Validate(std::string& err) const {
  return DataBank::CheckRange("snowdriftType", snowdriftType, 0, kSnowdriftTypeLast, err);
}

bool AntSlotmanagerDB::Validate(std::string& err) const { return DataBank::CheckNested("antCard", antCard, err); }

// Each slot is checked through AntSlotmanagerDB::Validate, which in turn checks its card; the
// loose cards are checked after the slots.
bool ShopManagerDB::Validate(std::string& err) const {
  return DataBank::CheckEachNested("antSlotManager", antSlotManager, err) &&
         DataBank::CheckEachNested("cards", cards, err);
}

bool LastChanceManagerUIDB::Validate(std::string& err) const {
  return DataBank::CheckRange("lastOffer", lastOffer, 0, kLastChanceTypeLast, err) &&
         DataBank::CheckRange("lastAntSubType", lastAntSubType, 0, kAntSubTypeLast, err);
}

bool Raid::Validate(std::string& err) const { return DataBank::CheckRange("baseType", baseType, 0, kBaseTypesLast, err); }

// One bad raid refuses the whole plan. Each raid bounds only its baseType, so timer and
// raidComplexity pass with any value.
bool RaidManagerDB::Validate(std::string& err) const {
  return DataBank::CheckEachNested("raids", raids, err) &&
         DataBank::CheckRange("difficultyLevel", difficultyLevel, 0, kDifficultyLevelLast, err);
}

bool ImprovementDB::Validate(std::string& err) const {
  return DataBank::CheckRange("nameAnt", nameAnt, 0, kAntSubTypeLast, err);
}

}  // namespace game::DB
