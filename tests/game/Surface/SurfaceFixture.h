#pragma once
// A small surface for the surface tests: an engine, the hub, the way-point
// system on its "point" object with hand-set rings, and food made from
// templates the tests write themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Surface/SurfaceWorld.h"
#include "tests/game/Support/EngineFixture.h"

namespace surfacetest {

// A food template of one look whose stages hold the given amount ranges,
// each stage with `biteLevels` bite levels of `rotSteps` rot sprites.
inline game::FoodTemplate FoodOf(std::vector<eng::Vector2Int> amounts, int biteLevels = 3, int rotSteps = 2) {
  game::FoodTemplate t;
  t.name = "TestFood";
  t.height = false;
  game::FoodLook look;
  for (std::size_t s = 0; s < amounts.size(); ++s) {
    game::FoodStage st;
    st.foodOnStage = amounts[s];
    st.reloadStage = {10, 11};
    st.rottenReload = {100, 101};
    for (int b = 0; b < biteLevels; ++b) {
      game::FoodBiteLevel level;
      for (int r = 0; r < rotSteps; ++r)
        level.rotten.push_back("food/s" + std::to_string(s) + "b" + std::to_string(b) + "r" + std::to_string(r));
      st.bitten.push_back(level);
    }
    t.variation.push_back({});
    t.variation.front().size.push_back(st);
  }
  t.variation.resize(1);
  return t;
}

// A bush of three stages: bare, sprouting, full.
inline game::BushTemplate BushOf() {
  game::BushTemplate t;
  game::BushLook look;
  const eng::Vector2Int amounts[] = {{0, 1}, {4, 5}, {20, 21}};
  for (int s = 0; s < 3; ++s) {
    game::BushStage st;
    st.foodOnStage = amounts[s];
    st.timeGrowthReload = {5, 6};
    st.bitten = {"bush/s" + std::to_string(s) + "a", "bush/s" + std::to_string(s) + "b", "bush/s" + std::to_string(s) + "c"};
    look.size.push_back(st);
  }
  t.variation = {look};
  t.timerReload = {30, 31};
  return t;
}

class SurfaceTest : public ::testing::Test {
 protected:
  SurfaceTest() {
    eng::Log::SetEcho(false);
    eng::Random::InitState(21);
    hub = eng::GameObject::Create("manager")->AddComponent<game::ManagerReqest>();
    game::SurfaceTuning t;
    t.buildingPointsSize.clear();
    surface = game::SurfaceWorld::Create(*hub, t);
    points = surface.points;
  }

  // The rings of the way-point example: one to four points per ring.
  void ExampleRings() {
    points->circleRadius = {{1, 2}, {3, 4}, {5, 6}, {7, 8}};
    points->point = {{{1.5f, 0, 0}}, {{0, 3.5f, 0}, {3.5f, 0, 0}}, {{0, 5.2f, 0}}, {{0, 7.5f, 0}}};
  }

  void Frames(int n, float dt = 1.0f / 60) { engine.RunFrames(n, dt); }

  gametest::Errors log_;
  eng::Engine engine;
  game::ManagerReqest* hub = nullptr;
  game::SurfaceWorld surface;
  game::FoodPointSystem* points = nullptr;
};

}  // namespace surfacetest
