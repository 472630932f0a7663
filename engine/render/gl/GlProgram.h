#pragma once
// A linked GL shader program built from the backend's GLSL sources, in the dialect of the
// current context (see shaders::Preamble). Compile and link errors are logged with the
// program's name and leave the program invalid (draws that use it are skipped).
#include <string>
#include <string_view>

namespace engine {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // `defines` is pasted between the preamble and the text of both stages ("#define LIT 1\n").
    bool Build(std::string_view name, std::string_view vertexSource,
               std::string_view fragmentSource, std::string_view defines = {});
    bool valid() const { return id_ != 0; }
    unsigned id() const { return id_; }
    const std::string& name() const { return name_; }

    // -1 for a uniform the program does not use (GL ignores writes to -1).
    int Location(const char* uniform) const;
    // Binds a sampler uniform to a texture unit (the program must be in use).
    void SetSampler(const char* uniform, int unit) const;

private:
    unsigned id_ = 0;
    std::string name_;
};

}  // namespace engine
