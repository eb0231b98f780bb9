#pragma once
// The swamp's species as the level gets them: the real registry, panel and
// statistics over a small grid, with the templates read from the swamp's
// authored species file. Also a fake of the flycatcher generator, whose
// flycatchers the swamp nests' raid paths keep clear of.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "game/Common/IFlycatcherAvoidance.h"
#include "game/Species/SwampSpecies.h"
#include "game/Species/SpeciesTemplates.h"
#include "tests/game/Enemies/NestFixture.h"
#include "tests/game/Species/SpeciesFixture.h"

namespace swamptest {

class FlycatchersFake : public eng::MonoBehaviour, public game::IFlycatcherAvoidance {
 public:
  std::vector<eng::Vector2> positions;
  float distance = 0;
  mutable int asked = 0;
  std::pair<std::vector<eng::Vector2>, float> GetSolidFoodAvoidParametrs() const override {
    ++asked;
    return {positions, distance};
  }
};

class SwampTest : public speciestest::WorldSpecies<nesttest::NestTest> {
 public:
  // Three nests and seven creature kinds.
  SwampTest() : WorldSpecies(game::World::Swamp, 10) {}

  FlycatchersFake* Flycatchers(std::vector<eng::Vector2> positions, float distance) {
    auto* f = eng::GameObject::Create("Flycatchers")->AddComponent<FlycatchersFake>();
    f->positions = std::move(positions);
    f->distance = distance;
    hub->services.flycatchers = f;
    return f;
  }

  // The swamp's nests stand at the depth of their row.
  template <class N>
  N* Place(game::BaseTypes kind, eng::Vector2 at = {6, 4}) {
    return PlaceAt<N>(kind, {at.x, at.y, at.y});
  }

  template <class N>
  N* Restore(game::BaseTypes kind, eng::Vector3 at, const std::string& text) {
    eng::GameObject* go = eng::Instantiate(registry->basesPrefabs[static_cast<std::size_t>(kind)], at);
    N* nest = go->GetComponent<N>();
    nest->dataManager = registry;
    nest->Load(text);
    return nest;
  }
};

}  // namespace swamptest
