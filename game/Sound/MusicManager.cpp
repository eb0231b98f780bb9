/*
 * Keeps one registered music player across scenes; assigning a clip by name leaves it stopped
 * until PlayClip runs.
 */
#include "game/Sound/MusicManager.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"

namespace game {

void MusicManager::Awake() {
  // A second instance returns before registering or being marked persistent, so the first one
  // stays the registered player.
  if (Instance()) {
    eng::Log::Error("Only one Instance can exist");
    return;
  }
  Instance() = this;
  eng::DontDestroyOnLoad(gameObject());
}

void MusicManager::Start() {
  if (musicSource) musicSource->Play();
}

void MusicManager::AssignMusicClip(const std::string& musicName) {
  musicClip = musicLibrary ? musicLibrary->GetClipFromName(musicName) : nullptr;
  if (!musicSource) return;
  musicSource->setClip(musicClip);
  musicSource->Stop();
}

void MusicManager::PlayClip() {
  if (musicSource) musicSource->Play();
}

void MusicManager::StopClip() {
  if (musicSource) musicSource->Stop();
}

}  // namespace game
