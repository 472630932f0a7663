/*
 * Holds the GLSL text of the backend's programs as constant strings, paired by the varyings and
 * attribute locations they share. A program's text is assembled as preamble, then #defines, then
 * one of these strings, because the #ifndef blocks give a switch its default only when it was not
 * set earlier. Vertex stages bring positions to clip space and hand on only what their fragment
 * stage reads. Surfaces and billboards are cut into variants by the preprocessor, and both stages
 * of such a program need the same switches, or their varyings no longer match.
 */
#include "engine/render/gl/ShaderSources.h"

namespace engine::shaders {

// Returns string literals, so the caller has nothing to free and may keep the pointer. GLSL wants
// #version ahead of everything but blanks and comments, so this text goes first and the variant's
// #defines after it. Each string ends in a newline, which keeps a following #define or #ifndef at
// the start of its own line. The sampler2D line matters as well: ES would otherwise read such
// textures at low precision.
const char* Preamble(gl::Dialect dialect) {
    // ES has no default precision for floats in fragment shaders nor for shadow samplers; high
    // precision everywhere keeps both dialects' arithmetic the same.
    if (dialect == gl::Dialect::Es)
        return "#version 300 es\n"
               "precision highp float;\n"
               "precision highp int;\n"
               "precision highp sampler2D;\n"
               "precision highp sampler2DShadow;\n";
    // Desktop GLSL needs no precision lines. GL_ES stays undefined under this version, which also
    // picks the desktop branches further down: ShadowMapCovers leaves the map's edges to the
    // sampler's border, and view-aligned billboards interpolate with noperspective.
    return "#version 330 core\n";
}

// Variant switches (set by SurfacePass) shared by both stages: LIT; SHADOWS 0 none, else the
// filter: 1 one tap, 2 3x3 tent, 3 4x4 tent; FOG 0 off / 1 linear / 2 exponential / 3 exponential
// squared; TEXTURED (the material has a texture); VERTEX_COLORS (the mesh has colours). Varyings
// the variant does not need are left out: on a software rasteriser every varying costs set-up work
// per triangle, and that runs on the one thread that submits the draws.
#define SURFACE_SWITCHES        \
    "#ifndef LIT\n"             \
    "#define LIT 0\n"           \
    "#endif\n"                  \
    "#ifndef SHADOWS\n"         \
    "#define SHADOWS 0\n"       \
    "#endif\n"                  \
    "#ifndef FOG\n"             \
    "#define FOG 0\n"           \
    "#endif\n"                  \
    "#ifndef TEXTURED\n"        \
    "#define TEXTURED 1\n"      \
    "#endif\n"                  \
    "#ifndef VERTEX_COLORS\n"   \
    "#define VERTEX_COLORS 1\n" \
    "#endif\n"

// The position goes through uModel and then uViewProjection, outside every #if, so all variants
// compute it by the same expression. The invariant qualifier depends on that: with a switch inside
// this calculation, a light pass could miss the depth written by the base pass. Lit variants hand
// on the world position and let the fragment stage derive the view depth from it, so vViewDepth
// exists only for unlit fog. SHADOWS therefore needs LIT, since ShadowFactor reads vWorldPos. A uv
// of (0.25, 0.5) with scale (2, 2) and offset (0.5, 0) becomes (1, 1).
const char* const kSurfaceVertex = SURFACE_SWITCHES R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat4 uViewProjection;
#if TEXTURED
uniform vec4 uUvScaleOffset;
out vec2 vUv;
#endif
#if VERTEX_COLORS
out vec4 vColor;
#endif
#if LIT
uniform mat3 uNormalMatrix;
out vec3 vWorldPos;
out vec3 vNormal;
#elif FOG
uniform vec4 uViewDepthRow;  // world -> distance along the camera's view axis
out float vViewDepth;
#endif

// Light passes draw a surface again over its own depth.
invariant gl_Position;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
#if TEXTURED
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
#endif
#if VERTEX_COLORS
    vColor = aColor;
#endif
#if LIT
    vWorldPos = world.xyz;
    vNormal = uNormalMatrix * aNormal;
#elif FOG
    vViewDepth = abs(dot(uViewDepthRow, world));
#endif
    gl_Position = uViewProjection * world;
}
)";

