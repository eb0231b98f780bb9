/*
 * Stores record texts in a vector that keeps their order, while a hash index maps each key to its
 * position there. Removing leaves an empty position so the other indices stay right, and Compact
 * later squeezes those out and rebuilds the index. Read replaces the whole content and decides
 * whether the store is usable; the other operations pass through Require first.
 */
#include "game/DataBank/DataSet.h"

#include "game/DataBank/FileSystem.h"

namespace game::DB {

namespace {
const char kFileName[] = "Data.json";
}

void DataSet::Require() const {
  if (!valid_) throw DataSetError("the world save holds no dictionary: its file could not be read");
}

void DataSet::AddValue(const std::string& key, std::string value) {
  Require();
  if (index_.count(key)) throw DataSetError("the world save already holds the key " + key);
  // The size before the append is the position the new entry is about to take.
  index_.emplace(key, entries_.size());
  entries_.emplace_back(std::in_place, key, std::move(value));
}

void DataSet::Remove(const std::string& key) {
  Require();
  auto it = index_.find(key);
  if (it == index_.end()) return;
  entries_[it->second].reset();
  index_.erase(it);
  // Both limits must be passed, so small stores are left alone and the cost of rebuilding is
  // spread over many removals. With 65 holes, 129 positions compact (65 > 64) but 130 do not (65 >
  // 65 fails).
  if (++holes_ > 64 && holes_ > entries_.size() / 2) Compact();
}

// The key need not exist beforehand. A replaced record moves to the end of the order, since it is
// removed and added anew.
void DataSet::Overwrite(const std::string& key, std::string value) {
  Remove(key);
  AddValue(key, std::move(value));
}

void DataSet::Clear() {
  Require();
  entries_.clear();
  index_.clear();
  holes_ = 0;
}

const std::string& DataSet::GetValue(const std::string& key) const {
  const std::string* v = FindValue(key);
  if (!v) throw DataSetError("the world save holds no record " + key);
  return *v;
}

const std::string* DataSet::FindValue(const std::string& key) const {
  Require();
  auto it = index_.find(key);
  // Points into the vector, so an append that reallocates, a compaction, or removing this key
  // invalidates it; GetValue's reference has the same limit.
  return it == index_.end() ? nullptr : &entries_[it->second]->second;
}

bool DataSet::CheckContains(const std::string& key) const {
  Require();
  return index_.count(key) != 0;
}

std::size_t DataSet::Count() const {
  Require();
  return index_.size();
}

std::vector<std::pair<std::string, std::string>> DataSet::Entries() const {
  Require();
  std::vector<std::pair<std::string, std::string>> out;
  out.reserve(index_.size());
  for (const auto& e : entries_)
    if (e) out.push_back(*e);
  return out;
}

void DataSet::Compact() {
  std::vector<std::optional<std::pair<std::string, std::string>>> kept;
  kept.reserve(index_.size());
  index_.clear();
  for (auto& e : entries_)
    if (e) {
      // Indexed before the push, so the size is the entry's new position, and while e still holds
      // its key.
      index_.emplace(e->first, kept.size());
      kept.push_back(std::move(e));
    }
  entries_ = std::move(kept);
  holes_ = 0;
}

void DataSet::Read(const std::string& folder) {
  using Dict = std::vector<std::pair<std::string, std::string>>;
  auto dict = DataBank::FileSystem::ReadFromFile<Dict>(
      folder + kFileName, [](const std::string& text, Dict& out, std::string& err) {
        return eng::json::ReadDict(text, out, &err);
      });
  // The old content goes even when the read failed, so no records of an earlier slot remain.
  entries_.clear();
  index_.clear();
  holes_ = 0;
  valid_ = dict.has_value();
  if (!valid_) return;
  for (auto& [key, value] : *dict) {
    // A key written twice by hand or by an old build: the last one stands,
    // as a JSON reader would take it.
    auto it = index_.find(key);
    if (it != index_.end()) {
      // The repeated key keeps its first position and takes the later text: a=1, b=2, a=3 loads as
      // a=3, b=2.
      entries_[it->second]->second = std::move(value);
      continue;
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(std::in_place, key, std::move(value));
  }
}

void DataSet::Write(const std::string& folder) const {
  // Throws before the file layer is reached, which leaves the existing file untouched.
  Require();
  DataBank::FileSystem::WriteToFile(Entries(), folder + kFileName,
                                    [](const std::vector<std::pair<std::string, std::string>>& d) {
                                      return eng::json::WriteDict(d);
                                    });
}

bool DataSet::CheckFileExists(const std::string& folder) {
  return DataBank::FileSystem::FileExists(folder + kFileName);
}

}  // namespace game::DB
