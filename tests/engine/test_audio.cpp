// Audio as data: clips by name, sources that play, pause, resume, stop and
// loop on unscaled frame time, and what the backend hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/services/Log.h"

using namespace eng;

namespace {

// Steps an AudioSource through quarter-second engine frames and compares its position and playing
// state with worked-out values. The fixture gives each test a fresh engine, a 1 s clip, a 0.5 s
// clip and one object with a source. Many tests also read the backend's list of calls, where each
// started voice carries its own number, so the list shows whether a sound went on or began anew. A
// test that destroys the object must put another one with an AudioSource in its place before it
// ends.
constexpr float kDt = 0.25f;  // exact in binary, so times compare exactly

// Writes down every call as text, with the voice it was about.
class RecordingBackend : public AudioBackend {
 public:
  std::vector<std::string> calls;
  int frames = 0;
  // std::to_string writes a float with six decimals, which is why the expected lines read "at
  // 0.000000 x1.000000".
  void OnVoiceStart(VoiceId v, const AudioSource&, const AudioClip& clip, float at, float scale, bool loop) override {
    calls.push_back("start " + std::to_string(v) + " " + clip.name + " at " + std::to_string(at) + " x" +
                    std::to_string(scale) + (loop ? " loop" : ""));
  }
  void OnVoicePause(VoiceId v) override { calls.push_back("pause " + std::to_string(v)); }
  void OnVoiceResume(VoiceId v) override { calls.push_back("resume " + std::to_string(v)); }
  void OnVoiceStop(VoiceId v) override { calls.push_back("stop " + std::to_string(v)); }
  void OnFrame(const std::vector<AudioSource*>&) override { ++frames; }
};

class AudioTest : public ::testing::Test {
 protected:
  AudioTest() {
    audio.SetBackend(&backend);
    song = audio.RegisterClip("Forest", 1.0f);
    pop = audio.RegisterClip("Pop", 0.5f);
    object = GameObject::Create("speaker");
    source = object->AddComponent<AudioSource>();
  }
  // Asks the object for its source instead of using the source field, since a test may have
  // replaced the object and left that field pointing at a destroyed component.
  ~AudioTest() override {
    // The backend dies with the fixture; nothing may call it afterwards.
    object->GetComponent<AudioSource>()->Stop();
    audio.SetBackend(nullptr);
  }
  void Step(int frames = 1) { engine.RunFrames(frames, kDt); }

  LogCapture log;
  Engine engine;
  AudioSystem& audio = engine.system<AudioSystem>();
  // Members are destroyed in reverse order, so the backend goes before the engine that holds the
  // audio system. Hence the destructor has to detach it first.
  RecordingBackend backend;
  const AudioClip* song;
  const AudioClip* pop;
  GameObject* object;
  AudioSource* source;
};

TEST_F(AudioTest, PlayAdvancesWithUnscaledTimeAndEndsAtTheClipsLength) {
  source->setClip(song);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  Time::setTimeScale(0);  // a paused game does not hold its sounds
  Step();
  EXPECT_EQ(source->time(), 0.25f);
  Step(2);
  EXPECT_EQ(source->time(), 0.75f);
  EXPECT_TRUE(source->isPlaying());
  // The fourth step brings the position to 4 x 0.25 = 1.0, exactly the clip's length, and reaching
  // the length already counts as the end.
  Step();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);  // an ended clip is back at the start, like a stopped one
  Step();
  EXPECT_EQ(source->time(), 0);
  // A clip that runs out reports one stop, and the extra step after the end adds no second one.
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"start 1 Forest at 0.000000 x1.000000", "stop 1"}));
}

TEST_F(AudioTest, LoopWrapsAroundAndKeepsPlaying) {
  source->setClip(audio.RegisterClip("Rain", 0.75f));
  source->loop = true;
  source->Play();
  Step(4);  // 1.0 s into a 0.75 s clip
  EXPECT_TRUE(source->isPlaying());
  // The overshoot is carried across the wrap: 1.0 - 0.75 = 0.25, not a restart at 0.
  EXPECT_FLOAT_EQ(source->time(), 0.25f);
  source->loop = false;
  // The flag is read while the sound plays, not just at Play: from 0.25 two steps reach 0.75, and
  // this time the clip ends there.
  Step(2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PauseHoldsThePositionAndUnPauseGoesOn) {
  source->setClip(song);
  source->Play();
  Step();
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(source->isPaused());
  // Ten frames are 2.5 s, longer than the whole clip, so a pause that let time through would end
  // it.
  Step(10);
  EXPECT_EQ(source->time(), 0.25f);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  Step();
  EXPECT_EQ(source->time(), 0.5f);
  // The voice keeps number 1 through pause and resume; a second start would mean the sound had
  // been begun afresh.
  EXPECT_EQ(backend.calls,
            (std::vector<std::string>{"start 1 Forest at 0.000000 x1.000000", "pause 1", "resume 1"}));
}

TEST_F(AudioTest, PlayResumesAPausedSourceButRestartsAPlayingOne) {
  source->setClip(song);
  source->Play();
  Step();
  source->Pause();
  source->Play();  // resumes where it was
  EXPECT_EQ(source->time(), 0.25f);
  Step();
  EXPECT_EQ(source->time(), 0.5f);
  source->Play();  // from the start, as a new voice
  EXPECT_EQ(source->time(), 0);
  EXPECT_TRUE(source->isPlaying());
  // Restarting stops the old voice before it starts the new one, so the two never overlap.
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"start 1 Forest at 0.000000 x1.000000", "pause 1", "resume 1",
                                                     "stop 1", "start 2 Forest at 0.000000 x1.000000"}));
}

