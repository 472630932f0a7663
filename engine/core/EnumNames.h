#pragma once
// Names for the values of an enum, so scene and asset files can write "Asphalt" instead of 1.
// Put ENGINE_ENUM_NAMES(Ns::MyEnum, "A", "B") at global scope in the enum's own header, right
// after the enum: every file that sees the enum then sees its names, and reads and writes it
// the same way. A flags enum (values combined bit by bit) is written as a number instead:
// ENGINE_ENUM_NUMBERS(Ns::MyFlags), in the same place. An enum used as a designer field with
// neither does not compile (engine/core/Reflect.h checks), so no file can quietly write an
// enum by number while another writes it by name.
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

#define ENGINE_ENUM_NUMBERS(E)                                  \
    template <>                                                 \
    struct engine::EnumNames<E> {                               \
        static constexpr bool defined = true;                   \
        static constexpr std::array<const char*, 0> names = {}; \
    };
