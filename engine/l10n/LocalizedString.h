#pragma once
// A reference to one entry of a string table plus the named values its text
// may show ("smart string" variables: {name} in the entry's text).
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

class LocalizedString;

// One named value of a localized string.
struct SmartVariable {
  enum class Kind { String, Int, Float, Nested };
  Kind kind = Kind::String;
  std::string stringValue;
  int intValue = 0;
  float floatValue = 0;
  // A nested string is shared: changing it changes every text that holds it.
  std::shared_ptr<LocalizedString> nested;

  static SmartVariable String(std::string v);
  static SmartVariable Int(int v);
  static SmartVariable Float(float v);
  static SmartVariable Nested(std::shared_ptr<LocalizedString> v);

  // The value as the text shows it, in the selected language for a nested string.
  std::string Text(int depth = 0) const;
};

class LocalizedString {
 public:
  using ChangedListener = std::function<void(const std::string&)>;

  LocalizedString() = default;
  LocalizedString(std::string table, std::string entry);
  // Copies name the same entry with the same values; listeners stay with the original.
  LocalizedString(const LocalizedString& o);
  LocalizedString& operator=(const LocalizedString& o);

  std::string TableReference;
  std::string TableEntryReference;

  // No table or no entry: the text shows the missing-entry text.
  bool IsEmpty() const { return TableReference.empty() || TableEntryReference.empty(); }
  // "Table/Entry", or the table alone when there is no entry.
  std::string Key() const;

  bool ContainsKey(const std::string& name) const { return variables_.count(name) != 0; }
  SmartVariable* Find(const std::string& name);
  const SmartVariable* Find(const std::string& name) const;
  // Adds or replaces the variable of that name.
  void Add(const std::string& name, SmartVariable value);
  bool Remove(const std::string& name) { return variables_.erase(name) != 0; }
  const std::map<std::string, SmartVariable>& variables() const { return variables_; }

  // The entry's text in the selected language with its variables filled in.
  // A missing entry shows its key (and is logged once).
  std::string GetLocalizedString() const { return Format(0); }
  std::string Format(int depth) const;

  // Hands the current text to every listener (a localized text re-draws).
  void RefreshString();
  int AddChangedListener(ChangedListener fn);
  void RemoveChangedListener(int id);
  bool HasChangedListeners() const { return !listeners_.empty(); }

 private:
  std::map<std::string, SmartVariable> variables_;
  std::vector<std::pair<int, ChangedListener>> listeners_;
  int nextListener_ = 1;
};

}  // namespace eng
