/*
 * Plays the engine's voices on SDL_mixer channels; until Open has succeeded the voice callbacks do
 * nothing. OnVoiceStart gets its samples from Load, which reads or generates a clip once and keeps
 * it, then records the voice with its channel. OnFrame follows the sources' volume and position
 * until OnVoiceStop ends the voice. The mixer hands a finished channel to the next sound, so a
 * voice's channel number can go stale; channelOwner_ is checked before a channel is paused,
 * resumed or adjusted.
 */
#include "engine/sdl/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "engine/sdl/Tones.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace eng::sdl {
namespace {
constexpr int kChannels = 32;
}

// Channels are halted before their chunks are freed, and chunks go before the mixer closes. A
// failed Open has already shut its audio subsystem down, so open_ gates all of this.
MixerAudio::~MixerAudio() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  for (auto& [id, v] : voices_)
    if (v.seekChunk) Mix_FreeChunk(v.seekChunk);
  for (auto& [name, s] : chunks_)
    if (s.chunk) Mix_FreeChunk(s.chunk);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MixerAudio::Open(const std::string& audioDir) {
  dir_ = audioDir;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info(std::string("No audio device (") + SDL_GetError() + "): the game runs silent");
    return false;
  }
  // With no device listed, opening one would only fail (and make the sound
  // library print its complaints); -1 means the list is unknown, so try.
  if (SDL_GetNumAudioDevices(0) == 0) {
    Log::Info(std::string("No audio device (driver '") + (SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "none") +
              "' lists none): the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    Log::Info(std::string("No audio device (") + Mix_GetError() + "): the game runs silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Uint16 format = 0;
  // The device may grant another rate or channel count than asked for, so the real ones are read
  // back. The byte sums below rely on them, with 2 bytes for a 16-bit sample.
  Mix_QuerySpec(&rate_, &format, &channels_);
  Mix_AllocateChannels(kChannels);
  channelOwner_.assign(kChannels, 0);
  open_ = true;
  return true;
}

// Results are cached by clip name, so files are looked for on the first use only. Map entries do
// not move, so the returned reference stays good while other clips load.
MixerAudio::Sound& MixerAudio::Load(const AudioClip& clip) {
  auto it = chunks_.find(clip.name);
  if (it != chunks_.end()) return it->second;
  Sound s;
  std::error_code ec;
  for (const char* ext : {".wav", ".ogg"}) {
    std::filesystem::path file = std::filesystem::path(dir_) / (clip.name + ext);
    if (dir_.empty() || !std::filesystem::is_regular_file(file, ec)) continue;
    if (const auto bytes = std::filesystem::file_size(file, ec); !ec && bytes > ReadLimit::kMediaFile) {
      Log::Error("Sound file '" + file.string() + "' is larger than " + std::to_string(ReadLimit::kMediaFile) +
                 " bytes; playing a generated tone instead");
      continue;
    }
    // The file is closed here rather than by the mixer, which leaves it open when the data is bad.
    if (SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb")) {
      s.chunk = Mix_LoadWAV_RW(rw, 0);
      SDL_RWclose(rw);
    }
    if (s.chunk) break;
    Log::Error("Sound file '" + file.string() + "' could not be read: " + Mix_GetError() +
               "; playing a generated tone instead");
  }
  // alen counts bytes of decoded audio: at 44100 Hz in stereo, 176400 / (44100 * 2 * 2) is 1
  // second.
  if (s.chunk && clip.length > 0) {
    // The engine ends a voice when the clip's length has passed, so it
    // should know the real length of the file.
    float seconds = static_cast<float>(s.chunk->alen) / (rate_ * channels_ * 2);
    if (std::abs(seconds - clip.length) > 0.01f && Engine::HasCurrent())
      if (auto* audio = Engine::Current().findSystem<AudioSystem>()) audio->RegisterClip(clip.name, seconds);
  }
  if (!s.chunk) {
    std::vector<int16_t> pcm = MakeTone(clip.name, clip.length, rate_, channels_);
    s.samples.resize(pcm.size() * sizeof(int16_t));
    std::memcpy(s.samples.data(), pcm.data(), s.samples.size());
    // The chunk only points at s.samples, so that buffer must live as long as the chunk. Moving s
    // into the map keeps the vector's memory where it is.
    s.chunk = Mix_QuickLoad_RAW(s.samples.data(), static_cast<Uint32>(s.samples.size()));
    s.generated = true;
  }
  return chunks_.emplace(clip.name, std::move(s)).first->second;
}

bool MixerAudio::Owns(VoiceId voice, const Voice& v) const {
  return v.channel >= 0 && v.channel < static_cast<int>(channelOwner_.size()) && channelOwner_[v.channel] == voice;
}

void MixerAudio::OnVoiceStart(VoiceId voice, const AudioSource& source, const AudioClip& clip, float startTime,
                              float volumeScale, bool loop) {
  if (!open_) return;
  Sound& sound = Load(clip);
  if (!sound.chunk) return;
  Voice v;
  // A bare pointer, read again on later frames, so the source has to outlive the voice.
  v.source = &source;
  v.volumeScale = volumeScale;
  Mix_Chunk* play = sound.chunk;
  int loops = loop ? -1 : 0;
  float soundSeconds = static_cast<float>(sound.chunk->alen) / (rate_ * channels_ * 2);
  // A generated tune shorter than its clip repeats until the engine ends the voice.
  if (sound.generated && soundSeconds + 0.01f < clip.length) loops = -1;
  if (startTime > 0 && !loop) {
    // Resumed or seeked: play a view of the samples from that point.
    Uint32 frameBytes = static_cast<Uint32>(channels_ * 2);
    // Cut to whole frames, or the left and right samples would swap. In stereo at 44100 Hz a start
    // of 0.5 s is 22050 frames, or 88200 bytes; a start beyond the end wraps round.
    Uint32 offset = static_cast<Uint32>(std::fmod(startTime, std::max(soundSeconds, 0.001f)) * rate_) * frameBytes;
    if (offset < sound.chunk->alen) {
      v.seekChunk = Mix_QuickLoad_RAW(sound.chunk->abuf + offset, sound.chunk->alen - offset);
      if (v.seekChunk) play = v.seekChunk;
    }
  }
  v.channel = Mix_PlayChannel(-1, play, loops);
  if (v.channel < 0 || v.channel >= static_cast<int>(channelOwner_.size())) {
    // Every channel busy: this voice goes unheard.
    if (v.seekChunk) Mix_FreeChunk(v.seekChunk);
    return;
  }
  // A channel freed by a sound that ended on its own may still be named by an
  // older voice; ownership says who may touch it now.
  channelOwner_[v.channel] = voice;
  const AudioSystem* audio = Engine::HasCurrent() ? Engine::Current().findSystem<AudioSystem>() : nullptr;
  // The channel number is known only once playing has begun, so the volume can be set no earlier
  // than here.
  ApplyVolume(v, audio ? audio->listener() : nullptr);
  voices_[voice] = v;
}

void MixerAudio::OnVoicePause(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it != voices_.end() && Owns(voice, it->second)) Mix_Pause(it->second.channel);
}

