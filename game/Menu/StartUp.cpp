/*
 * Takes the game from its first scene to the main menu: PreloadManager publishes itself in Awake,
 * then a coroutine begun in Start polls the kit's flag and loads MainMenu once it is set. The
 * notification handler is independent of that path and registers its channel before it schedules
 * anything.
 */
#include "game/Menu/StartUp.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/services/Notifications.h"
#include "kit/Core/Tolvane.h"

namespace game {

void PreloadManager::Awake() {
  eng::Engine::Current().time().targetFrameRate = 60;
  Instance() = this;
}

void PreloadManager::Start() { StartCoroutine(WaitForKit()); }

eng::Routine PreloadManager::WaitForKit() {
  // No time limit: the kit's start-up always ends, also offline.
  for (;;) {
    // Checked before the first wait, so a kit that is already up costs no delay.
    if (kit::Tolvane::Initialized()) {
      eng::Log::Info("Tolvane initialized");
      // Purchases are initialized before the scene change; an unset link is skipped.
      if (IPurchaseGlue* glue = iap.get()) glue->Initialize();
      eng::Engine::Current().LoadScene("MainMenu");
      co_return;
    }
    co_await eng::Wait::Seconds(updateInterval);
  }
}

void FirebaseDependencies::Start() {
  firebaseReadyState = true;
  eng::Log::Info("Resolve all Firebase dependencies");
}

void AndroidNotificationHandler::EnsureChannelRegistered() {
  if (channelRegistered_) return;
  eng::Notifications::RegisterChannel({kChannelId, "Default Channel", "Used for generic notifications", 3});
  channelRegistered_ = true;
}

void AndroidNotificationHandler::ScheduleNotification(eng::LocalTime fireTime, const std::string& smallIcon,
                                                      const std::string& largeIcon) {
  EnsureChannelRegistered();
  eng::LocalNotification n;
  n.title = Title;
  n.text = Description;
  n.smallIcon = smallIcon;
  n.largeIcon = largeIcon;
  n.fireTime = fireTime;
  n.channelId = kChannelId;
  eng::Notifications::Schedule(n);
}

}  // namespace game