// Each variant is straight-line code: a software rasteriser runs both sides of every branch,
// so the shadow filter, the fog formula and the number of lights are chosen when the variant
// is built (LIGHTS, CUTOUT, BLENDED too), and the light loop has no per-type branches (a
// directional light is a positional one with w = 0 and no range, a point light a spot light
// whose cone never closes).
const char* const kSurfaceFragment = SURFACE_SWITCHES R"(
#ifndef LIGHTS
#define LIGHTS 0
#endif
#ifndef CUTOUT
#define CUTOUT 0
#endif
#ifndef BLENDED
#define BLENDED 0
#endif
// LIGHT_PASS: only the local lights, fogged, for adding over the surface drawn before.
#ifndef LIGHT_PASS
#define LIGHT_PASS 0
#endif

#if TEXTURED
in vec2 vUv;
uniform sampler2D uMainTex;
#endif
#if VERTEX_COLORS
in vec4 vColor;
#endif
#if LIT
in vec3 vWorldPos;
in vec3 vNormal;
#elif FOG
in float vViewDepth;
#endif

uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uCutoff;
uniform vec4 uViewDepthRow;

#if LIT
uniform float uSpecularPower;  // exp2(10 * glossiness + 1)
uniform float uSpecular;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uMainLightDir;    // towards the light
uniform vec3 uMainLightColor;  // colour * intensity; black without a main light
#endif
#if SHADOWS
uniform mat4 uShadowMatrix;          // world -> shadow map texture space (orthographic)
uniform float uShadowNormalOffset;   // metres along the normal to sample the map from
uniform sampler2DShadow uShadowMap;  // outside the map reads as lit (see ShadowMapCovers)
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform vec2 uShadowFade;  // start, 1 / (end - start)
uniform vec2 uShadowBias;  // constant and slope-scaled bias, in map depth units
#endif
#if LIGHTS > 0
uniform vec4 uLightPosition[LIGHTS];  // xyz position (w = 1) or direction to the light (w = 0)
uniform vec4 uLightColor[LIGHTS];     // rgb colour * intensity, w 1 / range^2 (0 = no range)
uniform vec4 uLightSpot[LIGHTS];      // cone = clamp(dot(-l, xyz) + w, 0, 1); (0,0,0,1) = none
#endif
#if FOG
uniform vec4 uFogParams;  // start, end, density, 1 / (end - start)
uniform vec3 uFogColor;
#endif

out vec4 fragColor;

#if SHADOWS
// 1 where the map holds p, else 0: beyond its far side, and beyond its edges where the sampler
// has no border colour to read as lit there (ES).
float ShadowMapCovers(vec3 p) {
    float covers = step(p.z, 1.0);
#ifdef GL_ES
    covers *= step(0.0, p.x) * step(p.x, 1.0) * step(0.0, p.y) * step(p.y, 1.0);
#endif
    return covers;
}

float ShadowFactor(vec3 n, vec3 l, float viewDepth) {
    // Sampling the map a little off the surface keeps lit faces free of acne.
    vec3 p = (uShadowMatrix * vec4(vWorldPos + n * uShadowNormalOffset, 1.0)).xyz;
    // Bias in metres (2 cm, up to 8 cm on grazing faces), whatever depth the map spans.
    float slope = 1.0 - max(dot(n, l), 0.0);
    p.z -= uShadowBias.x + uShadowBias.y * slope;
#if SHADOWS == 1
    float lit = texture(uShadowMap, p);
#elif SHADOWS == 2
    // Four bilinear comparisons half a texel apart: a smooth 3x3-texel tent.
    vec2 o = uShadowTexel * 0.5;
    float lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z)) +
                        texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z)));
