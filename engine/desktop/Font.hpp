// Interface text from a TrueType font: glyphs are packed into one texture per pixel size the
// first time that size is drawn, and labels are laid out in their box (wrapped at spaces,
// broken at new lines, aligned as the label says).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.hpp"
#include "engine/ui/Rect.hpp"
#include "engine/ui/Text.hpp"

namespace Waystrike::Engine {

/// One glyph's rectangle in the label's box (pixels, origin bottom-left, y up) and in its texture.
struct GlyphQuad {
  Vector2 min, max;
  Vector2 uvMin, uvMax;  // uvMin at the top-left
};

struct TextLayout {
  std::uint32_t texture = 0;
  std::vector<GlyphQuad> glyphs;
};

class Font {
 public:
  /// Reads the font file; a missing or damaged file is reported once and draws no text.
  explicit Font(const std::string& file);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// `text` (UTF-8) at `size` pixels laid out in a box of `box` pixels.
  TextLayout Layout(std::string_view text, int size, TextAlignment alignment, Vector2 box);
  /// Where the glyphs of that layout lie in the box; nothing when it has none.
  std::optional<RectArea> Bounds(std::string_view text, int size, TextAlignment alignment, Vector2 box);

 private:
  struct Atlas;
  Atlas* AtlasFor(int size);

  std::vector<unsigned char> data_;
  bool usable_ = false;
  std::map<int, std::unique_ptr<Atlas>> atlases_;
};

}  // namespace Waystrike::Engine
