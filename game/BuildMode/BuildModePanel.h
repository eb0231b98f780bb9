#pragma once
// The plain build-mode interface: a build button that opens build mode, and
// while build mode is on a tool bar with one button per brush, the view-mode
// switch and the done button. The tool bar is a panel of the back-button
// stack, so the back key leaves build mode too. The button of the current
// brush is highlighted.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/Common/GameEnums.h"
#include "game/Common/GridLinks.h"
#include "game/Common/IDebugServices.h"
#include "game/Common/Link.h"
#include "game/Utils/AllAnimatorBoolsFalseOneTrue.h"

namespace game {

class CellManager;
class PanelHub;

class BuildModePanel : public eng::MonoBehaviour {
 public:
  eng::Ref<CellManager> cellManager;
  Link<IDebugGamePanel> debugGamePanel;
  eng::Ref<eng::ui::Button> buildButton;
  eng::Ref<eng::GameObject> toolPanel;
  eng::Ref<eng::ui::Button> doneButton, viewButton;
  // One button per brush, in tool-bar order.
  std::vector<std::pair<DungeonBrush, eng::Ref<eng::ui::Button>>> brushButtons;
  eng::Ref<AllAnimatorBoolsFalseOneTrue> menu;
  eng::Color highlightColor{1, 0.85f, 0.35f, 1};
  // The build button stays hidden whatever build mode does (the tutorial
  // shows it when its step comes).
  bool buildButtonHidden = false;

  // A screen canvas with the build button and the tool bar, bound to the
  // grid manager (its dig button, its menu flags, its done call on the back
  // key through the scene's panel hub) and to the debug panel's build handler.
  static BuildModePanel* Create(CellManager* grid, Link<IDebugGamePanel> debug, PanelHub* panels);

  eng::ui::Button* BrushButton(DungeonBrush brush) const;

  void Update() override;
};

}  // namespace game
