// GLSL sources of the world pass: lit and unlit surfaces (instanced), sky, particles and the
// full-screen image effects.
#pragma once

namespace device::shaders {

// Built plain, or with PARTS for a model of rigid parts drawn as one (an animal): each vertex then
// names its part, whose place is read from a buffer of every such model's part matrices.
inline constexpr const char* kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
#ifdef PARTS
layout(location = 12) in float aPart;
layout(location = 13) in float iFirst;  // where the model's part matrices start in uParts
// Three texels a part: the rows of its 3 x 4 world matrix.
uniform samplerBuffer uParts;
#else
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
#endif
layout(location = 11) in vec4 iColor;
uniform mat4 uViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
void main() {
#ifdef PARTS
  int at = (int(iFirst) + int(aPart)) * 3;
  vec4 r0 = texelFetch(uParts, at), r1 = texelFetch(uParts, at + 1), r2 = texelFetch(uParts, at + 2);
  vec4 p = vec4(aPos, 1.0);
  vec3 w = vec3(dot(r0, p), dot(r1, p), dot(r2, p));
  vWorld = w;
  // The normal through the inverse transpose, as the rows' cofactors: its length (the
  // determinant) goes in the fragment's normalize, its sign turns a mirrored part's round.
  vec3 c0 = cross(r1.xyz, r2.xyz), c1 = cross(r2.xyz, r0.xyz), c2 = cross(r0.xyz, r1.xyz);
  vec3 n = vec3(dot(c0, aNormal), dot(c1, aNormal), dot(c2, aNormal));
  vNormal = dot(r0.xyz, c0) < 0.0 ? -n : n;
  gl_Position = uViewProj * vec4(w, 1.0);
#else
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 w = model * vec4(aPos, 1.0);
  vWorld = w.xyz;
  // The inverse transpose as the columns' cofactors, as for parts.
  vec3 c0 = cross(iModel1.xyz, iModel2.xyz), c1 = cross(iModel2.xyz, iModel0.xyz), c2 = cross(iModel0.xyz, iModel1.xyz);
  vec3 n = c0 * aNormal.x + c1 * aNormal.y + c2 * aNormal.z;
  vNormal = dot(iModel0.xyz, c0) < 0.0 ? -n : n;
  gl_Position = uViewProj * w;
#endif
  vColor = aColor * iColor;
  vUv = aUv;
}
)";

