#pragma once
// The ant tests' underground with a surface above it: the way-point system
// with the anthill's "home" contact at the origin, foragers made from their
// templates, and round forager values whatever the asset files say.
#include "game/FightSystem/AntFightingTemplates.h"
#include "game/AntScripts/ForagerTemplate.h"
#include "game/AntScripts/ForagerTuning.h"
#include "game/AntScripts/Foragers.h"
#include "game/Surface/SurfaceWorld.h"
#include "tests/game/AntScripts/AntFixture.h"

namespace anttest {

inline game::ForagerTuning TestForagerTuning() {
  game::ForagerTuning t;
  for (game::ForagerTemplateTuning* f : {&t.loader, &t.scout}) {
    f->noisUpWorld = 0;
    f->delayTakingFood = 1;
    f->doubleFoodProbably = 0;
    f->maxMesseg = 3;
    f->maxOpenFogCouner = 2;
    f->noiseMovingInTheDungeon = 0;
    f->maxFoodCarringRepeat = 1;
    f->randomPathPointDistance = 2;
    f->randomPathNoisePositinPoint = 0;
  }
  return t;
}

class ForagerTest : public AntTest {
 protected:
  ForagerTest() {
    game::ForagerTuning::SetCurrent(TestForagerTuning());
    cards.Set({AntSubType::Loader, AntSubType::Hopper},
              {.Health = 8, .Speed = 10, .Vision = 8, .Damage = 1, .Strength = 2, .Distance = 12});
    cards.Set({AntSubType::Seeker, AntSubType::Adventurer, AntSubType::Cartographer},
              {.Health = 8, .Speed = 10, .Vision = 8, .Damage = 1, .Strength = 1, .Distance = 12});
    BuildNest();
    cm->grid.enterPos = {game::IndexToPosition({4, 5}).x, game::IndexToPosition({4, 5}).y};
    game::SurfaceTuning surfaceTuning;
    surface = game::SurfaceWorld::Create(*hub, surfaceTuning);
    points = surface.points;
    points->circleRadius = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    points->point = {{{1.5f, 0, 0}}, {{0, 3.5f, 0}, {3.5f, 0, 0}}, {{0, 5.2f, 0}}, {{0, 7.5f, 0}}};
  }
  ~ForagerTest() override { game::ForagerTuning::Reset(); }

  // A forager of the kind standing on the surface, walking.
  template <class T = game::ForagerBase>
  T* Forager(AntSubType kind, eng::Vector2 at) {
    eng::GameObject* go = eng::Instantiate(game::ForagerWithFighting(kind), {at.x, at.y, at.y});
    auto* a = go->GetComponent<game::ForagerBase>();
    a->managerReqest = hub;
    a->PosInThisTime = {4, 5};
    a->InitOnStart();
    counters->UpdateAntCount(kind, 1);  // the route ends' tolerances follow the count
    a->setDunge(false);
    a->state = AntBranch::walkOnSurface;
    a->timer = 100;
    a->SetDirection(eng::Vector2{1, 0});
    a->setSpeedMovement(0);  // stands still until a test lets it walk
    return dynamic_cast<T*>(a);
  }
  game::LoaderBase* Loader(eng::Vector2 at, AntSubType kind = AntSubType::Loader) {
    return Forager<game::LoaderBase>(kind, at);
  }

  game::Food* FoodAt(eng::Vector2 at, int amount, bool drop = false) {
    game::FoodTemplate t;
    t.height = false;
    game::FoodStage st;
    st.foodOnStage = {amount, amount + 1};
    st.bitten = {game::FoodBiteLevel{{"food/a"}}};
    t.variation = {game::FoodLook{{st}}};
    game::Food* f = game::PlaceFood(*points, *hub, t, 0, at, 0);
    f->isBuildingDrop = drop;
    return f;
  }

  game::SurfaceWorld surface;
  game::FoodPointSystem* points = nullptr;
};

}  // namespace anttest
