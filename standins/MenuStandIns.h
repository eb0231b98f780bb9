#pragma once
// Plain stand-ins for what the start-up scenes and the main menu call before
// the real parts exist. Each records what it was asked.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "game/Common/IMenuServices.h"

namespace game {

class GameAnalyticsStandIn : public eng::MonoBehaviour, public IGameAnalytics {
 public:
  std::vector<std::string> events;
  void RegisterLogin() override { events.push_back("RegisterLogin"); }
  void ErrorFileMenu(const std::string& name) override { events.push_back("ErrorFileMenu " + name); }
  void RestoredSave() override { events.push_back("RestoredSave"); }
  void EndlessUnlockAnimationShowed() override { events.push_back("Animation Showed"); }
};

// Starts the kit's purchase service once the kit is up.
class PurchaseGlueStandIn : public eng::MonoBehaviour, public IPurchaseGlue {
 public:
  int initializeCalls = 0;
  int restoreCalls = 0;
  void Initialize() override;
  void RestoreNotGetProductsId() override { ++restoreCalls; }
};

// No migration step exists yet.
class MenuMigrationStandIn : public eng::MonoBehaviour, public IMenuMigration {
 public:
  std::vector<int> asked;
  bool migrationOneUpMenu(int version) override {
    asked.push_back(version);
    return false;
  }
};

}  // namespace game
