// Glyph packing by stb_truetype and the line layout of labels.
#include "engine/desktop/Font.hpp"

#include <epoxy/gl.h>
#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>

#include "engine/base/Log.hpp"
#include "engine/desktop/TextureCache.hpp"

namespace Waystrike::Engine {
namespace {

/// Latin text with its punctuation: ASCII, Latin-1 and the general punctuation block.
struct Range {
  int first;
  int count;
};
// Covers 32 to 126, 160 to 255 and 0x2010 to 0x2027. The order matters: a range's position here is
// also its position in Atlas::glyphs and in the ranges passed to the packer.
constexpr std::array<Range, 3> kRanges{{{32, 95}, {160, 96}, {0x2010, 24}}};
constexpr int kLargestSize = 256;
constexpr int kLargestAtlas = 4096;

/// Code points of UTF-8 text; a malformed byte reads as '?'.
std::vector<int> Decode(std::string_view text) {
  std::vector<int> points;
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // The lead byte's top bits give the length: 0 means one byte, 110 two, 1110 three and 11110
    // four. Anything else, such as a stray continuation byte, gives 0.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    // A sequence cut off by the end of the text counts as malformed too. Only one byte is skipped,
    // so decoding picks up again at the next byte.
    if (length == 0 || at + static_cast<std::size_t>(length) > text.size()) {
      points.push_back('?');
      ++at;
      continue;
    }
    // The mask keeps the lead's payload bits: 0x1F for two bytes, 0x0F for three and 0x07 for
    // four. For C3 A9 the lead gives 3, and 3 << 6 | 0x29 is 0xE9, the letter é.
    int point = length == 1 ? lead : lead & (0x7F >> length);
    for (int i = 1; i < length; ++i)
      point = point << 6 | (static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]) & 0x3F);
    points.push_back(point);
    at += static_cast<std::size_t>(length);
  }
  return points;
}

}  // namespace

// All that is needed to draw one pixel size: the texture, the line metrics in pixels and the
// packed glyphs of each range.
struct Font::Atlas {
  std::uint32_t texture = 0;
  int side = 0;
  float ascent = 0, lineHeight = 0;
  std::array<std::vector<stbtt_packedchar>, kRanges.size()> glyphs;

  // Needs the GL context to be current. An atlas dropped before its upload still has texture 0,
  // which glDeleteTextures ignores.
  ~Atlas() { glDeleteTextures(1, &texture); }

  /// The packed glyph for a code point; '?' for one the atlas lacks.
  const stbtt_packedchar* Find(int point, int& range, int& index) const {
    // Besides the glyph, the range and the index in it are handed back, because
    // stbtt_GetPackedQuad takes a range's array and an index.
    for (std::size_t r = 0; r < kRanges.size(); ++r) {
      if (point >= kRanges[r].first && point < kRanges[r].first + kRanges[r].count) {
        range = static_cast<int>(r);
        index = point - kRanges[r].first;
        return &glyphs[r][static_cast<std::size_t>(index)];
      }
    }
    // '?' is 63 and lies in the first range, so the fallback recurses once at most; the test keeps
    // it from looping if the ranges ever lose it.
    return point == '?' ? nullptr : Find('?', range, index);
  }
  float Advance(int point) const {
    int range = 0, index = 0;
    const stbtt_packedchar* glyph = Find(point, range, index);
    return glyph == nullptr ? 0 : glyph->xadvance;
  }
};

Font::Font(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  // The empty test comes first because stb reads the font's header straight from the data. The
  // info here serves only as a check; data_ stays in memory since AtlasFor reads it for every new
  // size.
  usable_ = !data_.empty() && stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0)) != 0;
  if (!usable_) Log::Error("desktop: font \"{}\" is missing or not a TrueType font; interface text is not drawn", file);
}

// Defined here, where Atlas is complete, because the unique_ptrs in atlases_ need its full type to
// delete it.
Font::~Font() = default;

Font::Atlas* Font::AtlasFor(int size) {
  // Clamped before the lookup, so sizes 256 and 300 share one atlas.
  size = std::clamp(size, 1, kLargestSize);
  if (const auto found = atlases_.find(size); found != atlases_.end()) return found->second.get();
  auto atlas = std::make_unique<Atlas>();
  std::vector<unsigned char> coverage;
  bool packed = false;
  // Tries squares of 256, 512, 1024, 2048 and 4096 pixels and keeps the first that holds all the
  // ranges.
  for (atlas->side = 256; atlas->side <= kLargestAtlas; atlas->side *= 2) {
    coverage.assign(static_cast<std::size_t>(atlas->side) * static_cast<std::size_t>(atlas->side), 0);
    stbtt_pack_context context;
    // One pixel of padding keeps filtered sampling from picking up a neighbouring glyph.
    if (stbtt_PackBegin(&context, coverage.data(), atlas->side, atlas->side, 0, 1, nullptr) == 0) break;
    std::array<stbtt_pack_range, kRanges.size()> ranges{};
    for (std::size_t r = 0; r < kRanges.size(); ++r) {
      // The packer writes through the pointer taken below, so the vector gets its full size first
      // and must not grow until packing ends.
      atlas->glyphs[r].assign(static_cast<std::size_t>(kRanges[r].count), {});
      // STBTT_POINT_SIZE makes the size mean the em square, which agrees with the em scale used
      // for the line metrics further down.
      ranges[r] = {STBTT_POINT_SIZE(static_cast<float>(size)),
                   kRanges[r].first,
                   nullptr,
                   kRanges[r].count,
                   atlas->glyphs[r].data(),
                   0,
                   0};
    }
    packed = stbtt_PackFontRanges(&context, data_.data(), 0, ranges.data(), static_cast<int>(ranges.size())) != 0;
    stbtt_PackEnd(&context);
    if (packed) break;
  }
  if (!packed) {
    Log::Error("desktop: the glyphs of {} pixel text do not fit one texture", size);
    return nullptr;
  }
  stbtt_fontinfo info;
  stbtt_InitFont(&info, data_.data(), stbtt_GetFontOffsetForIndex(data_.data(), 0));
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  const float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size));
  atlas->ascent = static_cast<float>(ascent) * scale;
  // stb gives the descent as a negative number, so subtracting it adds: 800, -200 and a gap of 90
  // make 1090 font units before scaling.
  atlas->lineHeight = static_cast<float>(ascent - descent + gap) * scale;
  // White glyphs whose alpha is their coverage, so that one shader tints pictures and text.
  std::vector<unsigned char> rgba(coverage.size() * 4, 255);
  for (std::size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
  atlas->texture = TextureCache::Upload(atlas->side, atlas->side, rgba.data());
  // The map holds the atlas by pointer, so the returned address stays valid when further sizes are
  // added.
  return atlases_.emplace(size, std::move(atlas)).first->second.get();
}

