/*
 * Turns "Table/Entry" keys into localized strings and writes values into smart-string variables.
 * The text, integer and float setters go through SetVariable, which keeps a variable's kind, while
 * nested strings are added directly. The overloads that take a text component do nothing when it
 * is null and otherwise work on its StringReference.
 */
#include "game/Utils/LocalizerManager.h"

#include "engine/l10n/Localization.h"
#include "game/Utils/Assets.h"

namespace game {
namespace {

// Sets the variable when it is of the given kind, adds it when missing.
// Answers whether the string now holds the value.
bool SetVariable(eng::LocalizedString& s, const std::string& name, eng::SmartVariable value) {
  if (eng::SmartVariable* v = s.Find(name)) {
    // A variable keeps the kind it was authored with, since the table text is written for that
    // kind.
    if (v->kind != value.kind) return false;
    *v = std::move(value);
    return true;
  }
  s.Add(name, std::move(value));
  return true;
}

}  // namespace

bool LocalizerManager::LoadStringTables() { return eng::Localization::Get().LoadFromDirectory(AssetPath("l10n")); }

eng::LocalizedString LocalizerManager::GetLocalization(const std::string& reference) {
  std::size_t slash = reference.find('/');
  if (slash == std::string::npos) return eng::LocalizedString(reference, "");
  // For "A/B/C" the slashes stand at 1 and 3, so the entry is the one character from index 2, "B".
  // With no second slash the rest of the key is the entry.
  std::size_t next = reference.find('/', slash + 1);
  std::string entry = reference.substr(slash + 1, next == std::string::npos ? std::string::npos : next - slash - 1);
  return eng::LocalizedString(reference.substr(0, slash), entry);
}

void LocalizerManager::SetStringVariable(eng::LocalizeStringEvent* text, const std::string& name,
                                         const std::string& value) {
  if (text) SetStringVariable(text->StringReference, name, value);
}

void LocalizerManager::SetStringVariable(eng::LocalizedString& string, const std::string& name,
                                         const std::string& value) {
  SetVariable(string, name, eng::SmartVariable::String(value));
}

void LocalizerManager::SetIntVariable(eng::LocalizeStringEvent* text, const std::string& name, int value) {
  if (!text) return;
  SetVariable(text->StringReference, name, eng::SmartVariable::Int(value));
  // The redraw follows even when SetVariable refused the value, because its answer is not looked
  // at here.
  text->RefreshString();
}

void LocalizerManager::SetFloatVariable(eng::LocalizeStringEvent* text, const std::string& name, float value) {
  if (!text) return;
  SetVariable(text->StringReference, name, eng::SmartVariable::Float(value));
  text->RefreshString();
}

eng::LocalizedString& LocalizerManager::SetLocalizedStringVariable(eng::LocalizedString& string,
                                                                   const std::string& name,
                                                                   const eng::LocalizedString& value) {
  // The nested string is a copy in its own shared object, so later changes to the caller's value
  // do not reach the variable. No kind check is made on this path.
  string.Add(name, eng::SmartVariable::Nested(std::make_shared<eng::LocalizedString>(value)));
  string.RefreshString();
  return string;
}

eng::LocalizeStringEvent* LocalizerManager::SetLocalizedStringVariable(eng::LocalizeStringEvent* text,
                                                                       const std::string& name,
                                                                       const eng::LocalizedString& value) {
  if (!text) return text;
  SetLocalizedStringVariable(text->StringReference, name, value);
  text->RefreshString();
  return text;
}

}  // namespace game