// Built in variants, with names defined after the version line for what a batch needs: its
// colour from GROUND (the terrain's detail), TEXTURED or the vertices alone; UNLIT; CUTS (fades
// and see-through texels; without it the depth test runs ahead of the shading); SPECULAR; SHADOWED
// (the sun's map). A software rasterizer shades pixels in groups and runs a branch for a group
// whenever one of its pixels takes it, both sides where they differ: a path not built is a cost
// not paid.
inline constexpr const char* kSurfaceFragment = R"(#version 330 core
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform int uFog;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform sampler2D uTex;
uniform float uSpecular;
uniform vec3 uPointPos;
uniform vec3 uPointColor;
uniform float uPointRange;
uniform float uShininess;
uniform vec3 uDirt;
uniform vec2 uFade;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;  // world to the map's 0..1 texture coordinates and depth
uniform vec2 uShadowFade;    // from the eye: full shadows up to x, none beyond y
uniform float uShadowTexel;  // a map texel's size in metres
out vec4 oColor;
// Bright light rolls off towards white instead of clipping flat.
vec3 shoulder(vec3 x) {
  vec3 over = max(x - 0.8, 0.0);
  return min(x, 0.8) + 0.2 * (1.0 - exp(-over / 0.2));
}
// A 4 x 4 ordered pattern in [0, 1): fades without blending or sorting. The pattern's entry is
// the bits of (x ^ y, y) interleaved and reversed, worked out rather than read from a table that
// a software rasterizer would build in memory for every pixel.
float bayer4(vec2 p) {
  ivec2 i = ivec2(mod(p, 4.0));
  int a = i.x ^ i.y, b = i.y;
  int m = ((a & 1) << 3) | ((b & 1) << 2) | (a & 2) | ((b & 2) >> 1);
  return (float(m) + 0.5) / 16.0;
}
// The ground: grain, cracks and broad patches of the detail picture over the vertex colours, the
// fine grain near by giving way to a coarser one with distance, so it reads near and far.
vec3 ground(vec3 colour, float dist) {
  vec2 p = vWorld.xz;
  vec3 fine = texture(uTex, p * (1.0 / 3.1)).rgb;
  vec3 mid = texture(uTex, mat2(0.8, 0.6, -0.6, 0.8) * p * (1.0 / 19.0)).rgb;
  float broad = texture(uTex, p * (1.0 / 230.0)).b * 0.6 + texture(uTex, mat2(0.6, -0.8, 0.8, 0.6) * p * (1.0 / 71.0)).b * 0.4;
  float rock = vUv.x, snow = vUv.y, grass = max(1.0 - rock - snow, 0.0);
  // Bare soil where the broad patches peak, never on rock or snow.
  float soil = grass * smoothstep(0.58, 0.74, broad * 0.55 + mid.b * 0.45);
  colour = mix(colour, uDirt, soil * 0.8);
  // Lusher and drier stretches; only a hint of it on snow.
  vec3 tone = mix(vec3(0.84, 0.92, 0.84), vec3(1.12, 1.05, 0.90), smoothstep(0.3, 0.7, broad));
  colour *= mix(tone, vec3(1.0), snow * 0.8);
  float nearness = 1.0 - smoothstep(10.0, 70.0, dist);
  float g = mix(mid.r, fine.r, nearness);
  float r = mix(mid.g, fine.g, nearness);
  return colour * (grass * (0.6 + 0.8 * g) + rock * (0.45 + 1.1 * r) + snow * (0.9 + 0.2 * g));
}
// How much of the sun reaches this point: 1 in the open, 0 in full shade. Looked up a little
// off the surface, so a face does not shade itself; one filtered tap compares four texels.
float sunShadow(vec3 n, float dist) {
  if (dist >= uShadowFade.y) return 1.0;
  vec4 s = uShadowMatrix * vec4(vWorld + n * (uShadowTexel * 1.5), 1.0);
  if (s.x <= 0.0 || s.y <= 0.0 || s.x >= 1.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
  float lit = texture(uShadowMap, s.xyz);
  return mix(lit, 1.0, smoothstep(uShadowFade.x, uShadowFade.y, dist));
}
void main() {
  vec4 base = vColor;
  float dist = length(uCameraPos - vWorld);
#ifdef CUTS
  if (uFade.y > 0.0 && 1.0 - smoothstep(uFade.x, uFade.y, dist) <= bayer4(gl_FragCoord.xy)) discard;
#endif
#if defined(GROUND)
  base.rgb = ground(base.rgb, dist);
#elif defined(TEXTURED)
  // Textures are stored premultiplied; surfaces blend straight colour.
  vec4 t = texture(uTex, vUv);
  base *= vec4(t.rgb / max(t.a, 1e-4), t.a);
#endif
#ifdef CUTS
  if (base.a < 0.02) discard;
#endif
#ifdef UNLIT
  vec3 lit = base.rgb;
#else
  vec3 n = normalize(gl_FrontFacing ? vNormal : -vNormal);
  // Wrapped diffuse keeps the shaded side readable; the sky light comes from above.
  float ndl = max((dot(n, -uSunDir) + 0.25) / 1.25, 0.0);
  float skyLight = 0.75 + 0.25 * n.y;
#ifdef SHADOWED
  // Faces turned from the sun are shaded by the light wrap already; the map only darkens lit ones.
  float sun = ndl > 0.0 ? sunShadow(n, dist) : 1.0;
#else
  float sun = 1.0;
#endif
  vec3 lit = base.rgb * (uAmbient * skyLight + uSunColor * ndl * sun);
  if (uPointRange > 0.0) {
    vec3 toLight = uPointPos - vWorld;
    float att = clamp(1.0 - length(toLight) / uPointRange, 0.0, 1.0);
    lit += base.rgb * uPointColor * att * att * max(dot(n, normalize(toLight)), 0.0);
  }
#ifdef SPECULAR
  vec3 v = normalize(uCameraPos - vWorld);
  vec3 h = normalize(-uSunDir + v);
  lit += uSunColor * pow(max(dot(n, h), 0.0), uShininess) * uSpecular * sun;
#endif
  lit = shoulder(lit);
#endif
  if (uFog == 1) {
    // Exponential squared: clear near by, thickening fast with distance.
    float d = dist * uFogDensity;
    lit = mix(uFogColor, lit, clamp(exp(-d * d), 0.0, 1.0));
  }
  oColor = vec4(lit, base.a);
}
)";

