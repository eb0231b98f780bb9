/*
 * Keeps channels and scheduled notifications in one in-memory state. A channel must be registered
 * before Schedule will accept a notification for it. Entries do not leave when their fire time
 * passes; they stay until cancelled or Reset.
 */
#include "engine/services/Notifications.h"

#include <algorithm>

#include "engine/services/Log.h"

namespace eng::Notifications {
namespace {
struct State {
  std::vector<NotificationChannel> channels;
  std::vector<LocalNotification> scheduled;
  int nextId = 1;
};
State& state() {
  static State s;
  return s;
}
}  // namespace

// Replacing in place keeps one entry per id, at its first position in the list.
void RegisterChannel(const NotificationChannel& channel) {
  auto& c = state().channels;
  auto it = std::find_if(c.begin(), c.end(), [&](auto& e) { return e.id == channel.id; });
  if (it != c.end()) {
    *it = channel;
  } else {
    c.push_back(channel);
  }
}

const std::vector<NotificationChannel>& channels() { return state().channels; }

bool HasChannel(const std::string& id) {
  auto& c = state().channels;
  return std::any_of(c.begin(), c.end(), [&](auto& e) { return e.id == id; });
}

int Schedule(LocalNotification n) {
  if (!HasChannel(n.channelId)) {
    Log::Error("Notification '" + n.title + "' not scheduled: channel '" + n.channelId + "' is not registered");
    return 0;
  }
  // Overwrites any id the caller filled in. Cancelling does not wind the counter back, so ids are
  // not reused before Reset, and 0 stays free to mean refusal.
  n.id = state().nextId++;
  // The wall-clock rendering of a local time is its UTC rendering shifted by the offset.
  Log::Info("Notification " + std::to_string(n.id) + " scheduled for " +
            Clock::Format(UtcTime(n.fireTime.time_since_epoch())) + ": " + n.title);
  state().scheduled.push_back(std::move(n));
  // n has been moved from, so the id comes from the stored entry.
  return state().scheduled.back().id;
}

const std::vector<LocalNotification>& scheduled() { return state().scheduled; }

void Cancel(int id) {
  std::erase_if(state().scheduled, [id](auto& n) { return n.id == id; });
}

void CancelAll() { state().scheduled.clear(); }

void Reset() { state() = State{}; }

}  // namespace eng::Notifications
