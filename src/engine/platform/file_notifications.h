// The local notifications service: channels and scheduled notifications kept
// in a JSON file in the player's data folder, so they outlive the app as a
// device's would. A notification whose fire time has come counts as shown.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/notifications_service.h"

namespace cove {

class LocalClock;

struct ScheduledNotification {
  int32_t id = 0;
  std::string channelId;
  Notification notification;
  friend bool operator==(const ScheduledNotification&, const ScheduledNotification&) = default;
};

class FileNotifications final : public NotificationsService {
 public:
  static constexpr const char* kFileName = "notifications.json";

  // Reads `file` when it exists (an empty path keeps everything in memory).
  // A file that cannot be read as ours is moved aside to <file>.damaged and a
  // fresh record is started; *notice then gets one line saying so. Throws
  // std::runtime_error when the folder cannot be created. The clock decides
  // which notifications have fired.
  FileNotifications(std::filesystem::path file, const LocalClock& clock, std::string* notice = nullptr);

  void RegisterChannel(const NotificationChannel& channel) override;
  int32_t SendNotification(const Notification& notification, const std::string& channelId) override;
  void CancelAllNotifications() override;

  const std::vector<NotificationChannel>& channels() const { return channels_; }
  // Every notification not cancelled, in the order it was scheduled.
  const std::vector<ScheduledNotification>& notifications() const { return notifications_; }
  // Those still to fire, and those already fired (shown), by the clock's now.
  std::vector<ScheduledNotification> Pending() const;
  std::vector<ScheduledNotification> Shown() const;

  const std::filesystem::path& filePath() const { return file_; }
  // True while the file lags behind memory after a failed write; the next
  // change writes it again.
  bool HasUnsavedChanges() const { return unsaved_; }

 private:
  void Load(std::string* notice);
  void Save();

  std::filesystem::path file_;
  const LocalClock& clock_;
  std::vector<NotificationChannel> channels_;
  std::vector<ScheduledNotification> notifications_;
  int32_t nextId_ = 1;
  bool unsaved_ = false;
};

}  // namespace cove
