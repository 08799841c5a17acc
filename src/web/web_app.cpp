// The page's game.
#include "web/web_app.h"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "app/save_warning.h"
#include "web/js_imports.h"

namespace cove {

namespace {

// An empty clock leaves the session on real time. One that cannot be parsed throws, which ends the
// WebApp constructor before a session exists.
SessionOptions OptionsFor(const WebStart& start) {
  SessionOptions o;
  o.sceneText = start.sceneText;
  o.seed = start.seed;
  o.reducedMotion = start.reducedMotion;
  if (!start.clock.empty()) {
    o.fakeClock = true;
    o.clockStart = ParseTimestamp(start.clock);
    if (!o.clockStart) throw std::runtime_error("the clock \"" + start.clock + "\" is not MM/DD/YYYY HH:MM:SS");
  }
  return o;
}

void MissingToPage(const std::string& name) { cove_js_missing_sprite(name.data(), name.size()); }

}  // namespace

// Members are built in the order the class declares them, not the order written here. The resolver
// is given the atlas and the text layout, so both must stay declared before it.
WebApp::WebApp(const WebStart& start)
    : session_(std::make_unique<GameSession>(OptionsFor(start))),
      atlas_(SpriteAtlas::FromIndex(start.spriteIndex, "assets/sprites/sprites.txt")),
      // The page samples its sheets with the GPU's own mipmaps, or, drawing
      // on a 2D canvas, from halved sheets: it takes the level named.
      resolver_(atlas_, text_, true, MissingToPage) {
  driver_ = std::make_unique<Driver>(*session_);
  session_->sound().SetOutput(&speakers_);
  session_->haptics().SetMotor([](const std::string& pattern) { cove_js_vibrate(pattern.data(), pattern.size()); });
}

WebApp::~WebApp() {
  // The session is declared first and so destroyed last, after the speakers. Detaching them here
  // keeps it from holding a pointer to speakers already gone.
  session_->sound().SetOutput(nullptr);
  session_->haptics().SetMotor(nullptr);
}

// The step comes before the drawing, so the buffer shows the game as this frame left it.
void WebApp::Frame(double dt) {
  session_->Step(dt);
  Draw();
}

void WebApp::Draw() {
  resolver_.Resolve(WindowDrawList(*session_), view_, pieces_);
  // Fill overwrites the same rows and texts each time, so what the page took from drawn() holds
  // only until the next Draw.
  buffer_.Fill(pieces_);
}

std::string WebApp::SheetsJson() const {
  nlohmann::json names = atlas_.sheets();
  return names.dump();
}

void WebApp::PointerAt(Pointer kind, Vec2 p) {
  Scene& scene = session_->scene();
  switch (kind) {
    case Pointer::Down: scene.PointerDown(p); break;
    case Pointer::Move: scene.PointerMove(p); break;
    case Pointer::Up: scene.PointerUp(p); break;
    case Pointer::Cancel: scene.PointerCancel(p); break;
  }
}

void WebApp::Notify(AppEvent e) {
  Scene& scene = session_->scene();
  switch (e) {
    case AppEvent::Pause: scene.NotifyPause(true); break;
    case AppEvent::Resume: scene.NotifyPause(false); break;
    case AppEvent::FocusLost: scene.NotifyFocus(false); break;
    case AppEvent::FocusGained: scene.NotifyFocus(true); break;
    case AppEvent::Quit: scene.NotifyQuit(); break;
  }
}

// Called without an indent, dump writes no line breaks and escapes those inside strings, which
// keeps the answer on one line.
std::string WebApp::Drive(const std::string& line) { return driver_->Handle(line).dump(); }

}  // namespace cove
