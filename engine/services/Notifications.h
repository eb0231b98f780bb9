#pragma once
// Local notifications, as a stand-in for the phone's notification service:
// channels and scheduled notifications are recorded (and logged) so tests and
// scripted runs can read what the game asked for. Nothing is shown.
#include <string>
#include <vector>

#include "engine/services/Clock.h"

namespace eng {

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  int importance = 3;  // the platform's default importance
};

struct LocalNotification {
  int id = 0;  // given by Schedule, counting from 1
  std::string title;
  std::string text;
  std::string smallIcon;
  std::string largeIcon;
  LocalTime fireTime{};
  std::string channelId;
};

namespace Notifications {
// Registers or replaces the channel of that id.
void RegisterChannel(const NotificationChannel& channel);
const std::vector<NotificationChannel>& channels();
bool HasChannel(const std::string& id);
// Records the notification and answers its id. A channel that was never
// registered gets an error line and no notification (answer 0), as the
// platform drops those.
int Schedule(LocalNotification n);
const std::vector<LocalNotification>& scheduled();
void Cancel(int id);
void CancelAll();
// Forgets channels and notifications (tests).
void Reset();
}  // namespace Notifications

}  // namespace eng
