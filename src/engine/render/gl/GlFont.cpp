/*
 * Bakes glyphs of a TrueType font into textures and turns lines of UTF-8 into textured rectangles.
 * The constructor parses the file; atlas() picks a baked size for the wanted one and packs it on
 * first use. walk() decodes a line and moves a pen along it, and since layoutLine() and
 * lineWidth() both go through it, drawn and measured widths agree. The vertical metrics come from
 * the face alone and bake nothing.
 */
#include "engine/render/gl/GlFont.h"

#include <epoxy/gl.h>
#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace engine {
namespace {
// Baked sizes, about a quarter apart, so a glyph is never drawn at less than 0.8 of its baked size.
constexpr int kBuckets[] = {10, 12, 14, 16, 20, 24, 28, 32, 40, 48, 56, 64, 80, 96, 112, 128};
constexpr int kFirstAscii = 32, kAsciiCount = 95;      // ' ' .. '~'
constexpr int kFirstLatin1 = 160, kLatin1Count = 96;   // no-break space .. 'ÿ'
// Must lie in one of the two baked ranges: walk() uses its glyph without a null check.
constexpr char32_t kReplacement = '?';

// The smallest baked size not below the wanted one: 17 gives 20, drawn at 0.85. Past the end the
// largest serves, so 200 gives 128, drawn at about 1.56.
int bucketFor(float pixelSize) {
  for (int b : kBuckets)
    if (static_cast<float>(b) >= pixelSize) return b;
  return kBuckets[std::size(kBuckets) - 1];
}

// The next code point of UTF-8 text; a malformed byte reads as one replacement character.
char32_t nextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char lead = byte(i);
  if (lead < 0x80) {
    ++i;
    return lead;
  }
  // The lead byte's top bits tell how many bytes follow: 110 one, 1110 two, 11110 three. Anything
  // else, such as a stray continuation byte, gives 0 and is replaced.
  int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
  // Also catches a sequence cut off by the end of the text, before the loop could read past it.
  if (extra == 0 || i + extra >= s.size()) {
    ++i;
    return kReplacement;
  }
  // Keeps the payload bits of the lead byte. For C3 A9 the mask is 0x1F, leaving 3; then 3 << 6 |
  // 0x29 gives 0xE9, 'é'.
  char32_t cp = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      // Skips the lead byte alone, so a valid character right after a broken one is still read.
      ++i;
      return kReplacement;
    }
    cp = (cp << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return cp;
}
}  // namespace

// info keeps pointers into data, so the bytes must stay in place and unchanged as long as the face
// is used.
struct GlFont::Face {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
  float emScale(float pixelSize) const { return stbtt_ScaleForMappingEmToPixels(&info, pixelSize); }
};

struct GlFont::Atlas {
  int size = 0;
  int width = 0, height = 0;
  unsigned texture = 0;
  stbtt_packedchar ascii[kAsciiCount];
  stbtt_packedchar latin1[kLatin1Count];

  // Null for a code point outside both ranges; the caller picks the substitute.
  const stbtt_packedchar* glyph(char32_t cp) const {
    if (cp >= static_cast<char32_t>(kFirstAscii) && cp < static_cast<char32_t>(kFirstAscii + kAsciiCount)) return &ascii[cp - kFirstAscii];
    if (cp >= static_cast<char32_t>(kFirstLatin1) && cp < static_cast<char32_t>(kFirstLatin1 + kLatin1Count))
      return &latin1[cp - kFirstLatin1];
    return nullptr;
  }
  ~Atlas() {
    if (texture) glDeleteTextures(1, &texture);
  }
};

GlFont::GlFont(const std::string& ttfPath) : face_(std::make_unique<Face>()) {
  std::ifstream in(ttfPath, std::ios::binary);
  face_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  // A file that cannot be opened reads as empty, so this one check covers both cases.
  if (face_->data.empty()) throw std::runtime_error("cannot read font " + ttfPath);
  int offset = stbtt_GetFontOffsetForIndex(face_->data.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&face_->info, face_->data.data(), offset))
    throw std::runtime_error("not a TrueType font: " + ttfPath);
  stbtt_GetFontVMetrics(&face_->info, &face_->ascent, &face_->descent, &face_->lineGap);
}

GlFont::~GlFont() = default;

