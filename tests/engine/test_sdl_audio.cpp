// Generated tones and the mixer backend. The mixer runs on SDL's dummy audio
// driver, which plays nothing and needs no device.
#include <gtest/gtest.h>

#ifdef ANT_HAVE_SDL
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/audio/Audio.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/Tones.h"
#include "engine/services/Log.h"

namespace {

using namespace eng;
using namespace eng::sdl;
namespace fs = std::filesystem;

int Peak(const std::vector<int16_t>& s) {
  int m = 0;
  for (int16_t v : s) m = std::max(m, std::abs(static_cast<int>(v)));
  return m;
}

TEST(SdlTones, EffectsLastTheirClipWithinLimitsAndMusicLoopsAShortTune) {
  struct Case {
    float length, seconds;
  } cases[] = {{0.15f, 0.15f}, {1.0f, 1.0f}, {0.0f, 0.05f}, {5.0f, kMaxEffectSeconds}, {120.0f, kMusicLoopSeconds}};
  for (const Case& c : cases) {
    auto s = MakeTone("sfx_pop", c.length, 8000, 2);
    EXPECT_EQ(s.size(), static_cast<std::size_t>(c.seconds * 8000) * 2) << c.length;
    EXPECT_GT(Peak(s), 3000) << c.length << " s is audible";
  }
  EXPECT_TRUE(MakeTone("sfx_pop", 1, 0, 2).empty());
}

TEST(SdlTones, EachNameHasItsOwnSoundEveryTime) {
  auto a = MakeTone("sfx_button", 0.2f, 8000, 1), b = MakeTone("sfx_dig_complete", 0.2f, 8000, 1);
  EXPECT_EQ(a, MakeTone("sfx_button", 0.2f, 8000, 1));
  EXPECT_NE(a, b);
}

TEST(SdlTones, EffectsFadeOutInsteadOfClicking) {
  auto s = MakeTone("sfx_swoosh", 0.3f, 8000, 1);
  auto tail = std::vector<int16_t>(s.end() - 40, s.end());
  EXPECT_LT(Peak(tail), 200);
  EXPECT_LT(std::abs(static_cast<int>(s.front())), 200);
}

TEST(SdlTones, StereoChannelsCarryTheSameSample) {
  auto s = MakeTone("sfx_pop", 0.1f, 8000, 2);
  for (std::size_t i = 0; i + 1 < s.size(); i += 2) ASSERT_EQ(s[i], s[i + 1]);
}

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    dir = fs::temp_directory_path() / ("antcolony-mixer-test-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    if (!mixer.Open(dir.string())) GTEST_SKIP() << "no dummy audio driver in this SDL build";
    engine.system<AudioSystem>().SetBackend(&mixer);
    GameObject* go = GameObject::Create("speaker");
    source = go->AddComponent<AudioSource>();
  }
  void TearDown() override {
    if (Engine::HasCurrent()) engine.system<AudioSystem>().SetBackend(nullptr);
    fs::remove_all(dir);
  }
  // A mono 16-bit WAV file of the given length at 22050 Hz.
  void WriteWav(const std::string& name, float seconds) {
    const uint32_t rate = 22050, n = static_cast<uint32_t>(seconds * rate), bytes = n * 2;
    std::ofstream f(dir / (name + ".wav"), std::ios::binary);
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + bytes);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(bytes);
    for (uint32_t i = 0; i < n; ++i) u16(static_cast<uint16_t>((i % 50) * 400));
  }

  Engine engine;
  MixerAudio mixer;
  fs::path dir;
  AudioSource* source = nullptr;
};

TEST_F(MixerTest, VoicesPlayPauseAndStopOnMixerChannels) {
  source->setClip(Audio::RegisterClip("sfx_pop", 2));
  source->Play();
  EXPECT_EQ(Mix_Playing(-1), 1);
  source->Pause();
  EXPECT_EQ(Mix_Paused(-1), 1);
  source->UnPause();
  EXPECT_EQ(Mix_Paused(-1), 0);
  source->PlayOneShot(Audio::FindClip("sfx_pop"));
  EXPECT_EQ(Mix_Playing(-1), 2);
  source->Stop();
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(mixer.loadedClipCount(), 1u);  // generated once, shared by both voices
}

TEST_F(MixerTest, MutedAndQuietSourcesSetTheChannelVolume) {
  source->setClip(Audio::RegisterClip("sfx_pop", 2));
  source->setVolume(0.5f);
  source->Play();
  engine.Step(1 / 60.f);
  int channel = -1;
  for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
    if (Mix_Playing(c)) channel = c;
  ASSERT_GE(channel, 0);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  source->mute = true;
  engine.Step(1 / 60.f);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
}

TEST_F(MixerTest, AClipFileIsPlayedAndItsRealLengthKept) {
  WriteWav("sfx_real", 0.5f);
  const AudioClip* clip = Audio::RegisterClip("sfx_real", 2);
  source->PlayOneShot(clip);
  EXPECT_NEAR(clip->length, 0.5f, 0.02f);
  EXPECT_EQ(Mix_Playing(-1), 1);
}

TEST_F(MixerTest, AnUnreadableFileFallsBackToATone) {
  std::ofstream(dir / "sfx_bad.wav") << "garbage";
  LogCapture log;
  source->PlayOneShot(Audio::RegisterClip("sfx_bad", 0.3f));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "sfx_bad.wav' could not be read"));
  EXPECT_EQ(Mix_Playing(-1), 1);
}

}  // namespace

#endif  // ANT_HAVE_SDL
