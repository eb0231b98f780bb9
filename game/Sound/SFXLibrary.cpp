/*
 * Loads the sound-group and music tables from JSON and answers lookups by name. Both loaders read
 * the file through ReadJson, check the shape of each entry, turn its clip data into registered
 * clips through ReadClip and append what passes. A false result can therefore mean that nothing
 * was loaded, or that some entries were dropped while the rest are usable. Lookups scan in load
 * order, so the first entry of a name wins.
 */
#include "game/Sound/SFXLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/core/Random.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace game {
namespace {

// Read and parse failures are both logged here, so callers just return false; out is untouched
// unless parsing succeeds.
bool ReadJson(const std::string& path, nlohmann::json& out) {
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kAssetTable, &why)) {
    eng::Log::Error("Sound table " + path + " cannot be read: " + why);
    return false;
  }
  try {
    out = nlohmann::json::parse(text);
  } catch (const std::exception& e) {
    eng::Log::Error("Sound table " + path + " is not JSON: " + e.what());
    return false;
  }
  return true;
}

// {"name": "dig_complete", "length": 0.4} -> a registered clip, or null.
const eng::AudioClip* ReadClip(const nlohmann::json& j, const std::string& where) {
  if (!j.is_object() || !j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty() ||
      !j.contains("length") || !j["length"].is_number()) {
    eng::Log::Error("Sound table: " + where + " needs a clip {\"name\": text, \"length\": seconds}");
    return nullptr;
  }
  return eng::Audio::RegisterClip(j["name"].get<std::string>(), j["length"].get<float>());
}

}  // namespace

const eng::AudioClip* SFXLibrary::GetClipFromName(const std::string& name) const {
  for (const SoundEffect& e : soundEffects) {
    if (e.sfxGroupName != name) continue;
    // A matching group without clips ends the search with null, even if a later group repeats the
    // name.
    if (e.clips.empty()) {
      eng::Log::Error("GetClipFromName '" + name + "' has no clips");
      return nullptr;
    }
    return e.clips[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(e.clips.size())))];
  }
  eng::Log::Error("GetClipFromName '" + name + "' not Found");
  return nullptr;
}

bool SFXLibrary::LoadFromFile(const std::string& path) {
  nlohmann::json j;
  if (!ReadJson(path, j)) return false;
  // contains is false for a top-level value that is not an object, so a bare array ends here too.
  if (!j.contains("soundEffects") || !j["soundEffects"].is_array()) {
    eng::Log::Error("Sound table " + path + " has no \"soundEffects\" list");
    return false;
  }
  bool ok = true;
  for (const auto& g : j["soundEffects"]) {
    if (!g.is_object() || !g.contains("sfxGroupName") || !g["sfxGroupName"].is_string() || !g.contains("clips") ||
        !g["clips"].is_array()) {
      eng::Log::Error("Sound table " + path + ": a group needs \"sfxGroupName\" and \"clips\"");
      ok = false;
      continue;
    }
    SoundEffect e;
    e.sfxGroupName = g["sfxGroupName"].get<std::string>();
    for (const auto& c : g["clips"]) {
      // A rejected clip costs only itself; a group whose clips all fail is still added, and a
      // lookup then reports that it has no clips.
      if (const eng::AudioClip* clip = ReadClip(c, "group '" + e.sfxGroupName + "'")) {
        e.clips.push_back(clip);
      } else {
        ok = false;
      }
    }
    soundEffects.push_back(std::move(e));
  }
  return ok;
}

// An unknown name gives null without a log line, unlike the lookup in SFXLibrary.
const eng::AudioClip* MusicLibrary::GetClipFromName(const std::string& clipName) const {
  for (const MusicClip& m : clips)
    if (m.clipName == clipName) return m.clip;
  return nullptr;
}

bool MusicLibrary::LoadFromFile(const std::string& path) {
  nlohmann::json j;
  if (!ReadJson(path, j)) return false;
  if (!j.contains("music") || !j["music"].is_array()) {
    eng::Log::Error("Sound table " + path + " has no \"music\" list");
    return false;
  }
  // With three entries and the second one broken, the first and third are added and the result is
  // false.
  bool ok = true;
  for (const auto& m : j["music"]) {
    if (!m.is_object() || !m.contains("clipName") || !m["clipName"].is_string() || !m.contains("clip")) {
      eng::Log::Error("Sound table " + path + ": a music entry needs \"clipName\" and \"clip\"");
      ok = false;
      continue;
    }
    std::string name = m["clipName"].get<std::string>();
    const eng::AudioClip* clip = ReadClip(m["clip"], "music '" + name + "'");
    if (!clip) {
      ok = false;
      continue;
    }
    clips.push_back(MusicClip{name, clip});
  }
  return ok;
}

}  // namespace game
