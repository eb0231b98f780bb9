#pragma once
// The fog of war's part the debug tools reach (`WarFogManager`).
namespace game {

class IWarFogManager {
 public:
  virtual ~IWarFogManager() = default;
  // Opens the whole underground fog.
  virtual void OpenAllFogUnderground() = 0;
};

}  // namespace game
