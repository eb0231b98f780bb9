#pragma once
// The two warrior kinds: attackers live in barracks, tanks in tank
// barracks. Each carries a warrior caste and adds the contacts (the raid
// target, home, the foragers met on the way home), the task after a failed
// re-plan and the end of a fight.
#include <string>

#include "engine/core/Engine.h"
#include "game/AntScripts/AntBase.h"
#include "game/AntScripts/WarriorCaste.h"
#include "game/AntScripts/WarriorTuning.h"
#include "game/Common/MissingParts.h"

namespace game {

// What sets a warrior kind apart: its branch table and its barracks kind.
struct WarriorKind;

// The warrior kinds' shared behaviour, run with their kind's barracks.
class WarriorAnt : public AntBase {
 public:
  eng::Ref<WarriorCaste> warrior;
  const BranchTable* antSubTypeBranchesByEnum;

  void GetAnimationIfState() override { WarriorBehaviour::GetAnimationIfState(*this); }
  void FindTask() override;
  void StopFighting() override;
  void TriggerBase(eng::GameObject* base) override;
  void TriggerHome() override;
  void TriggerLoader(eng::GameObject* loader) override;
  void TriggerScout(eng::GameObject* scout) override;

 protected:
  explicit WarriorAnt(const WarriorKind& kind);

 private:
  const WarriorKind& kind_;
};

class Attacker : public WarriorAnt {
 public:
  static constexpr char kSaveKey[] = "Attacker";

  Attacker();
  std::string SAVEKEY() const override { return kSaveKey; }
};

class Tank : public WarriorAnt {
 public:
  static constexpr char kSaveKey[] = "Tank";

  Tank();
  std::string SAVEKEY() const override { return kSaveKey; }
};

// A component with no behaviour, kept on attacker templates.
class AttackerBehaviour : public eng::MonoBehaviour {};

// The template of a warrior kind (Attacker or Tank) with its tuning; the
// fighting component comes from `addFighting`.
eng::ObjectTemplate WarriorTemplate(AntSubType kind, AddFighting addFighting);
// Applies a kind's scene values to its ant and caste.
void ApplyWarriorTuning(AntBase& ant, WarriorCaste& caste, const WarriorTemplateTuning& t);

}  // namespace game
