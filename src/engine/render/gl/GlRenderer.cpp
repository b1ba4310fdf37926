#include "engine/render/gl/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameHash.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/gl/GlCanvasRenderer.h"
#include "engine/render/gl/GlEdgeSmoothing.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlShaders.h"
#include "engine/render/gl/GlSpriteBatch.h"
#include "engine/render/gl/MeshShapes.h"
#include "engine/render/particles/Particle.h"

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
const Color kSkyColour = Camera{}.backgroundColor;
// A scene without a directional light still gets one, from above and behind the camera's usual
// place, so shapes never go flat.
const Vec3 kFallbackToLight = Vec3{-0.35f, 0.85f, -0.4f}.normalized();
constexpr float kFallbackIntensity = 0.75f;
// How far from an edge (pixels) the edge smoothing may change a pixel: its reads reach one pixel
// across, with a pixel to spare for rounding.
constexpr float kEdgeReach = 2.5f;
// A box or plane whose picture is larger than this many pixels has only its edges smoothed.
constexpr float kLargeOnScreen = 64.0f * 64.0f;
// With edge smoothing, the scene is flushed after every this many draws (see drawScene).
constexpr int kDrawsPerFlush = 16;
// How much the rim light brightens silhouettes of lit materials.
constexpr float kRimStrength = 0.18f;
// Objects whose bounding radius is under this fraction of their distance get the rim per vertex.
constexpr float kSmallInView = 0.1f;
// How long one frame behind a cover goes on drawing kinds it has not drawn before (each may make
// the GL compile a shader: a software rasteriser takes tens of milliseconds for one when its disk
// cache does not have it); what is left waits for the next frame.
constexpr double kWarmUpMillisecondsPerFrame = 25;

Mat4 worldMatrix(const Transform& t) {
  Mat4 local = Mat4::trs(t.localPosition(), t.localRotation(), t.localScale());
  return t.parent() ? worldMatrix(*t.parent()) * local : local;
}

// World to GL eye space: the engine's camera looks along its +Z, GL's along -Z.
Mat4 viewMatrix(const Transform& camera) {
  Vec3 c = camera.position();
  Quat q = camera.rotation();
  Vec3 r = q * Vec3::right(), u = q * Vec3::up(), f = q * Vec3::forward();
  Mat4 v;
  const Vec3 rows[3] = {r, u, -f};
  for (int row = 0; row < 3; ++row) {
    v.m[0 * 4 + row] = rows[row].x;
    v.m[1 * 4 + row] = rows[row].y;
    v.m[2 * 4 + row] = rows[row].z;
    v.m[3 * 4 + row] = -dot(rows[row], c);
  }
  return v;
}

Mat4 perspective(float fovYDegrees, float aspect, float nearClip, float farClip) {
  float f = 1.0f / std::tan(fovYDegrees * kPi / 360.0f);
  Mat4 p;
  p.m[0] = f / aspect;
  p.m[5] = f;
  p.m[10] = (farClip + nearClip) / (nearClip - farClip);
  p.m[11] = -1;
  p.m[14] = 2 * farClip * nearClip / (nearClip - farClip);
  p.m[15] = 0;
  return p;
}

// Cofactors of the upper 3x3, signed so mirrored objects keep outward normals: proportional to the
// inverse transpose, which is what normals need under non-uniform scale.
void normalMatrix(const Mat4& m, float out[9], float& determinant) {
  auto a = [&](int row, int col) { return m.m[col * 4 + row]; };
  float c[3][3];
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) {
      int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (col + 1) % 3, c2 = (col + 2) % 3;
      c[r][col] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  determinant = a(0, 0) * c[0][0] + a(0, 1) * c[0][1] + a(0, 2) * c[0][2];
  float sign = determinant < 0 ? -1.0f : 1.0f;
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) out[col * 3 + r] = c[r][col] * sign;
}

void setColour(int location, Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

Camera* activeCamera(Runtime& runtime) {
  for (Camera* camera : runtime.findAll<Camera>())
    if (camera->enabled()) return camera;
  return nullptr;
}
}  // namespace

// The camera of this frame and its frustum planes (a, b, c, d with inside >= 0).
struct GlRenderer::View {
  Vec3 position;
  Mat4 viewProjection;
  float planes[6][4];

