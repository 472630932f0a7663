/*
 * Keeps a list of quality levels and the index of the current one, and copies a level's values
 * into the public static settings. Every change of level goes through SetQualityLevel(), which
 * clamps the index and then calls Apply(), so settings changed directly last only until the next
 * such call. The list never becomes empty, which is what makes indexing it in current() valid.
 */
#include "engine/render/components/QualitySettings.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::vector<QualityLevel> DefaultLevels() {
    return {
        {"Low", LightShadows::None, 0.0f, 512, 0, 1, 0.5f, false},
        {"Medium", LightShadows::Hard, 40.0f, 1024, 2, 2, 1.0f, false},
        {"High", LightShadows::Soft, 80.0f, 2048, 4, 4, 1.5f, true},
    };
}

// levels must stay declared before current, whose initialiser reads its size: three default levels
// give index 2.
struct State {
    std::vector<QualityLevel> levels = DefaultLevels();
    int current = static_cast<int>(levels.size()) - 1;
};

State& S() {
    static State s;
    return s;
}

void Apply(const QualityLevel& l) {
    QualitySettings::shadows = l.shadows;
    QualitySettings::shadowDistance = l.shadowDistance;
    QualitySettings::shadowResolution = l.shadowResolution;
    QualitySettings::antiAliasing = l.antiAliasing;
    QualitySettings::pixelLightCount = l.pixelLightCount;
    QualitySettings::lodBias = l.lodBias;
    QualitySettings::softParticles = l.softParticles;
}

}  // namespace

std::vector<std::string> QualitySettings::names() {
    std::vector<std::string> out;
    for (const auto& l : S().levels) out.push_back(l.name);
    return out;
}

int QualitySettings::levelCount() {
    return static_cast<int>(S().levels.size());
}
int QualitySettings::GetQualityLevel() {
    return S().current;
}
const QualityLevel& QualitySettings::current() {
    return S().levels[static_cast<size_t>(S().current)];
}

void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    State& s = S();
    // With three levels, 5 becomes 2 and -1 becomes 0, so stepping past either end reapplies the
    // end level.
    s.current = std::clamp(level, 0, static_cast<int>(s.levels.size()) - 1);
    Apply(current());
}

void QualitySettings::IncreaseLevel(bool applyExpensiveChanges) {
    SetQualityLevel(GetQualityLevel() + 1, applyExpensiveChanges);
}
void QualitySettings::DecreaseLevel(bool applyExpensiveChanges) {
    SetQualityLevel(GetQualityLevel() - 1, applyExpensiveChanges);
}

void QualitySettings::SetLevels(std::vector<QualityLevel> levels) {
    if (levels.empty()) {
        Log::Error("QualitySettings: an empty level list was refused");
        return;
    }
    S().levels = std::move(levels);
    SetQualityLevel(S().current);
}

void QualitySettings::ResetToDefaults() {
    S() = State{};
    // A level carries no render scale, so Apply() would leave it as it was.
    renderScale = 1.0f;
    SetQualityLevel(S().current);
}

}  // namespace engine
