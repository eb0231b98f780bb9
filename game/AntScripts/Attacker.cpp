/*
 * Gives the two warrior kinds one shared body of code. What differs between them sits in a
 * constant table of functions and hub lists, which each kind's constructor binds and the overrides
 * hand on to the functions here. Those read the warrior caste for the raid and the chase, and move
 * the ant on by setting its branch. The template part assembles the game object in a fixed order:
 * ant and caste, tuning, picture, contact circle, sight, and the fighting part at the end.
 */
#include "game/AntScripts/Attacker.h"

#include <utility>

#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "game/AntScripts/AntTemplateParts.h"
#include "game/AntScripts/AntWithFood.h"
#include "game/AntScripts/OverviewTrigger.h"
#include "game/AntScripts/TankBranches.h"
#include "game/Common/GameEnums.h"

namespace game {

// The ways in which a kind differs. A new kind needs one more constant of this type and a
// constructor that passes it on.
struct WarriorKind {
  const BranchTable& (*branches)();
  void (*checkShortWay)(AntBase&, bool);
  void (*checkShortWayEnter)(AntBase&);
  // Pointers to members, not lists: they are resolved against the hub the ant has at the moment of
  // the call.
  CellList ManagerReqest::*empty;
  CellList ManagerReqest::*priority;
};

namespace {

// WarriorAnt keeps a reference to its table, so a table must outlive its ants, as these constants
// do.
const WarriorKind kAttackerOps{&AttackerBranches::antSubTypeBranchesByEnum, &WarriorBehaviour::CheckShortWay,
                               &WarriorBehaviour::CheckShortWayEnter, &ManagerReqest::ListOfBarracksEmpty,
                               &ManagerReqest::ListOfBarracksEmptyPriorety};
const WarriorKind kTankOps{&TankBranches::antSubTypeBranchesByEnum, &TankBehaviour::CheckShortWay,
                           &TankBehaviour::CheckShortWayEnter, &ManagerReqest::ListOfTankBarrackEmpty,
                           &ManagerReqest::ListOfTankBarrackEmptyPriorety};

// Without a caste or with no enemy left to chase, the ant runs its kind's short-way search;
// otherwise it carries on the chase underground.
void FindTaskOf(AntBase& ant, const WarriorKind& ops) {
  const WarriorCaste* w = WarriorBehaviour::Caste(ant);
  if (!w || w->pullEnemy.empty())
    ops.checkShortWay(ant, false);
  else
    WarriorBehaviour::CheckNextPursuitEnemyUnderground(ant, ops.checkShortWay);
}

// The pose is restored first, whatever follows. With enemies left, an ant underground and not on a
// raid resumes the chase there. Elsewhere the chase resumes from two branches only, and an ant in
// another branch carries on with it.
void StopFightingOf(AntBase& ant, const WarriorKind& ops) {
  WarriorBehaviour::GetAnimationIfState(ant);
  const WarriorCaste* w = WarriorBehaviour::Caste(ant);
  if (!w || w->pullEnemy.empty()) return;
  if (ant.Dunge() && !w->followOnRaid) {
    WarriorBehaviour::CheckNextPursuitEnemyUnderground(ant, ops.checkShortWay);
    return;
  }
  if (ant.InBranch(Branch::PursuitEnemy) || ant.InBranch(Branch::raidCheckingPlaceAroundHive))
    WarriorBehaviour::CheckNextPursuitEnemy(ant);
}

// Turns the walk to the hive into the attack, but only on touching the raid's own target.
void TriggerBaseOf(AntBase& ant, eng::GameObject* base) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  if (!w || !ant.InBranch(Branch::raidMovementHive)) return;
  const Link<IRaidTarget> touched = Link<IRaidTarget>::On(base);
  // An object without a raid target is turned away before the comparison, so an empty link is
  // never matched against raidCell.
  if (!touched || !(touched == w->raidCell)) return;
  ant.AnimatonMove(false);
  ant.SetBranch(Branch::raidAttackHive);
}

// One cell in either of the kind's two lists is enough; without a hub there is no place.
bool AnyFreePlace(const AntBase& ant, const WarriorKind& ops) {
  const ManagerReqest* hub = ant.Hub();
  return hub && (!(hub->*ops.empty).empty() || !(hub->*ops.priority).empty());
}

// Handles two arrivals, the end of a raid and the plain walk home. Both try to enter the barracks
// and fall back to walking on the surface when no place is free. In other cases only the message
// count is reset, which lets the ant pass on roads again.
void TriggerHomeOf(AntBase& ant, const WarriorKind& ops) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  if (!w) return;
  ant.messeg = 0;
  // Tested before the branch, so a finished raid is signed off whatever branch the ant is in.
  if (w->finishReid) {
    ant.walk = 0;
    w->RaidPos.clear();
    w->raidPosBypass.clear();
    w->RaidPosCounter = 0;
    if (IAntRaidManager* m = w->RaidManager()) m->ReidFinished(w->raidindex, ant.gameObject());
    w->finishReid = false;
    w->followOnRaid = false;
    if (AnyFreePlace(ant, ops)) {
      ops.checkShortWayEnter(ant);
      return;
    }
  } else if (ant.InBranch(Branch::movingToHouse)) {
    ant.walk = 0;
    ant.road.clear();
    ant.messeg = 0;
    if (AnyFreePlace(ant, ops)) {
      ops.checkShortWayEnter(ant);
      return;
    }
  } else {
    return;
  }
  ant.SetBranch(Branch::walkOnSurface);
}

