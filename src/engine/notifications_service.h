// The local notifications service the game calls: notification channels
// with an importance, notifications scheduled on a channel for a local fire
// time with a title, a text and two icons, and cancelling all of them.
#pragma once

#include <cstdint>
#include <string>

#include "engine/local_clock.h"

namespace cove {

enum class Importance : int32_t { None = 0, Low = 2, Default = 3, High = 4 };

struct NotificationChannel {
  std::string id;
  std::string name;
  Importance importance = Importance::Default;
  std::string description;
  friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

struct Notification {
  std::string title;
  std::string text;
  DateTime fireTime;
  std::string smallIcon;
  std::string largeIcon;
  friend bool operator==(const Notification&, const Notification&) = default;
};

class NotificationsService {
 public:
  virtual ~NotificationsService() = default;
  // Registers a channel, or updates the one with the same identifier.
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules a notification on a registered channel; returns its identifier,
  // or 0 when the channel is unknown (the notification is dropped, as a
  // device drops it).
  virtual int32_t SendNotification(const Notification& notification, const std::string& channelId) = 0;
  // Cancels every notification of the app, scheduled and already shown.
  virtual void CancelAllNotifications() = 0;
};

}  // namespace cove
