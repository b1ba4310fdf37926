#pragma once

#include <string>

namespace engine::glsl {

// The most point lights one draw takes into account (effects flash a few at a time).
constexpr int kMaxPointLights = 8;
constexpr int kMaxDirectionalLights = 2;

// Meshes: lambert from the directional lights over a sky/ground hemisphere ambient, worked out per
// vertex for both faces (the meshes are low-poly with flat faces, where per-vertex and per-pixel
// lighting agree); per pixel the point lights that reach the object (tinting by brightness), a
// faint rim light so silhouettes stay readable against a similar background, then distance fog towards the sky colour.
// Unlit materials get a light of 1 and no rim; emission is added after the lighting. The fragment
// shader branches on nothing but the point-light loop: a software rasteriser runs every side of a
// branch, so the per-pixel work is kept to what every pixel needs.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;   // xy tiling, zw offset
uniform bool uUnlit;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uDirectionalToLight[2];
uniform vec3 uDirectionalColor[2];  // black for the lights a scene does not have
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
out vec3 vLightFront;
out vec3 vLightBack;
vec3 lightFor(vec3 n) {
  vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  for (int i = 0; i < 2; ++i) light += uDirectionalColor[i] * max(dot(n, uDirectionalToLight[i]), 0.0);
  return light;
}
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  vec3 n = normalize(vNormal);
  vLightFront = uUnlit ? vec3(1.0) : lightFor(n);
  vLightBack = uUnlit ? vec3(1.0) : lightFor(-n);
  gl_Position = uViewProjection * world;
}
)";

// Without POINT_LIGHTS defined the point-light loop is left out: an empty loop still costs a
// software rasteriser dearly.
constexpr const char* kMeshFragmentBody = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
in vec3 vLightFront;
in vec3 vLightBack;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uRim;          // 0.18 lit, 0 unlit
uniform float uOpaque;       // 1: alpha 1; 0: the material's alpha
uniform vec3 uCameraPosition;
#ifdef POINT_LIGHTS
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];
#endif
uniform vec3 uFogColor;
uniform vec2 uFogRange;      // start, 1 / (end - start) (world units from the camera)
out vec4 fragColor;
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 toCamera = uCameraPosition - vWorldPosition;
  float viewDistance = length(toCamera);
  vec3 n = normalize(vNormal);
  n = gl_FrontFacing ? n : -n;
  vec3 light = gl_FrontFacing ? vLightFront : vLightBack;
  vec3 rgb = base.rgb * light;
#ifdef POINT_LIGHTS
  vec3 flash = vec3(0.0);
  for (int i = 0; i < uPointCount; ++i) {
    vec3 toLight = uPointPositionRange[i].xyz - vWorldPosition;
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
  rgb += dot(base.rgb, vec3(0.299, 0.587, 0.114)) * flash;
#endif
  float edge = 1.0 - clamp(dot(n, toCamera / max(viewDistance, 1e-4)), 0.0, 1.0);
  rgb += vec3(edge * edge * edge * uRim) + uEmission;
  float fog = clamp((viewDistance - uFogRange.x) * uFogRange.y, 0.0, 1.0);
  rgb = mix(rgb, uFogColor, fog * fog);
  fragColor = vec4(rgb, mix(base.a, 1.0, uOpaque));
}
)";

inline std::string meshFragment(bool pointLights) {
  return std::string("#version 330 core\n") + (pointLights ? "#define POINT_LIGHTS\n" : "") + kMeshFragmentBody;
}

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
