#pragma once
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/CanvasFont.h"
#include "engine/ui/UiImageMesh.h"
#include "engine/ui/UiLayout.h"

namespace engine {

class FrameHash;
class GameObject;
class GlFont;
class GlProgram;
class GlStreamBuffer;
class GlTextureCache;
class Runtime;
class Text;
class UiImage;

// Draws the screen-space canvases over whatever is in the framebuffer, in the order CanvasWalk
// gives: the images (UiImageMesh: slicing, fills) and texts of enabled components on active objects,
// alpha-blended, their colours' alpha multiplied by the canvas groups above them. The font (the
// content's resource if present, else the fallback file) is loaded on the first text; a missing
// font logs one line and texts are not drawn.
// Needs a current GL context for its whole life.
class GlCanvasRenderer {
 public:
  explicit GlCanvasRenderer(CanvasFont font);
  ~GlCanvasRenderer();
  GlCanvasRenderer(const GlCanvasRenderer&) = delete;
  GlCanvasRenderer& operator=(const GlCanvasRenderer&) = delete;

  // Draws this frame's canvases on a screen of that size; returns the number of quads drawn.
  int draw(Runtime& runtime, GlTextureCache& textures, int widthPixels, int heightPixels);
  // Feeds `hash` what draw() would draw now (each batch's texture and vertices), drawing nothing.
  void hashFrame(Runtime& runtime, GlTextureCache& textures, int widthPixels, int heightPixels, FrameHash& hash);
  // Whether draw() would now put one image over the whole screen with fully opaque pixels (an
  // opaque picture or colour at full alpha, in a solid rectangle), hiding whatever is beneath.
  bool coversScreen(Runtime& runtime, GlTextureCache& textures, int widthPixels, int heightPixels);

 private:
  struct Vertex {
    float position[2];
    float uv[2];
    float color[4];
  };
  void drawImage(const UiImage& image, const UiLayout& layout, float alpha);
  void drawText(const Text& text, const UiLayout& layout, float alpha);
  void addQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color color, unsigned texture);
  // Binds `texture` for what follows, drawing what was gathered for another one first.
  void use(unsigned texture);
  void flush();
  // Walks the canvases into batches (drawn, or hashed while hash_ is set).
  void gather(Runtime& runtime, GlTextureCache& textures, int widthPixels, int heightPixels);
  GlFont* font();
  FrameHash* hash_ = nullptr;

  CanvasFont fontChoice_;
  std::unique_ptr<GlProgram> program_;
  std::unique_ptr<GlStreamBuffer> buffer_;
  std::vector<Vertex> vertices_;
  std::vector<UiVertex> mesh_;  // one image's triangles, reused
  unsigned batchTexture_ = 0;
  int quads_ = 0;
  // Valid during draw().
  Runtime* runtime_ = nullptr;
  GlTextureCache* textures_ = nullptr;
  float screenWidth_ = 0, screenHeight_ = 0;
  std::unique_ptr<GlFont> font_;
  bool fontTried_ = false;
};

}  // namespace engine
