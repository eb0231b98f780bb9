/*
 * Loads string tables for each language from JSON, keeps track of the selected language and looks
 * up raw entry texts. Loading fills two structures that stay in step: the ordered list that
 * indices refer to, and the map of tables by language code. Marking the system initialised then
 * picks a first language if none is selected and runs the callbacks that were waiting. Lookups
 * without a code go to the selected language, and SelectLocale tells the subscribed listeners when
 * that changes.
 */
#include "engine/l10n/Localization.h"

#include <nlohmann/json.hpp>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace eng {

// Each listed code also gets its place in languages_, even while it has no tables. An empty name
// never overwrites a known one: SetEntry for a new "ru" lists it as "ru", and a later file that
// names it replaces that.
void Localization::AddLocale(const std::string& code, const std::string& name) {
  int i = IndexOf(code);
  if (i < 0) {
    locales_.push_back(Locale{code, name.empty() ? code : name});
  } else if (!name.empty()) {
    locales_[static_cast<std::size_t>(i)].name = name;
  }
  languages_[code];
}

bool Localization::LoadFromDirectory(const std::string& dir) {
  bool ok = true;
  std::string text, why;
  std::vector<std::string> codes;
  if (!ReadWholeFile(dir + "/locales.json", text, ReadLimit::kStringTable, &why)) {
    Log::Error("Localization: cannot read " + dir + "/locales.json: " + why);
    ok = false;
  } else {
    try {
      auto j = nlohmann::json::parse(text);
      // Codes gathered before a bad element are kept, so ["en", 5, "ru"] still goes on to load
      // "en" but not "ru".
      for (auto& c : j.at("locales")) codes.push_back(c.get<std::string>());
    } catch (const std::exception& e) {
      Log::Error("Localization: " + dir + "/locales.json is not a language list: " + e.what());
      ok = false;
    }
  }
  for (auto& code : codes) {
    std::string path = dir + "/" + code + ".json";
    if (!ReadWholeFile(path, text, ReadLimit::kStringTable, &why)) {
      Log::Error("Localization: cannot read " + path + ": " + why);
      ok = false;
      // A language skipped here is not added to the list, so later ones move up: with en, ru, de
      // and no readable ru.json, a first load puts "de" at index 1.
      continue;
    }
    if (!LoadLanguage(code, text)) ok = false;
  }
  MarkInitialized();
  return ok;
}

bool Localization::LoadLanguage(const std::string& code, const std::string& jsonText) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(jsonText);
  } catch (const std::exception& e) {
    Log::Error("Localization: the table file of '" + code + "' is not JSON: " + e.what());
    return false;
  }
  if (!j.is_object()) {
    Log::Error("Localization: the table file of '" + code + "' is not an object");
    return false;
  }
  std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>() : std::string();
  // The language is listed before its tables are checked, so it can be selected even when a bad
  // "tables" value makes this return false.
  AddLocale(code, name);
  bool ok = true;
  auto& lang = languages_[code];
  if (j.contains("tables")) {
    const auto& tables = j["tables"];
    if (!tables.is_object()) {
      Log::Error("Localization: \"tables\" of '" + code + "' is not an object");
      return false;
    }
    for (auto& [tableName, entries] : tables.items()) {
      if (!entries.is_object()) {
        Log::Error("Localization: table '" + tableName + "' of '" + code + "' is not an object");
        ok = false;
        continue;
      }
      auto& table = lang.tables[tableName];
      for (auto& [entryName, value] : entries.items()) {
        if (!value.is_string()) {
          Log::Error("Localization: entry '" + tableName + "/" + entryName + "' of '" + code + "' is not a text");
          ok = false;
          continue;
        }
        // Loading merges: a repeated entry takes the later text, and entries absent from the new
        // file stay.
        table[entryName] = value.get<std::string>();
      }
    }
  }
  return ok;
}

void Localization::SetEntry(const std::string& code, const std::string& table, const std::string& entry,
                            std::string text) {
  AddLocale(code, {});
  languages_[code].tables[table][entry] = std::move(text);
}

void Localization::MarkInitialized() {
  // Done before the callbacks run, so they can already look up texts, and before the early return,
  // so a later call can still select once a language exists. Locale listeners are not called for
  // this choice.
  if (selected_ < 0 && !locales_.empty()) selected_ = 0;
  if (initialized_) return;
  // Set before the callbacks run, so one that calls WhenInitialized again is served at once
  // instead of joining a list that nobody would run.
  initialized_ = true;
  auto waiting = std::move(whenInitialized_);
  whenInitialized_.clear();
  for (auto& fn : waiting) fn();
}

void Localization::WhenInitialized(std::function<void()> fn) {
  if (initialized_) {
    fn();
  } else {
    whenInitialized_.push_back(std::move(fn));
  }
}

const Locale* Localization::selectedLocale() const {
  if (selected_ < 0 || selected_ >= static_cast<int>(locales_.size())) return nullptr;
  return &locales_[static_cast<std::size_t>(selected_)];
}

bool Localization::SelectLocale(int index) {
  if (index < 0 || index >= static_cast<int>(locales_.size())) {
    Log::Error("Localization: no available language at index " + std::to_string(index) + " (" +
               std::to_string(locales_.size()) + " available)");
    return false;
  }
  if (index == selected_) return true;
  selected_ = index;
  // A listener may subscribe or unsubscribe others; walk a copy.
  auto copy = listeners_;
  for (auto& [id, fn] : copy) {
    bool stillThere = false;
    // Checks the live list, so a listener removed by an earlier one is skipped, while one added
    // during this round waits for the next change.
    for (auto& l : listeners_) stillThere |= l.first == id;
    if (stillThere) fn();
  }
  return true;
}

int Localization::IndexOf(const std::string& code) const {
  for (std::size_t i = 0; i < locales_.size(); ++i)
    if (locales_[i].code == code) return static_cast<int>(i);
  return -1;
}

const std::string* Localization::FindEntry(const std::string& table, const std::string& entry) const {
  const Locale* l = selectedLocale();
  return l ? FindEntry(l->code, table, entry) : nullptr;
}

// The pointer refers to the text stored in the map, so it shows later overwrites of that entry.
// There is no fallback to another language.
const std::string* Localization::FindEntry(const std::string& code, const std::string& table,
                                           const std::string& entry) const {
  auto lang = languages_.find(code);
  if (lang == languages_.end()) return nullptr;
  auto t = lang->second.tables.find(table);
  if (t == lang->second.tables.end()) return nullptr;
  auto e = t->second.find(entry);
  return e == t->second.end() ? nullptr : &e->second;
}

void Localization::ReportOnce(const std::string& what) {
  const Locale* l = selectedLocale();
  // The language code is part of the remembered line, so the same problem is logged again under
  // another language.
  std::string line = "Localization: " + what + " (language '" + (l ? l->code : std::string("none")) + "')";
  if (reported_.insert(line).second) Log::Error(line);
}

// Ids start at 1, which leaves 0 free for LocalizeStringEvent to mean "not subscribed".
int Localization::AddLocaleChangedListener(std::function<void()> fn) {
  listeners_.emplace_back(nextListener_, std::move(fn));
  return nextListener_++;
}

void Localization::RemoveLocaleChangedListener(int id) {
  std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

}  // namespace eng
