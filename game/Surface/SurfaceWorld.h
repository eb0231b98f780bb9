#pragma once
// The surface plane around the nest entrance at the origin, as a level's
// set-up creates it: the ground tile layer, the anthill with its "home"
// contact and its keep-away circle, and the object tagged "point" that
// carries the way-point system and is the parent of every food object. The
// food, bush, drop and chitin objects are made here from their templates.
#include <memory>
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

// The number a food object saves as its template (`foodPrefabIndex`): the
// kind's block, then the template's place in the surface tuning's list of
// that kind, so a template added to one list moves no other kind's numbers.
namespace FoodPrefab {
enum class Kind : int { Food = 0, Falling = 1, Bush = 2, SquatBush = 3, FlyingDrop = 4, TunnelDrop = 5 };
constexpr int kBlock = 1000;
constexpr int Of(Kind kind, int templateIndex) { return static_cast<int>(kind) * kBlock + templateIndex; }
}  // namespace FoodPrefab

// The food object a saved template number builds, standing at `at` as it
// was saved and not yet set up: its record is read into it next. Null when
// the number names no template of the tuning.
BaseFood* RecreateFood(FoodPointSystem& points, ManagerReqest& hub, const SurfaceTuning& t, int prefabIndex,
                       eng::Vector3 at);

// A food item of template t at the spot, grown to the stage; a child of the
// "point" object. Whoever places it records its spot (FoodPointSystem::foodPos).
Food* PlaceFood(FoodPointSystem& points, ManagerReqest& hub, const FoodTemplate& t, int templateIndex, eng::Vector2 at,
                int stage);
// A food item of template t falling from `from` until it lands at height
// posY (a tree's fruit); a child of the "point" object.
FallingFood* PlaceFallingFood(FoodPointSystem& points, ManagerReqest& hub, const FoodTemplate& t, int templateIndex,
                              eng::Vector2 from, float posY);
Bush* PlaceBush(FoodPointSystem& points, ManagerReqest& hub, const BushTemplate& t, int templateIndex, eng::Vector2 at);
// A bush a snowdrift can bury, with its decoration sprite per look.
SquatBush* PlaceSquatBush(FoodPointSystem& points, ManagerReqest& hub, const BushTemplate& t, int templateIndex,
                          eng::Vector2 at);
// A food piece of template t that flies from `from` to `to` (FoodDrop).
// `templateIndex`: t's place in the tuning's drops, the number it saves.
FoodDrop* DropFoodPiece(ManagerReqest& hub, const DropTemplate& t, eng::Vector2 from, eng::Vector2 to,
                        int templateIndex = 0);
// A food piece lying in a tunnel at the world point, for the builders.
DropFoodWithBeatSpriteDungeon* PlaceDungeonFood(ManagerReqest& hub, const DropTemplate& t, eng::Vector3 at,
                                                int templateIndex = 0);
// A chitin piece lying where it is made (a dropped load, a killed enemy).
eng::ObjectTemplate ChitinTemplate(eng::Ref<ManagerReqest> hub, std::string sprite);

}  // namespace game
