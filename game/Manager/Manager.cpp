#include "game/Manager/Manager.h"

#include "engine/core/Engine.h"

namespace game {
namespace {
void PauseSounds() {}
void ResumeSounds() {}
}  // namespace

void Manager::Set_0_Timescale() {
  eng::Time::setTimeScale(0);
  PauseSounds();
}

void Manager::Set_1_Timescale() {
  if ((buildModeOpen && buildModeOpen()) || (donateShopOpen && donateShopOpen())) {
    eng::Time::setTimeScale(0);
    return;
  }
  if (eng::Time::timeScale() == 0) ResumeSounds();
  eng::Time::setTimeScale(speedUp ? 2.f : 1.f);
}

}  // namespace game
