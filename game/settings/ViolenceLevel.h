#pragma once
// ViolenceLevel: how much gore the crash dummies and props show (0 none .. 3 all). The settings
// menu sets it; the effects that splatter read it. Until the menu loads it is the menu's default.
class ViolenceLevel {
public:
    ViolenceLevel() = delete;
    static constexpr int kMin = 0;
    static constexpr int kMax = 3;
    static constexpr int kDefault = 3;

    static int Get() { return level_; }
    // Out of range is clamped.
    static void Set(int level) { level_ = level < kMin ? kMin : (level > kMax ? kMax : level); }

private:
    static inline int level_ = kDefault;
};
