#pragma once
// Sound groups by name, each with its variant clips; music clips by name.
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Behaviour.h"

namespace game {

struct SoundEffect {
  std::string sfxGroupName;
  std::vector<const eng::AudioClip*> clips;  // the variants of the group
};

class SFXLibrary : public eng::MonoBehaviour {
 public:
  std::vector<SoundEffect> soundEffects;

  // One clip of the first group of that name, chosen uniformly; none (and an
  // error line) when no group has the name.
  const eng::AudioClip* GetClipFromName(const std::string& name) const;

  // Fills the groups from the sound-group table ({"soundEffects": [{"sfxGroupName",
  // "clips": [{"name", "length"}]}]}), registering every clip with the engine's audio.
  // Broken entries are logged and skipped.
  bool LoadFromFile(const std::string& path);
};

struct MusicClip {
  std::string clipName;
  const eng::AudioClip* clip = nullptr;
};

class MusicLibrary : public eng::MonoBehaviour {
 public:
  std::vector<MusicClip> clips;

  // The clip of the first entry of that name, or null.
  const eng::AudioClip* GetClipFromName(const std::string& clipName) const;

  // {"music": [{"clipName", "clip": {"name", "length"}}]}
  bool LoadFromFile(const std::string& path);
};

}  // namespace game