// Needs no vertex buffer: a draw of three vertices places corners 0, 1 and 2 at (-1,-1), (3,-1)
// and (-1,3), one triangle that covers the whole -1..1 picture and is clipped to it. A core
// profile still wants a vertex array bound. Subtracting the near point from the far one cancels
// the eye's position, so vRay is a pure world direction. It leaves here unnormalised because
// scaling it at the corners, two of which lie outside the picture, would bend the interpolation;
// the fragment stage normalises it. Depth comes out at exactly 1.0, so over a buffer cleared to
// 1.0 the depth test must accept equal values, or no sky appears.
inline constexpr const char* kSkyVertex = R"(#version 330 core
uniform mat4 uInvViewProj;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  // The ray from the near plane to the far one: straight across the picture, so worked out at
  // the corners and interpolated rather than for every pixel.
  vec4 far = uInvViewProj * vec4(p, 1.0, 1.0);
  vec4 near = uInvViewProj * vec4(p, -1.0, 1.0);
  vRay = far.xyz / far.w - near.xyz / near.w;
  // On the far plane: behind everything already drawn.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Built with CLOUDS and STARS defined only for skies that have them.
inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec3 vRay;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGround;
uniform vec3 uTint;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform float uStars;
uniform float uOvercast;
uniform int uFog;
uniform vec3 uFogColor;
uniform sampler2D uCloudTex;
uniform float uClouds;  // share of the sky they cover; 0: none
uniform float uTime;
out vec4 oColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
  vec3 dir = normalize(vRay);
  float up = dir.y;
  vec3 c = up > 0.0 ? mix(uHorizon, uTop, pow(clamp(up, 0.0, 1.0), 0.55)) : mix(uHorizon, uGround, clamp(-up * 4.0, 0.0, 1.0));
  // Overcast: a flat grey lid, a little lighter at the horizon.
  float grey = dot(uHorizon, vec3(0.299, 0.587, 0.114));
  vec3 cloud = vec3(grey * 0.97, grey, grey * 1.03) * mix(1.0, 0.82, clamp(up * 1.5, 0.0, 1.0));
  c = mix(c, cloud, clamp(uOvercast, 0.0, 1.0));
  float sun = max(dot(dir, -uSunDir), 0.0);
  c += uSunColor * (pow(sun, 900.0) * 2.0 + pow(sun, 12.0) * 0.25) * (1.0 - uOvercast);
  float cover = 0.0;
#ifdef CLOUDS
  if (up > 0.0) {
    // A layer of cloud high overhead, drifting slowly; flattened towards the horizon.
    vec2 p = dir.xz / max(up, 0.04) * 0.16 + vec2(uTime * 0.0015, uTime * 0.0006);
    float d = texture(uCloudTex, p).r * 0.65 + texture(uCloudTex, p * 2.7 + vec2(0.31, 0.17)).r * 0.35;
    cover = smoothstep(1.0 - uClouds - 0.08, 1.0 - uClouds + 0.22, d) * smoothstep(0.0, 0.15, up);
    // Thick middles shade grey; edges facing the sun light up.
    float lum = dot(uHorizon, vec3(0.299, 0.587, 0.114));
    vec3 cloud = mix(vec3(1.0), vec3(0.72, 0.74, 0.78), smoothstep(0.55, 0.95, d)) * (0.35 + 0.75 * lum);
    cloud += uSunColor * pow(sun, 6.0) * 0.35;
    c = mix(c, cloud, cover * (1.0 - uOvercast));
  }
#endif
#ifdef STARS
  if (up > 0.0) {
    vec3 cell = floor(dir * 420.0);
    float s = hash(cell);
    c += vec3(step(0.9975, s) * uStars * (0.5 + 0.5 * hash(cell + 7.0)) * smoothstep(0.0, 0.25, up)) * (1.0 - cover);
  }
#endif
  // Mid grey is the sky as painted (the usual skybox convention): twice the tint.
  c *= uTint * 2.0;
  // With fog the horizon melts into it, as the far ground does.
  if (uFog == 1) c = mix(c, uFogColor, 1.0 - smoothstep(0.0, 0.28, up));
  oColor = vec4(c, 1.0);
}
)";

// Takes corners already in world space: there is no model matrix, so size, spin and any turning
// towards the eye must be in aPos before upload. The same position goes on as vWorld, which lets
// the fragment stage measure fog distance per pixel, so a large quad fogs evenly across its area.
// aUv should run 0 to 1 over the quad, since the untextured path draws its disc round (0.5, 0.5).
// The attribute slots differ from the surface shader's, where 1 is the normal, 2 the texture
// coordinate and 3 the colour, so a vertex layout set up for one does not fit the other.
inline constexpr const char* kParticleVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
  vUv = aUv;
  vWorld = aPos;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

