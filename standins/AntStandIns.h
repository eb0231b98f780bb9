#pragma once
// Plain stand-ins for what the ants reach before it exists: the card stats
// and perks, the play statistics and end screens, the floating numbers and
// the running workshop upgrade.
// Each keeps only what the
// builders' behaviour reads back; the later issues replace them.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/json/Record.h"
#include "game/Common/ISaveble.h"
#include "game/Common/IAntServices.h"
#include "standins/ServiceStandIns.h"
#include "game/Common/CellIndex.h"

namespace game {

class BuilderBase;
class CellManager;
class ManagerReqest;

// Floating numbers, kept as data (the last few shown).
class FloatingNumbersStandIn : public eng::MonoBehaviour, public IFloatingNumbers {
 public:
  struct Shown {
    eng::Vector3 position;
    int value = 0;
    UIType kind = UIType::attackUI;
    IconType icon = IconType::Default;
    bool positive = true;
  };
  std::vector<Shown> shown;
  std::size_t keep = 64;

  void AddNumber(eng::Vector3 position, int value, UIType kind, IconType icon, bool isPositive) override;
  void AddNumber(eng::Vector3 position, int value, UIType kind, bool isPositive) override;
};

// The running workshop upgrade: its need of chitin comes from the ant
// tuning; it takes chitin while the builders' conditions hold.
class UpgradeStandIn : public eng::MonoBehaviour, public IImprovementWork {
 public:
  int request = 0;
  int certificateChitin = 0;
  int paidBundles = 0;
  eng::Ref<ManagerReqest> hub;

  bool CheckValidTask() const override;
  int& CertificateChitin() override { return certificateChitin; }
  int Request() const override { return request; }
  void AddChitin() override;
};

// The worker-priority panel's starting weights, from the ant tuning.
class WorkerPrioretyStandIn : public eng::MonoBehaviour {
 public:
  eng::Ref<CellManager> cellManager;  // the level whose weights it sets
  void Awake() override;
  void ApplyTuning();
};

}  // namespace game