  bool sphereVisible(Vec3 centre, float radius) const {
    for (const auto& p : planes)
      if (p[0] * centre.x + p[1] * centre.y + p[2] * centre.z + p[3] < -radius) return false;
    return true;
  }
};

// One thing to draw: a mesh renderer or a particle system.
struct GlRenderer::DrawItem {
  const MeshRenderer* renderer = nullptr;
  const ParticleSystem* particles = nullptr;
  GlMesh* mesh = nullptr;
  Mat4 model;
  Vec3 centre;         // bounding sphere in world units
  float radius = 0;
  int queue = 2000;
  bool transparent = false;
  float distance = 0;
};

// A mesh program with its uniforms' locations (looked up once: draws set them hundreds of times a
// frame) and the frame whose camera and lights it was last given.
struct GlRenderer::MeshProgram {
  std::unique_ptr<GlProgram> program;
  long frame = -1;
  int model, normalMatrix, viewProjection, cameraPosition, color, emission, unlit, twoSided, rim, opaque;
  int uvTransform, texture, skyAmbient, groundAmbient, directionalToLight, directionalColor, fogColor, fogRange;
  int pointCount, pointPositionRange, pointColor;

  explicit MeshProgram(int features)
      : program(std::make_unique<GlProgram>(glsl::meshVertex(features).c_str(), glsl::meshFragment(features).c_str())) {
    GlProgram& p = *program;
    model = p.uniform("uModel"), normalMatrix = p.uniform("uNormalMatrix"), viewProjection = p.uniform("uViewProjection");
    cameraPosition = p.uniform("uCameraPosition"), color = p.uniform("uColor"), emission = p.uniform("uEmission");
    unlit = p.uniform("uUnlit"), twoSided = p.uniform("uTwoSided"), rim = p.uniform("uRim");
    opaque = p.uniform("uOpaque"), uvTransform = p.uniform("uUvTransform"), texture = p.uniform("uTexture");
    skyAmbient = p.uniform("uSkyAmbient"), groundAmbient = p.uniform("uGroundAmbient");
    directionalToLight = p.uniform("uDirectionalToLight"), directionalColor = p.uniform("uDirectionalColor");
    fogColor = p.uniform("uFogColor"), fogRange = p.uniform("uFogRange"), pointCount = p.uniform("uPointCount");
    pointPositionRange = p.uniform("uPointPositionRange"), pointColor = p.uniform("uPointColor");
  }
};

GlRenderer::GlRenderer(CanvasFont font)
    : spriteProgram_(std::make_unique<GlProgram>(glsl::kSpriteVertex, glsl::kSpriteFragment)),
      sprites_(std::make_unique<GlSpriteBatch>()),
      canvas_(std::make_unique<GlCanvasRenderer>(std::move(font))) {}

GlRenderer::~GlRenderer() = default;

GlMesh* GlRenderer::mesh(const std::string& name, Runtime& runtime) {
  auto it = meshes_.find(name);
  if (it != meshes_.end()) return it->second.get();
  if (unknownMeshes_.count(name)) return nullptr;
  auto data = builtinMesh(name);
  if (!data) {
    unknownMeshes_.insert(name);
    runtime.log().write("Unknown mesh \"" + name + "\" is not drawn");
    return nullptr;
  }
  return meshes_.emplace(name, std::make_unique<GlMesh>(*data)).first->second.get();
}

unsigned GlRenderer::textureFor(const Material& material, unsigned fallback, Runtime& runtime) {
  if (material.texture.empty()) return fallback;
  return textures_.texture(material.texture, runtime.content(), runtime.log());
}

