#pragma once
// The program's own text lookups: localized strings from "Table/Entry" keys,
// and the smart-string variables that put live values into table texts.
#include <memory>
#include <string>

#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/l10n/LocalizedString.h"

namespace game {

class LocalizerManager {
 public:
  // Reads every language's string tables from the assets (assets/l10n).
  static bool LoadStringTables();

  // "Table/Entry": the part before the first "/" names the table, the next
  // part the entry; further parts are ignored. Without "/" there is no entry.
  static eng::LocalizedString GetLocalization(const std::string& reference);

  static eng::LocalizedString GetColorLocalizedString() { return GetLocalization("Rarities/Color"); }
  static eng::LocalizedString GetAmberWithRarityLocalizedString() { return GetLocalization("Rarities/Amber"); }
  static eng::LocalizedString GetIconWithTextLocalizedString() { return GetLocalization("Rarities/Icon with text"); }
  static eng::LocalizedString GetFreeLocalizedString() { return GetLocalization("Main shop panel/Free"); }
  static eng::LocalizedString GetPerWeekLocalizedString() { return GetLocalization("Main shop panel/Per week"); }
  static eng::LocalizedString GetClaimedLocalizedString() { return GetLocalization("Main shop panel/Claimed"); }
  static eng::LocalizedString GetErrorLocalizedString() { return GetLocalization("Errors/Error title"); }
  static eng::LocalizedString GetClaimLocalizedString() { return GetLocalization("Last chance panel/Claim button"); }
  static eng::LocalizedString GetCollectLocalizedString() {
    return GetLocalization("Perk unlocked panel/Collect button");
  }

  // Sets a text variable (added when missing; one of another kind is left as
  // it is and the value dropped). Does not redraw.
  static void SetStringVariable(eng::LocalizeStringEvent* text, const std::string& variableName,
                                const std::string& value);
  static void SetStringVariable(eng::LocalizedString& string, const std::string& variableName,
                                const std::string& value);
  // The same for an integer or a float variable; the text then redraws.
  static void SetIntVariable(eng::LocalizeStringEvent* text, const std::string& variableName, int value);
  static void SetFloatVariable(eng::LocalizeStringEvent* text, const std::string& variableName, float value);
  // Puts a nested localized string under the name (a rarity name inside a
  // sentence), refreshes the string and returns it.
  static eng::LocalizedString& SetLocalizedStringVariable(eng::LocalizedString& string,
                                                          const std::string& variableName,
                                                          const eng::LocalizedString& value);
  // The same on a text's string; the text then redraws.
  static eng::LocalizeStringEvent* SetLocalizedStringVariable(eng::LocalizeStringEvent* text,
                                                              const std::string& variableName,
                                                              const eng::LocalizedString& value);
};

}  // namespace game
