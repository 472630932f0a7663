#pragma once
// Names for the values of an enum, so scene and asset files can write "Asphalt" instead of 1.
// Put ENGINE_ENUM_NAMES(Ns::MyEnum, "A", "B") at global scope in the enum's own header, right
// after the enum: every file that sees the enum then sees its names, and reads and writes it
// the same way.
#include <array>

namespace engine {

template <class E>
struct EnumNames {
    static constexpr bool defined = false;
};

}  // namespace engine

#define ENGINE_ENUM_NAMES(E, ...)                          \
    template <>                                            \
    struct engine::EnumNames<E> {                          \
        static constexpr bool defined = true;              \
        static constexpr std::array names = {__VA_ARGS__}; \
    };
