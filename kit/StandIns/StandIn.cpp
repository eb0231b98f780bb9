#include "kit/StandIns/StandIn.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "engine/services/AtomicFile.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"

namespace kit::standin {

namespace {

std::filesystem::path Folder() { return eng::DataFolder::Path() / "[standin]"; }

// One lock for the files, so lines from two services' threads never interleave.
std::mutex& FileLock() {
  static std::mutex m;
  return m;
}

struct SettingsState {
  std::mutex mutex;
  std::map<std::string, eng::json::Json> set;  // by tests
  std::optional<eng::json::Json> file;
};
SettingsState& settingsState() {
  static SettingsState s;
  return s;
}

eng::json::Json ReadFileSettings() {
  const auto file = Folder() / "settings.json";
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return eng::json::Json::object();
  std::string text, why;
  eng::json::Json j;
  if (!eng::ReadWholeFile(file, text, eng::ReadLimit::kSettings, &why) || !eng::json::Parse(text, j, &why) ||
      !j.is_object()) {
    eng::Log::Error("The stand-ins' settings " + file.string() + " are not read: " + why);
    return eng::json::Json::object();
  }
  return j;
}

}  // namespace

void Recorder::Record(const std::string& call, eng::json::Json args) {
  {
    std::lock_guard lock(mutex_);
    calls_.push_back({call, args});
  }
  eng::json::Json line = eng::json::Json::object();
  line["call"] = call;
  line["args"] = std::move(args);
  std::lock_guard lock(FileLock());
  std::error_code ec;
  std::filesystem::create_directories(Folder(), ec);
  std::ofstream out(Folder() / (service_ + ".jsonl"), std::ios::app | std::ios::binary);
  out << eng::json::Dump(line, false) << '\n';
}

std::vector<Call> Recorder::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

std::vector<std::string> Recorder::names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& c : calls_) out.push_back(c.name);
  return out;
}

eng::json::Json Settings(const std::string& service) {
  SettingsState& s = settingsState();
  std::lock_guard lock(s.mutex);
  // A test's object replaces the file's whole object for that service; the two are not merged.
  // Setting only delayMs for a service hides its other keys in the file.
  if (auto it = s.set.find(service); it != s.set.end()) return it->second;
  // Cached even when the file is missing or unreadable, so a later change to it shows only after
  // ResetSettings.
  if (!s.file) s.file = ReadFileSettings();
  if (auto it = s.file->find(service); it != s.file->end() && it->is_object()) return *it;
  return eng::json::Json::object();
}

void SetSettings(const std::string& service, eng::json::Json settings) {
  SettingsState& s = settingsState();
  std::lock_guard lock(s.mutex);
  s.set[service] = std::move(settings);
}

void ResetSettings() {
  SettingsState& s = settingsState();
  std::lock_guard lock(s.mutex);
  s.set.clear();
  s.file.reset();
}

bool SettingBool(const std::string& service, const std::string& key, bool fallback) {
  const eng::json::Json j = Settings(service);
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

long long SettingInt(const std::string& service, const std::string& key, long long fallback) {
  const eng::json::Json j = Settings(service);
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<long long>() : fallback;
}

std::string SettingText(const std::string& service, const std::string& key, const std::string& fallback) {
  const eng::json::Json j = Settings(service);
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// thread_ is declared last, so the mutex, the queue and the flags exist before Run starts to use
// them.
Worker::Worker() : thread_([this] { Run(); }) {}

Worker::~Worker() { Stop(); }

void Worker::Stop() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  // A callback may call Stop on the worker's own thread, which cannot join itself; the loop then
  // ends once that callback returns.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

void Worker::Post(std::function<void()> fn, std::chrono::milliseconds delay) {
  {
    std::lock_guard lock(mutex_);
    queue_.emplace_back(std::chrono::steady_clock::now() + delay, std::move(fn));
  }
  wake_.notify_all();
}

void Worker::Drain() {
  std::unique_lock lock(mutex_);
  // running_ covers the callback already taken off the queue. A callback must not call Drain, as
  // it would wait for itself.
  wake_.wait(lock, [this] { return stop_ || (queue_.empty() && running_ == 0); });
}

void Worker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    if (stop_) return;
    if (queue_.empty()) {
      wake_.wait(lock);
      continue;
    }
    // Only the front is looked at, so order of posting wins over due time: after a post with 100
    // ms, one with 0 ms still runs second.
    const auto due = queue_.front().first;
    if (std::chrono::steady_clock::now() < due) {
      wake_.wait_until(lock, due);
      continue;
    }
    auto fn = std::move(queue_.front().second);
    queue_.pop_front();
    ++running_;
    // Unlocked during the call, so the callback can Post without a deadlock.
    lock.unlock();
    try {
      fn();
    } catch (...) {
      // An SDK's callback that throws ends on its own thread, as it would there.
    }
    lock.lock();
    --running_;
    wake_.notify_all();
  }
}

}  // namespace kit::standin
