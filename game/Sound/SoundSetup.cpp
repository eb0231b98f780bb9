/*
 * Builds the two persistent sound objects in code and wires their sources, libraries and ambience
 * clips. CreateSoundManagers first reads the group table for its ambience entries, then describes
 * each object as a template whose builder fills in local pointers, and finally instantiates both.
 * Music has to come first, because the sound manager's builder takes the music source from it.
 * SFXLibrary reads the same group file again for the groups themselves.
 */
#include "game/Sound/SoundSetup.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Utils/Assets.h"

namespace game {
namespace {

// Each source sits on its own named child, so one manager can hold several with separate clips,
// volumes and looping.
eng::AudioSource* AddSource(eng::GameObject& parent, const std::string& name, bool loop) {
  auto* go = eng::GameObject::Create(name, parent.transform());
  auto* s = go->AddComponent<eng::AudioSource>();
  s->loop = loop;
  return s;
}

// The ambience clip of that kind ("cave", "rain"), or null.
const eng::AudioClip* AmbienceClip(const nlohmann::json& table, const std::string& kind) {
  // A kind absent from the table gives null without a log line; only a malformed entry is
  // reported.
  if (!table.contains("ambience") || !table["ambience"].contains(kind)) return nullptr;
  const auto& c = table["ambience"][kind];
  if (!c.contains("name") || !c["name"].is_string() || !c.contains("length") || !c["length"].is_number()) {
    eng::Log::Error("Sound table: ambience '" + kind + "' needs {\"name\": text, \"length\": seconds}");
    return nullptr;
  }
  return eng::Audio::RegisterClip(c["name"].get<std::string>(), c["length"].get<float>());
}

}  // namespace

SoundObjects CreateSoundManagers() {
  const std::string groups = AssetPath("audio/sound_groups.json");
  nlohmann::json table = nlohmann::json::object();
  std::string text, why;
  // Parsing is told not to throw, so bad JSON yields a discarded value instead of an exception. A
  // missing file is passed over here; the library's own load of the same path logs it.
  if (eng::ReadWholeFile(groups, text, eng::ReadLimit::kAssetTable, &why))
    table = nlohmann::json::parse(text, nullptr, false);
  else if (std::filesystem::exists(groups))
    eng::Log::Error("Sound table " + groups + " cannot be read: " + why);
  // An empty object makes both ambience lookups return null, leaving cave and rain without clips
  // while the rest is built as usual.
  if (table.is_discarded()) table = nlohmann::json::object();

  eng::AudioSource* musicSource = nullptr;
  // The builders capture locals by reference, so both templates must be instantiated before this
  // function returns.
  eng::ObjectTemplate musicTemplate{"MusicManager", [&](eng::GameObject& go) {
                                      musicSource = go.AddComponent<eng::AudioSource>();
                                      musicSource->loop = true;
                                      auto* lib = go.AddComponent<MusicLibrary>();
                                      lib->LoadFromFile(AssetPath("audio/music.json"));
                                      auto* m = go.AddComponent<MusicManager>();
                                      m->musicSource = musicSource;
                                      m->musicLibrary = lib;
                                    }};
  eng::AudioSource* cave = nullptr;
  eng::ObjectTemplate sfxTemplate{"SFXManager", [&](eng::GameObject& go) {
                                    auto* lib = go.AddComponent<SFXLibrary>();
                                    lib->LoadFromFile(groups);
                                    auto* m = go.AddComponent<SFXManager>();
                                    m->sfxLibrary = lib;
                                    m->sfxSource = AddSource(go, "SFX", false);
                                    cave = AddSource(go, "Cave", true);
                                    cave->setClip(AmbienceClip(table, "cave"));
                                    m->caveSource = cave;
                                    m->rainSource = AddSource(go, "Rain", true);
                                    m->rainSource->setClip(AmbienceClip(table, "rain"));
                                    // Until another source is bound, blizzard and rain are the
                                    // same object, so volume and playback changes to one affect
                                    // both.
                                    m->blizzardSource = m->rainSource;
                                    m->musicSource = musicSource;
                                    // The settings file turns positioned sound on by default.
                                    m->Volume3DOn = true;
                                  }};
  SoundObjects out;
  out.music = eng::Instantiate(musicTemplate)->GetComponent<MusicManager>();
  out.sfx = eng::Instantiate(sfxTemplate)->GetComponent<SFXManager>();
  // The cave murmurs all the time; its volume says whether it is heard.
  if (cave) cave->Play();
  return out;
}

}  // namespace game
