/*
 * Runs an emitter's clock and its two flags; no particle is simulated here. Play and Stop set the
 * state, and Advance moves it forward until a one-shot system switches itself off. Enabling
 * registers the renderer before any automatic start, and disabling resets the clock.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

namespace eng {

void ParticleSystem::Play(bool withChildren) {
  // A system in its tail has emitting_ false, so Play restarts it; one still emitting keeps its
  // clock.
  if (!playing_ || !emitting_) {
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    elapsed_ = 0;
  }
  if (withChildren && transform())
    for (Transform* ch : transform()->children())
      for (auto* p : ch->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->Play(false);
}

void ParticleSystem::Stop(bool withChildren) {
  playing_ = false;
  emitting_ = false;
  time_ = 0;
  elapsed_ = 0;
  if (withChildren && transform())
    for (Transform* ch : transform()->children())
      for (auto* p : ch->gameObject()->GetComponentsInChildren<ParticleSystem>(true)) p->Stop(false);
}

void ParticleSystem::Advance(float dt) {
  if (!playing_ || dt <= 0) return;
  elapsed_ += dt;
  float cycle = duration > 0 ? duration : 0;
  if (loop && cycle > 0) {
    time_ = std::fmod(elapsed_, cycle);
    return;
  }
  // One cycle: emission ends with the duration, the last particles live on
  // for their lifetime, then the system is done.
  time_ = std::fmin(elapsed_, cycle);
  // With duration 5 and lifetime 5, emission ends at 5 s and playing at 10 s.
  if (elapsed_ >= cycle) emitting_ = false;
  if (elapsed_ >= cycle + std::fmax(startLifetime, 0.0f)) {
    playing_ = false;
    time_ = 0;
  }
}

void ParticleSystem::EngineEnable() {
  Renderer::EngineEnable();
  if (playOnAwake) Play(false);
}

void ParticleSystem::EngineDisable() {
  Renderer::EngineDisable();
  Stop(false);
}

}  // namespace eng
