#pragma once
// The string tables of every language, the list of available languages, the
// selected one, and whether the tables have been read yet.
//
// Files (one folder): "locales.json" lists the language codes in the order the
// game offers them, {"locales": ["en", "ru", ...]}; each language has
// "<code>.json": {"name": "English", "tables": {"Table": {"Entry": "Text"}}}.
// Entry texts may name variables in braces, "{unlockedMaps}/{totalMaps}";
// "{{" and "}}" stand for the braces themselves.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

struct Locale {
  std::string code;  // "en"
  std::string name;  // "English", as the language calls itself
};

class Localization : public EngineSystem {
 public:
  // The system of the current engine.
  static Localization& Get() { return Engine::Current().system<Localization>(); }

  // Reads locales.json and every language file it names from dir. A file that
  // is missing or broken is logged and skipped; the rest still loads. Marks the
  // system initialised either way and selects the first language when none is.
  bool LoadFromDirectory(const std::string& dir);
  // Adds a language (appended to the available list when new) and merges its
  // tables from JSON text in the language-file form. False on a parse error.
  bool LoadLanguage(const std::string& code, const std::string& jsonText);
  // For tests and tools that fill the tables by hand.
  void SetEntry(const std::string& code, const std::string& table, const std::string& entry, std::string text);
  void MarkInitialized();

  bool initialized() const { return initialized_; }
  // Runs fn once the system is initialised (at once when it already is).
  void WhenInitialized(std::function<void()> fn);

  const std::vector<Locale>& availableLocales() const { return locales_; }
  int selectedIndex() const { return selected_; }
  // Null while no language is selected.
  const Locale* selectedLocale() const;
  // Selects the available language at index; listeners hear about a change.
  // An index outside the list is logged and changes nothing.
  bool SelectLocale(int index);
  int IndexOf(const std::string& code) const;

  // The raw entry text in the selected language, or null when missing.
  const std::string* FindEntry(const std::string& table, const std::string& entry) const;
  const std::string* FindEntry(const std::string& code, const std::string& table, const std::string& entry) const;

  // Logs a problem with one key once per language, not on every redraw.
  void ReportOnce(const std::string& what);

  int AddLocaleChangedListener(std::function<void()> fn);
  void RemoveLocaleChangedListener(int id);

 private:
  using Table = std::map<std::string, std::string>;
  struct Language {
    std::map<std::string, Table> tables;
  };
  void AddLocale(const std::string& code, const std::string& name);

  std::vector<Locale> locales_;
  std::map<std::string, Language> languages_;
  int selected_ = -1;
  bool initialized_ = false;
  std::vector<std::function<void()>> whenInitialized_;
  std::vector<std::pair<int, std::function<void()>>> listeners_;
  int nextListener_ = 1;
  std::set<std::string> reported_;
};

}  // namespace eng