TEST_F(AudioTest, StopEndsEveryVoiceAndRewinds) {
  source->setClip(song);
  source->Play();
  source->PlayOneShot(pop);
  Step();
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  EXPECT_EQ(source->oneShotCount(), 0);
  source->Stop();  // stopping twice tells the backend nothing more
  // One-shots draw their numbers from the same sequence as the clip, and Stop ends the clip's
  // voice before the one-shot's.
  EXPECT_EQ(backend.calls, (std::vector<std::string>{"start 1 Forest at 0.000000 x1.000000",
                                                     "start 2 Pop at 0.000000 x1.000000", "stop 1", "stop 2"}));
}

TEST_F(AudioTest, OneShotsOverlapAndEndOnTheirOwn) {
  source->PlayOneShot(pop, 0.5f);
  Step();
  source->PlayOneShot(pop);
  EXPECT_EQ(source->oneShotCount(), 2);
  // No clip is set here, so a sounding one-shot alone makes the source count as playing.
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);  // one-shots do not move the source's own position
  // The first one-shot has now run 2 x 0.25 = 0.5 s and ends; the second began a frame later and
  // has 0.25 s left.
  Step();
  EXPECT_EQ(source->oneShotCount(), 1);
  Step();
  EXPECT_EQ(source->oneShotCount(), 0);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(backend.calls.front(), "start 1 Pop at 0.000000 x0.500000");
  EXPECT_EQ(backend.calls.back(), "stop 2");
}

TEST_F(AudioTest, PausedOneShotsWaitAndNewOnesStillSound) {
  source->PlayOneShot(pop);
  source->Pause();
  // One second is twice the clip's length, so the one-shot is still there only because it is held.
  Step(4);
  EXPECT_EQ(source->oneShotCount(), 1);
  EXPECT_FALSE(source->isPlaying());
  // An interface sound while the game is paused must still be heard.
  source->PlayOneShot(pop);
  EXPECT_TRUE(source->isPlaying());
  // Two steps finish the new one-shot. The one that remains is the paused one, which has not
  // moved.
  Step(2);
  EXPECT_EQ(source->oneShotCount(), 1);
  source->UnPause();
  // It was paused at position 0, so it needs its full 0.5 s after UnPause.
  Step(2);
  EXPECT_EQ(source->oneShotCount(), 0);
}

TEST_F(AudioTest, ChangingTheClipStopsTheSource) {
  source->setClip(song);
  source->Play();
  Step();
  source->setClip(pop);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);
  EXPECT_EQ(source->clip(), pop);
}

TEST_F(AudioTest, SeekingStartsTheVoiceAtTheNewPlace) {
  source->setClip(song);
  source->setTime(5);  // clamped to the clip
  EXPECT_EQ(source->time(), 1.0f);
  source->Play();
  source->setTime(0.5f);
  EXPECT_EQ(source->time(), 0.5f);
  EXPECT_TRUE(source->isPlaying());
  Step();
  EXPECT_EQ(source->time(), 0.75f);
  // Seeking while playing ends voice 1 and starts voice 2 at 0.5 s. The backend learns a new
  // position through a start call.
  EXPECT_EQ(backend.calls.back(), "start 2 Forest at 0.500000 x1.000000");
}

TEST_F(AudioTest, NothingPlaysWithoutAClipOrOnADisabledSource) {
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  source->PlayOneShot(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "called with no clip"));
  source->setClip(song);
  source->setEnabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "can not play a disabled audio source"));
  // Refused calls stop at the source: the backend is told nothing, not even a stop.
  EXPECT_TRUE(backend.calls.empty());
}

TEST_F(AudioTest, DeactivatingOrDestroyingTheObjectSilencesIt) {
  source->setClip(song);
  source->Play();
  object->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  object->SetActive(true);
  // Activating the object again does not bring the sound back, so Play is needed and opens voice
  // 2.
  source->Play();
  Destroy(object);
  // Destroy takes effect during a frame; without this step the source would still be listed.
  Step();
  EXPECT_EQ(backend.calls.back(), "stop 2");
  EXPECT_TRUE(audio.sources().empty());
  object = GameObject::Create("other");  // for the fixture's tear-down
  object->AddComponent<AudioSource>();
}

TEST_F(AudioTest, SourceSettingsAndPosition) {
  // Volume is clamped to the range 0 to 1, so 1.5 becomes 1 and -1 becomes 0.
  source->setVolume(1.5f);
  EXPECT_EQ(source->volume(), 1.0f);
  source->setVolume(-1);
  EXPECT_EQ(source->volume(), 0.0f);
  source->spatial = true;
  object->transform()->setPosition({3, 4, -100});
  EXPECT_EQ(source->position(), Vector3(3, 4, -100));
  Step(3);
  // OnFrame comes once per engine frame, even when nothing is playing.
  EXPECT_EQ(backend.frames, 3);
}

TEST_F(AudioTest, ClipRegistryByName) {
  EXPECT_EQ(Audio::FindClip("Forest"), song);
  // Registering a known name updates the clip in place, so pointers handed out earlier stay good
  // and see the new length.
  EXPECT_EQ(Audio::RegisterClip("Forest", 2.5f), song);  // same clip, new length
  EXPECT_EQ(song->length, 2.5f);
  EXPECT_EQ(Audio::FindClip("Tundra"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio clip 'Tundra' not found"));
  EXPECT_FALSE(audio.HasClip("Tundra"));
  // A negative length is stored as 0.
  EXPECT_EQ(Audio::RegisterClip("Broken", -3)->length, 0);
}

TEST_F(AudioTest, ListenerIsTheObjectThatCarriesIt) {
  EXPECT_EQ(audio.listener(), nullptr);
  auto* camera = GameObject::Create("Main Camera");
  auto* ears = camera->AddComponent<AudioListener>();
  EXPECT_EQ(audio.listener(), ears);
}

}  // namespace
