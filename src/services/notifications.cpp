// The come-back notifications.
#include "services/notifications.h"

#include <algorithm>

#include "engine/local_clock.h"
#include "engine/random.h"
#include "engine/scene.h"

namespace cove {

// Registers one channel for each of three reminders at start, then rebuilds the pending set
// whenever the app is paused. ScheduleAll passes each reminder to SendNotification, which turns a
// unit and an amount into a fire time read from the scene's clock, so the delays count from the
// latest pause. The channel IDs link the two halves: a reminder is sent under the same ID that
// Start registered. Without a notifications service, nothing is registered or sent.
void Notifications::Start() {
  CreateNotificationChannel(dailyNotificationChannelID, dailyNotificationChannelName, Importance::High,
                            "Channel for daily notifications");
  CreateNotificationChannel(levelUpNotificationChannelID, levelUpNotificationChannelName, Importance::High,
                            "Channel for level up notifications");
  CreateNotificationChannel(sevenDaysNotificationChannelID, sevenDaysNotificationChannelName,
                            Importance::High, "Channel for seven days notifications");
}

void Notifications::OnApplicationPause(bool paused) {
  // Resuming leaves the pending set alone; the next pause replaces it.
  if (paused) ScheduleAll();
}

// Cancelling comes before any sending; otherwise every pause would add another set to those still
// pending.
void Notifications::ScheduleAll() {
  NotificationsService* service = scene().notifications();
  if (!service) return;
  service->CancelAllNotifications();
  // Only complete title/text pairs can be sent; with none the teaser is skipped
  // rather than reading past the lists.
  const auto pairs = static_cast<int32_t>(std::min(levelUpTitle.size(), levelUpDescription.size()));
  // The index goes unchecked into both lists, so this relies on Range leaving out its upper bound:
  // with 3 titles and 2 descriptions, pairs is 2 and r must be 0 or 1. The -1 marks that there is
  // no pair to send.
  const int32_t r = pairs > 0 ? scene().random().Range(0, pairs) : -1;
  SendNotification(dailyTitle, dailyDescription, Delay::Day, 1, dailyNotificationChannelID);
  if (r >= 0) {
    SendNotification(levelUpTitle[static_cast<size_t>(r)], levelUpDescription[static_cast<size_t>(r)],
                     Delay::Hour, 3, levelUpNotificationChannelID);
  }
  SendNotification(sevenDaysTitle, sevenDaysDescription, Delay::Day, 7, sevenDaysNotificationChannelID);
}

void Notifications::CreateNotificationChannel(const std::string& channelID, const std::string& channelName,
                                              Importance importance, const std::string& description) {
  if (NotificationsService* service = scene().notifications()) {
    service->RegisterChannel({channelID, channelName, importance, description});
  }
}

void Notifications::SendNotification(const std::string& title, const std::string& text, Delay delayType,
                                     int32_t delay, const std::string& channelID) {
  NotificationsService* service = scene().notifications();
  if (!service) return;
  const DateTime now = scene().clock().Now();
  DateTime fire = now;
  // Delay::Hour with 3 at 22:30 gives 01:30 the next day. A value outside the four cases would
  // leave the fire time at now.
  switch (delayType) {
    case Delay::Day: fire = now.AddDays(delay); break;
    case Delay::Hour: fire = now.AddHours(delay); break;
    case Delay::Minutes: fire = now.AddMinutes(delay); break;
    case Delay::Seconds: fire = now.AddSeconds(delay); break;
  }
  service->SendNotification({title, text, fire, smallIcon, largeIcon}, channelID);
}

void Notifications::Describe(Fields& f) const {
  f.Add("levelUpTitle", levelUpTitle);
  f.Add("dailyTitle", dailyTitle);
  f.Add("sevenDaysTitle", sevenDaysTitle);
}

}  // namespace cove
