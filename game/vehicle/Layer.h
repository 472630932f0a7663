#pragma once
// Layer: one layer index as a designer value (a number or a layer name in content files).
namespace Vexa {

struct Layer {
    int value = 0;
    constexpr Layer() = default;
    constexpr Layer(int v) : value(v) {}
    constexpr operator int() const { return value; }
};

}  // namespace Vexa
