/*
 * Counts a random number of seconds down and fires the blink at its end, then draws anew; Awake
 * must set the range before Start's first draw.
 */
#include "game/Grid/SpiderEyes.h"

#include "game/Manager/LevelTuning.h"
#include "game/Utils/Rand.h"

namespace game {

void SpiderEyes::Awake() { timerReloadSeconds = LevelTuning::Current().spiderEyes.timerReloadSeconds; }

void SpiderEyes::Start() { Draw(); }

void SpiderEyes::Draw() { timerSeconds = Utils::Rand::Random(timerReloadSeconds); }

void SpiderEyes::UpdateTimer() {
  if (--timerSeconds >= 0) return;
  Draw();
  if (eng::Animator* a = animator.get()) a->SetTrigger("Appear");
}

}  // namespace game
