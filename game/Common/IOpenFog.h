#pragma once
// What the surface fog tells the objects its openings reach (the objects
// tagged "Base": enemy nests, big food, a flycatcher's body): they are
// discovered once the fog near them opens.
namespace game {

class IOpenFog {
 public:
  virtual ~IOpenFog() = default;
  // The fog opened near the object: it opens its own disc once.
  virtual void CheckFogCollision() = 0;
  // Marks it discovered without opening any fog (all fog opened at once).
  virtual void SetOpen() = 0;
  // Shows it as discovered on the map's icons (nests only).
  virtual void SetBaseIconOpened() {}
};

}  // namespace game