void GlRenderer::collect(Runtime& runtime, const View& view, std::vector<DrawItem>& items) {
  for (MeshRenderer* renderer : runtime.findAll<MeshRenderer>()) {
    if (!renderer->enabled() || renderer->materials.empty()) continue;
    GlMesh* glMesh = mesh(renderer->mesh, runtime);
    if (!glMesh) continue;
    DrawItem item;
    item.renderer = renderer;
    item.mesh = glMesh;
    item.model = worldMatrix(renderer->transform());
    Vec3 centre = item.model.translation();
    float scale = std::max({item.model.column(0).length(), item.model.column(1).length(), item.model.column(2).length()});
    item.centre = centre;
    item.radius = glMesh->boundingRadius() * scale;
    if (!view.sphereVisible(centre, item.radius)) {
      ++stats_.culled;
      continue;
    }
    const Material& material = renderer->materials.front();
    item.queue = material.renderQueue;
    item.transparent = material.transparent;
    // Opaque meshes go by the far edge of their bounds: the ground and the roads, large and under
    // everything, come after what stands on them, whose pixels they then need not shade.
    item.distance = distance(centre, view.position) + (material.transparent ? 0.0f : item.radius);
    items.push_back(item);
  }
  for (ParticleSystem* system : runtime.findAll<ParticleSystem>()) {
    if (!system->enabled() || system->particleCount() == 0) continue;
    DrawItem item;
    item.particles = system;
    item.queue = system->material.renderQueue;
    item.transparent = true;
    item.distance = distance(system->transform().position(), view.position);
    items.push_back(item);
  }
  std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.transparent != b.transparent) return !a.transparent;
    // Opaque near to far lets the depth test skip hidden pixels; transparent far to near blends right.
    return a.transparent ? a.distance > b.distance : a.distance < b.distance;
  });
}

// This frame's lights: the directional ones (or the fallback) and the point lights nearest to the
// camera, as the shaders take them.
void GlRenderer::gatherLights(Runtime& runtime, const Camera& camera) {
  std::vector<const Light*> directional, point;
  for (Light* light : runtime.findAll<Light>()) {
    if (!light->enabled() || light->intensity <= 0) continue;
    (light->type == LightType::Directional ? directional : point).push_back(light);
  }
  // Effects flash their point lights near the action; the nearest ones to the camera matter most.
  Vec3 eye = camera.transform().position();
  std::sort(point.begin(), point.end(), [&](const Light* a, const Light* b) {
    return distance(a->transform().position(), eye) < distance(b->transform().position(), eye);
  });

  // The shader always adds both directional lights; one the scene lacks is black.
  std::fill(std::begin(toLight_), std::end(toLight_), 0.0f);
  std::fill(std::begin(directionalColour_), std::end(directionalColour_), 0.0f);
  int dirCount = std::min<int>(static_cast<int>(directional.size()), glsl::kMaxDirectionalLights);
  for (int i = 0; i < dirCount; ++i) {
    Vec3 d = -(directional[i]->transform().forward().normalized());
    Color c = directional[i]->color;
    float k = directional[i]->intensity;
    toLight_[i * 3] = d.x, toLight_[i * 3 + 1] = d.y, toLight_[i * 3 + 2] = d.z;
    directionalColour_[i * 3] = c.r * k, directionalColour_[i * 3 + 1] = c.g * k, directionalColour_[i * 3 + 2] = c.b * k;
  }
  if (dirCount == 0) {
    toLight_[0] = kFallbackToLight.x, toLight_[1] = kFallbackToLight.y, toLight_[2] = kFallbackToLight.z;
    directionalColour_[0] = directionalColour_[1] = directionalColour_[2] = kFallbackIntensity;
  }

  points_.clear();
  int pointCount = std::min<int>(static_cast<int>(point.size()), glsl::kMaxPointLights);
  for (int i = 0; i < pointCount; ++i) {
    Color c = point[i]->color;
    float k = point[i]->intensity;
    points_.push_back({point[i]->transform().position(), std::max(point[i]->range, 0.01f), {c.r * k, c.g * k, c.b * k}});
  }
}

// The camera and the lights of this frame, given to a program the first time a frame uses it.
void GlRenderer::setFrameUniforms(MeshProgram& p) {
  p.frame = framesDrawn_;
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, frame_.viewProjection.m);
  glUniform3f(p.cameraPosition, frame_.eye.x, frame_.eye.y, frame_.eye.z);
  glUniform1i(p.texture, 0);
  glUniform3fv(p.directionalToLight, glsl::kMaxDirectionalLights, toLight_);
  glUniform3fv(p.directionalColor, glsl::kMaxDirectionalLights, directionalColour_);
  // Hemisphere ambient: a cool light from the sky, a darker warm one from the ground.
  Color bg = frame_.background;
  glUniform3f(p.skyAmbient, 0.30f + 0.20f * bg.r, 0.30f + 0.20f * bg.g, 0.30f + 0.20f * bg.b);
  glUniform3f(p.groundAmbient, 0.24f, 0.22f, 0.20f);
  glUniform3f(p.fogColor, bg.r, bg.g, bg.b);
  glUniform2f(p.fogRange, frame_.fogStart, 1.0f / std::max(frame_.fogEnd - frame_.fogStart, 1e-3f));
}

