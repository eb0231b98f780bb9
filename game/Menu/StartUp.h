#pragma once
// The preload scene's pieces: the component that waits for the publisher kit
// and then opens the main menu, the native dependency check of the analytics
// SDK, and the local notification handler.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "engine/services/Clock.h"
#include "game/Common/IMenuServices.h"
#include "game/Common/Link.h"
#include "game/Common/ProcessWide.h"
#include "game/Utils/Singleton.h"

namespace game {

class PreloadManager : public eng::MonoBehaviour {
 public:
  static eng::Ref<PreloadManager>& Instance() { return process::singletonInstance<PreloadManager>; }

  // Seconds of game time between two looks at the kit's flag.
  float updateInterval = 0.2f;
  Link<IPurchaseGlue> iap;

  void Awake() override;
  void Start() override;

 private:
  eng::Routine WaitForKit();
};

// Asks the SDK to check its native dependencies; its stand-in answers Available.
class FirebaseDependencies : public eng::MonoBehaviour {
 public:
  bool firebaseReadyState = false;
  void Start() override;
};

class AndroidNotificationHandler : public Singleton<AndroidNotificationHandler> {
 public:
  static constexpr char kChannelId[] = "notification_channel";
  std::string Title;
  std::string Description;

  void EnsureChannelRegistered();
  void ScheduleNotification(eng::LocalTime fireTime, const std::string& smallIcon, const std::string& largeIcon);
  bool channelRegistered() const { return channelRegistered_; }

 private:
  bool channelRegistered_ = false;
};

}  // namespace game
