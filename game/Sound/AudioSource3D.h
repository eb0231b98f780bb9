#pragma once
// One pooled positional source: plays a clip at a place, then hands itself
// back through onAudioFinished.
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"
#include "game/Utils/ObjectPool.h"

namespace game {

class AudioSource3D : public eng::MonoBehaviour {
 public:
  eng::Ref<eng::AudioSource> audioSource;
  ObjectPool<AudioSource3D>* audioSource3DPool = nullptr;
  std::function<void(AudioSource3D*)> onAudioFinished;

  void PlaySound(const eng::AudioClip* clip, eng::Vector3 position, std::function<void(AudioSource3D*)> onFinished);

 private:
  eng::Routine WaitForTheEnd();
};

}  // namespace game