// The raid road passed on to a forager met on the way home.
void HandOverRoad(AntBase& ant, eng::GameObject* other, bool scout) {
  WarriorCaste* w = WarriorBehaviour::Caste(ant);
  auto* forager = other ? other->GetComponent<AntWithFood>() : nullptr;
  // A warrior hands on at most maxMesseg roads until TriggerHomeOf resets the count.
  if (!w || !forager || !ant.InBranch(Branch::raidMovementHome) || ant.messeg >= ant.maxMesseg) return;
  if (!forager->CanGoGetFood()) return;
  // The loader contact passes false and so skips this test.
  if (scout && forager->antSubType == AntSubType::Cartographer) return;
  ant.MessageIncrement();
  const int n = static_cast<int>(w->RaidPos.size());
  // The start of the tail that is handed over. With 10 points and a counter of 4, s is 7 and
  // points 7 to 9 are copied. A counter of 0 or 1 gives 11 or 10, past the end, so there is
  // nothing to give.
  const int s = n - w->RaidPosCounter + 1;
  if (s >= n || s < 0) return;
  std::vector<eng::Vector3> road(w->RaidPos.begin() + s, w->RaidPos.end());
  ant.timer = 1;
  ant.SetBranch(Branch::stopToTransmitInformation);
  AntBehaviour::FaceTo(ant, other->transform()->position());
  ant.AnimatonMove(false);
  forager->state = AntBranch::stopForInformation;
  forager->timer = 1;
  forager->FaceTo(ant.transform()->position());
  forager->road = std::move(road);
  // The forager starts one point behind the warrior's index but never below zero: 5 becomes 4, and
  // 1 or 0 becomes 0.
  if (!ant.road.empty()) forager->pointNom = ant.pointNom - 1 > 0 ? ant.pointNom - 1 : 0;
}

}  // namespace

WarriorAnt::WarriorAnt(const WarriorKind& kind) : antSubTypeBranchesByEnum(&kind.branches()), kind_(kind) {}
void WarriorAnt::FindTask() { FindTaskOf(*this, kind_); }
void WarriorAnt::StopFighting() { StopFightingOf(*this, kind_); }
void WarriorAnt::TriggerBase(eng::GameObject* base) { TriggerBaseOf(*this, base); }
void WarriorAnt::TriggerHome() { TriggerHomeOf(*this, kind_); }
// The two contacts differ only in the flag that makes HandOverRoad turn a Cartographer away.
void WarriorAnt::TriggerLoader(eng::GameObject* loader) { HandOverRoad(*this, loader, false); }
void WarriorAnt::TriggerScout(eng::GameObject* scout) { HandOverRoad(*this, scout, true); }

Attacker::Attacker() : WarriorAnt(kAttackerOps) {}
Tank::Tank() : WarriorAnt(kTankOps) {}

// --- templates ------------------------------------------------------------------------------------

