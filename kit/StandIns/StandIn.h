#pragma once
// What every local stand-in for an outside SDK shares. Observable: each
// outgoing call is kept in memory and appended as one JSON line (the call's
// name, then its values in order) to "[standin]/<service>.jsonl" in the data
// folder. Scriptable: outcomes, failures, delays and statuses come from the
// data folder's "[standin]/settings.json" (one object per service) or from a
// test. Asynchronous: answers are raised on the stand-in's own worker thread,
// as the real SDKs raise theirs.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/json/Json.h"

namespace kit::standin {

struct Call {
  std::string name;
  eng::json::Json args;  // an array, in the call's order
};

// Thread-safe record of one service's calls.
class Recorder {
 public:
  explicit Recorder(std::string service) : service_(std::move(service)) {}
  void Record(const std::string& call, eng::json::Json args);
  std::vector<Call> calls() const;
  // The names of the calls, in order.
  std::vector<std::string> names() const;
  const std::string& service() const { return service_; }

 private:
  std::string service_;
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

// The scripted settings of a service: the test's, else the file's, else an
// empty object. Read once per service until Reset.
eng::json::Json Settings(const std::string& service);
void SetSettings(const std::string& service, eng::json::Json settings);
void ResetSettings();
// Typed reads of one key with its default.
bool SettingBool(const std::string& service, const std::string& key, bool fallback);
long long SettingInt(const std::string& service, const std::string& key, long long fallback);
std::string SettingText(const std::string& service, const std::string& key, const std::string& fallback);

// One thread that runs posted callbacks in order, each after its delay of
// real time. Destroying it drops what has not run yet and joins the thread.
class Worker {
 public:
  Worker();
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;
  void Post(std::function<void()> fn, std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  // Waits until everything posted so far has run (tests).
  void Drain();
  // Drops what has not run and joins the thread; nothing runs after it.
  void Stop();
  std::thread::id id() const { return thread_.get_id(); }

 private:
  void Run();
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::pair<std::chrono::steady_clock::time_point, std::function<void()>>> queue_;
  bool stop_ = false;
  int running_ = 0;
  std::thread thread_;
};

}  // namespace kit::standin
