/*
 * Keeps typed settings in memory, loaded from a JSON file on construction and written back by
 * Save. Changes mark the store dirty, which lets Save skip needless writes. A file that cannot be
 * read as a JSON object leaves the store empty and flagged, so that Save moves it aside before
 * writing. PlayerPrefs forwards to one shared store in the data folder, opened on first use.
 */
#include "engine/services/Settings.h"

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"

namespace eng {
namespace fs = std::filesystem;
using nlohmann::json;

SettingsStore::SettingsStore(fs::path file) : file_(std::move(file)) { Load(); }

void SettingsStore::Load() {
  values_.clear();
  dirty_ = false;
  loadFailed_ = false;
  std::error_code ec;
  // A failed existence check is not taken for a first run; it goes on to the read below.
  if (!fs::exists(file_, ec) && !ec) return;  // first run: nothing stored yet

  auto fail = [&](const std::string& why) {
    values_.clear();
    loadFailed_ = true;
    Log::Error("Settings file '" + file_.string() + "' is corrupt (" + why +
               "); starting with empty settings. The file is kept until the next save, which moves it to '" +
               file_.string() + ".corrupt'.");
  };
  std::string text, error;
  if (!ReadWholeFile(file_, text, ReadLimit::kSettings, &error)) return fail("unreadable: " + error);
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::exception& e) {
    return fail(e.what());
  }
  if (!doc.is_object()) return fail("the file is not a JSON object");
  // One value that does not fit its type is refused alone: the rest of the
  // player's settings stay, and the next save leaves the refused one out.
  auto refuse = [&](const std::string& key, const std::string& why) {
    Log::Error("Settings file '" + file_.string() + "': '" + key + "' was not read, " + why +
               "; every other setting is kept");
  };
  // A refused entry does not mark the store dirty, so it stays in the file until a save that has
  // something to write.
  for (auto& [key, v] : doc.items()) {
    // The signedness picks the comparison, because a large unsigned value read as signed could
    // turn negative and pass. For example, 3000000000 exceeds 2147483647 and is refused.
    if (v.is_number_integer()) {
      // Both signed and unsigned JSON integers land here; only int-sized ones are ours.
      bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::numeric_limits<int>::max()
                                         : v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                                               v.get<std::int64_t>() <= std::numeric_limits<int>::max();
      if (!fits) {
        refuse(key, "its value " + v.dump() + " does not fit an int");
        continue;
      }
      values_[key] = static_cast<int>(v.get<std::int64_t>());
    } else if (v.is_number_float()) {
      const double d = v.get<double>();
      // Beyond float range the value would become an infinity, which the file cannot hold.
      if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
        refuse(key, "its value " + v.dump() + " does not fit a float");
        continue;
      }
      values_[key] = static_cast<float>(d);
    } else if (v.is_string()) {
      values_[key] = v.get<std::string>();
    } else {
      refuse(key, "its value " + v.dump() + " is neither a number nor a text");
    }
  }
}

// A key stored under another type gives the default, with no conversion: after SetFloat with 2,
// GetInt does not answer 2. The other getters follow the same rule.
int SettingsStore::GetInt(const std::string& key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const int* v = std::get_if<int>(&it->second);
  return v ? *v : defaultValue;
}

float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const float* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const std::string* v = std::get_if<std::string>(&it->second);
  return v ? *v : defaultValue;
}

void SettingsStore::SetInt(const std::string& key, int value) {
  values_[key] = value;
  dirty_ = true;
}

void SettingsStore::SetFloat(const std::string& key, float value) {
  // JSON has no form for NaN or infinity. The refusal leaves the key's previous value and the
  // dirty flag as they were.
  if (!std::isfinite(value)) {
    Log::Error("Settings: '" + key + "' was not set, " + std::to_string(value) + " cannot be stored");
    return;
  }
  values_[key] = value;
  dirty_ = true;
}

void SettingsStore::SetString(const std::string& key, const std::string& value) {
  values_[key] = value;
  dirty_ = true;
}