void MixerAudio::OnVoiceResume(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it != voices_.end() && Owns(voice, it->second)) Mix_Resume(it->second.channel);
}

void MixerAudio::Release(Voice& v) {
  if (v.seekChunk) {
    Mix_FreeChunk(v.seekChunk);
    v.seekChunk = nullptr;
  }
}

void MixerAudio::OnVoiceStop(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  // Without ownership the channel is halted only if its latest chunk is this voice's own view,
  // which is about to be freed.
  if (Owns(voice, it->second)) {
    Mix_HaltChannel(it->second.channel);
    channelOwner_[it->second.channel] = 0;
  } else if (it->second.seekChunk && it->second.channel >= 0 && Mix_GetChunk(it->second.channel) == it->second.seekChunk) {
    Mix_HaltChannel(it->second.channel);
  }
  Release(it->second);
  voices_.erase(it);
}

void MixerAudio::ApplyVolume(const Voice& v, const AudioListener* listener) {
  float gain = v.source->mute ? 0 : v.source->volume() * v.volumeScale;
  Uint8 left = 255, right = 255;
  if (v.source->spatial && listener) {
    Vector3 d = v.source->position() - listener->transform()->position();
    float dist = std::hypot(d.x, d.y);
    // Full gain up to fullVolumeDistance, then a straight fall to 0 over fadeDistance: with 6 and
    // 12, a source 12 away gets 1 - 6 / 12 = 0.5.
    if (dist > fullVolumeDistance) gain *= std::max(0.f, 1 - (dist - fullVolumeDistance) / std::max(0.01f, fadeDistance));
    // Panning only lowers the far ear. With the same distances a source 9 to the right has pan
    // 0.5, so left is 127 and right stays 255.
    float pan = std::clamp(d.x / std::max(0.01f, fullVolumeDistance + fadeDistance), -1.f, 1.f);
    left = static_cast<Uint8>(255 * std::min(1.f, 1 - pan));
    right = static_cast<Uint8>(255 * std::min(1.f, 1 + pan));
  }
  Mix_SetPanning(v.channel, left, right);
  Mix_Volume(v.channel, static_cast<int>(std::lround(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void MixerAudio::OnFrame(const std::vector<AudioSource*>& /*sources*/) {
  if (!open_ || voices_.empty()) return;
  const AudioSystem* audio = Engine::HasCurrent() ? Engine::Current().findSystem<AudioSystem>() : nullptr;
  const AudioListener* listener = audio ? audio->listener() : nullptr;
  for (auto& [id, v] : voices_)
    if (Owns(id, v)) ApplyVolume(v, listener);
}

}  // namespace eng::sdl
