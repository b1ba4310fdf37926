#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class ContentLibrary;
class DebugLog;

// GL textures made once and kept: pictures loaded from content/ by resource path ("Sprites/tread"
// -> Sprites/tread.png), a plain white texture for untextured materials and a soft round sprite for
// particles without a picture. Needs a current GL context for its whole life.
class GlTextureCache {
 public:
  GlTextureCache();
  ~GlTextureCache();
  GlTextureCache(const GlTextureCache&) = delete;
  GlTextureCache& operator=(const GlTextureCache&) = delete;

  // The texture for a resource path; a missing or unreadable picture logs one line and gives white
  // (of size 1 x 1); one that may still arrive gives white without a line, and is looked for again.
  // `width` and `height`, when given, receive the picture's size in pixels.
  unsigned texture(const std::string& resourcePath, const ContentLibrary& content, DebugLog& log,
                   int* width = nullptr, int* height = nullptr);
  unsigned white() const { return white_; }
  // Whether every texel of a texture made here is fully opaque (white is; the soft round is not).
  bool opaque(unsigned texture) const { return opaque_.count(texture) > 0; }
  unsigned softRound() const { return softRound_; }

 private:
  struct Loaded {
    unsigned id;
    int width, height;
  };
  Loaded load(const std::string& resourcePath, const ContentLibrary& content, DebugLog& log);
  std::unordered_map<std::string, Loaded> loaded_;
  std::unordered_set<unsigned> opaque_;
  unsigned white_ = 0;
  unsigned softRound_ = 0;
};

}  // namespace engine
