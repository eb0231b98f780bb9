/*
 * Serves device facts and records service requests through one process-wide state without a lock.
 * Facts read from the system are fetched on first request and then kept, and a setter that fills
 * the slot beforehand keeps the system from being read at all. Opening a page runs through a chain
 * of checks that each return a reason for refusal, with an empty string meaning acceptance; only
 * an accepted address is recorded and passed to the launcher.
 */
#include "engine/services/Device.h"

#include <cctype>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/services/Log.h"

namespace eng::Device {
namespace {

// The version this build reports to the kit and in its analytics.
constexpr const char* kAppVersion = "1.0.0";

// A file that is missing or cannot be read gives an empty string, which the callers take as the
// cue for their next source. Trailing whitespace is trimmed, so a line holding only blanks counts
// as empty too.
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
    // FNV-1a mixes the byte in before multiplying; swapping the two steps would give a different
    // hash and so a different id for the same machine. The product wraps modulo 2^64, which is
    // well defined for unsigned integers.
    for (unsigned char c : machine) {
      h ^= c;
      h *= 1099511628211ull;
    }
    return h;
  };
  // Two 64-bit values at 16 digits each, plus the terminator. The zero padding keeps the length at
  // 32 even when a hash begins with zeros.
  char buf[33];
  std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(fnv(14695981039346656037ull)),
                static_cast<unsigned long long>(fnv(0x84222325cbf29ce4ull)));
  return buf;
}

std::string ReadLanguage() {
  // The order is the usual locale precedence: LC_ALL overrides the category, and LANG is the
  // fallback. The first variable that is not empty decides, even if its language turns out to be
  // unknown.
  for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v && *v) return LanguageOfLocale(v);
  }
  return LanguageOfLocale("");
}

// An empty optional means "not read yet", which differs from a fact that was set to an empty
// string: the latter is kept and returned as it is.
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
// Kept apart from State: it is the front end's wiring, not a fact that Reset
// puts back.
UrlLauncher& launcher() {
  static UrlLauncher l;
  return l;
}