// The features an item's pixels need: the point lights only when one reaches the object (every
// light costs each of its pixels); the rim and the fog per pixel when the object reaches beyond
// where fog starts or is large for its distance (across a small face far off, the view direction
// hardly changes, and per-vertex values interpolate to what per-pixel ones would be).
int GlRenderer::featuresFor(const DrawItem& item) const {
  const Material& material = item.renderer->materials.front();
  int features = material.texture.empty() ? 0 : glsl::kTextured;
  if (!material.unlit)
    for (const PointLight& light : points_)
      if (reaches(light, item)) {
        features |= glsl::kPointLights;
        break;
      }
  const float away = distance(item.centre, frame_.eye);
  if (away + item.radius > frame_.fogStart || item.radius > kSmallInView * away) features |= glsl::kPerPixelView;
  return features;
}

GlRenderer::MeshProgram& GlRenderer::programFor(const DrawItem& item) { return programWith(featuresFor(item)); }

GlRenderer::MeshProgram& GlRenderer::programWith(int features) {
  auto& slot = meshPrograms_[features];
  if (!slot) {
    slot = std::make_unique<MeshProgram>(features);
    ++stats_.programsMade;
  }
  return *slot;
}

bool GlRenderer::reaches(const PointLight& light, const DrawItem& item) {
  return distance(light.position, item.centre) < light.range + item.radius;
}

void GlRenderer::setPointLightsFor(const DrawItem& item, MeshProgram& p) {
  float positionRange[glsl::kMaxPointLights * 4] = {}, pointColour[glsl::kMaxPointLights * 3] = {};
  int count = 0;
  {
    for (const PointLight& light : points_) {
      if (!reaches(light, item)) continue;
      positionRange[count * 4] = light.position.x, positionRange[count * 4 + 1] = light.position.y;
      positionRange[count * 4 + 2] = light.position.z, positionRange[count * 4 + 3] = light.range;
      pointColour[count * 3] = light.colour.x, pointColour[count * 3 + 1] = light.colour.y;
      pointColour[count * 3 + 2] = light.colour.z;
      ++count;
    }
  }
  glUniform1i(p.pointCount, count);
  if (count > 0) {
    glUniform4fv(p.pointPositionRange, count, positionRange);
    glUniform3fv(p.pointColor, count, pointColour);
  }
}

void GlRenderer::drawMesh(const DrawItem& item, Runtime& runtime, int features) {
  MeshProgram& p = features < 0 ? programFor(item) : programWith(features);
  if (&p != current_) {
    p.program->use();
    current_ = &p;
    if (p.frame != framesDrawn_) setFrameUniforms(p);
  }
  const Material& material = item.renderer->materials.front();
  float normals[9];
  float determinant = 1;
  normalMatrix(item.model, normals, determinant);
  glUniformMatrix4fv(p.model, 1, GL_FALSE, item.model.m);
  glUniformMatrix3fv(p.normalMatrix, 1, GL_FALSE, normals);
  setColour(p.color, material.color);
  glUniform3f(p.emission, material.emission.r, material.emission.g, material.emission.b);
  glUniform4f(p.uvTransform, material.textureScale.x, material.textureScale.y, material.textureOffset.x,
              material.textureOffset.y);
  glUniform1i(p.unlit, material.unlit ? 1 : 0);
  glUniform1i(p.twoSided, item.mesh->twoSided() ? 1 : 0);
  glUniform1f(p.rim, material.unlit ? 0.0f : kRimStrength);
  glUniform1f(p.opaque, material.transparent ? 0.0f : 1.0f);
  if (p.pointCount >= 0) setPointLightsFor(item, p);
  if (p.texture >= 0) glBindTexture(GL_TEXTURE_2D, textureFor(material, textures_.white(), runtime));
  if (item.mesh->twoSided()) glDisable(GL_CULL_FACE);
  else glEnable(GL_CULL_FACE);
  // A mirroring transform turns the winding round.
  glFrontFace(determinant < 0 ? GL_CCW : GL_CW);
  if (material.transparent) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  item.mesh->draw();
  ++stats_.meshes;
  if (markingEdges_) markEdges(item, material);
}

