/*
 * Builds a surface whose tuning holds a single template each for food, bushes and drops, and hands
 * it to the placer that big objects are made with. The placer keeps a pointer to tuning_, so later
 * changes to a template are seen. Big makes an object and then calls Init, which MakeBigFood
 * leaves to its caller.
 */
#pragma once
// A surface with one food, bush and drop template, a placer for the
// generators and spawners, and big food kinds the tests tune themselves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/SurfaceObjects/FoodGenerators.h"
#include "game/SurfaceObjects/SolidFood.h"
#include "tests/game/Surface/SurfaceFixture.h"

namespace surfaceobjectstest {

class SurfaceObjectsTest : public surfacetest::SurfaceTest {
 protected:
  SurfaceObjectsTest() {
    tuning_.foods = {surfacetest::FoodOf({{3, 4}, {5, 6}, {7, 8}})};
    tuning_.bushes = {surfacetest::BushOf()};
    game::DropTemplate drop;
    drop.hp = 3;
    tuning_.drops = {drop};
    placer.hub = hub;
    placer.points = points;
    placer.tuning = &tuning_;
  }

  static game::BigFoodKind Kind(game::SolidFoodEnum type, int health) {
    game::BigFoodKind k;
    k.solidFoodType = type;
    k.startHealse = health;
    k.foodDropCount = {2, 2};
    k.chitinDropCount = {0, 0};
    k.sprites = {"big", "big_damaged"};
    return k;
  }

  game::SolidFood* Big(game::SolidFoodEnum type, int health, eng::Vector2 at = {3, 3}) {
    game::SolidFood* f = game::MakeBigFood(Kind(type, health), placer, nullptr, at);
    f->Init();
    return f;
  }

  int Count(const std::string& tag) const {
    int n = 0;
    // An object asked to go can still be found by tag, so it is left out of the count.
    for (eng::GameObject* go : eng::GameObject::FindGameObjectsWithTag(tag)) n += go->destroyRequested() ? 0 : 1;
    return n;
  }

  game::SurfaceTuning tuning_;
  game::FoodPlacer placer;
};

}  // namespace surfaceobjectstest
