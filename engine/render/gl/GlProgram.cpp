/*
 * Joins preamble, defines and stage text, compiles both stages and links them into one program,
 * whose id is stored only once linking has succeeded. Any failure is logged with the program's
 * name and leaves the id at 0, which the destructor and uniform lookups check. The gl helpers at
 * the end compute normal matrices and drain the GL error queue. A current GL context is needed
 * throughout, destruction included.
 */
#include "engine/render/gl/GlProgram.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/GlCommon.h"
#include "engine/render/gl/ShaderSources.h"

namespace engine {
namespace {

// The dialect's preamble, then `defines`, then the stage's own text.
std::string StageSource(const char* preamble, std::string_view defines, std::string_view body) {
    // GLSL allows a #version line only ahead of all other code, so nothing may be put before the
    // preamble.
    std::string out(preamble);
    out.append(defines);
    out.append(body);
    return out;
}

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL counts the terminating null in the length, so 1 means an empty log just as 0 does.
    if (length <= 1) return "(no log)";
    std::vector<char> text(static_cast<size_t>(length));
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return std::string(text.data());
}

GLuint Compile(GLenum stage, const std::string& source, std::string_view program) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader program '{}': {} stage does not compile: {}", program,
                   stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

bool GlProgram::Build(std::string_view name, std::string_view vertexSource,
                      std::string_view fragmentSource, std::string_view defines) {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
    name_ = std::string(name);
    const char* preamble = shaders::Preamble(gl::CurrentDialect());
    GLuint vs = Compile(GL_VERTEX_SHADER, StageSource(preamble, defines, vertexSource), name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, StageSource(preamble, defines, fragmentSource), name);
    // Both stages are compiled before this test, so one build logs the errors of both; the stage
    // that did compile is freed here.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // An attached shader is only marked for deletion and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Log::Error("Shader program '{}' does not link: {}", name, InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

int GlProgram::Location(const char* uniform) const {
    return id_ ? glGetUniformLocation(id_, uniform) : -1;
}

void GlProgram::SetSampler(const char* uniform, int unit) const {
    // glUniform1i writes to the program in use, not to id_.
    glUniform1i(Location(uniform), unit);
}

namespace gl {

void NormalMatrix(const Mat4& model, float out[9]) {
    // Inverse transpose of the 3x3 block = cofactor matrix / determinant.
    auto a = [&](int r, int c) { return double(model(r, c)); };
    double cof[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            // Cyclic indices give the cofactor its sign: for r = 0, c = 1 this is a12*a20 -
            // a10*a22, already negated. A scale of (2, 1, 1) gives cofactors 1, 2, 2 and det 2, so
            // normals scale by 0.5, 1, 1.
            const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
            cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
        }
    }
    double det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
    if (det == 0.0) det = 1.0;  // degenerate scale: normals are meaningless anyway
    // (A^-1)^T = cof / det; column-major out[col * 3 + row].
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) out[c * 3 + r] = float(cof[r][c] / det);
}

bool CheckErrors(const char* where) {
    bool clean = true;
    // Errors raised by earlier unchecked calls also surface here, under this `where`.
    for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
        Log::Error("GL error 0x{:04x} in {}", static_cast<unsigned>(e), where);
        clean = false;
    }
    return clean;
}

}  // namespace gl
}  // namespace engine
