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

class Attacker : public AntBase {
 public:
  static constexpr char kSaveKey[] = "Attacker";
  eng::Ref<WarriorCaste> warrior;
  const BranchTable* antSubTypeBranchesByEnum;

  Attacker();
  std::string SAVEKEY() const override { return kSaveKey; }
  void GetAnimationIfState() override { WarriorBehaviour::GetAnimationIfState(*this); }
  void FindTask() override;
  void StopFighting() override;
  void TriggerBase(eng::GameObject* base) override;
  void TriggerHome() override;
  void TriggerLoader(eng::GameObject* loader) override;
  void TriggerScout(eng::GameObject* scout) override;
};

class Tank : public AntBase {
 public:
  static constexpr char kSaveKey[] = "Tank";
  eng::Ref<WarriorCaste> warrior;
  const BranchTable* antSubTypeBranchesByEnum;

  Tank();
  std::string SAVEKEY() const override { return kSaveKey; }
  void GetAnimationIfState() override { WarriorBehaviour::GetAnimationIfState(*this); }
  void FindTask() override;
  void StopFighting() override;
  void TriggerBase(eng::GameObject* base) override;
  void TriggerHome() override;
  void TriggerLoader(eng::GameObject* loader) override;
  void TriggerScout(eng::GameObject* scout) override;
};

// A component with no behaviour, kept on attacker templates.
class AttackerBehaviour : public eng::MonoBehaviour {};

// The template of a warrior kind (Attacker or Tank) with its tuning; the
// fighting component comes from `addFighting`.
eng::ObjectTemplate WarriorTemplate(AntSubType kind, AddFighting addFighting);
// Applies a kind's scene values to its ant and caste.
void ApplyWarriorTuning(AntBase& ant, WarriorCaste& caste, const WarriorTemplateTuning& t);

}  // namespace game
