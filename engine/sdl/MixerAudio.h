#pragma once
// The engine's audio backend on SDL_mixer. Each voice plays on a mixer
// channel: the clip's file (assets/audio/<name>.wav or .ogg) when present,
// otherwise a generated tone. Volumes and positional fall-off follow the
// sources every frame. Without an audio device it stays silent and says so once.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace eng::sdl {

class MixerAudio final : public AudioBackend {
 public:
  MixerAudio() = default;
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  // Opens the audio device; false (and silence) without one.
  bool Open(const std::string& audioDir);
  bool isOpen() const { return open_; }

  // Positional sources are heard fully within this distance of the listener
  // (world units, in the plane) and fade beyond it.
  float fullVolumeDistance = 6;
  float fadeDistance = 12;

  void OnVoiceStart(VoiceId voice, const AudioSource& source, const AudioClip& clip, float startTime,
                    float volumeScale, bool loop) override;
  void OnVoicePause(VoiceId voice) override;
  void OnVoiceResume(VoiceId voice) override;
  void OnVoiceStop(VoiceId voice) override;
  void OnFrame(const std::vector<AudioSource*>& sources) override;

  std::size_t loadedClipCount() const { return chunks_.size(); }

 private:
  struct Sound {
    Mix_Chunk* chunk = nullptr;
    bool generated = false;
    std::vector<uint8_t> samples;  // the generated tone's memory
  };
  struct Voice {
    int channel = -1;
    const AudioSource* source = nullptr;
    float volumeScale = 1;
    Mix_Chunk* seekChunk = nullptr;  // a view into the clip from its start time
  };
  Sound& Load(const AudioClip& clip);
  bool Owns(VoiceId voice, const Voice& v) const;
  void ApplyVolume(const Voice& v, const AudioListener* listener);
  void Release(Voice& v);

  bool open_ = false;
  int rate_ = 44100, channels_ = 2;
  std::string dir_;
  std::map<std::string, Sound> chunks_;
  std::map<VoiceId, Voice> voices_;
  std::vector<VoiceId> channelOwner_;
};

}  // namespace eng::sdl
