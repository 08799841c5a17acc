// User-interface elements: text labels, images, buttons. They hold what the
// renderer draws and what the pointer reaches; they draw nothing themselves.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"

namespace cove {

// Something drawn: a colour, and whether it catches the pointer.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  bool HandlesPointer() const override { return false; }
};

enum class TextAlign { Left, Center, Right };

class Text : public Graphic {
 public:
  COVE_COMPONENT(Text)
  std::string text;
  float fontSize = 48;
  TextAlign align = TextAlign::Center;
  bool bold = false;
};

enum class FillMethod { None, Horizontal, Vertical, Radial };

class Image : public Graphic {
 public:
  COVE_COMPONENT(Image)
  std::string sprite;  // name of a procedural sprite; empty: a plain rectangle
  float fillAmount = 1.0f;
  FillMethod fillMethod = FillMethod::None;
  // A hole: the sprite is drawn and the screen outside its rectangle is
  // covered in the same colour, so a hole shrunk to nothing covers it all.
  bool coversOutside = false;
  void SetFillAmount(float f) { fillAmount = Clamp01(f); }
};

// A clickable control. Listeners run in the order they were added.
class Button : public Component {
 public:
  COVE_COMPONENT(Button)
  using Listener = std::function<void()>;

  bool interactable = true;
  Color normalColor = Color::White();
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void AddListener(Listener l) { listeners_.push_back(std::move(l)); }
  // Called instead when the control is pressed while not interactable, so
  // the game can answer a press it refuses (a shake, a sound).
  void AddRefusedListener(Listener l) { refusedListeners_.push_back(std::move(l)); }
  void RemoveAllListeners() {
    listeners_.clear();
    refusedListeners_.clear();
  }
  size_t listenerCount() const { return listeners_.size(); }
  // What a click does; a listener added or removed meanwhile counts from the next click.
  void Click() {
    if (!isActiveAndEnabled()) return;
    auto snapshot = interactable ? listeners_ : refusedListeners_;
    for (auto& l : snapshot) l();
  }

  bool HandlesPointer() const override { return true; }
  void OnPointerClick(const PointerEvent&) override { Click(); }

 private:
  std::vector<Listener> listeners_;
  std::vector<Listener> refusedListeners_;
};

// The shade of a modal window. While it is open it takes every press on the
// whole screen that would reach anything below it in the drawing order:
// nothing under an open window reacts, and no drag starts. What lies above
// it (the window's own controls) is reached as usual.
// Final: the hit test looks for one only where something takes presses.
class Modal final : public Component {
 public:
  COVE_COMPONENT(Modal)
  bool HandlesPointer() const override { return true; }
  // Shown, and on the screen: a panel parked beside the view (slid out of
  // it, or on a page the camera does not show) blocks nothing.
  bool IsOpen() const;

  // Scene configuration: a window that lives in the world (the wheel beside
  // its island) lies under every interface layer, yet takes the screen as a
  // window does: while open it also takes the presses of the interface
  // layers of a lower sort order than this.
  int coversInterfaceBelow = std::numeric_limits<int>::min();
};

}  // namespace cove

namespace cove {

// Stacks its active children top to bottom with this spacing between them.
class VerticalLayoutGroup : public Component {
 public:
  COVE_COMPONENT(VerticalLayoutGroup)
  float spacing = 0;
  void Update() override;
};

// A coloured edge around a graphic.
class Outline : public Component {
 public:
  COVE_COMPONENT(Outline)
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
};

// A straight line between two world points, coloured from start to end.
class LineRenderer : public Component {
 public:
  COVE_COMPONENT(LineRenderer)
  Vec3 start{}, end{};
  Color startColor = Color::White(), endColor = Color::White();
  float width = 4;
  void SetPosition(int index, Vec3 p) { (index == 0 ? start : end) = p; }
  Vec3 GetPosition(int index) const { return index == 0 ? start : end; }
};

}  // namespace cove