// The reference stays valid for the font's life: the map owns each atlas through a pointer and
// none is removed.
GlFont::Atlas& GlFont::atlas(float pixelSize) {
  int size = bucketFor(pixelSize);
  auto it = atlases_.find(size);
  if (it != atlases_.end()) return *it->second;

  auto atlas = std::make_unique<Atlas>();
  atlas->size = size;
  // Start small and double the height until every glyph fits.
  int width = size <= 32 ? 256 : size <= 64 ? 512 : 1024;
  std::vector<unsigned char> coverage;
  // Size 20 tries 256 x 128, then 256 x 256, and so on up to a height of 8192.
  for (int height = width / 2;; height *= 2) {
    // Cleared for each attempt, as a failed one may leave glyphs behind.
    coverage.assign(static_cast<size_t>(width) * height, 0);
    stbtt_pack_context pack;
    // The 1 is the padding in pixels between glyphs, which keeps linear filtering from picking up
    // a neighbour.
    if (!stbtt_PackBegin(&pack, coverage.data(), width, height, 0, 1, nullptr)) throw std::runtime_error("font atlas allocation failed");
    stbtt_pack_range ranges[2] = {};
    // STBTT_POINT_SIZE makes the size mean the em, the same measure emScale() uses; a bare number
    // would mean ascent to descent, and advances and kerning would disagree.
    ranges[0].font_size = STBTT_POINT_SIZE(static_cast<float>(size));
    ranges[0].first_unicode_codepoint_in_range = kFirstAscii;
    ranges[0].num_chars = kAsciiCount;
    ranges[0].chardata_for_range = atlas->ascii;
    ranges[1].font_size = STBTT_POINT_SIZE(static_cast<float>(size));
    ranges[1].first_unicode_codepoint_in_range = kFirstLatin1;
    ranges[1].num_chars = kLatin1Count;
    ranges[1].chardata_for_range = atlas->latin1;
    int packed = stbtt_PackFontRanges(&pack, face_->data.data(), 0, ranges, 2);
    stbtt_PackEnd(&pack);
    if (packed) {
      atlas->width = width;
      atlas->height = height;
      break;
    }
    if (height >= 8192) throw std::runtime_error("font atlas does not fit at size " + std::to_string(size));
  }

  // White everywhere, the coverage as alpha: the vertex colour tints it. Rows go up as stored, so
  // a glyph's texture coordinate v grows downwards like its atlas rows.
  std::vector<unsigned char> rgba(coverage.size() * 4, 255);
  for (size_t i = 0; i < coverage.size(); ++i) rgba[i * 4 + 3] = coverage[i];
  glGenTextures(1, &atlas->texture);
  glBindTexture(GL_TEXTURE_2D, atlas->texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas->width, atlas->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return *atlases_.emplace(size, std::move(atlas)).first->second;
}

template <class Fn>
float GlFont::walk(std::string_view utf8, float pixelSize, float x, const Atlas& atlas, Fn&& fn) const {
  // Glyph boxes and advances are in baked pixels and need this ratio; kerning comes in font units
  // and needs the em scale of the wanted size.
  const float ratio = pixelSize / static_cast<float>(atlas.size);
  const float kernScale = face_->emScale(pixelSize);
  char32_t previous = 0;
  for (size_t i = 0; i < utf8.size();) {
    char32_t cp = nextCodePoint(utf8, i);
    const stbtt_packedchar* g = atlas.glyph(cp);
    // Replaces cp as well, so kerning is looked up for the glyph really drawn.
    if (!g) g = atlas.glyph(cp = kReplacement);
    // 0 marks the start of the line. A NUL in the text cannot be mistaken for it, having become
    // the replacement character.
    if (previous) x += kernScale * static_cast<float>(stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(previous), static_cast<int>(cp)));
    fn(*g, x, ratio);
    x += g->xadvance * ratio;
    previous = cp;
  }
  return x;
}

unsigned GlFont::layoutLine(std::string_view utf8, float pixelSize, float x, float baseline, std::vector<Quad>& out) {
  Atlas& a = atlas(pixelSize);
  const float w = static_cast<float>(a.width), h = static_cast<float>(a.height);
  walk(utf8, pixelSize, x, a, [&](const stbtt_packedchar& g, float penX, float ratio) {
    // Adds no rectangle, yet walk() still advances the pen past it.
    if (g.x1 <= g.x0 || g.y1 <= g.y0) return;  // blank glyph (space)
    // The baked offsets grow downwards and the screen upwards, so the signs flip: baseline 100
    // with yoff -12 and yoff2 3 at ratio 1 spans y 97 to 112. The bottom edge therefore takes the
    // larger row, y1, as its v.
    out.push_back({penX + g.xoff * ratio, baseline - g.yoff2 * ratio, penX + g.xoff2 * ratio, baseline - g.yoff * ratio,
                   g.x0 / w, g.y1 / h, g.x1 / w, g.y0 / h});
  });
  return a.texture;
}

float GlFont::lineWidth(std::string_view utf8, float pixelSize) {
  // Starting the pen at 0 makes its end position the width, trailing spaces included. This may
  // bake the atlas.
  return walk(utf8, pixelSize, 0, atlas(pixelSize), [](const stbtt_packedchar&, float, float) {});
}

float GlFont::ascent(float pixelSize) const { return face_->emScale(pixelSize) * static_cast<float>(face_->ascent); }
float GlFont::descent(float pixelSize) const { return face_->emScale(pixelSize) * static_cast<float>(face_->descent); }
float GlFont::lineHeight(float pixelSize) const {
  // The descent is negative: 900, -200 and a gap of 100 make 1200 units, or 24 pixels at a scale
  // of 0.02.
  return face_->emScale(pixelSize) * static_cast<float>(face_->ascent - face_->descent + face_->lineGap);
}

}  // namespace engine
