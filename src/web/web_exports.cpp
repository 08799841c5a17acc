// The functions the page calls. A reactor keeps its state between calls, so
// the one game of the page lives here, made by cove_start.
#include <memory>
#include <string>

#include "web/web_app.h"

namespace {

std::unique_ptr<cove::WebApp> game;
std::string answer;  // the latest driver answer, until the next
std::string failure;  // the latest save failure asked for, until the next
bool reducedMotion = false;  // the browser's setting as the page last told it
std::string sheets;  // the sheets' names, as last asked for

}  // namespace

#define COVE_EXPORT(name) extern "C" __attribute__((export_name(#name)))

// Builds the game from the scene file's text and the sprite index's; clock
// empty for the real one.
COVE_EXPORT(cove_start) void cove_start(const char* scene, size_t sceneLength, double seed, const char* clock,
                                        size_t clockLength, const char* index, size_t indexLength) {
  game.reset();
  game = std::make_unique<cove::WebApp>(cove::WebStart{std::string(scene, sceneLength), static_cast<uint64_t>(seed),
                                                      std::string(clock, clockLength), std::string(index, indexLength),
                                                      reducedMotion});
}

// The browser's prefers-reduced-motion: told before the start and at every change.
COVE_EXPORT(cove_reduced_motion) void cove_reduced_motion(int reduce) {
  reducedMotion = reduce != 0;
  if (game) game->SetReducedMotion(reducedMotion);
}

// The sheets the rows' sheet numbers name, in order: a JSON array.
COVE_EXPORT(cove_sheets) const char* cove_sheets() {
  sheets = game->SheetsJson();
  return sheets.c_str();
}
// The rows' fields by name: read once by the page when it starts.
COVE_EXPORT(cove_row_layout) const char* cove_row_layout() {
  static const std::string layout = cove::DrawBuffer::RowLayoutJson();
  return layout.c_str();
}
// Where the page puts the design canvas: pixels per design unit and its top-left corner.
COVE_EXPORT(cove_view) void cove_view(float scale, float offX, float offY) { game->SetView({scale, offX, offY}); }

// One frame; returns the number of draw rows.
COVE_EXPORT(cove_frame) int cove_frame(double dt) {
  game->Frame(dt);
  return static_cast<int>(game->drawn().count());
}
// The draw rows of the game as it stands, no time passing; returns their number.
COVE_EXPORT(cove_draw) int cove_draw() {
  game->Draw();
  return static_cast<int>(game->drawn().count());
}
COVE_EXPORT(cove_rows) const float* cove_rows() { return game->drawn().rows().data(); }
COVE_EXPORT(cove_texts) const char* cove_texts() { return game->drawn().texts().data(); }

COVE_EXPORT(cove_pointer) void cove_pointer(int kind, float x, float y) {
  if (kind < 0 || kind > 3) return;
  game->PointerAt(static_cast<cove::WebApp::Pointer>(kind), {x, y});
}
COVE_EXPORT(cove_app) void cove_app(int event) { game->Notify(static_cast<cove::WebApp::AppEvent>(event)); }

// One driver line; the answer stays readable until the next call.
COVE_EXPORT(cove_drive) const char* cove_drive(const char* line, size_t length) {
  answer = game->Drive(std::string(line, length));
  return answer.c_str();
}

// Why the progress is not being saved, as the band on the screen says; empty while it is.
COVE_EXPORT(cove_save_failure) const char* cove_save_failure() {
  failure = game->SaveFailure();
  return failure.c_str();
}
