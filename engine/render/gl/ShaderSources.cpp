#include "engine/render/gl/ShaderSources.h"

namespace engine::shaders {

const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;

uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uViewProjection;
uniform mat4 uShadowMatrix;    // world -> shadow map texture space (xy in [0,1], z = depth)
uniform float uShadowNormalOffset;
uniform vec4 uUvScaleOffset;

out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadowPos;
out float vViewDepth;

void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(uNormalMatrix * aNormal);
    vWorldPos = world.xyz;
    vNormal = normal;
    vUv = aUv * uUvScaleOffset.xy + uUvScaleOffset.zw;
    vColor = aColor;
    // Sampling the shadow map a little off the surface keeps lit faces free of acne.
    vShadowPos = uShadowMatrix * vec4(world.xyz + normal * uShadowNormalOffset, 1.0);
    vViewDepth = (uView * world).z;
    gl_Position = uViewProjection * world;
}
)";

const char* const kSurfaceFragment = R"(#version 330 core
#ifndef LIT
#define LIT 0
#endif
#define MAX_LIGHTS 8

in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadowPos;
in float vViewDepth;

uniform vec4 uColor;
uniform vec3 uEmission;
uniform sampler2D uMainTex;
uniform int uAlphaMode;       // 0 opaque, 1 cutout, 2 blended
uniform float uCutoff;
uniform float uGlossiness;
uniform float uSpecular;

uniform vec3 uAmbient;
uniform vec3 uCameraPos;

uniform int uMainLight;       // 1 when a directional light is set
uniform vec3 uMainLightDir;   // towards the light
uniform vec3 uMainLightColor; // colour * intensity
uniform sampler2DShadow uShadowMap;
uniform int uShadowMode;      // 0 none, 1 hard, 2 soft
uniform float uShadowStrength;
uniform vec2 uShadowTexel;
uniform float uShadowFadeStart;
uniform float uShadowFadeEnd;
uniform float uShadowDepthRange;  // metres between the map's near and far planes

uniform int uLightCount;
uniform vec4 uLightPosition[MAX_LIGHTS];  // xyz position (or direction to a directional), w type
uniform vec4 uLightColor[MAX_LIGHTS];     // rgb colour * intensity, w range
uniform vec4 uLightSpot[MAX_LIGHTS];      // xyz spot direction, w cos(outer half angle)

uniform int uFogMode;         // -1 off, 0 linear, 1 exponential, 2 exponential squared
uniform vec3 uFogParams;      // start, end, density
uniform vec3 uFogColor;

out vec4 fragColor;

float ShadowFactor(vec3 n, vec3 l) {
    if (uShadowMode == 0) return 1.0;
    vec3 p = vShadowPos.xyz / vShadowPos.w;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    // Bias in metres (2 cm, up to 8 cm on grazing faces), whatever depth the map spans.
    float slope = 1.0 - max(dot(n, l), 0.0);
    p.z -= (0.02 + 0.06 * slope) / uShadowDepthRange;
    float lit;
    if (uShadowMode == 1) {
        lit = texture(uShadowMap, p);
    } else {
        // Four bilinear comparisons half a texel apart: a smooth 3x3-texel filter.
        vec2 o = uShadowTexel * 0.75;
        lit = 0.25 * (texture(uShadowMap, vec3(p.xy + vec2(-o.x, -o.y), p.z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(o.x, -o.y), p.z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(-o.x, o.y), p.z)) +
                      texture(uShadowMap, vec3(p.xy + vec2(o.x, o.y), p.z)));
    }
    float fade = clamp((abs(vViewDepth) - uShadowFadeStart) /
                       max(uShadowFadeEnd - uShadowFadeStart, 0.001), 0.0, 1.0);
    return mix(1.0, mix(1.0, lit, uShadowStrength), 1.0 - fade);
}

vec3 Light(vec3 n, vec3 v, vec3 l, vec3 radiance, vec3 albedo) {
    float diffuse = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float power = exp2(10.0 * uGlossiness + 1.0);
    float spec = diffuse > 0.0 ? pow(max(dot(n, h), 0.0), power) * uSpecular : 0.0;
    return radiance * (albedo * diffuse + vec3(spec));
}

float FogFactor(float distance) {
    if (uFogMode == 0)
        return clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
    if (uFogMode == 1) return exp(-uFogParams.z * distance);
    if (uFogMode == 2) {
        float d = uFogParams.z * distance;
        return exp(-d * d);
    }
    return 1.0;
}

