#pragma once
// The store's in-app review flow: ask the store for a review flow and, when
// it gives one, launch it. Both steps answer on the store's own thread; the
// routine that waits for them runs on the host component's main-thread
// frames and reads only the answers' operations.
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace kit {

struct AppStoreServiceConfig {
  static constexpr char LoggerOrigin[] = "AppStoreService";
};

class IAppStoreService {
 public:
  virtual ~IAppStoreService() = default;
  // `host` is any live component; the review routine runs on it.
  virtual void ShowRateUsDialog(eng::MonoBehaviour& host) = 0;
};

class AppStoreService : public IAppStoreService {
 public:
  void ShowRateUsDialog(eng::MonoBehaviour& host) override;

 private:
  static eng::Routine ReviewRoutine();
};

}  // namespace kit
