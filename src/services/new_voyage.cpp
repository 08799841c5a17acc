// The new voyage's offer, question and start.
#include "services/new_voyage.h"

#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "core/island.h"
#include "core/renown.h"
#include "core/save_keys.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "engine/ui.h"
#include "services/kept_settings.h"

namespace cove {

float NewVoyage::RenownAfter() const {
  const Island& island = Island::Instance(scene());
  return cove::Renown::AfterVoyageAt(island, island.Level(), renownPerLevel);
}

void NewVoyage::Start() {
  EventManager::Subscribe(scene(), EventNames::kLevelUp, this, &NewVoyage::OnLevelUp);
  subscribed_ = true;
  if (confirm) confirm->SetActive(false);
  Refresh();
}

void NewVoyage::OnDestroy() {
  if (!subscribed_) return;
  EventManager::Unsubscribe(scene(), EventNames::kLevelUp, this, &NewVoyage::OnLevelUp);
  subscribed_ = false;
}

namespace {

std::string RenownText(float renown) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "Renown x%.2f", static_cast<double>(renown));
  return buf;
}

}  // namespace

void NewVoyage::Refresh() {
  const Island& island = Island::Instance(scene());
  if (offer) offer->SetActive(island.Level() >= unlockLevel);
  if (gainText) gainText->text = RenownText(RenownAfter());
  if (hudText) {
    const float renown = cove::Renown::Of(island);
    hudText->gameObject().SetActive(renown > 1);
    hudText->text = RenownText(renown);
  }
}

void NewVoyage::Ask() {
  if (Island::Instance(scene()).Level() < unlockLevel) return;
  Refresh();
  if (confirm) confirm->SetActive(true);
}

void NewVoyage::Cancel() {
  if (confirm) confirm->SetActive(false);
}

void NewVoyage::Confirm() {
  Island& island = Island::Instance(scene());
  // Only from the offer's level, whatever pressed the button.
  if (island.Level() < unlockLevel) return;
  const float renown = RenownAfter();
  const int32_t reached = island.Level();
  Preferences& prefs = scene().prefs();
  std::vector<std::pair<std::string, int32_t>> kept;
  // Besides the renown, the player's settings.
  for (const char* key : kKeptSettings) {
    if (prefs.HasKey(key)) kept.emplace_back(key, prefs.GetInt(key, 1));
  }
  // A copy of the save aside first, as every wipe keeps (it throws, and
  // nothing is wiped, when it cannot).
  std::string copyNote;
  try {
    copyNote = Island::KeepACopyBeforeWiping(prefs, "the reset progress");
  } catch (const std::exception& e) {
    // No copy could be kept: the voyage goes on as it was.
    scene().Log(std::string("the new voyage did not start, the save stays as it is: ") + e.what());
    if (confirm) confirm->SetActive(false);
    return;
  }
  if (!copyNote.empty()) scene().Log(copyNote);
  EventManager::SendEvent(scene(), EventNames::kNewVoyage, {reached});
  // The wipe and what the voyage keeps once this scene is gone, so nothing it
  // still holds is written into the new voyage; in one transaction, so a kill
  // at any moment keeps either the old voyage or the new one whole, its
  // settings and renown with it.
  scene().RequestRestart([kept, renown](Preferences& store) {
    store.Transaction([&] {
      store.DeleteAll();
      store.SetInt(SaveKeys::kGlobalResetting, Island::kResetVersion);
      for (const auto& [key, value] : kept) store.SetInt(key, value);
      store.SetFloat(cove::Renown::kKey, renown);
    });
  });
  if (confirm) confirm->SetActive(false);
}

void NewVoyage::Describe(Fields& f) const {
  f.Add("unlockLevel", unlockLevel);
  f.Add("renown", cove::Renown::Of(Island::Instance(scene())));
  f.Add("renownAfter", RenownAfter());
}

}  // namespace cove