void ApplyWarriorTuning(AntBase& ant, WarriorCaste& caste, const WarriorTemplateTuning& t) {
  ant.branchesByOriginEnums = t.branches;
  // Reads antSubType, so the caller must set the kind before applying the tuning.
  ant.branchesOrigin = ant.antSubType == AntSubType::Tank ? BranchesOrigin::tank : BranchesOrigin::attacker;
  ant.deceleration = t.deceleration;
  ant.noiseMovingInTheDungeon = t.noiseMovingInTheDungeon;
  ant.offsetShadowY = t.offsetShadowY;
  ant.maxOpenFogCouner = t.maxOpenFogCouner;
  ant.maxMesseg = t.maxMesseg;
  ant.timerReloadtMin = t.timerReloadtMin;
  ant.timerRelaodtMax = t.timerRelaodtMax;
  ant.smoothRotationSpeed = t.smoothRotationSpeed;
  ant.smoothRotationChance = t.smoothRotationChance;
  ant.moveModStop = t.moveModStop;
  caste.timerRestingTurnMin = t.timerRestingTurnMin;
  caste.timerRestingTurnMax = t.timerRestingTurnMax;
  caste.restingTurnValue = t.restingTurnValue;
  caste.checkAvalibalPlaceCountSolidFood = t.checkAvalibalPlaceCountSolidFood;
  caste.checkAvalibalPlaceCountBase = t.checkAvalibalPlaceCountBase;
  // The ant and its caste each hold this flag; both start from the same tuning value.
  caste.moveModStop = t.moveModStop;
  // Until its table is built, a warrior runs no branch.
  AntBehaviourManager::SetSavedAntBehaviour(ant, ant.branchesByOriginEnums);
  ant.currentBranch = ant.BranchFn(Branch::waitingForThePath);
}

namespace {

// Ant and caste are linked to each other before the tuning, which writes to both, and before the
// sight, whose links point to the caste.
template <class Kind>
Kind* AddWarrior(eng::GameObject& go, const WarriorTemplateTuning& t, AntSubType kind, AddFighting& addFighting) {
  auto* ant = go.AddComponent<Kind>();
  ant->antSubType = kind;
  ant->antType = AntType::ATTACKER;
  auto* caste = go.AddComponent<WarriorCaste>();
  caste->ant = ant;
  ant->warrior = caste;
  ant->castes.push_back(caste);
  ApplyWarriorTuning(*ant, *caste, t);

  eng::SpriteRenderer* picture = AddBodyAndShadow(go, *ant, t.bodySprite, t.shadowSprite);
  ant->mainSprite = picture;
  caste->mainSpriteRenderer = picture;
  AddContact(go, "Attacker", t.contactRadius, ant, AntType::ATTACKER);

  // The sight circle reports enemies to the caste, which chases them, and
  // fog tiles, which turn a surface walker home.
  eng::GameObject* sightObj = TemplateChild(go, "Sight");
  auto* sight = sightObj->AddComponent<eng::CircleCollider2D>();
  sight->radius = 0.8f;
  auto* overview = sightObj->AddComponent<OverviewTrigger>();
  overview->ant = Link<ISightOwner>::Of(caste);
  overview->parentAttacker = Link<ISightOwner>::Of(caste);
  overview->attackerTrigger = true;
  ant->overviewTrigger = sight;
  // Last: the fighting takes the contact circle as its body.
  if (addFighting) ant->fighting = addFighting(go);
  return ant;
}

}  // namespace

// The returned template only stores the builder function. The tuning is read when that function
// runs, so values changed in between still count. A kind other than Tank is built as an attacker.
eng::ObjectTemplate WarriorTemplate(AntSubType kind, AddFighting addFighting) {
  const bool tank = kind == AntSubType::Tank;
  return {tank ? "Tank" : "Attacker", [tank, addFighting = std::move(addFighting)](eng::GameObject& go) mutable {
            const WarriorsTuning& t = WarriorsTuning::Current();
            go.setTag("Attacker");
            if (tank) {
              AddWarrior<Tank>(go, t.tank, AntSubType::Tank, addFighting);
            } else {
              AddWarrior<Attacker>(go, t.attacker, AntSubType::Attacker, addFighting);
              go.AddComponent<AttackerBehaviour>();
            }
          }};
}

}  // namespace game
