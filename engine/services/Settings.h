#pragma once
// A small key-value settings store kept as one JSON file, with the semantics
// game code expects of player preferences: typed values (int, float, string)
// read with a default, changes held in memory until Save().
//
// A value is read back only as the type it was set as: GetFloat of a key set
// with SetInt answers the default, and a Set of another type replaces it.
//
// The file is a JSON object from key to value ("volume": 0.5, "runs": 3,
// "name": "x"); Save() writes it atomically. One entry whose value does not
// fit its type (a number beyond int or float range, a null, a list) is
// refused alone with an error line naming it, and the rest is read. A file
// that cannot be read as such an object (not JSON, too large) is reported as
// an error line and the store starts empty; the file is
// left untouched until the next Save(), which first moves it aside to
// "<file>.corrupt" so that nothing it held is lost.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace eng {

class SettingsStore {
 public:
  // Reads the file now; a missing file is an empty store, not an error.
  explicit SettingsStore(std::filesystem::path file);

  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  void SetInt(const std::string& key, int value);
  // NaN and infinities cannot be written to the file: refused with an error line.
  void SetFloat(const std::string& key, float value);
  void SetString(const std::string& key, const std::string& value);

  bool HasKey(const std::string& key) const { return values_.count(key) != 0; }
  void DeleteKey(const std::string& key);
  void DeleteAll();
  // Writes the file (only when something changed, the file is missing or it
  // was corrupt). False, with an error line, when the write failed; the
  // changes then stay pending for the next Save().
  bool Save();

  const std::filesystem::path& file() const { return file_; }
  bool dirty() const { return dirty_; }
  // The file was there but could not be read as settings.
  bool loadFailed() const { return loadFailed_; }

 private:
  using Value = std::variant<int, float, std::string>;
  void Load();

  std::filesystem::path file_;
  std::map<std::string, Value> values_;
  bool dirty_ = false;
  bool loadFailed_ = false;
};

// The game's settings store, "prefs.json" in the data folder, opened on first
// use (again when the data folder changed since). Free functions over one
// shared store, so any code reads a setting without being handed the store.
namespace PlayerPrefs {
int GetInt(const std::string& key, int defaultValue = 0);
float GetFloat(const std::string& key, float defaultValue = 0);
std::string GetString(const std::string& key, const std::string& defaultValue = "");
void SetInt(const std::string& key, int value);
void SetFloat(const std::string& key, float value);
void SetString(const std::string& key, const std::string& value);
bool HasKey(const std::string& key);
void DeleteKey(const std::string& key);
void DeleteAll();
bool Save();
// Saves pending changes if the store was ever opened (at shutdown).
void SaveIfOpen();
SettingsStore& store();
// Drops the open store without saving (tests).
void Reset();
}  // namespace PlayerPrefs

}  // namespace eng
