#pragma once
// A pair of spider eyes blinking in the dark where an underground enemy will
// come out. The grid manager ticks every pair once a second of game time.
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Common/CellIndex.h"
#include "engine/render/Animator.h"

namespace game {

class SpiderEyes : public eng::MonoBehaviour {
 public:
  CellIndex position;                   // the cell where the eyes sit
  eng::Vector2Int timerReloadSeconds;   // (minimum, maximum) whole seconds between blinks
  int timerSeconds = 0;                 // seconds until the next blink
  eng::Ref<eng::Animator> animator;    // "Appear" makes the eyes blink

  void Awake() override;
  void Start() override;
  // One second has passed.
  void UpdateTimer();

 private:
  void Draw();
};

}  // namespace game
