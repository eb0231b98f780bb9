#pragma once
// Lets scene objects, their animations and objects made from templates play
// sounds by group name.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"
#include "game/Sound/SFXManager.h"

namespace game {

class SoundPlayer : public eng::MonoBehaviour {
 public:
  eng::Ref<SFXManager> sfxManager;
  std::string clipName1, clipName2, clipName3;
  std::vector<const eng::AudioClip*> sounds;

  void PlaySound1();
  void PlaySound2();
  void PlaySound3();

  void Awake() override;
  void Start() override;
};

class PrefabSoundManager : public eng::MonoBehaviour {
 public:
  void PlaySound2D(const std::string& name);
};

}  // namespace game
