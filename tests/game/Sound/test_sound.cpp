/*
 * Runs the sound managers in a bare engine and checks what they play, pause, stop and log.
 * CreateSoundManagers builds the effect and music managers, and the tests drive them by group name
 * and then read the state of the audio sources, the pool of positioned sources and the error lines
 * caught by Errors. Playback advances only with engine frames of 1/60 s, so a test that waits for
 * a clip has to step them. The last tests load group tables from files without the managers.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/services/Log.h"
#include "game/Scenes/Manager.h"
#include "game/Sound/MusicManager.h"
#include "game/Sound/SFXManager.h"
#include "game/Sound/SoundPlayer.h"
#include "game/Sound/SoundSetup.h"

#include "tests/game/Support/EngineFixture.h"

namespace {

using game::MusicManager;
using game::SFXManager;

using gametest::Errors;

class Sound : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse, so the engine exists before the
  // error catcher and outlasts it.
  eng::Engine engine;
  Errors errors;
  game::SoundObjects sound;
  SFXManager* sfx = nullptr;

  void SetUp() override {
    sound = game::CreateSoundManagers();
    sfx = sound.sfx;
    // One frame lets the managers start before a test uses them; whatever they log while starting
    // fails the set-up below.
    engine.Step(1 / 60.f);
    // The streamed text is evaluated only when the assertion fails, so front() is not called on an
    // empty list.
    ASSERT_TRUE(errors.lines.empty()) << errors.lines.front();
  }
  void Frames(int n) { engine.RunFrames(n, 1 / 60.f); }
};

TEST_F(Sound, EveryGroupTheGamePlaysIsRegistered) {
  const char* played[] = {
      "Button", "Switch Button", "Shake Error Button", "Warning Click", "Button Unlocked", "Pop", "Swoosh",
      "Card Deal Flip", "Card Pickup", "Card Bridge", "Dig Set", "Fill Set", "Remove Set", "Stock Set",
      "Barracks Set", "Queen Room Set", "Workshop Set", "Dig Complete", "Fill Complete", "Stock Complete",
      "Chitin Complete", "Barracks Complete", "Queen Room Complete", "Workshop Complete", "Dungeon Found",
      "Hatching", "Set Eggs", "Splash Attack", "Sugar Collected", "Upgrade Complete", "Perk Unlocked",
      "Enemy Base Explored", "Default Raid", "Level Victory", "Level Defeat"};
  for (const char* name : played) {
    const eng::AudioClip* clip = sfx->sfxLibrary->GetClipFromName(name);
    // A missing clip has to end the test here, as the next line reads through the pointer.
    ASSERT_NE(clip, nullptr) << name;
    EXPECT_GT(clip->length, 0) << name;
  }
  for (const char* world : {"Main Menu", "Forest", "Tropics", "Semidesert", "Mountains", "Swamp", "Tundra"})
    EXPECT_NE(sound.music->musicLibrary->GetClipFromName(world), nullptr) << world;
  EXPECT_TRUE(errors.lines.empty());
}

TEST_F(Sound, MissingGroupIsLoggedAndPlaysNothing) {
  sfx->PlaySound2D("Trumpet");
  sfx->PlaySound3D("Trumpet", {1, 2, -100});
  // Flat and positioned sounds both look the group up, so each call adds its own line; the
  // positioned one gives up before it takes a source from the pool.
  EXPECT_EQ(errors.lines, (std::vector<std::string>{"GetClipFromName 'Trumpet' not Found",
                                                     "GetClipFromName 'Trumpet' not Found"}));
  EXPECT_EQ(sfx->sfxSource->oneShotCount(), 0);
  EXPECT_EQ(sfx->audioSourcePool->CountAll(), 0);
}

TEST_F(Sound, FlatSoundsOverlapOnTheSharedSource) {
  sfx->PlaySound2D("Button");
  sfx->PlaySound2D("Dig Complete");
  EXPECT_EQ(sfx->sfxSource->oneShotCount(), 2);
}

TEST_F(Sound, GroupVariantsAreChosenAtRandom) {
  auto* lib = eng::GameObject::Create("Lib")->AddComponent<game::SFXLibrary>();
  game::SoundEffect e{"Pop", {eng::Audio::RegisterClip("a", 1), eng::Audio::RegisterClip("b", 1)}};
  lib->soundEffects = {e};
  std::set<const eng::AudioClip*> seen;
  // If both clips are equally likely, a hundred draws miss one of them with a chance of 2 ×
  // 0.5^100, so the test does not fail by bad luck.
  for (int i = 0; i < 100; ++i) seen.insert(lib->GetClipFromName("Pop"));
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Sound, PositionedSoundsUsePooledSourcesOnlyWhenSwitchedOn) {
  sfx->Volume3DOn = false;
  sfx->PlaySound3D("Dig Complete", {3, 4, -100});
  // While the switch is off the pool does not even create a source.
  EXPECT_EQ(sfx->audioSourcePool->CountAll(), 0);

  sfx->Volume3DOn = true;
  sfx->PlaySound3D("Dig Complete", {3, 4, -100});
  ASSERT_EQ(sfx->audioSourcePool->CountActive(), 1);
  game::AudioSource3D* s = engine.FindObjectOfType<game::AudioSource3D>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->transform()->position(), (eng::Vector3{3, 4, -100}));
  EXPECT_TRUE(s->audioSource->isPlaying());
  EXPECT_EQ(s->transform()->parent(), sfx->transform());

  // Sixty frames are one second, well past the end of the clip. A returned source is inactive and
  // has dropped its clip, so it is ready for another sound.
  Frames(60);  // the clip (0.4 s) ends and the source goes back
  EXPECT_EQ(sfx->audioSourcePool->CountInactive(), 1);
  EXPECT_FALSE(s->gameObject()->activeSelf());
  EXPECT_EQ(s->audioSource->clip(), nullptr);

  sfx->PlaySound3D("Hatching", {0, 0, -100});
  // Still one source in all, and the pointer taken earlier is the one that became active again.
  EXPECT_EQ(sfx->audioSourcePool->CountAll(), 1) << "the returned source is used again";
  EXPECT_TRUE(s->gameObject()->activeSelf());
}

TEST_F(Sound, ReleasingASourceTwiceIsRefused) {
  sfx->PlaySound3D("Pop", {0, 0, 0});
  game::AudioSource3D* s = engine.FindObjectOfType<game::AudioSource3D>();
  sfx->audioSourcePool->Release(s);
  // If the second release were accepted, the pool would hold the same source twice and could hand
  // it to two sounds at once.
  sfx->audioSourcePool->Release(s);
  EXPECT_EQ(sfx->audioSourcePool->CountInactive(), 1);
  EXPECT_EQ(errors.lines.size(), 1u);
}

TEST_F(Sound, PauseHoldsEffectSourcesAndResumeRestartsOnlyThoseThatHadStarted) {
  Frames(30);  // the cave has been murmuring for half a second
  sfx->PlaySound2D("Level Victory");
  Frames(10);
  auto* rain = sfx->rainSource.get();
  ASSERT_GT(sfx->caveSource->time(), 0);
  // A position of 0 is how a source that never started is told from one that was held midway.
  ASSERT_EQ(rain->time(), 0) << "the rain never started";

  sfx->PauseAudioSources();
  EXPECT_FALSE(sfx->caveSource->isPlaying());
  EXPECT_FALSE(sfx->sfxSource->isPlaying());
  // The position is read after the pause; half a second of frames must not move it, and the
  // resumed source must go on from there.
  float caveAt = sfx->caveSource->time();
  Frames(30);
  EXPECT_EQ(sfx->caveSource->time(), caveAt);

  sfx->ResumeAudioSources();
  EXPECT_TRUE(sfx->caveSource->isPlaying());
  EXPECT_TRUE(sfx->sfxSource->isPlaying()) << "the held victory sound goes on";
  EXPECT_FALSE(rain->isPlaying());
  Frames(1);
  EXPECT_GT(sfx->caveSource->time(), caveAt);
}

TEST_F(Sound, GamePauseAndResumeCarryTheSounds) {
  auto* m = eng::GameObject::Create("Manager")->AddComponent<game::Manager>();
  Frames(5);
  m->Set_0_Timescale();
  EXPECT_TRUE(sfx->caveSource->isPaused());
  // Scale 0.1 is neither stopped nor normal. The cave is paused by hand so that a wrong resume on
  // the way from 0.1 to 1 would show.
  eng::Time::setTimeScale(0.1f);  // a slowed panel in between: not a pause
  sfx->caveSource->Pause();
  m->Set_1_Timescale();
  EXPECT_TRUE(sfx->caveSource->isPaused()) << "sounds resume only when coming from 0";
  // Now the scale really goes from 0 to 1, and the same source plays again.
  m->Set_0_Timescale();
  m->Set_1_Timescale();
  EXPECT_TRUE(sfx->caveSource->isPlaying());
  EXPECT_EQ(eng::Time::timeScale(), 1);
}

TEST_F(Sound, RainIsQuieterUnderground) {
  sfx->SetRainVolume(0.5f);
  EXPECT_FLOAT_EQ(sfx->rainSource->volume(), 0.5f);
  sfx->EnterDungeon();
  EXPECT_FLOAT_EQ(sfx->caveSource->volume(), 1);
  // The same 0.5 is asked for above and below ground; inside the dungeon it reaches the source as
  // 0.1.
  sfx->SetRainVolume(0.5f);
  EXPECT_FLOAT_EQ(sfx->rainSource->volume(), 0.1f);
  sfx->ExitDungeon();
  EXPECT_FLOAT_EQ(sfx->caveSource->volume(), 0);
  EXPECT_FALSE(sfx->inDungeon);
}

TEST_F(Sound, BackInTheMenuTheBlizzardIsTheRain) {
  eng::AudioSource* levelBlizzard = nullptr;
  // The scene function runs when the scene loads and writes to the local above through a
  // reference, so that local has to live until then.
  engine.RegisterScene("Game", 3, [&] {
    levelBlizzard = eng::GameObject::Create("Blizzard")->AddComponent<eng::AudioSource>();
    SFXManager::Instance()->blizzardSource = levelBlizzard;  // the world save binds the level's own
  });
  engine.RegisterScene("MainMenu", 1, [] {});
  engine.LoadScene("Game");
  Frames(1);
  EXPECT_EQ(sfx->blizzardSource, levelBlizzard);
  engine.LoadScene("MainMenu");
  Frames(1);
  EXPECT_EQ(SFXManager::Instance(), sfx) << "the sound manager outlives the scenes";
  // The level's source went away with its scene, so the manager must not keep pointing at it; the
  // rain source takes its place.
  EXPECT_EQ(sfx->blizzardSource, sfx->rainSource);
  // Pausing and resuming visit the manager's sources, so a stale blizzard source would show up
  // here.
  sfx->PauseAudioSources();
  sfx->ResumeAudioSources();
  EXPECT_TRUE(errors.lines.empty());
}

TEST_F(Sound, NewLevelStopsEffectsAmbienceAndMusic) {
  // Music, rain and an effect are started on purpose; the cave already plays since the managers
  // started.
  sound.music->AssignMusicClip("Forest");
  sound.music->PlayClip();
  sfx->StartRain();
  sfx->PlaySound2D("Pop");
  sfx->StopAudioSources();
  for (auto* s : {sfx->sfxSource.get(), sfx->caveSource.get(), sfx->rainSource.get(), sfx->musicSource.get()})
    EXPECT_FALSE(s->isPlaying()) << s->gameObject()->name();
}

TEST_F(Sound, MusicFollowsTheWorldAndTheMenu) {
  MusicManager* music = sound.music;
  EXPECT_EQ(MusicManager::Instance(), music);
  music->AssignMusicClip("Tundra");
  ASSERT_NE(music->musicClip, nullptr);
  EXPECT_EQ(music->musicSource->clip(), music->musicClip);
  EXPECT_FALSE(music->musicSource->isPlaying()) << "the caller plays it";
  music->PlayClip();
  EXPECT_TRUE(music->musicSource->isPlaying());

  // Assigning a clip while another plays also stops the source, so each assignment needs its own
  // PlayClip.
  music->AssignMusicClip("Main Menu");
  EXPECT_EQ(music->musicSource->clip(), music->musicLibrary->GetClipFromName("Main Menu"));
  EXPECT_FALSE(music->musicSource->isPlaying());
  music->PlayClip();

  // An unknown name leaves the source with a null clip instead of the previous world's music, and
  // stopping it must still work.
  music->AssignMusicClip("Volcano");
  EXPECT_EQ(music->musicSource->clip(), nullptr);
  music->StopClip();
  EXPECT_FALSE(music->musicSource->isPlaying());
}

TEST_F(Sound, SecondManagersStayUnused) {
  eng::GameObject::Create("Copy")->AddComponent<SFXManager>();
  eng::GameObject::Create("MusicCopy")->AddComponent<MusicManager>();
  EXPECT_EQ(errors.lines, (std::vector<std::string>{"Only one Instance can exist", "Only one Instance can exist"}));
  // The second manager only logs its line; the instance set first stays in charge.
  EXPECT_EQ(SFXManager::Instance(), sfx);
  EXPECT_EQ(MusicManager::Instance(), sound.music);
}

TEST_F(Sound, SoundPlayersReachTheManagerByName) {
  auto* p = eng::GameObject::Create("Chest")->AddComponent<game::SoundPlayer>();
  p->clipName2 = "Card Pickup";
  // Without this frame the player would have no manager to pass the sound to.
  Frames(1);  // Start takes the manager
  EXPECT_TRUE(p->gameObject()->SendMessage("PlaySound2"));
  EXPECT_EQ(sfx->sfxSource->oneShotCount(), 1);
  eng::GameObject::Create("Drop")->AddComponent<game::PrefabSoundManager>()->PlaySound2D("Pop");
  EXPECT_EQ(sfx->sfxSource->oneShotCount(), 2);
}

TEST(SoundTables, BrokenEntriesAreLoggedAndTheRestLoads) {
  eng::Engine engine;
  Errors errors;
  // The process id in the name keeps test runs at the same time from overwriting each other's
  // file.
  auto path = std::filesystem::temp_directory_path() / ("groups_" + std::to_string(::getpid()) + ".json");
  // The stream is a temporary, so the file is written out and closed at the end of this statement,
  // before the library reads it.
  std::ofstream(path) << R"({"soundEffects": [
      {"sfxGroupName": "Pop", "clips": [{"name": "pop", "length": 0.1}]},
      {"sfxGroupName": "Bad", "clips": [{"name": "bad"}]},
      {"clips": []}]})";
  auto* lib = eng::GameObject::Create("Lib")->AddComponent<game::SFXLibrary>();
  // The result is false as soon as an entry is broken, although the good group is loaded and
  // usable.
  EXPECT_FALSE(lib->LoadFromFile(path.string()));
  EXPECT_NE(lib->GetClipFromName("Pop"), nullptr);
  // One line for the clip without a length and one for the entry without a group name. The count
  // is taken before the missing file below adds to the log.
  EXPECT_EQ(errors.lines.size(), 2u);
  EXPECT_EQ(lib->GetClipFromName("Bad"), nullptr) << "a group without clips plays nothing";
  EXPECT_FALSE(lib->LoadFromFile("/nonexistent/groups.json"));
  std::filesystem::remove(path);
}

TEST(SoundTables, ATableThatIsNoFileOrNeverEndsIsRefusedWithAReason) {
  eng::Engine engine;
  Errors errors;
  auto* lib = eng::GameObject::Create("Lib")->AddComponent<game::SFXLibrary>();
  for (const char* path : {"/dev/zero", "/tmp", "/nonexistent/groups.json"}) {
    // Cleared for each path, so that exactly one line per refusal can be checked, naming the path
    // and the reason.
    errors.lines.clear();
    EXPECT_FALSE(lib->LoadFromFile(path)) << path;
    ASSERT_EQ(errors.lines.size(), 1u) << path;
    EXPECT_NE(errors.lines[0].find(path), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find("cannot be read: "), std::string::npos) << errors.lines[0];
  }
}

}  // namespace
