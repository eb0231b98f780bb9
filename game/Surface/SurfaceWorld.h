#pragma once
// The surface plane around the nest entrance at the origin, as a level's
// set-up creates it: the ground tile layer, the anthill with its "home"
// contact and its keep-away circle, and the object tagged "point" that
// carries the way-point system and is the parent of every food object. The
// food, bush, drop and chitin objects are made here from their templates.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "game/Surface/Drops.h"
#include "game/Surface/FoodPointSystem.h"
#include "game/Surface/SurfaceFood.h"
#include "game/Surface/SurfaceTuning.h"

namespace game {

class ManagerReqest;

struct SurfaceWorld {
  FoodPointSystem* points = nullptr;  // on the object tagged "point"
  eng::GameObject* anthill = nullptr;
  eng::GameObject* ground = nullptr;

  // Creates the surface and binds the way-point system into the hub.
  static SurfaceWorld Create(ManagerReqest& hub, const SurfaceTuning& tuning);
};

// A food item of template t at the spot, grown to the stage; a child of the
// "point" object. Whoever places it records its spot (FoodPointSystem::foodPos).
Food* PlaceFood(FoodPointSystem& points, ManagerReqest& hub, const FoodTemplate& t, int templateIndex, eng::Vector2 at,
                int stage);
// A food item of template t falling from `from` until it lands at height
// posY (a tree's fruit); a child of the "point" object.
FallingFood* PlaceFallingFood(FoodPointSystem& points, ManagerReqest& hub, const FoodTemplate& t, int templateIndex,
                              eng::Vector2 from, float posY);
Bush* PlaceBush(FoodPointSystem& points, ManagerReqest& hub, const BushTemplate& t, int templateIndex, eng::Vector2 at);
// A food piece of template t that flies from `from` to `to` (FoodDrop).
FoodDrop* DropFoodPiece(ManagerReqest& hub, const DropTemplate& t, eng::Vector2 from, eng::Vector2 to);
// A food piece lying in a tunnel at the world point, for the builders.
DropFoodWithBeatSpriteDungeon* PlaceDungeonFood(ManagerReqest& hub, const DropTemplate& t, eng::Vector3 at);
// A chitin piece lying where it is made (a dropped load, a killed enemy).
eng::ObjectTemplate ChitinTemplate(eng::Ref<ManagerReqest> hub, std::string sprite);

}  // namespace game
