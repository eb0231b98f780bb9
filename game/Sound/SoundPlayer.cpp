/*
 * Forwards animation events and direct calls to the sound manager as flat sounds; without a
 * manager they do nothing.
 */
#include "game/Sound/SoundPlayer.h"

namespace game {

void SoundPlayer::Awake() {
  // Reached by animation events.
  RegisterMessage("PlaySound1", [this] { PlaySound1(); });
  RegisterMessage("PlaySound2", [this] { PlaySound2(); });
  RegisterMessage("PlaySound3", [this] { PlaySound3(); });
}

// Looked up once here, so events arriving before Start play nothing unless sfxManager was set
// beforehand.
void SoundPlayer::Start() { sfxManager = SFXManager::Instance().get(); }

void SoundPlayer::PlaySound1() {
  if (sfxManager) sfxManager->PlaySound2D(clipName1);
}
void SoundPlayer::PlaySound2() {
  if (sfxManager) sfxManager->PlaySound2D(clipName2);
}
void SoundPlayer::PlaySound3() {
  if (sfxManager) sfxManager->PlaySound2D(clipName3);
}

// The manager is looked up at each call, so no set-up is needed first.
void PrefabSoundManager::PlaySound2D(const std::string& name) {
  if (SFXManager* m = SFXManager::Instance().get()) m->PlaySound2D(name);
}

}  // namespace game
