// The second step of drawing: a draw list resolved into what a backend puts
// on the screen, in output pixels: textured quads (a rectangle of a sprite's
// picture onto a parallelogram, tinted), runs of text already laid out into
// lines, and lines. Everything a backend would otherwise decide (the view,
// nine-slice pieces and their overlaps, a fill's crop, a radial fill's
// alpha, the halved copy to sample, word wrap and alignment) is decided
// here, once, for the window, the screenshot and the page alike.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math.h"
#include "render/draw_list.h"
#include "render/sprite_atlas.h"
#include "render/text_layout.h"

namespace cove {

// The design canvas on the output: pixels per design unit and where its
// top-left corner lies. Y runs down on the output.
struct OutputView {
  float scale = 1, offX = 0, offY = 0;
  // Fitted whole into w x h pixels, centred (letterboxed).
  static OutputView Fit(int w, int h);
  Rect canvas() const;  // the design canvas in output pixels (x, y its top-left)
  Vec2 ToPixels(Vec2 design) const;
  Vec2 ToDesign(Vec2 pixel) const;
};

struct Piece {
  enum class Kind { Quad, Glyphs, Line };
  Kind kind = Kind::Quad;
  // Quad: the picture, null for plain white; the rectangle of it drawn, in
  // its full-size pixels (y down); the halved copy to sample (0: full size).
  const SpriteFrame* frame = nullptr;
  Rect src;
  int level = 0;
  // Quad: the unit square (x right, y down) to output pixels. Glyphs: the
  // run's own box (pixels, its top-left at 0, y down) to output pixels.
  Affine toPixels;
  Color color;  // a quad's tint and alpha; a run's or line's colour
  // Glyphs: one line of text at px pixels, its width and its baseline below its top.
  std::string text;
  int px = 0;
  bool bold = false;
  float width = 0, height = 0, baseline = 0;
  // Line: its ends in output pixels, and its width.
  Vec2 from, to;
  float lineWidth = 1;
};

struct PieceList {
  OutputView view;
  std::vector<Piece> pieces;
};

class DrawResolver {
 public:
  // Sprites come from `atlas`; a name it lacks is drawn as its plain box
  // ("box", or white), once reported to `missing`. With `halvedCopies`, a
  // picture drawn small names the halved copy (down to 8 pixels) at least
  // as large as it is on the output. Both must outlive the resolver.
  DrawResolver(const SpriteAtlas& atlas, TextLayout& text, bool halvedCopies = true,
               std::function<void(const std::string&)> missing = {});

  // Fills `out` (its storage reused frame to frame).
  void Resolve(const DrawList& list, const OutputView& view, PieceList& out);
  PieceList Resolve(const DrawList& list, const OutputView& view) {
    PieceList out;
    Resolve(list, view, out);
    return out;
  }

  // How many halved copies a picture of w x h has, itself included.
  static int LevelCount(int w, int h);

 private:
  struct Lines {
    std::vector<std::string> text;
    std::vector<float> widths;
  };
  const SpriteFrame* Frame(const std::string& name);
  const Lines& Layout(const std::string& text, int px, bool bold, float wrap);
  void Sprite(const DrawCmd& d, const OutputView& v, std::vector<Piece>& out);
  void Sliced(const SpriteFrame& f, const Affine& toPixels, const Rect& r, const Color& tint, std::vector<Piece>& out);
  void Text(const DrawCmd& d, const OutputView& v, std::vector<Piece>& out);

  const SpriteAtlas& atlas_;
  TextLayout& text_;
  bool halved_;
  std::function<void(const std::string&)> missing_;
  std::unordered_set<std::string> reported_;
  std::unordered_map<std::string, Lines> layouts_;
};

}  // namespace cove
