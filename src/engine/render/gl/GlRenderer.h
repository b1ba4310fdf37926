#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/CanvasFont.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/ScreenTileMask.h"
#include "engine/render/gl/Mat4.h"

namespace engine {

class Camera;
class GlCanvasRenderer;
class GlEdgeSmoothing;
class GlMesh;
class GlProgram;
class GlSpriteBatch;
class MeshRenderer;
class ParticleSystem;
struct Material;

// The OpenGL 3.3 drawing backend. Per frame: the first enabled camera active in the hierarchy
// (none: the frame is cleared to the sky colour), every enabled MeshRenderer with its material
// (colour, texture with offset and tiling, transparency, unlit, emission), lit by the enabled
// directional lights and the nearest enabled point lights, and every particle system's live
// particles as camera-facing sprites. Order: ascending renderQueue; opaque near to far, then
// transparent far to near. Shadows are never drawn. Then the canvases over it (GlCanvasRenderer),
// with or without a camera. Meshes, shaders and textures are made on first
// use and kept. A frame whose canvases cover the whole window with opaque pixels (a loading cover)
// does not draw the scene; from the second such frame on, it draws behind the cover what the scene
// has that has not been drawn yet in its kind (mesh program, blending, texture; particles' blending
// and texture; the edge smoothing; then the lit meshes' kinds with point lights), so that the GL
// compiles and loads what the first frames after the cover need while the cover is up (see warmUp). Needs a current GL context for its whole
// life (construct and destroy it inside one).
class GlRenderer final : public Renderer {
 public:
  // `font` is what the canvases' texts are drawn with.
  explicit GlRenderer(CanvasFont font);
  ~GlRenderer() override;

  void drawFrame(Runtime& runtime, int widthPixels, int heightPixels) override;
  // Compares a hash of everything a frame reads (the camera, lights, meshes with their materials
  // and places, the canvases' vertices and textures) with the last frame's; a frame with live
  // particles, and the first two frames (the second is the first smoothed), always draw.
  bool frameUnchanged(Runtime& runtime, int widthPixels, int heightPixels) override;
  // Waits until the GL has finished everything drawn so far (benchmarks time whole frames with it).
  void finish();
  // Softens the edges of the scene (not of the canvases) with a cheap pass of its own, for GLs where
  // multisampling costs too much (GlEdgeSmoothing), from the second frame drawn on. The scene is then
  // drawn into a framebuffer of the smoothing's own, with its own depth buffer, so the framebuffer
  // bound when drawing needs none. Off until set.
  void setEdgeSmoothing(bool on) { edgeSmoothing_ = on; }

  // What the last frame drew, for tests and benchmarks.
  struct FrameStats {
    int meshes = 0;     // mesh draw calls
    int culled = 0;     // meshes outside the view
    int particles = 0;  // sprites
    int canvasQuads = 0;  // images and glyphs of the canvases
    float smoothed = 0;   // the share of the picture the edge smoothing went over
    bool covered = false;  // a canvas hid the scene
    int warmed = 0;        // draws made behind the cover to have their shaders ready
    int programsMade = 0;  // mesh programs compiled and linked
  };
  const FrameStats& lastFrame() const { return stats_; }

 private:
  struct DrawItem;
  struct View;
  View prepareScene(Runtime& runtime, Camera& camera, int widthPixels, int heightPixels, std::vector<DrawItem>& items);
  void warmUp(Runtime& runtime, Camera& camera, int windowWidth, int sceneWidth, int heightPixels);
  std::uint64_t warmUpKey(const DrawItem& item, Runtime& runtime, int features);
  GlMesh* mesh(const std::string& name, Runtime& runtime);
  unsigned textureFor(const Material& material, unsigned fallback, Runtime& runtime);
  void drawScene(Runtime& runtime, Camera& camera, int widthPixels, int heightPixels);
  void collect(Runtime& runtime, const View& view, std::vector<DrawItem>& items);
  struct PointLight;
  void gatherLights(Runtime& runtime, const Camera& camera);
  struct MeshProgram;
  void setFrameUniforms(MeshProgram& program);
  int featuresFor(const DrawItem& item) const;
  MeshProgram& programFor(const DrawItem& item);
  MeshProgram& programWith(int features);
  static bool reaches(const PointLight& light, const DrawItem& item);
  void setPointLightsFor(const DrawItem& item, MeshProgram& program);
  // With `features` of a program of its own (not negative), in place of the item's.
  void drawMesh(const DrawItem& item, Runtime& runtime, int features = -1);
  void drawParticles(const ParticleSystem& system, Runtime& runtime);
  void drawSprites(const ParticleSystem& system, Runtime& runtime);
  void toPixels(const float clip[4], float& x, float& y) const;
  void markEdges(const DrawItem& item, const Material& material);
  void markEdges(const ParticleSystem& system);

  // One per combination of glsl::MeshFeature bits, made when first needed.
  std::unique_ptr<MeshProgram> meshPrograms_[glsl::kMeshFeatureCount];
  MeshProgram* current_ = nullptr;  // the mesh program in use, null after sprites
  std::unique_ptr<GlProgram> spriteProgram_;
  std::unique_ptr<GlSpriteBatch> sprites_;
  std::unique_ptr<GlCanvasRenderer> canvas_;
  std::unique_ptr<GlEdgeSmoothing> smoothing_;  // made when first used
  bool edgeSmoothing_ = false;
  // Where this frame's scene may have edges, while it is drawn for the smoothing.
  ScreenTileMask edges_;
  bool markingEdges_ = false;
  float viewport_[3] = {};  // the scene's left edge, width and height in window pixels
  long framesDrawn_ = 0;
  // Consecutive frames drawn under a cover; whether a covered frame left something to draw behind
  // it (the next frame is then drawn even if nothing moved); the kinds of draw made behind covers.
  long coveredFrames_ = 0;
  bool warmUpPending_ = false;
  bool smoothingWarm_ = false;
  std::unordered_set<std::uint64_t> warmed_;
  std::uint64_t lastSignature_ = 0;
  bool lastSignatureValid_ = false;
  GlTextureCache textures_;
  std::unordered_map<std::string, std::unique_ptr<GlMesh>> meshes_;
  std::unordered_set<std::string> unknownMeshes_;
  FrameStats stats_;
  // This frame's point lights (the nearest to the camera, colour times intensity).
  struct PointLight {
    Vec3 position;
    float range;
    Vec3 colour;
  };
  std::vector<PointLight> points_;
  // What every mesh program is given once a frame.
  struct FrameUniforms {
    Vec3 eye;
    Mat4 viewProjection;
    Color background;
    float fogStart = 0, fogEnd = 0;
  } frame_;
  float toLight_[6] = {}, directionalColour_[6] = {};  // two directional lights
};

}  // namespace engine
