#pragma once
// Facts about the device and the few device services the game uses. On this
// platform the outside services are stand-ins that record what was asked of
// them (the clipboard text, the pages opened), so tests and scripted runs can
// read it back; the window front end may mirror the clipboard to the desktop
// and opens the pages with the desktop's browser.
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };
// "NotReachable", "ReachableViaCarrierDataNetwork", "ReachableViaLocalAreaNetwork".
const char* ToString(NetworkReachability r);

namespace Device {
// "Linux".
const std::string& platform();
// The machine's product name where the system tells it, else "PC".
const std::string& deviceModel();
const std::string& appVersion();
// A stable id for this machine (a hash of its machine id), never the id itself.
const std::string& deviceUniqueIdentifier();
// The language of the user's locale as an English name ("English", "German",
// ...), "Unknown" when the locale names none we know.
const std::string& systemLanguage();
// The language name for a locale string such as "de_DE.UTF-8".
std::string LanguageOfLocale(const std::string& locale);

// Clipboard: what was last copied.
void SetClipboard(const std::string& text);
const std::string& clipboard();

// Opening a web page with the device's browser. The address may come from
// data or from any caller, and the desktop's opener would start whatever a
// scheme names, so only an absolute http:// or https:// address of at most
// kMaxUrlLength printable characters with a plain host is taken: recorded,
// logged and handed to the launcher when one is set. Anything else is refused
// with one error line (naming `from`, the asking part, when given), recorded
// nowhere and launched never; the answer says whether it was taken.
bool OpenURL(const std::string& url, const std::string& from = {});
// Why OpenURL would refuse `url`; empty when it would take it.
std::string WebAddressFault(const std::string& url);
constexpr std::size_t kMaxUrlLength = 2048;
// The pages taken, oldest first.
const std::vector<std::string>& openedUrls();
// Who starts the browser: set by the window front end while its window is
// open; headless runs have none and only record. Null removes it.
using UrlLauncher = std::function<void(const std::string& url)>;
void SetUrlLauncher(UrlLauncher launcher);

// The system's mouse cursor, shown unless the game draws its own. Recorded
// here (headless runs have no cursor); the window front end makes the
// desktop's cursor follow it.
void SetCursorVisible(bool visible);
bool cursorVisible();

NetworkReachability internetReachability();
void SetInternetReachability(NetworkReachability r);
// Test seams for the facts above.
void SetDeviceModel(const std::string& model);
void SetAppVersion(const std::string& version);
void SetDeviceUniqueIdentifier(const std::string& id);
void SetSystemLanguage(const std::string& language);
// Back to the facts read from the system, an empty clipboard, no pages and
// the system cursor shown; the launcher stays with its front end.
void Reset();
}  // namespace Device

}  // namespace eng
