/*
 * Fills and opens the dialog that tells the player about a failed save or load. Awake registers
 * the panel as a scene error handler, and both handler calls lead into SetUpInfoPanel, which opens
 * the dialog, updates the road map and picks title, icon, buttons and text. SetUpActionPanel runs
 * that same set-up and then changes the buttons for a player who may carry on.
 */
#include "game/Settings/ErrorPanel.h"

#include <algorithm>
#include <cctype>

#include "engine/services/Device.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/Utils/LocalizerManager.h"

namespace game {

using DataBank::ErrorEnum;
using DataBank::FileStatus;

void ErrorPanel::Awake() { registration_ = DataBank::SceneErrorHandlerRegistration(this, DataBank::ErrorHandlerRank::ErrorPanel); }

// Gives a table key, not the translated text. A code without a case of its own falls back to the
// general message, so a new code works before it has an entry.
std::string ErrorPanel::GetLocalization(ErrorEnum errorCode) {
  switch (errorCode) {
    case ErrorEnum::UnauthorizedAccessExceptionSave: return "Error panel/Unauthorized access";
    case ErrorEnum::PathTooLongExceptionSave: return "Error panel/Path too long";
    case ErrorEnum::DirectoryNotFoundExceptionSave: return "Error panel/Directory not found";
    case ErrorEnum::IOExceptionSave: return "Error panel/Input output";
    case ErrorEnum::OutOfMemoryExceptionSave: return "Error panel/Out of memory";
    case ErrorEnum::SaveINotWrited: return "Error panel/Save not written";
    case ErrorEnum::SaveIsDamaged: return "Error panel/Save damaged";
    default: return "Error panel/Any";
  }
}

std::string ErrorPanel::IdentifyPlatform() {
  const std::string& platform = eng::Device::platform();
  if (platform == "Linux") return "Linux";
  if (platform == "macOS") return "macOS";
  if (platform == "Windows") return "Windows";
  if (platform == "iOS") return "iOS";
  if (platform == "Android") {
    std::string model = eng::Device::deviceModel();
    // Lowercasing first makes the search below ignore case. The parameter is unsigned char because
    // tolower is undefined for negative char values.
    std::transform(model.begin(), model.end(), model.begin(), [](unsigned char c) { return std::tolower(c); });
    return model.find("amazon") != std::string::npos ? "Amazon" : "Android";
  }
  return "Unknown";
}

namespace {
void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}
}  // namespace

// A status that is neither of the two tested leaves title, icon and buttons as they were; the
// dialog still opens with the code's description.
void ErrorPanel::SetUpInfoPanel(FileStatus isCritical, ErrorEnum errorCode) {
  if (versionText) versionText->setText(eng::Device::appVersion());
  if (platformText) platformText->setText(IdentifyPlatform());
  Show(dialog, true);
  if (Menu::RoadMap::IsExist())
    if (std::optional<Menu::RoadMap> road = Menu::RoadMap::Load()) {
      road->dontShowRateUs = true;
      road->Save();
    }
  auto setTitle = [this](const std::string& sprite, const std::string& key) {
    if (icon) icon->sprite = sprite;
    if (title) title->Localize(LocalizerManager::GetLocalization(key));
  };
  if (isCritical == FileStatus::CriticalError) {
    setTitle(iconError, "Error panel/Title error");
    Show(closeButton, true);
    Show(keepPlayingButton, false);
  } else if (isCritical == FileStatus::NotCriticalError) {
    if (IGameAnalytics* a = analytics.get()) a->RestoredSave();
    setTitle(iconWarning, "Error panel/Title warning");
    Show(closeButton, true);
    Show(keepPlayingButton, false);
  }
  if (discription) discription->Localize(LocalizerManager::GetLocalization(GetLocalization(errorCode)));
}

void ErrorPanel::SetUpActionPanel(FileStatus isCritical, ErrorEnum errorCode) {
  // Has to come first: it turns the keep playing button off for either status, which would undo
  // the choice made below.
  SetUpInfoPanel(isCritical, errorCode);
  if (isCritical == FileStatus::CriticalError) {
    Show(closeButton, true);
    Show(keepPlayingButton, false);
  } else if (isCritical == FileStatus::NotCriticalError) {
    Show(closeButton, false);
    Show(keepPlayingButton, true);
  }
}

void ErrorPanel::Close() { Show(dialog, false); }

// The failure text is not shown to the player; status and code alone decide what the dialog says.
void ErrorPanel::ErrorSave(const std::string& failure, FileStatus status, ErrorEnum code) {
  (void)failure;
  SetUpInfoPanel(status, code);
}

void ErrorPanel::ErrorLoad(const std::string& failure, FileStatus status, ErrorEnum code) {
  (void)failure;
  SetUpInfoPanel(status, code);
}

}  // namespace game