void SettingsStore::DeleteKey(const std::string& key) {
  if (values_.erase(key)) dirty_ = true;
}

void SettingsStore::DeleteAll() {
  // Must be asked before the clear, or the deletion would go unnoticed and never be saved.
  if (!values_.empty()) dirty_ = true;
  values_.clear();
}

bool SettingsStore::Save() {
  std::error_code ec;
  // The write is skipped only when nothing changed, the load went well and the file is still
  // there. A file that is missing is therefore written even from an unchanged store, as an empty
  // object when there are no settings.
  if (!dirty_ && !loadFailed_ && fs::exists(file_, ec)) return true;
  // A bare file name has no parent to create. An error here is not reported on its own; the write
  // further down has to succeed for Save to answer true.
  if (!file_.parent_path().empty()) fs::create_directories(file_.parent_path(), ec);
  if (loadFailed_ && fs::exists(file_, ec)) {
    fs::path aside = file_;
    // This appends to the name without a separator, so "prefs.json" becomes "prefs.json.corrupt".
    // On this platform the rename replaces an earlier file of that name.
    aside += ".corrupt";
    fs::rename(file_, aside, ec);
    if (ec) {
      // Writing over it now would destroy the only copy of what it held.
      Log::Error("Settings not saved: the corrupt file '" + file_.string() + "' could not be moved aside (" +
                 ec.message() + ")");
      return false;
    }
    Log::Warning("Settings: the corrupt file was moved to '" + aside.string() + "'");
  }
  json doc = json::object();
  for (auto& [key, v] : values_) {
    if (const int* i = std::get_if<int>(&v)) {
      doc[key] = *i;
    } else if (const float* f = std::get_if<float>(&v)) {
      // A whole float still writes as 2.0, so it reads back as a float.
      doc[key] = static_cast<double>(*f);
    } else {
      doc[key] = std::get<std::string>(v);
    }
  }
  std::string error;
  if (!WriteFileAtomically(file_, doc.dump(2) + "\n", &error)) {
    Log::Error("Settings could not be saved to '" + file_.string() + "': " + error);
    return false;
  }
  // Both flags are cleared only after the write succeeded, so a failed save is tried again by the
  // next call. If the corrupt file was already moved by then, the existence test above skips the
  // move.
  dirty_ = false;
  loadFailed_ = false;
  return true;
}

namespace PlayerPrefs {
namespace {
std::unique_ptr<SettingsStore>& open() {
  static std::unique_ptr<SettingsStore> s;
  return s;
}
}  // namespace

// The path is compared on every call, so a changed data folder opens a new store on the next
// access. References to the previous store are invalid from then on.
SettingsStore& store() {
  auto& s = open();
  fs::path file = DataFolder::Path() / "prefs.json";
  if (!s || s->file() != file) s = std::make_unique<SettingsStore>(file);
  return *s;
}

int GetInt(const std::string& key, int defaultValue) { return store().GetInt(key, defaultValue); }
float GetFloat(const std::string& key, float defaultValue) { return store().GetFloat(key, defaultValue); }
std::string GetString(const std::string& key, const std::string& defaultValue) {
  return store().GetString(key, defaultValue);
}
void SetInt(const std::string& key, int value) { store().SetInt(key, value); }
void SetFloat(const std::string& key, float value) { store().SetFloat(key, value); }
void SetString(const std::string& key, const std::string& value) { store().SetString(key, value); }
bool HasKey(const std::string& key) { return store().HasKey(key); }
void DeleteKey(const std::string& key) { store().DeleteKey(key); }
void DeleteAll() { store().DeleteAll(); }
bool Save() { return store().Save(); }
// Goes to the pointer directly instead of through store, so it neither opens a store nor creates
// the data folder just to save. An open store is saved to its own file, even if the data folder
// has changed since.
void SaveIfOpen() {
  if (open()) open()->Save();
}
// The next access builds a new store and reads the file again.
void Reset() { open().reset(); }

}  // namespace PlayerPrefs
}  // namespace eng