inline constexpr const char* kParticleFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform int uUseTexture;
uniform sampler2D uTex;
uniform int uFogMode;  // 0: none, 1: particles melt into the fog, 2: shadows fade in it
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPos;
out vec4 oColor;
void main() {
  vec4 c = vColor;
  if (uUseTexture == 1) {
    vec4 t = texture(uTex, vUv);
    c *= vec4(t.rgb / max(t.a, 1e-4), t.a);
  } else {
    float r = length(vUv - vec2(0.5)) * 2.0;
    c.a *= 1.0 - smoothstep(0.55, 1.0, r);
  }
  if (uFogMode != 0) {
    float d = length(uCameraPos - vWorld) * uFogDensity;
    float clear = clamp(exp(-d * d), 0.0, 1.0);
    if (uFogMode == 1) c.rgb = mix(uFogColor, c.rgb, clear); else c.a *= clear;
  }
  if (c.a < 0.01) discard;
  oColor = c;
}
)";

// The vertex stage for the full-screen passes that read vUv: night vision, glare and plain copy.
// It makes the same oversized triangle from gl_VertexID as the sky, so it too is drawn as three
// vertices without attributes. vUv is 0, 1 or 2 at the corners but runs exactly 0 to 1 over the
// visible part, from the bottom left as in GL textures, so a scene texture lands upright, texel on
// pixel when the sizes match. The glare relies on this range to compare vUv with uSunAt. Depth
// comes out mid-range, at 0.5 with the default depth range, so these passes need the depth test
// off or nearer geometry left in the buffer would cut holes in them.
inline constexpr const char* kPostVertex = R"(#version 330 core
out vec2 vUv;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vUv = p * 0.5 + 0.5;
  gl_Position = vec4(p, 0.0, 1.0);
}
)";

// Green, luminance-weighted, noisy: the night-vision goggles. "lum" weighs the light gathered (the
// tube amplifies: dim scenes lift, bright ones flatten towards its limit), "noiseFactor" the grain (0.005, the game's
// default, is a fine grain of about an eighth of full brightness), "time" moves the grain.
inline constexpr const char* kNightVisionFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform float uLum;
uniform float uNoise;
uniform float uTime;
out vec4 oColor;
float hash(vec2 p) { return fract(sin(dot(p, vec2(12.9898, 78.233))) * 43758.5453); }
void main() {
  vec3 c = texture(uScene, vUv).rgb;
  float l = dot(c, vec3(0.299, 0.587, 0.114));
  // The tube's gain with a soft knee: starlight becomes a readable picture, daylight stays short of white.
  float x = l * uLum * 6.0;
  float amplified = x / (x + 1.0);
  float grain = (hash(floor(gl_FragCoord.xy) + vec2(uTime * 517.3, uTime * 313.7)) - 0.5) * clamp(uNoise * 25.0, 0.0, 0.8);
  float scan = 0.94 + 0.06 * sin(gl_FragCoord.y * 3.14159);
  float vignette = smoothstep(0.95, 0.35, length(vUv - vec2(0.5)));
  float g = clamp(amplified + grain, 0.0, 1.0) * scan * (0.35 + 0.65 * vignette);
  oColor = vec4(g * 0.18, g, g * 0.22, 1.0);
}
)";

// The sun's glare over everything when the view faces it: a soft bloom round the sun and a few
// ghosts along the line through the middle of the picture, as a lens throws them. Added on top.
inline constexpr const char* kGlareFragment = R"(#version 330 core
in vec2 vUv;
uniform vec2 uSunAt;     // the sun on the picture, 0..1
uniform float uAspect;   // width over height
uniform float uStrength;
uniform float uSpread;   // the bloom's radius, in picture heights
uniform vec3 uSunColor;
out vec4 oColor;
void main() {
  vec2 d = (vUv - uSunAt) * vec2(uAspect, 1.0);
  float bloom = exp(-dot(d, d) / (uSpread * uSpread)) + 0.25 * exp(-dot(d, d) / (uSpread * uSpread * 9.0));
  float ghosts = 0.0;
  for (int i = 1; i <= 3; ++i) {
    vec2 at = mix(uSunAt, vec2(0.5), 0.5 + 0.45 * float(i));
    vec2 g = (vUv - at) * vec2(uAspect, 1.0);
    float r = 0.03 + 0.025 * float(i);
    ghosts += 0.12 * smoothstep(r, r * 0.6, length(g)) / float(i);
  }
  oColor = vec4(uSunColor * (bloom + ghosts) * uStrength, 1.0);
}
)";

// Copies the scene unchanged (effects the device does not know).
inline constexpr const char* kCopyFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
out vec4 oColor;
void main() { oColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

}  // namespace device::shaders
