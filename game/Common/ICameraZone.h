#pragma once
// The area around the camera in which the player counts as having seen a
// point: an enemy nest marks its icon seen the first time it lies inside.
namespace game {

class ICameraZone {
 public:
  virtual ~ICameraZone() = default;
  // Whether (x, y) lies in the area; a point on its edge is inside. gizmos:
  // asked by the debug overlay, which keeps the corners as last computed.
  virtual bool ZoneEntranceChecking(float x, float y, bool gizmos) = 0;
};

}  // namespace game
