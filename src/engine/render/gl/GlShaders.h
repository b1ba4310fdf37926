#pragma once

namespace engine::glsl {

// The most point lights one draw takes into account (effects flash a few at a time).
constexpr int kMaxPointLights = 8;
constexpr int kMaxDirectionalLights = 2;

// Meshes: lambert from the directional and point lights over a sky/ground hemisphere ambient, a
// faint rim light so silhouettes stay readable against a similar background, then distance fog
// towards the sky colour. Unlit materials skip the lighting; emission is added after it.
constexpr const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uUvTransform;   // xy tiling, zw offset
out vec3 vWorldPosition;
out vec3 vNormal;
out vec2 vUv;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = uNormalMatrix * aNormal;
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  gl_Position = uViewProjection * world;
}
)";

constexpr const char* kMeshFragment = R"(#version 330 core
in vec3 vWorldPosition;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform bool uUnlit;
uniform bool uTransparent;
uniform vec3 uCameraPosition;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform int uDirectionalCount;
uniform vec3 uDirectionalToLight[2];
uniform vec3 uDirectionalColor[2];
uniform int uPointCount;
uniform vec4 uPointPositionRange[8];
uniform vec3 uPointColor[8];
uniform vec3 uFogColor;
uniform vec2 uFogRange;      // start, end (world units from the camera)
out vec4 fragColor;
void main() {
  vec4 base = uColor * texture(uTexture, vUv);
  vec3 rgb = base.rgb;
  float viewDistance = length(uCameraPosition - vWorldPosition);
  if (!uUnlit) {
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 light = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    for (int i = 0; i < uDirectionalCount; ++i)
      light += uDirectionalColor[i] * max(dot(n, uDirectionalToLight[i]), 0.0);
    // Flashes tint a surface by how bright it is rather than by its own hue, so an orange flash
    // warms green grass instead of pushing it to lime.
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
    vec3 toEye = (uCameraPosition - vWorldPosition) / max(viewDistance, 1e-4);
    float rim = pow(1.0 - clamp(dot(n, toEye), 0.0, 1.0), 3.0) * 0.18;
    float brightness = dot(base.rgb, vec3(0.299, 0.587, 0.114));
    rgb = base.rgb * light + brightness * flash + vec3(rim);
  }
  rgb += uEmission;
  float fog = clamp((viewDistance - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
  rgb = mix(rgb, uFogColor, fog * fog);
  fragColor = vec4(rgb, uTransparent ? base.a : 1.0);
}
)";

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
