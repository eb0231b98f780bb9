#pragma once
// The world save in memory: record texts under string keys, written as the
// slot's "Data.json" (one compact JSON object of strings, scrambled by the
// file layer). Keys are exact and unique; adding a key twice is a failure,
// never an overwrite, because two objects saving under one key would lose one
// of them silently.
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"

namespace game::DB {

// A save or load step that cannot go on: a key added twice, a record that is
// not there, a store whose file could not be read.
class DataSetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The record of a position list.
struct ListVector3 {
  std::vector<eng::Vector3> list;
  ANT_RECORD(ListVector3, list)
};

class DataSet {
 public:
  // Throws DataSetError when the key is present.
  void AddValue(const std::string& key, std::string value);
  void Remove(const std::string& key);
  void Overwrite(const std::string& key, std::string value);
  void Clear();
  // Throws DataSetError when the key is missing.
  const std::string& GetValue(const std::string& key) const;
  bool CheckContains(const std::string& key) const;
  // Nothing when missing; for loaders that accept an absent record.
  const std::string* FindValue(const std::string& key) const;
  std::size_t Count() const;
  // The entries in the order they were added (for writing and tests).
  std::vector<std::pair<std::string, std::string>> Entries() const;

  // folder ends in a separator; the file is folder + "Data.json". A failed
  // read is reported by the file layer and leaves the store without a
  // dictionary: every later operation but another Read throws, Clear and
  // Write included, so a level that failed to load can never write an empty
  // world over the slot's file.
  void Read(const std::string& folder);
  void Write(const std::string& folder) const;
  static bool CheckFileExists(const std::string& folder);

  // False after a failed Read.
  bool HasDictionary() const { return valid_; }

 private:
  void Require() const;
  void Compact();

  // Entries keep their insertion order so the file follows the save's order;
  // a removed entry leaves a hole until the next compaction.
  std::vector<std::optional<std::pair<std::string, std::string>>> entries_;
  std::unordered_map<std::string, std::size_t> index_;
  std::size_t holes_ = 0;
  bool valid_ = true;
};

}  // namespace game::DB