#else
    // A 4x4-texel tent, wide enough to melt the map's texel steps into one soft edge: nine
    // bilinear comparisons a texel apart weighted 1 2 1 on each axis, made from four. On an
    // axis those nine weigh the four texels from the one before the sample's by
    // (1 - f, 2 - f, 1 + f, f) / 4 (f: where the sample is between texel centres); each pair
    // is one bilinear comparison placed between its two texels by their weights.
    vec2 t = p.xy / uShadowTexel - 0.5;
    vec2 i = floor(t);
    vec2 f = t - i;
    vec2 wa = 3.0 - 2.0 * f;
    vec2 wb = 1.0 + 2.0 * f;
    vec2 a = (i - 0.5 + (2.0 - f) / wa) * uShadowTexel;
    vec2 b = (i + 1.5 + f / wb) * uShadowTexel;
    float lit = (wa.x * wa.y * texture(uShadowMap, vec3(a.x, a.y, p.z)) +
                 wb.x * wa.y * texture(uShadowMap, vec3(b.x, a.y, p.z)) +
                 wa.x * wb.y * texture(uShadowMap, vec3(a.x, b.y, p.z)) +
                 wb.x * wb.y * texture(uShadowMap, vec3(b.x, b.y, p.z))) *
                (1.0 / 16.0);
#endif
    // Nothing beyond the map's far side, and a fade out towards the shadow distance.
    float fade = clamp((viewDepth - uShadowFade.x) * uShadowFade.y, 0.0, 1.0);
    float weight = uShadowStrength * (1.0 - fade) * ShadowMapCovers(p);
    return mix(1.0, lit, weight);
}
#endif

#if LIT
vec3 Light(vec3 n, vec3 v, vec3 l, vec3 radiance, vec3 albedo) {
    float diffuse = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    // Schlick's x / (p - p x + x) in place of x^p: nearly the same highlight without an exp2
    // and a log2 per light and pixel.
    float x = max(dot(n, h), 0.0);
    float highlight = x / (uSpecularPower - uSpecularPower * x + x + 1e-6);
    float specular = diffuse > 0.0 ? highlight * uSpecular : 0.0;
    return radiance * (albedo * diffuse + vec3(specular));
}
#endif

void main() {
    vec4 base = uColor;
#if VERTEX_COLORS
    base *= vColor;
#endif
#if TEXTURED
    base *= texture(uMainTex, vUv);
#endif
#if CUTOUT
    if (base.a < uCutoff) discard;
#endif
#if LIT
    float viewDepth = abs(dot(uViewDepthRow, vec4(vWorldPos, 1.0)));
#elif FOG
    float viewDepth = vViewDepth;
#endif

    vec3 color;
#if LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
#if LIGHT_PASS
    color = vec3(0.0);
#else
    vec3 sun = Light(n, v, uMainLightDir, uMainLightColor, base.rgb);
#if SHADOWS
    sun *= ShadowFactor(n, uMainLightDir, viewDepth);
#endif
    color = uAmbient * base.rgb + sun;
#endif
#if LIGHTS > 0
    for (int i = 0; i < LIGHTS; ++i) {
        vec3 toLight = uLightPosition[i].xyz - vWorldPos * uLightPosition[i].w;
        float d2 = max(dot(toLight, toLight), 1e-8);
        vec3 l = toLight * inversesqrt(d2);
        float x2 = d2 * uLightColor[i].w;
        float window = max(1.0 - x2, 0.0);
        float attenuation = window * window / (1.0 + 8.0 * x2);
        float cone = clamp(dot(-l, uLightSpot[i].xyz) + uLightSpot[i].w, 0.0, 1.0);
        attenuation *= cone * cone * (3.0 - 2.0 * cone);
        color += Light(n, v, l, uLightColor[i].rgb * attenuation, base.rgb);
    }
#endif
#else
    color = base.rgb;
#endif
#if !LIGHT_PASS
    color += uEmission;
#endif

#if FOG == 1
    float fog = clamp((uFogParams.y - viewDepth) * uFogParams.w, 0.0, 1.0);
#elif FOG == 2
    float fog = exp(-uFogParams.z * viewDepth);
#elif FOG == 3
    float fogD = uFogParams.z * viewDepth;
    float fog = exp(-fogD * fogD);
#endif
#if FOG && LIGHT_PASS
    color *= fog;
#elif FOG
    color = mix(uFogColor, color, fog);
#endif
#if BLENDED
    fragColor = vec4(color, base.a);
#else
    fragColor = vec4(color, 1.0);
#endif
}
)";

