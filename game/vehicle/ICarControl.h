#pragma once
// ICarControl: what a car reads from its driver every physics step. The player's input
// record and the AI drivers implement it; the implementer must be a component (the car holds
// it through a Ref, so a destroyed driver reads as no driver).
namespace Vexa {

class ICarControl {
public:
    virtual ~ICarControl() = default;
    virtual float Acceleration() const = 0;  // 0..1 throttle
    virtual float BrakeReverse() const = 0;  // 0..1 brake, or reverse throttle
    virtual float Horizontal() const = 0;    // -1..1 steering, positive right
    virtual float Pitch() const = 0;         // two-wheelers: lean forward / back
    virtual bool HandBrake() const = 0;
    virtual bool Boost() const = 0;
};

}  // namespace Vexa