void GlRenderer::drawParticles(const ParticleSystem& system, Runtime& runtime) {
  sprites_->clear();
  for (const Particle& particle : system.particles())
    sprites_->add(system.worldPosition(particle), particle.size, particle.rotation, particle.color);
  if (sprites_->empty()) return;
  drawSprites(system, runtime);
  if (markingEdges_) markEdges(system);
  stats_.particles += static_cast<int>(system.particleCount());
  current_ = nullptr;
}

// Clip space to window pixels (y up) in this frame's scene viewport.
// The sprites filled in for a particle system, drawn in its material and blending.
void GlRenderer::drawSprites(const ParticleSystem& system, Runtime& runtime) {
  GlProgram& p = *spriteProgram_;
  p.use();
  setColour(p.uniform("uTint"), system.material.color);
  glBindTexture(GL_TEXTURE_2D, textureFor(system.material, textures_.softRound(), runtime));
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, system.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
  sprites_->draw();
}

void GlRenderer::toPixels(const float clip[4], float& x, float& y) const {
  x = viewport_[0] + (clip[0] / clip[3] * 0.5f + 0.5f) * viewport_[1];
  y = (clip[1] / clip[3] * 0.5f + 0.5f) * viewport_[2];
}

// Marks where a mesh may have put edges for the smoothing to soften: the picture of its bounding
// box (a conservative outline of everything it draws), or for a large flat-faced box or plane,
// bands along the box's edges, the only places its colour can step. The box's edges are cut where
// they pass behind the near plane; where the near plane cuts its faces, the cut's corners are
// joined too.
void GlRenderer::markEdges(const DrawItem& item, const Material& material) {
  if (edges_.all()) return;
  const Mat4 toClip = frame_.viewProjection * item.model;
  const float* lo = item.mesh->boundsMin();
  const float* hi = item.mesh->boundsMax();
  float corners[8][4];
  for (int i = 0; i < 8; ++i) {
    const float p[3] = {(i & 1) ? hi[0] : lo[0], (i & 2) ? hi[1] : lo[1], (i & 4) ? hi[2] : lo[2]};
    for (int row = 0; row < 4; ++row)
      corners[i][row] = toClip.m[row] * p[0] + toClip.m[4 + row] * p[1] + toClip.m[8 + row] * p[2] + toClip.m[12 + row];
  }
  // The box's twelve edges in window pixels, cut at the near plane (clip z + w >= 0).
  float segments[12][4];
  int segmentCount = 0;
  float cuts[12][2];
  int cutCount = 0;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (int i = 0; i < 8; ++i)
    for (int bit : {1, 2, 4}) {
      if (i & bit) continue;
      const float* a = corners[i];
      const float* b = corners[i | bit];
      const float da = a[2] + a[3], db = b[2] + b[3];
      if (da < 0 && db < 0) continue;
      float ends[2][4];
      for (int k = 0; k < 4; ++k) ends[0][k] = a[k], ends[1][k] = b[k];
      if (da < 0 || db < 0) {
        const float t = da / (da - db);
        float* cut = ends[da < 0 ? 0 : 1];
        for (int k = 0; k < 4; ++k) cut[k] = a[k] + (b[k] - a[k]) * t;
      }
      float* out = segments[segmentCount++];
      for (int e = 0; e < 2; ++e) {
        float x, y;
        toPixels(ends[e], x, y);
        out[e * 2] = x, out[e * 2 + 1] = y;
        minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y), maxY = std::max(maxY, y);
      }
      if (da < 0 || db < 0) {
        const int e = da < 0 ? 0 : 1;
        cuts[cutCount][0] = out[e * 2], cuts[cutCount][1] = out[e * 2 + 1];
        ++cutCount;
      }
    }
  if (segmentCount == 0) return;
  const float width = std::clamp(maxX, 0.0f, viewport_[0] + viewport_[1]) - std::clamp(minX, 0.0f, viewport_[0] + viewport_[1]);
  const float height = std::clamp(maxY, 0.0f, viewport_[2]) - std::clamp(minY, 0.0f, viewport_[2]);
  const bool alongEdges = item.mesh->edgesOnBounds() && material.texture.empty() && width * height > kLargeOnScreen;
  if (!alongEdges) {
    edges_.markRect(minX - kEdgeReach, minY - kEdgeReach, maxX + kEdgeReach, maxY + kEdgeReach);
    return;
  }
  for (int i = 0; i < segmentCount; ++i)
    edges_.markSegment(segments[i][0], segments[i][1], segments[i][2], segments[i][3], kEdgeReach);
  for (int i = 0; i < cutCount; ++i)
    for (int j = i + 1; j < cutCount; ++j) edges_.markSegment(cuts[i][0], cuts[i][1], cuts[j][0], cuts[j][1], kEdgeReach);
}

