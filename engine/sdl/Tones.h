#pragma once
// Generated sounds for clips that have no file yet, so that every named
// sound is heard: a short tone for an effect, whose pitch and colour follow
// its name, and a soft looping tune for music. Pure sample math, no mixer.
#include <cstdint>
#include <string_view>
#include <vector>

namespace eng::sdl {

// Clips longer than this are music: a tune of kMusicLoopSeconds that repeats.
inline constexpr float kMusicThresholdSeconds = 10;
inline constexpr float kMusicLoopSeconds = 8;
// Effects are cut to this length at most.
inline constexpr float kMaxEffectSeconds = 3;

bool IsMusicLength(float lengthSeconds);

// Interleaved signed 16-bit samples for `channels` channels at `rate` Hz.
std::vector<int16_t> MakeTone(std::string_view clipName, float lengthSeconds, int rate, int channels);

}  // namespace eng::sdl
