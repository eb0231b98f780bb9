/*
 * Passes what a sight circle touches to the ant that owns it, chosen by the collider's tag, the
 * owner links and the trigger flags. Fog goes to the newer owner if there is one, otherwise to the
 * older one, whose count decides when it turns home.
 */
#include "game/AntScripts/OverviewTrigger.h"

#include "game/AntScripts/Foragers.h"

namespace game {

namespace {
void OpenTile(eng::GameObject* go) {
  if (IFogTile* tile = go ? Link<IFogTile>::On(go).get() : nullptr) tile->Open();
}
}  // namespace

void OverviewTrigger::OnTriggerEnter2D(eng::Collider2D* other) {
  if (!other) return;
  eng::GameObject* go = other->gameObject();
  if (other->CompareTag("Fog")) {
    if (ISightOwner* newer = ant.get()) {
      newer->FogSeen();
      OpenTile(go);
      return;
    }
    Ant* owner = Parent.get();
    if (!owner) return;
    ++owner->OpenFogCounter;
    if (const ScoutBase* scout = parentScout.get(); scout && scout->state == AntBranch::walkOnSurface) owner->UpdateTimer();
    OpenTile(go);
    // The count goes up before this test, so with a maximum of 3 the third tile sends the ant
    // home.
    if (owner->OpenFogCounter >= owner->maxOpenFogCouner) {
      owner->FaceTo({0, 0, 0});
      owner->state = AntBranch::movingToHouse;
    }
    return;
  }
  if (other->CompareTag("chitin") || other->CompareTag("f1")) {
    if (!foodTrigger) return;
    if (AntWithFood* carrier = ParentWithFood.get()) carrier->sawFood(go->transform()->position());
    return;
  }
  if (other->CompareTag("enemy")) {
    if (attackerTrigger) {
      if (ISightOwner* a = parentAttacker.get()) a->EnemyEnter(go);
    } else if (PursuitEnemyTrigger) {
      if (ISightOwner* d = parentDefender.get()) d->EnemyEnter(go);
    } else if (ScoutBase* scout = parentScout.get()) {
      scout->EnemyEnter(go);
    }
  }
}

void OverviewTrigger::OnTriggerExit2D(eng::Collider2D* other) {
  // Scouts get no exit call: with neither flag set, an enemy leaving sight is dropped here.
  if (!other || !other->CompareTag("enemy")) return;
  if (attackerTrigger) {
    if (ISightOwner* a = parentAttacker.get()) a->EnemyExit(other->gameObject());
  } else if (PursuitEnemyTrigger) {
    if (ISightOwner* d = parentDefender.get()) d->EnemyExit(other->gameObject());
  }
}

}  // namespace game
