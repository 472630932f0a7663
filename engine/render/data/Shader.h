#pragma once
// Shader property ids: every property name ("_Color", "_EmissionColor") maps to one small
// integer for the life of the process, so materials and property blocks look properties up by
// number instead of by string.
#include <string>
#include <string_view>

namespace engine {

class Shader {
public:
    // The same name always gives the same id; ids start at 1 (0 is never a property).
    static int PropertyToID(std::string_view name);
    // The name behind an id; empty for an id never handed out.
    static std::string IDToName(int id);
};

// Property names the engine itself uses.
namespace ShaderProperty {
inline constexpr std::string_view kColor = "_Color";
inline constexpr std::string_view kEmissionColor = "_EmissionColor";
inline constexpr std::string_view kMainTex = "_MainTex";
}  // namespace ShaderProperty

}  // namespace engine
