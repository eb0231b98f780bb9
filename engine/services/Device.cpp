#include "engine/services/Device.h"

#include <cctype>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/services/Log.h"

namespace eng::Device {
namespace {

// The version this build reports to the kit and in its analytics.
constexpr const char* kAppVersion = "1.0.0";

std::string FirstLine(const char* path) {
  std::ifstream in(path);
  std::string line;
  if (in) std::getline(in, line);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  return line;
}

std::string ReadModel() {
  std::string m = FirstLine("/sys/devices/virtual/dmi/id/product_name");
  return m.empty() ? "PC" : m;
}

std::string ReadUniqueId() {
  std::string machine = FirstLine("/etc/machine-id");
  if (machine.empty()) machine = FirstLine("/var/lib/dbus/machine-id");
  if (machine.empty()) machine = "antcolony-unknown-machine";
  // Two FNV-1a passes with different seeds: 32 hex digits, like the ids other platforms give.
  auto fnv = [&](std::uint64_t h) {
    for (unsigned char c : machine) {
      h ^= c;
      h *= 1099511628211ull;
    }
    return h;
  };
  char buf[33];
  std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(fnv(14695981039346656037ull)),
                static_cast<unsigned long long>(fnv(0x84222325cbf29ce4ull)));
  return buf;
}

std::string ReadLanguage() {
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return LanguageOfLocale(v);
  }
  return LanguageOfLocale("");
}

struct State {
  std::optional<std::string> model, version, uniqueId, language;
  std::string clipboard;
  std::vector<std::string> urls;
  bool cursorVisible = true;
  NetworkReachability reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};
State& state() {
  static State s;
  return s;
}
const std::string& Lazy(std::optional<std::string>& slot, std::string (*read)()) {
  if (!slot) slot = read();
  return *slot;
}
}  // namespace

const std::string& platform() {
  static const std::string p = "Linux";
  return p;
}
const std::string& deviceModel() { return Lazy(state().model, ReadModel); }
const std::string& appVersion() {
  return Lazy(state().version, [] { return std::string(kAppVersion); });
}
const std::string& deviceUniqueIdentifier() { return Lazy(state().uniqueId, ReadUniqueId); }
const std::string& systemLanguage() { return Lazy(state().language, ReadLanguage); }

std::string LanguageOfLocale(const std::string& locale) {
  // "C" and "POSIX" are the untranslated system locale: English text.
  if (locale == "C" || locale == "POSIX" || locale.rfind("C.", 0) == 0) return "English";
  std::string code;
  for (char c : locale) {
    if (!std::isalpha(static_cast<unsigned char>(c))) break;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  struct Entry {
    const char* code;
    const char* name;
  };
  static const Entry table[] = {
      {"en", "English"},   {"ru", "Russian"},    {"de", "German"},     {"fr", "French"},    {"es", "Spanish"},
      {"it", "Italian"},   {"pt", "Portuguese"}, {"pl", "Polish"},     {"uk", "Ukrainian"}, {"tr", "Turkish"},
      {"ja", "Japanese"},  {"ko", "Korean"},     {"zh", "Chinese"},    {"nl", "Dutch"},     {"sv", "Swedish"},
      {"no", "Norwegian"}, {"nb", "Norwegian"},  {"da", "Danish"},     {"fi", "Finnish"},   {"cs", "Czech"},
      {"hu", "Hungarian"}, {"ro", "Romanian"},   {"el", "Greek"},      {"ar", "Arabic"},    {"he", "Hebrew"},
      {"id", "Indonesian"}, {"th", "Thai"},      {"vi", "Vietnamese"}, {"bg", "Bulgarian"}, {"sk", "Slovak"},
      {"be", "Belarusian"}};
  for (auto& e : table)
    if (code == e.code) return e.name;
  return "Unknown";
}

void SetClipboard(const std::string& text) { state().clipboard = text; }
const std::string& clipboard() { return state().clipboard; }

void OpenURL(const std::string& url) {
  Log::Info("Open URL: " + url);
  state().urls.push_back(url);
}
const std::vector<std::string>& openedUrls() { return state().urls; }

NetworkReachability internetReachability() { return state().reachability; }
void SetInternetReachability(NetworkReachability r) { state().reachability = r; }

void SetDeviceModel(const std::string& model) { state().model = model; }
void SetAppVersion(const std::string& version) { state().version = version; }
void SetDeviceUniqueIdentifier(const std::string& id) { state().uniqueId = id; }
void SetSystemLanguage(const std::string& language) { state().language = language; }
void SetCursorVisible(bool visible) { state().cursorVisible = visible; }
bool cursorVisible() { return state().cursorVisible; }

void Reset() { state() = State{}; }

}  // namespace eng::Device

namespace eng {
const char* ToString(NetworkReachability r) {
  switch (r) {
    case NetworkReachability::NotReachable: return "NotReachable";
    case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
    case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
  }
  return "NotReachable";
}
}  // namespace eng
