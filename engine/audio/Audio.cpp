/*
 * Tracks which sounds are playing and how far each has got, and reports the changes to an
 * AudioBackend; no sound is made here. A source joins the current engine's AudioSystem in Awake or
 * on first need, and takes a fresh voice id from it for each sound it starts. Every frame OnInput
 * advances the listed sources, which ends voices that ran out, and OnDraw hands the backend the
 * same list. That list holds raw pointers, so a source must leave it in OnDestroy.
 */
#include "engine/audio/Audio.h"

#include <algorithm>
#include <cmath>

#include "engine/services/Log.h"

namespace eng {

// --- AudioSource ---------------------------------------------------------------------

AudioSystem& AudioSource::Register() {
  // Joining happens once; later calls return the cached pointer, so any method may call this
  // first.
  if (!system_) {
    system_ = &Engine::Current().system<AudioSystem>();
    system_->Add(this);
  }
  return *system_;
}

AudioBackend& AudioSource::backend() { return Register().backend(); }

Vector3 AudioSource::position() const { return transform()->position(); }

// std::clamp would let a NaN through, as every comparison with it is false, so it is turned into 0
// first.
void AudioSource::setVolume(float v) { volume_ = std::clamp(std::isnan(v) ? 0.f : v, 0.f, 1.f); }

void AudioSource::setClip(const AudioClip* clip) {
  if (clip == clip_) return;
  if (mainState_ != State::Stopped) EndMain();
  clip_ = clip;
  // EndMain is skipped for a stopped source, whose time_ may still hold a place set by setTime.
  // One-shots keep their own clip and play on.
  time_ = 0;
}

bool AudioSource::CanPlay(const char* what) const {
  if (isActiveAndEnabled()) return true;
  Log::Warning(std::string("AudioSource.") + what + " on '" + gameObject()->name() +
               "': can not play a disabled audio source");
  return false;
}

// Needs a clip and an already ended main voice: mainVoice_ is overwritten, and the old id could no
// longer be stopped.
void AudioSource::StartMain(float at) {
  AudioSystem& sys = Register();
  mainVoice_ = sys.NewVoice();
  mainState_ = State::Playing;
  time_ = at;
  sys.backend().OnVoiceStart(mainVoice_, *this, *clip_, at, 1, loop);
}

void AudioSource::EndMain() {
  if (mainState_ == State::Stopped) return;
  mainState_ = State::Stopped;
  time_ = 0;
  backend().OnVoiceStop(mainVoice_);
}

void AudioSource::Play() {
  if (!clip_ || !CanPlay("Play")) return;
  if (mainState_ == State::Paused) {
    UnPause();
    return;
  }
  UnPause();  // one-shots held by a pause go on as well
  EndMain();
  StartMain(0);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (!clip) {
    Log::Warning("AudioSource.PlayOneShot on '" + gameObject()->name() + "' was called with no clip");
    return;
  }
  if (!CanPlay("PlayOneShot")) return;
  AudioSystem& sys = Register();
  OneShot s{sys.NewVoice(), clip, 0, false};
  oneShots_.push_back(s);
  // The scale has a floor of 0 but no upper limit; a NaN also becomes 0, because std::max keeps
  // its first argument.
  sys.backend().OnVoiceStart(s.voice, *this, *clip, 0, std::max(0.f, volumeScale), false);
}

void AudioSource::Pause() {
  if (mainState_ == State::Playing) {
    mainState_ = State::Paused;
    backend().OnVoicePause(mainVoice_);
  }
  for (OneShot& s : oneShots_)
    if (!s.paused) {
      s.paused = true;
      backend().OnVoicePause(s.voice);
    }
}

void AudioSource::UnPause() {
  if (mainState_ == State::Paused) {
    mainState_ = State::Playing;
    backend().OnVoiceResume(mainVoice_);
  }
  for (OneShot& s : oneShots_)
    if (s.paused) {
      s.paused = false;
      backend().OnVoiceResume(s.voice);
    }
}

void AudioSource::Stop() {
  EndMain();
  // EndMain returns early when already stopped, which would leave a place set by setTime.
  time_ = 0;
  // The list is emptied before the backend hears of the stops, so a query made from OnVoiceStop
  // finds no one-shots left.
  auto shots = std::move(oneShots_);
  oneShots_.clear();
  for (OneShot& s : shots) backend().OnVoiceStop(s.voice);
}

bool AudioSource::isPlaying() const {
  return mainState_ == State::Playing ||
         std::any_of(oneShots_.begin(), oneShots_.end(), [](const OneShot& s) { return !s.paused; });
}

void AudioSource::setTime(float t) {
  float length = clip_ ? clip_->length : 0;
  t = std::clamp(std::isnan(t) ? 0.f : t, 0.f, length);
  if (mainState_ == State::Stopped) {
    time_ = t;
    return;
  }
  // A seek is the old voice ending and a new one starting at the new place.
  bool paused = mainState_ == State::Paused;
  backend().OnVoiceStop(mainVoice_);
  StartMain(t);
  // StartMain leaves the state at Playing, so a paused source is paused again and the backend
  // hears stop, start, pause.
  if (paused) {
    mainState_ = State::Paused;
    backend().OnVoicePause(mainVoice_);
  }
}

void AudioSource::Advance(float dt) {
  if (mainState_ == State::Playing && clip_) {
    time_ += dt;
    float length = clip_->length;
    if (time_ >= length) {
      if (!loop) {
        EndMain();
      } else {
        // A clip of no length loops in place rather than spinning.
        time_ = length > 0 ? std::fmod(time_, length) : 0;
      }
    }
  }
  for (std::size_t i = 0; i < oneShots_.size();) {
    OneShot& s = oneShots_[i];
    if (!s.paused) s.time += dt;
    if (!s.paused && s.time >= s.clip->length) {
      // The id is copied because erase shifts the later elements down and s no longer names this
      // one-shot. The index stays put, so the element moved into its place is looked at next.
      VoiceId v = s.voice;
      oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
      backend().OnVoiceStop(v);
    } else {
      ++i;
    }
  }
}

void AudioSource::Awake() { Register(); }

// A disabled source falls silent, as a deactivated object's sounds do.
void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  if (!system_) return;
  // Stop must run while system_ is set: backend() goes through Register, which would otherwise put
  // the dying source back on the list.
  Stop();
  system_->Remove(this);
  system_ = nullptr;
}

