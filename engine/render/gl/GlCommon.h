#pragma once
// GL declarations for the backend's own sources (never included from public headers). The
// browser build has the ES 3.0 headers and no loader; elsewhere epoxy resolves the entry points
// of whichever context is current, desktop or ES.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstddef>

#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"
#include "engine/render/gl/GlDialect.h"

namespace engine::gl {

inline void SetMat4(int location, const Mat4& m) {
    glUniformMatrix4fv(location, 1, GL_FALSE, m.m);
}
inline void SetVec3(int location, Vec3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}
inline void SetVec4(int location, Vec4 v) {
    glUniform4f(location, v.x, v.y, v.z, v.w);
}
inline void SetColor(int location, Color c) {
    glUniform4f(location, c.r, c.g, c.b, c.a);
}
inline void SetColorRgb(int location, Color c) {
    glUniform3f(location, c.r, c.g, c.b);
}

// Vertex attribute `index` of the bound vertex array: `components` floats at `offset` bytes into
// each `stride`-byte vertex of the bound array buffer.
inline void FloatAttribute(GLuint index, GLint components, GLsizei stride, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset));
}

// Sets the depth buffer's clear value (the double-precision call is desktop GL only).
inline void ClearDepth(float depth, Dialect dialect) {
#ifdef __EMSCRIPTEN__
    (void)dialect;
    glClearDepthf(depth);
#else
    if (dialect == Dialect::Es)
        glClearDepthf(depth);
    else
        glClearDepth(depth);
#endif
}

// Upper 3x3 of the inverse transpose of `model`, column-major, for normals under non-uniform
// scale.
void NormalMatrix(const Mat4& model, float out[9]);

// Logs any pending GL errors with `where`; true when there were none.
bool CheckErrors(const char* where);

}  // namespace engine::gl
