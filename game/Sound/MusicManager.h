#pragma once
// Plays one music clip at a time, chosen by name: the world's name in a
// level, "Main Menu" in the menu. Lives across scene loads.
#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"
#include "game/Common/ProcessWide.h"
#include "game/Sound/SFXLibrary.h"
#include "game/Utils/Singleton.h"

namespace game {

class MusicManager : public eng::MonoBehaviour {
 public:
  // The first instance; process-wide (game/Common/ProcessWide.h), as the
  // music plays on across scene loads.
  static eng::Ref<MusicManager>& Instance() { return process::musicManager; }

  eng::Ref<eng::AudioSource> musicSource;
  eng::Ref<MusicLibrary> musicLibrary;
  const eng::AudioClip* musicClip = nullptr;

  // Puts the named clip on the source, stopped (the caller plays it). A name
  // the library lacks leaves the source without a clip.
  void AssignMusicClip(const std::string& musicName);
  void PlayClip();
  void StopClip();

  void Awake() override;
  void Start() override;
};

}  // namespace game