// Marks the square each sprite may cover (turned any way).
void GlRenderer::markEdges(const ParticleSystem& system) {
  const float* m = frame_.viewProjection.m;
  for (const Particle& particle : system.particles()) {
    if (edges_.all()) return;
    const Vec3 p = system.worldPosition(particle);
    float clip[4];
    for (int row = 0; row < 4; ++row) clip[row] = m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row];
    if (clip[2] + clip[3] < 0) continue;
    if (clip[3] <= 1e-4f) {
      edges_.markAll();
      return;
    }
    float x, y;
    toPixels(clip, x, y);
    // Half the sprite's diagonal in pixels: the projection's vertical scale times half the height.
    const float reach = 0.7072f * particle.size * m[5] / clip[3] * 0.5f * viewport_[2] + kEdgeReach;
    edges_.markRect(x - reach, y - reach, x + reach, y + reach);
  }
}

void GlRenderer::finish() { glFinish(); }

void GlRenderer::drawFrame(Runtime& runtime, int widthPixels, int heightPixels) {
  stats_ = {};
  Camera* camera = activeCamera(runtime);
  const bool sized = widthPixels > 0 && heightPixels > 0;
  // Under a cover nothing of the scene shows: it is not drawn. The cover's first frame comes up
  // with nothing else to do; the frames after it draw what the scene will need behind it.
  const bool covered = camera && sized && canvas_->coversScreen(runtime, textures_, widthPixels, heightPixels);
  stats_.covered = covered;
  coveredFrames_ = covered ? coveredFrames_ + 1 : 0;
  warmUpPending_ = covered && coveredFrames_ == 1;
  // The scene goes through the smoothing's framebuffer (with its own depth buffer: the window's
  // framebuffer has none) whenever smoothing is on; it is smoothed from the second frame on: the
  // first one (a loading cover, as a rule) comes up copied, without waiting for the smoothing
  // shader to compile.
  const bool smooth = edgeSmoothing_ && camera && sized && !covered;
  if (smooth) {
    if (!smoothing_) smoothing_ = std::make_unique<GlEdgeSmoothing>();
    smoothing_->begin(widthPixels, heightPixels);
    edges_.reset(widthPixels, heightPixels);
  }
  markingEdges_ = smooth && framesDrawn_ > 0;
  glViewport(0, 0, widthPixels, heightPixels);
  glDepthMask(GL_TRUE);
  Color clear = camera ? camera->backgroundColor : kSkyColour;
  glClearColor(clear.r, clear.g, clear.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera && sized && (!covered || coveredFrames_ > 1)) {
    int sceneWidth = widthPixels;
    if (camera->maxAspect > 0 && widthPixels > heightPixels * camera->maxAspect)
      sceneWidth = std::max(1, static_cast<int>(std::lround(heightPixels * camera->maxAspect)));
    const int sceneLeft = (widthPixels - sceneWidth) / 2;
    glViewport(sceneLeft, 0, sceneWidth, heightPixels);
    viewport_[0] = static_cast<float>(sceneLeft), viewport_[1] = static_cast<float>(sceneWidth);
    viewport_[2] = static_cast<float>(heightPixels);
    if (markingEdges_ && sceneWidth < widthPixels) {
      // The scene's sides meet the bars beside it.
      edges_.markSegment(sceneLeft, 0, sceneLeft, heightPixels, kEdgeReach);
      edges_.markSegment(sceneLeft + sceneWidth, 0, sceneLeft + sceneWidth, heightPixels, kEdgeReach);
    }
    if (covered) warmUp(runtime, *camera, widthPixels, sceneWidth, heightPixels);
    else drawScene(runtime, *camera, sceneWidth, heightPixels);
    glViewport(0, 0, widthPixels, heightPixels);
  }
  if (smooth) {
    smoothing_->finish(edges_);
    stats_.smoothed = smoothing_->lastCoverage();
  }
  markingEdges_ = false;
  stats_.canvasQuads = canvas_->draw(runtime, textures_, widthPixels, heightPixels);
  ++framesDrawn_;
}

