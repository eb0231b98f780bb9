/*
 * Turns components and position lists into text records under string keys and back again. A
 * component's own Save and Load do the conversion, and the store only builds the key and moves the
 * text in or out of dataSet. The keyed loads all run through LoadKeyed, so a refused record is
 * reported the same way whichever overload was called.
 */
#include "game/DataBank/SaveRecordStore.h"

#include <exception>
#include <new>

#include "engine/json/Record.h"
#include "game/Common/RecordRead.h"

namespace game {

// A base name should not end in a digit: "Food1" with 0 gives the same key as "Food" with 10.
std::string SaveKey(const std::string& name, int index) { return name + std::to_string(index); }

std::string SaveKey(const std::string& name, eng::Vector2Int index) {
  return name + "(" + std::to_string(index.x) + ", " + std::to_string(index.y) + ")";
}

void SaveRecordStore::SaveData(const std::string& name, ISaveble& script) { dataSet.AddValue(name, script.Save()); }

void SaveRecordStore::SaveData(const std::string& name, ISaveble& script, int index) {
  dataSet.AddValue(SaveKey(name, index), script.Save());
}

void SaveRecordStore::SaveData(const std::string& name, ISaveble& script, eng::Vector2Int index) {
  dataSet.AddValue(SaveKey(name, index), script.Save());
}

void SaveRecordStore::SaveData(const std::string& name, const std::string& data) { dataSet.AddValue(name, data); }

void SaveRecordStore::SaveDataHard(const std::string& name, const std::string& data) {
  // Removing first is what lets AddValue accept a name that is already present.
  dataSet.Remove(name);
  dataSet.AddValue(name, data);
}

namespace {

// A component that refuses its record throws; the failure names the key, so
// the one line the level's error handling writes says which record it was.
void LoadKeyed(const DB::DataSet& dataSet, const std::string& key, ISaveble& script) {
  // Looked up outside the try block, so a missing key keeps its own error and is not reported as a
  // refused record.
  const std::string& text = dataSet.GetValue(key);
  try {
    script.Load(text);
  } catch (const std::bad_alloc&) {
    // Running out of memory says nothing about the record, so it passes on unchanged.
    throw;
  } catch (const std::exception& e) {
    throw DB::DataSetError("the record " + key + " is refused: " + e.what());
  }
}

}  // namespace

void SaveRecordStore::LoadData(const std::string& name, ISaveble& script) const { LoadKeyed(dataSet, name, script); }

void SaveRecordStore::LoadData(const std::string& name, ISaveble& script, int index) const {
  LoadKeyed(dataSet, SaveKey(name, index), script);
}

void SaveRecordStore::LoadData(const std::string& name, ISaveble& script, eng::Vector2Int index) const {
  LoadKeyed(dataSet, SaveKey(name, index), script);
}

std::optional<std::string> SaveRecordStore::LoadData(const std::string& name) const {
  if (const std::string* v = dataSet.FindValue(name)) return *v;
  return std::nullopt;
}

bool SaveRecordStore::CheckContainsData(const std::string& name) const { return dataSet.CheckContains(name); }

void SaveRecordStore::SavePosition(const std::string& name, const std::vector<eng::Vector3>& positions) {
  dataSet.AddValue(name, eng::json::Write(DB::ListVector3{positions}, true));
}

std::optional<std::vector<eng::Vector3>> SaveRecordStore::LoadPosition(const std::string& name) const {
  const std::string* v = dataSet.FindValue(name);
  if (!v) return std::nullopt;
  DB::ListVector3 record;
  std::string err;
  // A list that is present but unreadable throws, so callers can take an empty result to mean the
  // key is absent.
  if (!DataBank::ReadSavedRecord(*v, record, &err)) throw DB::DataSetError("the position list " + name + " does not read: " + err);
  // A member is not moved implicitly on return; without the move the whole list would be copied.
  return std::move(record.list);
}

}  // namespace game