bool IsAlnum(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsHex(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
// The characters an address may hold unescaped (RFC 3986's unreserved and
// reserved ones, and '%' to start an escape); the rest of printable ASCII
// (quotes, angle brackets, backslash, braces, '|', '^', '`') must be escaped.
bool IsAddressChar(unsigned char c) {
  if (IsAlnum(c)) return true;
  for (char ok : std::string_view("-._~:/?#[]@!$&'()*+,;=%"))
    if (c == static_cast<unsigned char>(ok)) return true;
  return false;
}

// The address as a log line may show it: bytes outside printable ASCII as
// \xNN, so a refused address cannot forge lines of its own; cut after 120.
std::string Shown(const std::string& url) {
  std::string out;
  for (unsigned char c : url) {
    // Tested before each byte is added, so an escape is never cut in half. With 119 characters
    // already out, a four-character escape still fits and the text ends at 123 plus the dots.
    if (out.size() >= 120) {
      out += "...";
      break;
    }
    // The backslash is escaped as well, so a literal \x0A in the address shows as \x5Cx0A and
    // cannot be confused with a real line feed.
    if (c < 0x20 || c > 0x7e || c == '\\') {
      char buf[5];
      std::snprintf(buf, sizeof buf, "\\x%02X", c);
      out += buf;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// The host of an authority "host[:port]": a name of letters, digits, '-' and
// '.', or a bracketed IPv6 address; the port, when given, one to five digits.
std::string HostFault(const std::string& authority) {
  if (authority.find('@') != std::string::npos)
    return "it puts a user name before the host, which hides the real host";
  std::string host = authority, port;
  if (!host.empty() && host.front() == '[') {
    const std::size_t close = host.find(']');
    if (close == std::string::npos) return "its bracketed host is not closed";
    // For "[::1]:80" close is 4, so the loop checks "::1", and the rest is ":80", which gives port
    // "80". This is a check of the characters only, not of the groups' number or length.
    for (unsigned char c : host.substr(1, close - 1))
      if (!IsHex(c) && c != ':' && c != '.') return "its bracketed host is not an IPv6 address";
    if (close == 1) return "it names no host";
    const std::string rest = host.substr(close + 1);
    if (!rest.empty() && rest.front() != ':') return "its host is followed by something other than a port";
    port = rest.empty() ? "" : rest.substr(1);
    if (!rest.empty() && port.empty()) return "its port is empty";
  } else {
    // The split is at the first colon, so an IPv6 address without brackets is refused: what
    // follows that colon either is empty or fails the port checks below.
    const std::size_t colon = host.find(':');
    if (colon != std::string::npos) {
      port = host.substr(colon + 1);
      host.resize(colon);
      if (port.empty()) return "its port is empty";
    }
    if (host.empty()) return "it names no host";
    for (unsigned char c : host)
      if (!IsAlnum(c) && c != '-' && c != '.') return "its host holds a character a host name cannot have";
  }
  // The length and digit checks must come before std::stoi, which throws on text that is not a
  // number or does not fit an int. Five digits reach at most 99999, so the range test after them
  // still matters.
  if (port.size() > 5) return "its port is not a number up to 65535";
  for (unsigned char c : port)
    if (c < '0' || c > '9') return "its port is not a number up to 65535";
  if (!port.empty() && std::stoi(port) > 65535) return "its port is not a number up to 65535";
  return {};
}
// Calls read only while the slot is empty. The answer is a reference into the state, so a later
// setter changes what it shows and Reset ends its life.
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
  // Takes the leading letters in lower case, so "de_DE.UTF-8" and "DE" both become "de". The whole
  // code must match an entry: an empty locale or a longer word such as "german" ends as "Unknown".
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

// The checks build on each other, so their order matters: the scheme test guarantees that a colon
// was found, and the "//" test guarantees that the authority's start lies within the string.
std::string WebAddressFault(const std::string& url) {
  if (url.empty()) return "the address is empty";
  if (url.size() > kMaxUrlLength) return "it is longer than " + std::to_string(kMaxUrlLength) + " characters";
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) return "it holds a control character";
    if (c == ' ') return "it holds a space";
    if (c > 0x7e) return "it holds a character outside plain ASCII (escape it as %XX)";
  }
  const std::size_t colon = url.find(':');
  std::string scheme = colon == std::string::npos ? "" : url.substr(0, colon);
  // Only this copy is lowered for the comparison; the address itself keeps its spelling when
  // recorded and launched.
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (scheme != "http" && scheme != "https") return "only http:// and https:// addresses are opened";
  if (url.compare(colon + 1, 2, "//") != 0) return "it is not an absolute address (scheme://host/...)";
  for (std::size_t i = 0; i < url.size(); ++i) {
    const auto c = static_cast<unsigned char>(url[i]);
    if (!IsAddressChar(c)) return std::string("it holds '") + static_cast<char>(c) + "', which an address must escape";
    // The length test comes first, so the two characters after '%' are read only when they exist.
    // An address ending in "%4" is refused here.
    if (c == '%' && (i + 2 >= url.size() || !IsHex(static_cast<unsigned char>(url[i + 1])) ||
                     !IsHex(static_cast<unsigned char>(url[i + 2]))))
      return "it holds a '%' that does not start an escape %XX";
  }
  // With scheme "https" the colon is at 5 and the authority starts at 8, past the two slashes. It
  // runs up to the first '/', '?' or '#', or to the end of the address.
  const std::size_t start = colon + 3;
  const std::size_t end = url.find_first_of("/?#", start);
  return HostFault(url.substr(start, end == std::string::npos ? std::string::npos : end - start));
}

bool OpenURL(const std::string& url, const std::string& from) {
  const std::string fault = WebAddressFault(url);
  const std::string who = from.empty() ? "" : from + ": ";
  if (!fault.empty()) {
    Log::Error(who + "web address refused, nothing opened (" + fault + "): \"" + Shown(url) + "\"");
    return false;
  }
  Log::Info(who + "Open URL: " + url);
  // Recorded before the launcher runs, so the launcher already finds the page in openedUrls. The
  // answer is true with or without a launcher, and says nothing about whether a browser started.
  state().urls.push_back(url);
  if (launcher()) launcher()(url);
  return true;
}
const std::vector<std::string>& openedUrls() { return state().urls; }
void SetUrlLauncher(UrlLauncher l) { launcher() = std::move(l); }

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
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "NotReachable";
}
}  // namespace eng
