#pragma once
// The language chooser: one row per offered language, and single buttons.
// Choosing starts the hub's language switch, which marks the chosen row when
// the switch is made. The chosen language is an index into the available ones.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/Utils/PanelHub.h"

namespace game::UI {

struct Language {
  std::string languageId;
  int languageIdx = 0;  // index into the available languages
  eng::Ref<eng::ui::Image> image;  // shows whether the row is the chosen one
  eng::Ref<eng::ui::Text> title;
  eng::Ref<eng::ui::Text> progressText;
  int progress = 0;
  bool enabled = false;
};

class LanguagePanel : public eng::MonoBehaviour {
 public:
  std::vector<Language> languages;
  std::string spriteOn, spriteOff;
  // The hub whose switch routine runs, set by whoever creates the panel;
  // without one nothing switches.
  eng::Ref<PanelHub> managerReqest;
  // A switch is under way: requests are ignored meanwhile.
  bool active = false;
  int localID = 0;

  void ChangeLocale(int localeID);
  // The switch is made: not busy any more, the index kept, the chosen row on
  // and every other row off.
  void ShowChosen(int localeID);
};

class LanguageButton : public eng::MonoBehaviour {
 public:
  int languageIdx = 0;
  // As the panel's.
  eng::Ref<PanelHub> panelHub;
  void ChangeLocale();
};

}  // namespace game::UI
