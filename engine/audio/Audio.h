#pragma once
// Audio as data. Clips are names with a length (the front end loads or makes
// the real sound under the same name); an AudioSource plays them on its object
// and its play position advances with the unscaled frame time, so paused
// games (time scale 0) keep their sounds going unless they pause the sources.
// What should sound reaches an AudioBackend: silent by default, the window
// front end implements it with the real mixer.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace eng {

struct AudioClip {
  std::string name;
  float length = 0;  // seconds
};

class AudioSource;
class AudioSystem;

// One sound playing on a source: the source's own clip, or a one-shot.
using VoiceId = uint64_t;

// Hears every start, pause, resume and stop of a voice. The frame hook runs
// at the end of every frame, for following volumes and positions.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // startTime: where in the clip it starts (a resumed or seeked clip).
  virtual void OnVoiceStart(VoiceId /*voice*/, const AudioSource& /*source*/, const AudioClip& /*clip*/,
                            float /*startTime*/, float /*volumeScale*/, bool /*loop*/) {}
  virtual void OnVoicePause(VoiceId /*voice*/) {}
  virtual void OnVoiceResume(VoiceId /*voice*/) {}
  // The voice ended (clip over) or was stopped; its id is not used again.
  virtual void OnVoiceStop(VoiceId /*voice*/) {}
  virtual void OnFrame(const std::vector<AudioSource*>& /*sources*/) {}
};

// Marks the object whose transform is the ears for positional sounds (the camera).
class AudioListener final : public Behaviour {};

class AudioSource final : public Behaviour {
 public:
  const AudioClip* clip() const { return clip_; }
  // Changing the clip stops the source.
  void setClip(const AudioClip* clip);
  float volume() const { return volume_; }
  void setVolume(float v);  // clamped to [0, 1]
  bool mute = false;
  bool loop = false;
  // Positional: heard from its object's position relative to the listener.
  bool spatial = false;
  Vector3 position() const;

  // From the start; a paused source resumes instead. Without a clip: nothing.
  void Play();
  // An extra voice of the clip over whatever plays; it does not move time.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
  // Holds every voice where it is; UnPause (or Play) lets them go on.
  void Pause();
  void UnPause();
  // Stops every voice; the play position goes back to 0.
  void Stop();
  // Any voice playing (not paused).
  bool isPlaying() const;
  bool isPaused() const { return mainState_ == State::Paused; }
  // Play position of the source's own clip, seconds; 0 when stopped.
  float time() const { return time_; }
  void setTime(float t);  // clamped to the clip's length
  int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

  // Called by the AudioSystem once a frame with the unscaled frame time.
  void Advance(float dt);

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { Stopped, Playing, Paused };
  struct OneShot {
    VoiceId voice;
    const AudioClip* clip;
    float time;
    bool paused;
  };
  AudioSystem& Register();
  AudioBackend& backend();
  bool CanPlay(const char* what) const;
  void StartMain(float at);
  void EndMain();

  const AudioClip* clip_ = nullptr;
  float volume_ = 1;
  State mainState_ = State::Stopped;
  float time_ = 0;
  VoiceId mainVoice_ = 0;
  std::vector<OneShot> oneShots_;
  AudioSystem* system_ = nullptr;  // set once the source first plays
};

class AudioSystem final : public EngineSystem {
 public:
  AudioSystem();
  // Adds a clip, or changes the length of the clip of that name. The answer
  // stays valid for the engine's life.
  const AudioClip* RegisterClip(const std::string& name, float lengthSeconds);
  // Null, with an error line, when no clip has that name.
  const AudioClip* FindClip(const std::string& name) const;
  bool HasClip(const std::string& name) const { return clips_.count(name) != 0; }

  // Null goes back to the silent backend. The backend must outlive the sources.
  void SetBackend(AudioBackend* backend);
  AudioBackend& backend() const { return *backend_; }
  VoiceId NewVoice() { return nextVoice_++; }

  const std::vector<AudioSource*>& sources() const { return sources_; }
  AudioListener* listener() const;

  // Sound started in a frame has had no time to play yet, so sources advance
  // by the time between frames at the start of the next one.
  void OnInput() override;
  void OnDraw() override;

 private:
  friend class AudioSource;
  void Add(AudioSource* s);
  void Remove(AudioSource* s);

  std::map<std::string, std::unique_ptr<AudioClip>> clips_;
  std::vector<AudioSource*> sources_;
  AudioBackend silent_;
  AudioBackend* backend_;
  VoiceId nextVoice_ = 1;
};

// Static access to the current engine's audio.
namespace Audio {
AudioSystem& system();
inline const AudioClip* RegisterClip(const std::string& name, float lengthSeconds) {
  return system().RegisterClip(name, lengthSeconds);
}
inline const AudioClip* FindClip(const std::string& name) { return system().FindClip(name); }
}  // namespace Audio

}  // namespace eng