// --- AudioSystem -----------------------------------------------------------------------

AudioSystem::AudioSystem() : backend_(&silent_) {}

const AudioClip* AudioSystem::RegisterClip(const std::string& name, float lengthSeconds) {
  auto& slot = clips_[name];
  // A known name keeps its AudioClip object, so sources already holding the pointer see the new
  // length.
  if (!slot) slot = std::make_unique<AudioClip>();
  slot->name = name;
  slot->length = std::isfinite(lengthSeconds) ? std::max(0.f, lengthSeconds) : 0.f;
  return slot.get();
}

const AudioClip* AudioSystem::FindClip(const std::string& name) const {
  auto it = clips_.find(name);
  if (it == clips_.end()) {
    Log::Error("Audio clip '" + name + "' not found");
    return nullptr;
  }
  return it->second.get();
}

void AudioSystem::SetBackend(AudioBackend* backend) { backend_ = backend ? backend : &silent_; }

AudioListener* AudioSystem::listener() const {
  return Engine::HasCurrent() ? Engine::Current().FindObjectOfType<AudioListener>() : nullptr;
}

void AudioSystem::Add(AudioSource* s) {
  if (std::find(sources_.begin(), sources_.end(), s) == sources_.end()) sources_.push_back(s);
}

void AudioSystem::Remove(AudioSource* s) { std::erase(sources_, s); }

void AudioSystem::OnInput() {
  float dt = Engine::Current().time().unscaledDeltaTime;
  // The size is read again each turn, as a backend callback may make another source register and
  // grow the list.
  for (std::size_t i = 0; i < sources_.size(); ++i) sources_[i]->Advance(dt);
}

void AudioSystem::OnDraw() { backend_->OnFrame(sources_); }

namespace Audio {
AudioSystem& system() { return Engine::Current().system<AudioSystem>(); }
}  // namespace Audio

}  // namespace eng
