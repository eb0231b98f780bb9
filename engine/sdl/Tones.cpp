/*
 * Synthesises a clip's samples from its name and length, so the same arguments give the same
 * sound. The length picks a tune or a single effect note, while the name's hash and keywords set
 * pitch, glide and noise. Both branches fill one mono float buffer, which is then clamped,
 * converted and copied to each channel.
 */
#include "engine/sdl/Tones.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>

#include "engine/render/PlaceholderArt.h"

namespace eng::sdl {
namespace {

constexpr float kTau = 6.28318530718f;

// Keys match only the start of a word: "explo" finds "explosion", but "hit" does not find "white".
bool NameHas(std::string_view name, std::initializer_list<std::string_view> keys) {
  for (const std::string& w : PlaceholderArt::Words(name))
    for (auto k : keys)
      if (w.starts_with(k)) return true;
  return false;
}

// Small deterministic noise source.
struct Noise {
  // Must not start at 0, because the shifts and xors would then yield 0 forever.
  uint32_t s;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return (s & 0xffff) / 32767.5f - 1;
  }
};

}  // namespace

bool IsMusicLength(float lengthSeconds) { return lengthSeconds > kMusicThresholdSeconds; }

std::vector<int16_t> MakeTone(std::string_view clipName, float lengthSeconds, int rate, int channels) {
  if (rate <= 0 || channels <= 0) return {};
  uint32_t h = PlaceholderArt::NameHash(clipName);
  bool music = IsMusicLength(lengthSeconds);
  // A length of 0 becomes 0.05 s, 10 s is still an effect and is cut to 3 s, and 12 s becomes the
  // 8 s tune.
  float seconds = music ? kMusicLoopSeconds : std::clamp(lengthSeconds, 0.05f, kMaxEffectSeconds);
  std::size_t frames = static_cast<std::size_t>(seconds * rate);
  std::vector<float> mono(frames, 0.f);

  if (music) {
    // A pentatonic arpeggio, two bars of eighth notes at 120 beats a minute,
    // soft triangle waves so it stays in the background.
    static const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    float root = 196.0f * std::pow(2.0f, static_cast<float>(h % 7) / 12);
    float note = 0.25f;
    int steps = static_cast<int>(seconds / note);
    uint32_t pick = h;
    for (int n = 0; n < steps; ++n) {
      // Unsigned overflow wraps by design here. The degree is taken from the upper bits because
      // the lowest three repeat every 8 steps.
      pick = pick * 1664525u + 1013904223u;
      int degree = scale[(pick >> 16) % 8];
      float f = root * std::pow(2.0f, degree / 12.0f);
      std::size_t start = static_cast<std::size_t>(n * note * rate);
      // Each note rings for 0.45 s but the next starts after 0.25 s, so neighbours overlap and
      // samples are added, not assigned. At most two sound at once, peaking below 0.32.
      std::size_t len = static_cast<std::size_t>(note * 1.8f * rate);
      for (std::size_t i = 0; i < len && start + i < frames; ++i) {
        float t = static_cast<float>(i) / rate;
        float phase = std::fmod(t * f, 1.0f);
        float tri = 4 * std::abs(phase - 0.5f) - 1;
        float env = std::min(1.f, t / 0.02f) * std::exp(-t * 3.5f);
        mono[start + i] += 0.16f * tri * env;
      }
    }
  } else {
    // One note per effect; its pitch and glide come from the name, and
    // effects that sound like matter (digging, hits, swooshes) get noise.
    bool noisy = NameHas(clipName, {"dig", "fill", "swoosh", "hit", "damage", "death", "dead", "crash", "break",
                                    "explo", "rain", "wind", "thunder", "bite"});
    bool warn = NameHas(clipName, {"error", "warning", "fail", "wrong", "denied", "shake"});
    bool up = NameHas(clipName, {"unlock", "complete", "win", "victory", "reward", "level", "open", "buy", "coin"});
    float f0 = 330.0f * std::pow(2.0f, static_cast<float>(h % 24) / 12);
    // A warning word wins over a rising one. Names with neither end at 0.85 to 1.14 times their
    // starting pitch, depending on the hash.
    float glide = warn ? 0.7f : up ? 1.5f : 0.85f + ((h >> 8) % 30) / 100.0f;
    Noise noise{h | 1};
    float phase = 0, lp = 0;
    for (std::size_t i = 0; i < frames; ++i) {
      float t = static_cast<float>(i) / rate;
      float u = t / seconds;
      float f = f0 * (1 + (glide - 1) * u);
      if (warn && u > 0.5f) f *= 0.8f;
      // Phase is accumulated because the frequency changes during the note; multiplying time by
      // the current frequency would bend the pitch wrongly and jump where a warning drops.
      phase += f / rate;
      float tone = std::sin(kTau * phase) + 0.3f * std::sin(2 * kTau * phase);
      float env = std::min(1.f, t / 0.005f) * std::pow(1 - u, 2.0f);
      float v = tone * (noisy ? 0.35f : 1.0f);
      if (noisy) {
        // A simple low-pass: each sample moves a quarter of the way towards the new noise value,
        // which dulls the hiss.
        lp += (noise.next() - lp) * 0.25f;
        v += lp * 1.6f;
      }
      mono[i] = 0.35f * v * env;
    }
  }

  std::vector<int16_t> out(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    // Clamping before scaling keeps the result within -32767 to 32767, so the narrowing cannot
    // overflow.
    auto s = static_cast<int16_t>(std::lround(std::clamp(mono[i], -1.f, 1.f) * 32767));
    for (int c = 0; c < channels; ++c) out[i * channels + c] = s;
  }
  return out;
}

}  // namespace eng::sdl
