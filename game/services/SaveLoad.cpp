/*
 * Setters write to Prefs and then queue a text copy; getters read Prefs directly and so see values
 * before any save pass. QueSave either runs ProceedSave at once or leaves it to one DelayCall. All
 * state is static, so every caller shares one queue and one window.
 */
#include "game/services/SaveLoad.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/services/DelayCall.h"

void SaveLoad::SetInt(std::string_view Key, int value) {
    engine::Prefs::SetInt(Key, value);
    QueSave(std::string(Key), std::to_string(value));
}

void SaveLoad::SetFloat(std::string_view Key, float value) {
    engine::Prefs::SetFloat(Key, value);
    QueSave(std::string(Key), FloatRecord(value));
}

void SaveLoad::SetString(std::string_view Key, std::string_view value) {
    engine::Prefs::SetString(Key, value);
    QueSave(std::string(Key), std::string(value));
}

int SaveLoad::GetInt(std::string_view Key, int defaultValue) {
    return engine::Prefs::GetInt(Key, defaultValue);
}

float SaveLoad::GetFloat(std::string_view Key, float defaultValue) {
    return engine::Prefs::GetFloat(Key, defaultValue);
}

std::string SaveLoad::GetString(std::string_view Key, std::string_view defaultValue) {
    return engine::Prefs::GetString(Key, defaultValue);
}

std::string SaveLoad::FloatRecord(float value) {
    if (!std::isfinite(value)) return fmt::format("{}", value);
    // Cuts toward zero: 1.23456 gives 12345.6, then 12345, then 1.2345, and -1.23456 gives
    // -1.2345.
    const float cut = std::trunc(value * 10000.0f) / 10000.0f;
    return fmt::format("{}", cut);
}

void SaveLoad::QueSave(std::string Key, std::string Value) {
    SaveQue.push_back({std::move(Key), std::move(Value)});
    // With the initial LastSaveCall of 1 the limit is 8, so a write at 8.5 saves at once and one
    // at 5 is deferred.
    if (engine::Time::unscaledTimeAsDouble() > LastSaveCall + kSaveWindow) {
        ProceedSave();
        return;
    }
    if (saverGO) return;                      // a delayed pass is already pending
    if (!engine::Runtime::Current()) return;  // no frame loop: the next write after the window
    // The delay counts from this write: a last pass at 8 and a write at 10 give a pass at 17.
    saverGO = DelayCall::StartDelayCall(static_cast<float>(kSaveWindow), [] {
        // Cleared first, so later writes can schedule a new pass.
        saverGO = nullptr;
        ProceedSave();
    });
}

void SaveLoad::ProceedSave() {
    if (Busy) return;
    Busy = true;
    LastSaveQue = std::move(SaveQue);
    // A moved-from vector has unspecified contents, so it is emptied explicitly.
    SaveQue.clear();
    engine::Log::Info("Called Save");
    // The fraction is dropped: a pass at 20.9 counts as 20.
    LastSaveCall = static_cast<int>(engine::Time::unscaledTimeAsDouble());
    // The writes are in the store already; this makes them survive a crash. A failed save is
    // logged by the store and its changes stay pending for the next one.
    if (engine::Prefs::IsDirty()) engine::Prefs::Save();
    Busy = false;
}

void SaveLoad::Reset() {
    SaveQue.clear();
    LastSaveQue.clear();
    Busy = false;
    LastSaveCall = 1;
    if (saverGO) engine::Object::Destroy(saverGO.Get());
    saverGO = nullptr;
}
