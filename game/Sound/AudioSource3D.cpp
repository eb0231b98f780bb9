/*
 * Starts a clip at a position, checks once a frame until the source stops, then calls the callback
 * that hands the object back.
 */
#include "game/Sound/AudioSource3D.h"

namespace game {

void AudioSource3D::PlaySound(const eng::AudioClip* clip, eng::Vector3 position,
                              std::function<void(AudioSource3D*)> onFinished) {
  onAudioFinished = std::move(onFinished);
  transform()->setPosition(position);
  if (!audioSource) audioSource = GetComponent<eng::AudioSource>();
  // Without a source the coroutine never starts, so the hand-back has to happen here at once.
  if (!audioSource) {
    if (onAudioFinished) onAudioFinished(this);
    return;
  }
  audioSource->setClip(clip);
  audioSource->Play();
  StartCoroutine(WaitForTheEnd());
}

eng::Routine AudioSource3D::WaitForTheEnd() {
  while (audioSource && audioSource->isPlaying()) co_await eng::Wait::NextFrame();
  // Handing back deactivates this object, which also ends this routine.
  if (onAudioFinished) onAudioFinished(this);
}

}  // namespace game
