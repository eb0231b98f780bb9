#pragma once
// Plain stand-ins for what the ants reach before it exists: the running
// workshop upgrade. Each keeps only what the builders' behaviour reads back;
// the later issues replace them.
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

}  // namespace game
