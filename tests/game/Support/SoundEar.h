#pragma once
// An audio backend that hears every one-shot sound the sound manager starts:
// its sound group, and whether and where it was placed in the world.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "game/Sound/SFXLibrary.h"
#include "game/Sound/SFXManager.h"

namespace gametest {

class SoundEar : public eng::AudioBackend {
 public:
  struct Play {
    std::string group;
    bool positioned;
    eng::Vector3 at;
  };
  game::SFXManager* sfx = nullptr;
  std::vector<Play> plays;

  void OnVoiceStart(eng::VoiceId, const eng::AudioSource& source, const eng::AudioClip& clip, float, float,
                    bool loop) override {
    if (loop || !sfx) return;
    for (const auto& group : sfx->sfxLibrary->soundEffects)
      for (const eng::AudioClip* c : group.clips)
        if (c == &clip) plays.push_back({group.sfxGroupName, source.spatial, source.position()});
  }
  int Count(const std::string& group) const {
    int n = 0;
    for (const auto& p : plays) n += p.group == group;
    return n;
  }
};

}  // namespace gametest
