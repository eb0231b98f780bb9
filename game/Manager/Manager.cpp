/*
 * Pausing sets the time scale to 0 and pauses the sound sources; the return asks build mode and
 * the shop first.
 */
#include "game/Manager/Manager.h"

#include "engine/core/Engine.h"

namespace game {
namespace {
SFXManager* Sounds(const eng::Ref<SFXManager>& own) { return own ? own.get() : SFXManager::Instance.get(); }
}  // namespace

void Manager::Set_0_Timescale() {
  eng::Time::setTimeScale(0);
  if (SFXManager* sfx = Sounds(sfxManager)) sfx->PauseAudioSources();
}

void Manager::Set_1_Timescale() {
  if ((buildModeOpen && buildModeOpen()) || (donateShopOpen && donateShopOpen())) {
    eng::Time::setTimeScale(0);
    return;
  }
  // Read before the scale is overwritten below, since 0 is the only mark of a pause.
  if (eng::Time::timeScale() == 0)
    if (SFXManager* sfx = Sounds(sfxManager)) sfx->ResumeAudioSources();
  eng::Time::setTimeScale(speedUp ? 2.f : 1.f);
}

}  // namespace game
