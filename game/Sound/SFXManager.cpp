/*
 * Plays effects by group name and controls the ambience sources. Flat sounds go as one-shots
 * through the shared sfxSource; positional ones borrow an AudioSource3D from the pool, which gets
 * it back through the callback when the clip ends. OnEnable creates the pool, so positional sounds
 * stay silent until it has run. The cave source is made audible or silent by volume alone, while
 * rain is started and stopped.
 */
#include "game/Sound/SFXManager.h"

#include <algorithm>

#include "engine/services/Log.h"

namespace game {

void SFXManager::Awake() {
  if (!Instance()) {
    Instance() = this;
    eng::DontDestroyOnLoad(gameObject());
  } else {
    eng::Log::Error("Only one Instance can exist");
  }
  if (caveSource) caveSource->setVolume(0);
}

void SFXManager::OnEnable() {
  // Zero means no listener, so enabling again after OnDisable registers exactly one; the pool is
  // kept over a disable and built only once.
  if (!sceneListener_)
    sceneListener_ = eng::Engine::Current().AddSceneLoadedListener([this](const std::string& s) { OnSceneLoaded(s); });
  if (!audioSourcePool) {
    audioSourcePool = std::make_unique<ObjectPool<AudioSource3D>>(
        [this] { return CreatePooledSource(); },
        [](AudioSource3D* s) { s->gameObject()->SetActive(true); },
        [](AudioSource3D* s) {
          if (s->audioSource) {
            // The source is stopped and loses its clip before the object is switched off, so a
            // reused one carries nothing over from its last sound.
            s->audioSource->Stop();
            s->audioSource->setClip(nullptr);
          }
          s->gameObject()->SetActive(false);
        },
        nullptr, true, 10, 10000);
  }
}

void SFXManager::OnDisable() {
  if (sceneListener_ && eng::Engine::HasCurrent()) eng::Engine::Current().RemoveSceneLoadedListener(sceneListener_);
  sceneListener_ = 0;
}

AudioSource3D* SFXManager::CreatePooledSource() {
  eng::ObjectTemplate t = audioSourcePrefab;
  // With no prefab assigned, a built-in template makes a spatial source and links it to its
  // AudioSource3D.
  if (!t) {
    t = {"AudioSource3D", [](eng::GameObject& go) {
           auto* src = go.AddComponent<eng::AudioSource>();
           src->spatial = true;
           go.AddComponent<AudioSource3D>()->audioSource = src;
         }};
  }
  eng::GameObject* go = eng::Engine::Current().Instantiate(t, transform());
  auto* s = go->GetComponent<AudioSource3D>();
  if (!s) {
    eng::Log::Error("The positional sound template '" + t.name + "' has no AudioSource3D");
    eng::Destroy(go);
    return nullptr;
  }
  if (!s->audioSource) s->audioSource = go->GetComponent<eng::AudioSource>();
  s->audioSource3DPool = audioSourcePool.get();
  return s;
}

void SFXManager::OnSceneLoaded(const std::string& scene) {
  // The level's blizzard source goes with the level; the world save binds the next one.
  if (scene == "MainMenu") blizzardSource = rainSource;
}

void SFXManager::PlaySound2D(const std::string& soundName) {
  if (!sfxLibrary) return;
  const eng::AudioClip* clip = sfxLibrary->GetClipFromName(soundName);
  if (clip && sfxSource) sfxSource->PlayOneShot(clip);
}

void SFXManager::PlaySound3D(const std::string& soundName, eng::Vector3 position) {
  if (!sfxLibrary) return;
  const eng::AudioClip* clip = sfxLibrary->GetClipFromName(soundName);
  // The lookup comes before this test, so an unknown name is logged even while positional sound is
  // off.
  if (!clip || !Volume3DOn || !audioSourcePool) return;
  AudioSource3D* s = audioSourcePool->Get();
  if (!s) return;
  ObjectPool<AudioSource3D>* pool = audioSourcePool.get();
  s->PlaySound(clip, position, [pool](AudioSource3D* done) { pool->Release(done); });
}

void SFXManager::EnterDungeon() {
  inDungeon = true;
  if (caveSource) caveSource->setVolume(1);
}

void SFXManager::ExitDungeon() {
  inDungeon = false;
  if (caveSource) caveSource->setVolume(0);
}

void SFXManager::StartRain() {
  if (rainSource) rainSource->Play();
}

void SFXManager::StopRain() {
  if (rainSource) rainSource->Stop();
}

void SFXManager::SetRainVolume(float vol) {
  // In a dungeon the rain is cut to a fifth: vol 0.5 sets 0.1. The factor is applied at this call,
  // so entering or leaving changes nothing until the next one.
  if (rainSource) rainSource->setVolume(inDungeon ? 0.2f * vol : vol);
}

void SFXManager::PauseAudioSources() {
  for (eng::AudioSource* s : {sfxSource.get(), caveSource.get(), rainSource.get(), blizzardSource.get()})
    if (s) s->Pause();
}

void SFXManager::ResumeAudioSources() {
  // Only what had started plays on; a source that never ran stays quiet.
  eng::AudioSource* done[4] = {};
  // The first n slots of done hold the sources already handled, at most four; when blizzard and
  // rain are one source, the fourth pass finds it there and does not start it twice.
  int n = 0;
  for (eng::AudioSource* s : {sfxSource.get(), caveSource.get(), rainSource.get(), blizzardSource.get()}) {
    if (!s || std::find(done, done + n, s) != done + n) continue;  // blizzard may be the rain source
    done[n++] = s;
    if (s->time() > 0) {
      s->Play();
    } else if (s->oneShotCount() > 0) {
      // The flat source plays one-shots only, so its position stays 0; its
      // held sounds go on rather than hang paused for good.
      s->UnPause();
    }
  }
}

void SFXManager::StopAudioSources() {
  // This also stops the music, which pausing leaves alone.
  for (eng::AudioSource* s : {sfxSource.get(), caveSource.get(), rainSource.get(), musicSource.get()})
    if (s) s->Stop();
}

}  // namespace game
