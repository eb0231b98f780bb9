// The settings file (prefs.json) as the store opens it at start: whatever it
// holds, the store opens, and what it kept survives a save and a reopen.
#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/services/Settings.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

// Settings the store kept are read back alike after the round trip; a
// sentinel default tells "missing" from every stored value.
void Compare(const eng::SettingsStore& a, const eng::SettingsStore& b, const std::string& key) {
  constexpr int kNoInt = -123456789;
  const std::string kNoText = "\x01missing";
  if (a.HasKey(key) != b.HasKey(key)) fuzz::Fail("'" + key + "' was lost or gained by a save");
  if (a.GetInt(key, kNoInt) != b.GetInt(key, kNoInt)) fuzz::Fail("the int '" + key + "' changed across a save");
  if (a.GetString(key, kNoText) != b.GetString(key, kNoText))
    fuzz::Fail("the text '" + key + "' changed across a save");
  const float fa = a.GetFloat(key, 0.5f), fb = b.GetFloat(key, 0.5f);
  if (!std::isfinite(fa)) fuzz::Fail("the store holds a float '" + key + "' it cannot write");
  if (fa != fb) fuzz::Fail("the float '" + key + "' changed across a save");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string_view text = fuzz::Bytes(data, size);
  const std::string path = fuzz::WriteScratch("prefs.json", text);
  std::remove((path + ".corrupt").c_str());

  eng::SettingsStore first(path);
  if (first.loadFailed()) {
    // A refused file is kept: moved aside on the next save, never written over.
    if (!first.Save()) fuzz::Fail("a store that refused its file could not save");
    eng::SettingsStore after(path);
    if (after.loadFailed()) fuzz::Fail("the store's own file after a refused one is refused too");
    return 0;
  }
  // One change so that the save writes the file anew from what was kept.
  eng::SettingsStore changed(path);
  changed.SetString("fuzz.touched", "yes");
  if (!changed.Save()) fuzz::Fail("a store that read its file could not save it");
  eng::SettingsStore reopened(path);
  if (reopened.loadFailed()) fuzz::Fail("the store refuses the file it wrote itself");
  if (reopened.GetString("fuzz.touched") != "yes") fuzz::Fail("the change was not saved");

  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_object())
    for (const auto& item : doc.items())
      if (item.key() != "fuzz.touched") Compare(first, reopened, item.key());
  return 0;
}
