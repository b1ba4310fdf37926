#pragma once
#include <string>
#include <unordered_map>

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

  // The texture for a resource path; a missing or unreadable picture logs one line and gives white.
  unsigned texture(const std::string& resourcePath, const ContentLibrary& content, DebugLog& log);
  unsigned white() const { return white_; }
  unsigned softRound() const { return softRound_; }

 private:
  std::unordered_map<std::string, unsigned> loaded_;
  unsigned white_ = 0;
  unsigned softRound_ = 0;
};

}  // namespace engine