#undef SURFACE_SWITCHES

// Reads location 0 as the position just as kSurfaceVertex does, so the same vertex arrays serve
// both. Here one ready-made matrix does the whole transform, while surfaces multiply by two in
// turn; the rounding can differ in the last bits, and gl_Position is not invariant here. Depth
// from this program is thus good for less-than tests and biased shadow lookups, but not for an
// exact equality test against a surface drawn with kSurfaceVertex.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModelViewProjection;
void main() { gl_Position = uModelViewProjection * vec4(aPosition, 1.0); }
)";

// The empty body is enough because the rasteriser writes depth by itself, and with no output
// declared there is no colour to rely on. Nothing is sampled or discarded, so triangles fill the
// depth buffer over their whole area whatever their texture's alpha, and the depth test can run
// early.
const char* const kDepthFragment = R"(
void main() {}
)";

// VIEW_ALIGNED 1: the quads lie parallel to the image plane (particles), so every corner has
// the same depth and plain screen-space interpolation is exact, and cheaper per pixel. ES has
// no such interpolation; there the usual one gives the same values (the corners' equal depths
// cancel out of it).
#define BILLBOARD_VARYINGS                      \
    "#if VIEW_ALIGNED && !defined(GL_ES)\n"     \
    "#define BILLBOARD_VARYING noperspective\n" \
    "#else\n"                                   \
    "#define BILLBOARD_VARYING smooth\n"        \
    "#endif\n"

// Positions arrive in world space, so there is no per-object matrix and quads of many emitters can
// share a draw. VIEW_ALIGNED has no default, unlike the surface switches, and must be defined for
// both stages, because GLSL 3.30 requires matching interpolation qualifiers. The uv spans 0 to 1
// across the shape even without a texture: the fragment stage maps it to -1 to 1. In a disc, (0.5,
// 0.5) gives radius 0 and full alpha, while (1, 0.5) gives radius 1 and is discarded; in a trail,
// v = 0.75 gives e = 0.5 and keeps 0.75 of the alpha.
const char* const kBillboardVertex = BILLBOARD_VARYINGS R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
// Tint, fading, fog and the material colour already applied (fog: towards its colour for
// blended particles, towards black for additive ones).
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
BILLBOARD_VARYING out vec2 vUv;
BILLBOARD_VARYING out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// SHAPE 0 texture, 1 soft disc (the default particle), 2 soft edges across v (trails);
// ADDITIVE 1 writes colour * alpha for GL_ONE, GL_ONE blending. Depth is tested by the depth
// buffer (for reduced-resolution particles a reduced copy of the scene's), early, so hidden
// fragments cost nothing.
const char* const kBillboardFragment = BILLBOARD_VARYINGS R"(
BILLBOARD_VARYING in vec2 vUv;
BILLBOARD_VARYING in vec4 vColor;
uniform sampler2D uMainTex;
out vec4 fragColor;

void main() {
    vec4 c = vColor;
#if SHAPE == 0
    c *= texture(uMainTex, vUv);
#elif SHAPE == 1
    float r = length(vUv * 2.0 - 1.0);
    c.a *= 1.0 - smoothstep(0.3, 1.0, r);
#else
    float e = vUv.y * 2.0 - 1.0;
    c.a *= 1.0 - e * e;
#endif
    if (c.a <= 0.002) discard;
#if ADDITIVE
    fragColor = vec4(c.rgb * c.a, 1.0);
#else
    fragColor = c;
#endif
}
)";

#undef BILLBOARD_VARYINGS