// Breaks the text into lines first, since the vertical alignment needs their number, then places
// the glyphs line by line. Without a usable atlas the layout is empty and its texture is 0.
TextLayout Font::Layout(std::string_view text, int size, TextAlignment alignment, Vector2 box) {
  TextLayout layout;
  const Atlas* atlas = usable_ ? AtlasFor(size) : nullptr;
  if (atlas == nullptr) return layout;
  layout.texture = atlas->texture;

  // Lines: broken at new lines, and at the last space before a word would leave the box.
  const std::vector<int> points = Decode(text);
  std::vector<std::pair<std::size_t, std::size_t>> lines;  // [begin, end) into points
  std::vector<float> widths;
  std::size_t begin = 0;
  // The test includes the end, so empty text gives one empty line and "a" followed by a new line
  // gives two.
  while (begin <= points.size()) {
    float width = 0, widthAtSpace = 0;
    std::size_t end = begin, space = std::string::npos;
    for (; end < points.size() && points[end] != '\n'; ++end) {
      const float advance = atlas->Advance(points[end]);
      // A space never starts a wrap itself. The width is noted before it is added, so aligned
      // lines ignore the space they were broken at.
      if (points[end] == ' ')
        space = end, widthAtSpace = width;
      else if (width + advance > box.x && space != std::string::npos)
        break;
      width += advance;
    }
    // The loop stopped at an ordinary character only if it broke out for wrapping. A word with no
    // space before it on its line is not split and runs past the box.
    const bool wrapped = end < points.size() && points[end] != '\n';
    lines.emplace_back(begin, wrapped ? space : end);
    widths.push_back(wrapped ? widthAtSpace : width);
    // Skips the space or new line itself. With advances of 10 and a box of 30, "ab cd" gives [0,
    // 2) of width 20, and the next line begins at 3.
    begin = (wrapped ? space : end) + 1;
  }

  // The alignment counts along rows of three from the top left, so 5 is column 2 and row 1: right
  // and middle.
  const int column = static_cast<int>(alignment) % 3;
  const int row = static_cast<int>(alignment) / 3;
  const float blockHeight = atlas->lineHeight * static_cast<float>(lines.size());
  // The upper edge of the block, with y up: in a box 100 high, a block of 40 starts at 100 for
  // top, 70 for middle and 40 for bottom.
  const float top = row == 0 ? box.y : row == 1 ? (box.y + blockHeight) * 0.5f : blockHeight;
  for (std::size_t line = 0; line < lines.size(); ++line) {
    const float baseline = top - atlas->ascent - atlas->lineHeight * static_cast<float>(line);
    float x = column == 0 ? 0 : column == 1 ? (box.x - widths[line]) * 0.5f : box.x - widths[line];
    float y = 0;
    for (std::size_t at = lines[line].first; at < lines[line].second; ++at) {
      int range = 0, index = 0;
      if (atlas->Find(points[at], range, index) == nullptr) continue;
      stbtt_aligned_quad quad;
      // The call also moves x on by the glyph's advance, which is what places the next glyph.
      stbtt_GetPackedQuad(atlas->glyphs[static_cast<std::size_t>(range)].data(), atlas->side, atlas->side, index, &x,
                          &y, &quad, 0);
      // stb measures down from the baseline; the box measures up.
      layout.glyphs.push_back(
          {{quad.x0, baseline - quad.y1}, {quad.x1, baseline - quad.y0}, {quad.s0, quad.t0}, {quad.s1, quad.t1}});
    }
  }
  return layout;
}

std::optional<RectArea> Font::Bounds(std::string_view text, int size, TextAlignment alignment, Vector2 box) {
  const TextLayout layout = Layout(text, size, alignment, box);
  if (layout.glyphs.empty()) return std::nullopt;
  RectArea bounds{layout.glyphs[0].min, layout.glyphs[0].max};
  for (const GlyphQuad& glyph : layout.glyphs) {
    bounds.min = glm::min(bounds.min, glyph.min);
    bounds.max = glm::max(bounds.max, glyph.max);
  }
  return bounds;
}

}  // namespace Waystrike::Engine
