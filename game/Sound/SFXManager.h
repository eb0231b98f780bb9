#pragma once
// Plays every sound effect by group name, flat through one shared source or
// at a world position through pooled positional sources, and owns the
// ambience of the cave, the rain and the blizzard, which it pauses, resumes
// and mutes with the game. Lives across scene loads.
#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "game/Common/ProcessWide.h"
#include "game/Sound/AudioSource3D.h"
#include "game/Sound/SFXLibrary.h"
#include "game/Utils/ObjectPool.h"
#include "game/Utils/Singleton.h"

namespace game {

class SFXManager : public eng::MonoBehaviour {
 public:
  // The first instance; a later one stays in its scene unused. Process-wide
  // (game/Common/ProcessWide.h): the sound plays on across scene loads.
  static eng::Ref<SFXManager>& Instance() { return process::sfxManager; }

  eng::Ref<SFXLibrary> sfxLibrary;
  eng::Ref<eng::AudioSource> sfxSource;
  eng::Ref<eng::AudioSource> caveSource;
  eng::Ref<eng::AudioSource> rainSource;
  eng::Ref<eng::AudioSource> blizzardSource;
  eng::Ref<eng::AudioSource> musicSource;
  bool Volume3DOn = false;
  bool inDungeon = false;
  // Builds one positional source (an AudioSource and an AudioSource3D).
  eng::ObjectTemplate audioSourcePrefab;
  std::unique_ptr<ObjectPool<AudioSource3D>> audioSourcePool;

  void PlaySound2D(const std::string& soundName);
  void PlaySound3D(const std::string& soundName, eng::Vector3 position);
  void EnterDungeon();
  void ExitDungeon();
  void StartRain();
  void StopRain();
  void SetRainVolume(float vol);
  void PauseAudioSources();
  void ResumeAudioSources();
  void StopAudioSources();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnSceneLoaded(const std::string& scene);
  AudioSource3D* CreatePooledSource();
  int sceneListener_ = 0;
};

}  // namespace game
