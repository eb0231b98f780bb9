#pragma once
// A particle emitter, as state: whether it plays, its clock and the values
// the front end needs to draw its particles. The clock advances after the
// behaviours' LateUpdate, on game time unless told to use real time.
#include "engine/render/Renderer.h"

namespace eng {

class ParticleSystem final : public Renderer {
 public:
  ParticleSystem() : Renderer(Kind::Particles) {}

  float duration = 5;         // seconds of one emission cycle
  bool loop = true;
  bool playOnAwake = true;    // starts whenever its object becomes active
  float emissionRate = 10;    // particles per second
  Color startColor = Color::white();
  float startLifetime = 5;    // seconds a particle lives
  float startSize = 1;
  float startSpeed = 5;
  bool useUnscaledTime = false;

  // Starts from the beginning unless already playing; with children, every
  // particle system below it starts too.
  void Play(bool withChildren = true);
  // Ends the emission at once and clears the clock.
  void Stop(bool withChildren = true);
  bool isPlaying() const { return playing_; }
  // Still emitting new particles (false in the tail after a non-looping cycle).
  bool isEmitting() const { return emitting_; }
  // Seconds into the current cycle.
  float time() const { return time_; }

  void Advance(float dt);
  bool hasContent() const override { return playing_; }

 protected:
  void EngineEnable() override;
  void EngineDisable() override;

 private:
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0;
  float elapsed_ = 0;  // since Play, across cycles
};

}  // namespace eng