void main() {
    vec4 base = uColor * vColor * texture(uMainTex, vUv);
    if (uAlphaMode == 1 && base.a < uCutoff) discard;

    vec3 color;
#if LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 v = normalize(uCameraPos - vWorldPos);
    color = uAmbient * base.rgb;
    if (uMainLight == 1) {
        vec3 l = normalize(uMainLightDir);
        color += Light(n, v, l, uMainLightColor, base.rgb) * ShadowFactor(n, l);
    }
    for (int i = 0; i < uLightCount; ++i) {
        vec3 l;
        float attenuation = 1.0;
        if (uLightPosition[i].w < 0.5) {
            l = normalize(uLightPosition[i].xyz);
        } else {
            vec3 toLight = uLightPosition[i].xyz - vWorldPos;
            float d = length(toLight);
            l = toLight / max(d, 0.0001);
            float x = clamp(d / max(uLightColor[i].w, 0.0001), 0.0, 1.0);
            float window = 1.0 - x * x;
            attenuation = window * window / (1.0 + 8.0 * x * x);
            if (uLightPosition[i].w > 1.5) {
                float cosAngle = dot(-l, uLightSpot[i].xyz);
                float outer = uLightSpot[i].w;
                float inner = mix(outer, 1.0, 0.2);
                attenuation *= smoothstep(outer, inner, cosAngle);
            }
        }
        color += Light(n, v, l, uLightColor[i].rgb * attenuation, base.rgb);
    }
#else
    color = base.rgb;
#endif
    color += uEmission;

    if (uFogMode >= 0) color = mix(uFogColor, color, FogFactor(abs(vViewDepth)));
    fragColor = vec4(color, uAlphaMode == 2 ? base.a : 1.0);
}
)";

const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProjection;
void main() { gl_Position = uLightViewProjection * (uModel * vec4(aPosition, 1.0)); }
)";

const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

const char* const kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uView;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out float vViewDepth;
void main() {
    vUv = aUv;
    vColor = aColor;
    vViewDepth = (uView * vec4(aPosition, 1.0)).z;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kBillboardFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vViewDepth;
uniform vec4 uTint;
uniform sampler2D uMainTex;
uniform int uShape;      // 0 texture, 1 soft disc (default particle), 2 soft edges across v
uniform int uAdditive;
uniform int uFogMode;
uniform vec3 uFogParams;
uniform vec3 uFogColor;
out vec4 fragColor;

float FogFactor(float distance) {
    if (uFogMode == 0)
        return clamp((uFogParams.y - distance) / max(uFogParams.y - uFogParams.x, 0.0001), 0.0, 1.0);
    if (uFogMode == 1) return exp(-uFogParams.z * distance);
    if (uFogMode == 2) {
        float d = uFogParams.z * distance;
        return exp(-d * d);
    }
    return 1.0;
}

void main() {
    vec4 c = vColor * uTint;
    if (uShape == 0) {
        c *= texture(uMainTex, vUv);
    } else if (uShape == 1) {
        float r = length(vUv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.3, 1.0, r);
    } else {
        float e = abs(vUv.y * 2.0 - 1.0);
        c.a *= 1.0 - e * e;
    }
    if (c.a <= 0.002) discard;
    float fog = uFogMode >= 0 ? FogFactor(abs(vViewDepth)) : 1.0;
    if (uAdditive == 1) fragColor = vec4(c.rgb * c.a * fog, 1.0);
    else fragColor = vec4(mix(uFogColor, c.rgb, fog), c.a);
}
)";

const char* const kPostVertex = R"(#version 330 core
out vec2 vUv;
void main() {
    // One triangle covering the screen: (-1,-1), (3,-1), (-1,3).
    vec2 p = vec2(float((gl_VertexID & 1) << 2) - 1.0, float((gl_VertexID & 2) << 1) - 1.0);
    vUv = p * 0.5 + 0.5;
    gl_Position = vec4(p, 0.0, 1.0);
}
)";

const char* const kPostFragment = R"(#version 330 core
in vec2 vUv;
uniform sampler2D uScene;
uniform float uWeight;   // 0 = plain copy, 1 = full slow-motion look
uniform float uAspect;   // output width / height
out vec4 fragColor;
void main() {
    vec3 c = texture(uScene, vUv).rgb;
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

const char* const kUiVertex = R"(#version 330 core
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

const char* const kUiFragment = R"(#version 330 core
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
