// The modal window's base open and close.
#include "ui/window_base.h"

#include "ui/interface_ierarchy.h"

namespace cove {

// Each object is switched only when its state differs, so opening twice leaves a shown backdrop
// alone; opened_ is set even with neither object assigned.
void WindowBase::Open(const EventArgs&) {
  opened_ = true;
  if (back && !back->activeSelf()) back->SetActive(true);
  if (rays && !rays->activeSelf()) rays->SetActive(true);
}

void WindowBase::Close() {
  opened_ = false;
  if (back && back->activeSelf()) back->SetActive(false);
  if (rays && rays->activeSelf()) rays->SetActive(false);
}

InterfaceIerarchy* WindowBase::ParentQueue() const {
  // Only the direct parent is asked, afresh on every call; a root object gives null.
  GameObject* parent = gameObject().parent();
  return parent ? parent->GetComponent<InterfaceIerarchy>() : nullptr;
}

void WindowBase::NextInQueue() {
  if (InterfaceIerarchy* queue = ParentQueue()) queue->Next();
}

void WindowBase::Describe(Fields& f) const { f.Add("Opened", opened_); }

}  // namespace cove