bool GlRenderer::frameUnchanged(Runtime& runtime, int widthPixels, int heightPixels) {
  FrameHash hash;
  hash.add(widthPixels);
  hash.add(heightPixels);
  bool moving = framesDrawn_ < 2 || warmUpPending_;
  if (Camera* camera = activeCamera(runtime)) {
    hash.add(worldMatrix(camera->transform()));
    hash.add(camera->fieldOfView);
    hash.add(camera->nearClip);
    hash.add(camera->farClip);
    hash.add(camera->backgroundColor);
    hash.add(camera->maxAspect);
    for (Light* light : runtime.findAll<Light>()) {
      if (!light->enabled()) continue;
      hash.add(worldMatrix(light->transform()));
      hash.add(light->type);
      hash.add(light->color);
      hash.add(light->intensity);
      hash.add(light->range);
    }
    for (MeshRenderer* renderer : runtime.findAll<MeshRenderer>()) {
      if (!renderer->enabled()) continue;
      hash.add(renderer->mesh);
      hash.add(worldMatrix(renderer->transform()));
      for (const Material& m : renderer->materials) {
        hash.add(m.color);
        hash.add(m.texture);
        hash.add(m.textureOffset);
        hash.add(m.textureScale);
        hash.add(m.renderQueue);
        hash.add(m.transparent);
        hash.add(m.unlit);
        hash.add(m.emission);
      }
    }
    for (ParticleSystem* system : runtime.findAll<ParticleSystem>())
      if (system->enabled() && system->particleCount() > 0) moving = true;
  }
  canvas_->hashFrame(runtime, textures_, widthPixels, heightPixels, hash);
  const bool same = !moving && lastSignatureValid_ && hash.value() == lastSignature_;
  lastSignature_ = hash.value();
  lastSignatureValid_ = true;
  return same;
}

// The camera's view of this frame, its items to draw in order, and the GL state, lights and
// uniforms every draw of the scene starts from.
GlRenderer::View GlRenderer::prepareScene(Runtime& runtime, Camera& camera, int widthPixels, int heightPixels,
                                          std::vector<DrawItem>& items) {
  View view;
  view.position = camera.transform().position();
  float aspect = static_cast<float>(widthPixels) / static_cast<float>(heightPixels);
  view.viewProjection = perspective(camera.fieldOfView, aspect, camera.nearClip, camera.farClip) *
                        viewMatrix(camera.transform());
  // Frustum planes from the rows of the view-projection matrix.
  const float* m = view.viewProjection.m;
  auto row = [&](int r, int c) { return m[c * 4 + r]; };
  for (int i = 0; i < 6; ++i) {
    int axis = i / 2;
    float sign = (i % 2 == 0) ? 1.0f : -1.0f;
    float len = 0;
    for (int c = 0; c < 4; ++c) view.planes[i][c] = row(3, c) + sign * row(axis, c);
    len = std::sqrt(view.planes[i][0] * view.planes[i][0] + view.planes[i][1] * view.planes[i][1] +
                    view.planes[i][2] * view.planes[i][2]);
    if (len > 0)
      for (float& v : view.planes[i]) v /= len;
  }

  collect(runtime, view, items);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glActiveTexture(GL_TEXTURE0);
  Quat q = camera.transform().rotation();
  sprites_->setCameraAxes(q * Vec3::right(), q * Vec3::up());
  spriteProgram_->use();
  glUniformMatrix4fv(spriteProgram_->uniform("uViewProjection"), 1, GL_FALSE, view.viewProjection.m);
  glUniform1i(spriteProgram_->uniform("uTexture"), 0);
  gatherLights(runtime, camera);
  frame_.eye = view.position;
  frame_.viewProjection = view.viewProjection;
  frame_.background = camera.backgroundColor;
  frame_.fogStart = std::min(60.0f, camera.farClip * 0.5f);
  frame_.fogEnd = std::min(220.0f, camera.farClip);
  current_ = nullptr;
  return view;
}

