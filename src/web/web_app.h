// The game as the page runs it: the session over the browser's store, its
// frames drawn into a buffer for the canvas, the pointer and the page's
// visibility passed in, sounds and vibration passed out, and the driver.
#pragma once

#include <memory>
#include <string>

#include "app/driver.h"
#include "app/game_session.h"
#include "render/draw_resolver.h"
#include "web/draw_buffer.h"
#include "web/web_text_layout.h"
#include "web/web_speakers.h"

namespace cove {

struct WebStart {
  std::string sceneText;
  uint64_t seed = 0;
  std::string clock;  // a stored-form time for a clock that moves only with the game (tests); empty: the real one
  std::string spriteIndex;  // the sheets' index (sprites.txt), as the page fetched it
  bool reducedMotion = false;  // the browser asks for less motion
};

class WebApp {
 public:
  explicit WebApp(const WebStart& start);
  ~WebApp();

  // Where the page puts the design canvas on its own canvas, in pixels.
  void SetView(const OutputView& view) { view_ = view; }
  // Runs one frame of dt seconds and fills the draw buffer.
  void Frame(double dt);
  // Fills the draw buffer with the game as it stands, without running it.
  void Draw();
  // The sheets the rows' numbers name, as a JSON array of file names.
  std::string SheetsJson() const;
  const DrawBuffer& drawn() const { return buffer_; }

  enum class Pointer { Down = 0, Move = 1, Up = 2, Cancel = 3 };
  void PointerAt(Pointer kind, Vec2 design);
  enum class AppEvent { Pause = 0, Resume = 1, FocusLost = 2, FocusGained = 3, Quit = 4 };
  void Notify(AppEvent e);

  // The browser's prefers-reduced-motion, as it changes.
  void SetReducedMotion(bool reduce) { session_->SetReducedMotion(reduce); }

  // Why the progress is not being saved (the band on the screen); empty while it is.
  std::string SaveFailure() const { return session_->prefs().SaveFailure(); }

  // One driver line to its one-line answer.
  std::string Drive(const std::string& line);

 private:
  std::unique_ptr<GameSession> session_;
  std::unique_ptr<Driver> driver_;
  WebSpeakers speakers_;
  SpriteAtlas atlas_;
  WebTextLayout text_;
  DrawResolver resolver_;
  OutputView view_;
  PieceList pieces_;
  DrawBuffer buffer_;
};

}  // namespace cove
