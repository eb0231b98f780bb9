#pragma once
// Plain stand-ins for what the ants reach before it exists: the card stats
// and perks, the counters panel, the play statistics and end screens, the
// floating numbers and the running workshop upgrade.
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

// The builder card's stats from the ant tuning, and the builder perks the
// level's perk slots hold (none until the level has its `UsePerk`).
class AntStatsStandIn : public eng::MonoBehaviour, public IAntStats {
 public:
  eng::Ref<ManagerReqest> hub;  // whose perk slots count
  BuilderStats PerkBuilder() const override;
  // The forager cards' stats from the forager tuning.
  ForagerStats PerkLoader(AntSubType kind) const override;
  ForagerStats PerkSkout(AntSubType kind) const override;
  // The warrior kind's card stats from the warrior tuning, with the siege
  // perk when a slot holds it.
  WarriorStats PerkWarrior(AntSubType kind) const override;
};

// Counts per kind and in all; hands the total to the grid manager's
// route-end factors on every change, as the counters panel does.
class AntCountersStandIn : public eng::MonoBehaviour, public IAntCounters {
 public:
  std::array<int, 14> counts{};
  int total = 0;
  eng::Ref<ManagerReqest> hub;  // whose grid manager takes the total

  void UpdateAntCount(AntSubType kind, int delta) override;
  int ReturnAntCountIfSubType(AntSubType kind) const override;
};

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

// The order queue with the start eggs: the hub's queue stand-in, whose
// start purchase lays eggs of the kinds that have a template into the queen
// rooms and whose direct purchase places a grown builder.
class OrderQueueWithEggsStandIn : public ShopQueueStandIn, public IEggQueueView {
 public:
  int takenEggs = 0;
  eng::Ref<ManagerReqest> hub;  // whose queen rooms take the eggs

  void BuyAntStart(int count, AntSubType kind) override;
  void buyAntDunge(AntSubType kind) override;
  void TakeEggs() override { ++takenEggs; }
  IManagerQueen* QueenManager() const override;
  // Lays one start egg of the kind in the first queen room with a free
  // slot; false when there is none or the kind has no template.
  bool LayStartEgg(AntSubType kind);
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

// A warrior of the kind, grown, in a queen room of the hub's level: it
// starts as a hatched warrior does, looking for a barracks place.
eng::GameObject* PlaceGrownWarrior(ManagerReqest& hub, AntSubType kind);

}  // namespace game