void GlRenderer::drawScene(Runtime& runtime, Camera& camera, int widthPixels, int heightPixels) {
  std::vector<DrawItem> items;
  prepareScene(runtime, camera, widthPixels, heightPixels, items);
  int drawn = 0;
  for (const DrawItem& item : items) {
    if (item.particles) drawParticles(*item.particles, runtime);
    else drawMesh(item, runtime);
    // A software rasteriser (the GL that gets edge smoothing) only starts drawing what it was given
    // at a flush, while this thread is still busy giving it the rest: handing it over in parts
    // lets its threads start on the first draws early.
    if (edgeSmoothing_ && ++drawn % kDrawsPerFlush == 0) glFlush();
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// What tells one kind of draw from another for the GL's compiled shaders: the mesh program with
// the blending and the texture, or the particles' blending and texture.
std::uint64_t GlRenderer::warmUpKey(const DrawItem& item, Runtime& runtime, int features) {
  if (item.particles) {
    const ParticleSystem& system = *item.particles;
    return (std::uint64_t{1} << 63) | (std::uint64_t{system.additive} << 32) |
           textureFor(system.material, textures_.softRound(), runtime);
  }
  const Material& material = item.renderer->materials.front();
  const std::uint64_t texture = (features & glsl::kTextured) ? textureFor(material, textures_.white(), runtime) : 0;
  return (texture << 8) | (std::uint64_t{material.transparent} << 4) | static_cast<std::uint64_t>(features);
}

// Behind a cover: one draw of each kind the scene has that has not been drawn behind a cover
// before (the visible meshes, every particle system, sprites of no size; and the edge smoothing
// once), into what the scene is drawn into, for up to kWarmUpMillisecondsPerFrame. What the GL
// compiles for them is then ready when the cover lifts; the cover hides what they draw. Once all
// of that is ready, the lit meshes' kinds with point lights follow (a shot's flash lights what is
// near it), as long as the cover stays.
void GlRenderer::warmUp(Runtime& runtime, Camera& camera, int windowWidth, int sceneWidth, int heightPixels) {
  std::vector<DrawItem> items;
  const View view = prepareScene(runtime, camera, sceneWidth, heightPixels, items);
  for (ParticleSystem* system : runtime.findAll<ParticleSystem>(true)) {
    if (system->particleCount() > 0) continue;  // already an item
    DrawItem item;
    item.particles = system;
    items.push_back(item);
  }
  struct Pending {
    const DrawItem* item;
    int features;  // the mesh program's (its own for the item when negative)
    std::uint64_t key;
  };
  std::vector<Pending> pending;
  auto add = [&](const DrawItem& item, int features) {
    const int used = item.particles ? -1 : features < 0 ? featuresFor(item) : features;
    const std::uint64_t key = warmUpKey(item, runtime, used);
    if (warmed_.count(key)) return;
    for (const Pending& p : pending)
      if (p.key == key) return;
    pending.push_back({&item, features, key});
  };
  for (const DrawItem& item : items) add(item, -1);
  const bool smoothing = edgeSmoothing_ && !smoothingWarm_;
  if (pending.empty() && !smoothing)
    for (const DrawItem& item : items)
      if (item.renderer && !item.renderer->materials.front().unlit) add(item, featuresFor(item) | glsl::kPointLights);
  if (pending.empty() && !smoothing) return;

  const auto started = std::chrono::steady_clock::now();
  auto spent = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  };
  if (edgeSmoothing_) {
    if (!smoothing_) smoothing_ = std::make_unique<GlEdgeSmoothing>();
    smoothing_->begin(windowWidth, heightPixels);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  size_t done = 0;
  for (; done < pending.size() && (done == 0 || spent() < kWarmUpMillisecondsPerFrame); ++done) {
    const DrawItem& item = *pending[done].item;
    if (item.particles) {
      const ParticleSystem& system = *item.particles;
      sprites_->clear();
      sprites_->add(view.position + camera.transform().forward(), 0, 0, Color{1, 1, 1, 1});
      drawSprites(system, runtime);
      current_ = nullptr;
    } else {
      drawMesh(item, runtime, pending[done].features);
      --stats_.meshes;
    }
    warmed_.insert(pending[done].key);
    ++stats_.warmed;
  }
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
  if (edgeSmoothing_) {
    if (smoothing && done == pending.size() && (done == 0 || spent() < kWarmUpMillisecondsPerFrame)) {
      // One tile of the pass; the cover is drawn over it.
      edges_.reset(windowWidth, heightPixels);
      edges_.markRect(0, 0, 1, 1);
      smoothing_->finish(edges_);
      smoothingWarm_ = true;
      ++stats_.warmed;
    } else {
      smoothing_->cancel();
    }
  }
  // The next frame looks again (there may be more to do), even if nothing on the screen moves.
  warmUpPending_ = true;
}

}  // namespace engine
