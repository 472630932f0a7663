#pragma once
// SaveLoad: the one way the score modes, the currency and the garage write the stored
// settings. Every write reaches the store at once; a record of it is queued, and at most
// once per save window the queue is moved in a save pass that also makes the store durable.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

struct SaveData {
    std::string Key;
    std::string Value;
};

class SaveLoad {
public:
    SaveLoad() = delete;

    // Seconds of unscaled time between two save passes.
    static constexpr int kSaveWindow = 7;

    static inline std::vector<SaveData> SaveQue;
    static inline std::vector<SaveData> LastSaveQue;
    static inline bool Busy = false;
    // Whole seconds of unscaled time at the last save pass.
    static inline int LastSaveCall = 1;
    // Carrier of the pending delayed pass; null when none is pending.
    static inline engine::Ref<engine::GameObject> saverGO;

    static void SetInt(std::string_view Key, int value);
    // The record holds the value cut to four decimals; the store gets the exact float.
    static void SetFloat(std::string_view Key, float value);
    static void SetString(std::string_view Key, std::string_view value);
    static int GetInt(std::string_view Key, int defaultValue = 0);
    static float GetFloat(std::string_view Key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view Key, std::string_view defaultValue = "");

    // Queues a record and runs or schedules the save pass.
    static void QueSave(std::string Key, std::string Value);
    // Moves the queue, logs "Called Save" and saves the store to disk.
    static void ProceedSave();

    // The text of a float record: the value truncated to four decimals.
    static std::string FloatRecord(float value);

    // Back to process start (tests).
    static void Reset();
};
