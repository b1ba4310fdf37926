#pragma once

#include <string>

namespace engine::glsl {

// The most point lights one draw takes into account (effects flash a few at a time).
constexpr int kMaxPointLights = 8;
constexpr int kMaxDirectionalLights = 2;

// Meshes: lambert from the directional lights over a sky/ground hemisphere ambient, worked out per
// vertex (the meshes are low-poly with flat faces, where per-vertex and per-pixel lighting agree), a
// faint rim light so silhouettes stay readable against a similar background, and distance fog
// towards the sky colour; per pixel the texture and the point lights that reach the object
// (tinting by brightness). Unlit materials get a light of 1 and no rim; emission is added after the
// lighting. A software rasteriser runs every side of a branch and pays for every value it
// interpolates, so each per-pixel part is compiled in only for the draws that need it (see
// MeshFeature): an untextured mesh near the camera with no flash on it interpolates one colour,
// its rim worked out per vertex. The rim and the fog follow the distance to the camera, which
// varies across a face: objects large in the view or reaching into the fog (the ground, the roads)
// work both out per pixel (kPerPixelView). Two-sided meshes are flat, so a vertex tells which side
// of its face the camera sees and lights that side; one-sided meshes only ever show their front.
enum MeshFeature : int { kTextured = 1, kPointLights = 2, kPerPixelView = 4, kMeshFeatureCount = 8 };

constexpr const char* kMeshVertexBody = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uCameraPosition;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uUnlit;
uniform bool uTwoSided;
uniform float uRim;          // 0.18 lit, 0 unlit
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uDirectionalToLight[2];
uniform vec3 uDirectionalColor[2];  // black for the lights a scene does not have
#ifdef TEXTURED
uniform vec4 uUvTransform;   // xy tiling, zw offset
out vec2 vUv;
out vec3 vLight;             // colour times light; the texture multiplies it
out vec3 vAdded;             // emission (and the rim, worked out per vertex)
#else
out vec3 vColor;             // the lit colour with emission (and the rim, worked out per vertex)
#endif
#if defined(PER_PIXEL_VIEW) || defined(POINT_LIGHTS)
out vec3 vToCamera;
#endif
#ifdef PER_PIXEL_VIEW
out float vFacing;           // the normal along vToCamera: linear across a flat face
#endif
#ifdef POINT_LIGHTS
out vec3 vNormal;            // of the side the camera sees
#endif
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 toCamera = uCameraPosition - world.xyz;
  vec3 view = normalize(toCamera);
  vec3 n = normalize(uNormalMatrix * aNormal);
  if (uTwoSided && dot(n, toCamera) < 0.0) n = -n;
  vec3 light = vec3(1.0);
  float rim = 0.0;
  if (!uUnlit) {
    light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    for (int i = 0; i < 2; ++i) light += uDirectionalColor[i] * max(dot(n, uDirectionalToLight[i]), 0.0);
#ifndef PER_PIXEL_VIEW
    float edge = 1.0 - clamp(dot(n, view), 0.0, 1.0);
    rim = edge * edge * edge * uRim;
#endif
  }
#ifdef TEXTURED
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vLight = uColor.rgb * light;
  vAdded = vec3(rim) + uEmission;
#else
  vColor = uColor.rgb * light + vec3(rim) + uEmission;
#endif
#if defined(PER_PIXEL_VIEW) || defined(POINT_LIGHTS)
  vToCamera = toCamera;
#endif
#ifdef PER_PIXEL_VIEW
  vFacing = dot(n, toCamera);
#endif
#ifdef POINT_LIGHTS
  vNormal = n;
#endif
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragmentBody = R"(
#ifdef TEXTURED
in vec2 vUv;
in vec3 vLight;
in vec3 vAdded;
uniform sampler2D uTexture;
#else
in vec3 vColor;
#endif
#if defined(PER_PIXEL_VIEW) || defined(POINT_LIGHTS)
in vec3 vToCamera;
#endif
uniform vec4 uColor;
uniform float uOpaque;       // 1: alpha 1; 0: the material's alpha
#ifdef POINT_LIGHTS
in vec3 vNormal;
uniform vec3 uCameraPosition;
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];
#endif
#ifdef PER_PIXEL_VIEW
in float vFacing;
uniform float uRim;
uniform vec3 uFogColor;
uniform vec2 uFogRange;      // start, 1 / (end - start) (world units from the camera)
#endif
out vec4 fragColor;
void main() {
#ifdef TEXTURED
  vec4 texel = texture(uTexture, vUv);
  vec3 rgb = vLight * texel.rgb + vAdded;
  float alpha = uColor.a * texel.a;
#else
  vec3 rgb = vColor;
  float alpha = uColor.a;
#endif
#ifdef POINT_LIGHTS
  vec3 n = normalize(vNormal);
  vec3 worldPosition = uCameraPosition - vToCamera;
  vec3 flash = vec3(0.0);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 toLight = uPointPositionRange[i].xyz - worldPosition;
    float d = length(toLight);
    // A bright core that falls off fast and reaches zero at the range: a flash reads as a flash,
    // not as a wash over everything within range.
    float q = min(d * d / (uPointPositionRange[i].w * uPointPositionRange[i].w), 1.0);
    float fall = (1.0 - q) * (1.0 - q) / (1.0 + 25.0 * q);
    // Half of it wraps round so a flash lights the sides turned away from it a little too.
    float facing = d > 1e-4 ? dot(n, toLight / d) * 0.5 + 0.5 : 1.0;
    flash += uPointColor[i] * (fall * facing);
  }
  // Flashes tint a surface by how bright it is rather than by its own hue, so an orange flash
  // warms green grass instead of pushing it to lime.
#ifdef TEXTURED
  vec3 base = uColor.rgb * texel.rgb;
#else
  vec3 base = uColor.rgb;
#endif
  rgb += dot(base, vec3(0.299, 0.587, 0.114)) * flash;
#endif
#ifdef PER_PIXEL_VIEW
  float toCameraSquared = dot(vToCamera, vToCamera);
  float inverseDistance = inversesqrt(max(toCameraSquared, 1e-8));
  float edge = 1.0 - clamp(vFacing * inverseDistance, 0.0, 1.0);
  rgb += vec3(edge * edge * edge * uRim);
  float fog = clamp((toCameraSquared * inverseDistance - uFogRange.x) * uFogRange.y, 0.0, 1.0);
  rgb = mix(rgb, uFogColor, fog * fog);
#endif
  fragColor = vec4(rgb, mix(alpha, 1.0, uOpaque));
}
)";

// The mesh shaders with the given MeshFeature bits compiled in.
inline std::string meshShader(const char* body, int features) {
  std::string source = "#version 330 core\n";
  if (features & kTextured) source += "#define TEXTURED\n";
  if (features & kPointLights) source += "#define POINT_LIGHTS\n";
  if (features & kPerPixelView) source += "#define PER_PIXEL_VIEW\n";
  return source + body;
}
inline std::string meshVertex(int features) { return meshShader(kMeshVertexBody, features); }
inline std::string meshFragment(int features) { return meshShader(kMeshFragmentBody, features); }

// Particles: camera-facing sprites expanded on the CPU, tinted by the particle's colour.
constexpr const char* kSpriteVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

constexpr const char* kSpriteFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uTint;
out vec4 fragColor;
void main() {
  fragColor = vColor * uTint * texture(uTexture, vUv);
}
)";

}  // namespace engine::glsl
