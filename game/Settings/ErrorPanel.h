#pragma once
// The dialog that reports a failed save or load: in the menu it is the file
// layer's error handler, and the menu opens it for a damaged slot. After any
// report the game never asks for a store rating again.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/Common/IMenuServices.h"
#include "game/Common/Link.h"
#include "game/DataBank/ErrorEnum.h"
#include "game/DataBank/SceneErrorHandler.h"

namespace game {

class ErrorPanel : public eng::MonoBehaviour, public DataBank::ISceneErrorHandler {
 public:
  // The dialog's root; shown to open it.
  eng::Ref<eng::GameObject> dialog;
  eng::Ref<eng::ui::Image> icon;
  std::string iconError = "ErrorIcon", iconWarning = "WarningIcon", iconInfo = "InfoIcon";
  eng::Ref<eng::ui::Text> title;
  eng::Ref<eng::ui::Text> discription;
  eng::Ref<eng::GameObject> closeButton;
  eng::Ref<eng::GameObject> keepPlayingButton;
  eng::Ref<eng::ui::Text> versionText;
  eng::Ref<eng::ui::Text> platformText;
  Link<IGameAnalytics> analytics;

  void Awake() override;

  void SetUpInfoPanel(DataBank::FileStatus isCritical, DataBank::ErrorEnum errorCode);
  void SetUpActionPanel(DataBank::FileStatus isCritical, DataBank::ErrorEnum errorCode);
  // The description's table entry for a code.
  static std::string GetLocalization(DataBank::ErrorEnum errorCode);
  static std::string IdentifyPlatform();
  void Close();

  void ErrorSave(const std::string& failure, DataBank::FileStatus status, DataBank::ErrorEnum code) override;
  void ErrorLoad(const std::string& failure, DataBank::FileStatus status, DataBank::ErrorEnum code) override;

 private:
  DataBank::SceneErrorHandlerRegistration registration_;
};

}  // namespace game
