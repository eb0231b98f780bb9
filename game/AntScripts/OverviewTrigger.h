#pragma once
// An ant's sight circle: it opens the fog where the ant looks and sends a
// surface walker home once it has opened its share, tells carrying ants
// where food and chitin lie, and reports enemies coming into and leaving
// sight. Switched off while its forager is underground.
#include "engine/core/Behaviour.h"
#include "engine/physics/Collider2D.h"
#include "game/Common/Link.h"
#include "game/Common/SurfaceSeams.h"

namespace game {

class Ant;
class AntWithFood;
class ScoutBase;

class OverviewTrigger : public eng::MonoBehaviour {
 public:
  eng::Ref<Ant> Parent;                // an older caste's owner
  Link<ISightOwner> ant;               // a newer ant's owner (its branch table)
  Link<ISightOwner> parentAttacker;    // a warrior's caste
  Link<ISightOwner> parentDefender;
  eng::Ref<ScoutBase> parentScout;
  eng::Ref<AntWithFood> ParentWithFood;
  bool foodTrigger = false;
  bool attackerTrigger = false;
  bool PursuitEnemyTrigger = false;

  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
};

}  // namespace game