// Corners come from gl_VertexID alone, so a draw needs three vertices starting at 0 and no vertex
// buffer, though a core context still wants a vertex array bound. Index 1 gives x = 4 - 1 = 3 and
// y = -1; index 2 gives x = -1 and y = 3. The uv there reaches 2, but the part inside the screen
// runs exactly from 0 to 1. A single triangle has no diagonal along which pixels would be shaded
// twice.
const char* const kPostVertex = R"(
out vec2 vUv;
void main() {
    // One triangle covering the screen: (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

// The clamp stops linear filtering from mixing in texels beside the image. For an image 100 texels
// wide at the start of a 200-texel texture, the right edge asks for uv 0.5 and is held at 99.5 /
// 200 = 0.4975, the centre of its last texel. uWeight is expected within 0 to 1 and scales both
// effects, so the look can fade in smoothly. Multiplying x by the aspect keeps the darkening
// round: at 16:9 and full weight the corners lie past the outer limit and keep 0.35 of their
// brightness, while the centre keeps all of it.
const char* const kPostFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uOrigin;    // where the image starts in the texture (uv)
uniform vec2 uScale;     // uv across the image
uniform vec4 uUvRange;   // the image's first and last texel centres: nothing beyond is read
uniform float uWeight;   // 0 = plain copy, 1 = full slow-motion look
uniform float uAspect;   // output width / height
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, clamp(uOrigin + vUv * uScale, uUvRange.xy, uUvRange.zw)).rgb;
    if (uWeight > 0.0) {
        float grey = dot(c, vec3(0.299, 0.587, 0.114));
        // Drained, slightly cool colour...
        vec3 drained = mix(vec3(grey), c, 0.25) * vec3(0.95, 1.0, 1.06);
        c = mix(c, drained, uWeight);
        // ...and darkened corners.
        vec2 d = (vUv - 0.5) * vec2(uAspect, 1.0);
        float edge = smoothstep(0.35, 1.0, length(d) * 1.2);
        c *= 1.0 - 0.65 * uWeight * edge;
    }
    fragColor = vec4(c, 1.0);
}
)";

// Uses gl_FragCoord in place of vUv, so positions count from the target's lower left corner, not
// the viewport's, and uOrigin has to allow for any viewport offset. For a buffer 400 texels wide
// in a 512-texel texture over an 800-pixel target, uScale is 1 / 1024 across. Alpha is the share
// of the scene that remains: scene 0.8 with alpha 0.25 and colour 0.3 gives 0.5. A pixel without
// particles must therefore hold black with alpha 1, or it would darken the scene.
const char* const kParticleCompositeFragment = R"(
uniform sampler2D uParticles;
uniform vec2 uOrigin;   // where the buffer starts in the texture (uv)
uniform vec2 uScale;    // uv per pixel of the target
uniform vec4 uUvRange;  // the buffer's first and last texel centres: nothing beyond is read
out vec4 fragColor;
void main() {
    vec2 uv = clamp(uOrigin + gl_FragCoord.xy * uScale, uUvRange.xy, uUvRange.zw);
    fragColor = texture(uParticles, uv);
}
)";

// Maps pixels straight to clip space without turning y over, so y = 0 is the lower edge in clip
// space. With a screen of 800 by 600, (0, 0) lands on (-1, -1), (400, 150) on (0, -0.5) and (800,
// 600) on (1, 1). uScreenSize is a divisor and must not be zero. Everything gets the same depth,
// so overlaps are settled by the order of drawing.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// uMode is a uniform, so triangles of different modes cannot share a draw. Glyphs take only the
// red channel, which suits a one-channel atlas: coverage 0.5 with vertex alpha 0.8 gives alpha
// 0.4, and the colour stays that of the vertex. Plain colours and glyphs leave without being
// multiplied by alpha, so the blend function has to do that. A sprite is tinted by the vertex
// colour, and white leaves it unchanged. Values other than 1 and 2 fall through to the plain
// colour.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uMode;   // 0 colour, 1 glyph coverage, 2 sprite
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    if (uMode == 1) fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
    else if (uMode == 2) fragColor = texture(uTexture, vUv) * vColor;
    else fragColor = vColor;
}
)";

}  // namespace engine::shaders
