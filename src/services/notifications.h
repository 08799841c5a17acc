// Notifications: brings the player back with three local notifications,
// scheduled each time the app goes to the background (a daily reminder, a
// level-up teaser three hours on, a seven-day reminder), after cancelling
// everything scheduled before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/notifications_service.h"

namespace cove {

class Notifications : public Component {
 public:
  COVE_COMPONENT(Notifications)

  enum class Delay : int32_t { Day = 0, Hour = 1, Minutes = 2, Seconds = 3 };

  // Scene configuration; levelUpDescription[i] goes with levelUpTitle[i].
  std::vector<std::string> levelUpTitle;
  std::vector<std::string> levelUpDescription;
  std::string dailyTitle;
  std::string dailyDescription;
  std::string sevenDaysTitle;
  std::string sevenDaysDescription;
  std::string levelUpNotificationChannelID = "levelup";
  std::string levelUpNotificationChannelName = "Level Up Notifications";
  std::string dailyNotificationChannelID = "daily";
  std::string dailyNotificationChannelName = "Daily Notifications";
  std::string sevenDaysNotificationChannelID = "sevendays";
  std::string sevenDaysNotificationChannelName = "Seven Days Notifications";
  std::string smallIcon = "icon_0";
  std::string largeIcon = "icon_1";

  void CreateNotificationChannel(const std::string& channelID, const std::string& channelName,
                                 Importance importance, const std::string& description);
  // Fire time: the local time now plus `delay` units of `delayType`.
  void SendNotification(const std::string& title, const std::string& text, Delay delayType, int32_t delay,
                        const std::string& channelID);

  void Start() override;
  void OnApplicationPause(bool paused) override;
  void Describe(Fields& f) const override;

 private:
  void ScheduleAll();
};

}  // namespace cove
