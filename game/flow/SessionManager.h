#pragma once
// SessionManager: the first start of the game and the number of sessions. The first start is
// stored as local date and time in ISO 8601 ("2026-03-05T14:07:09"); a value stored in an
// older culture-formatted form ("3/5/2026 2:07:09 PM", "05.03.2026 14:07:09") is still read,
// and one that cannot be read is recorded anew.
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

class SessionManager : public engine::Behaviour {
    ENGINE_TYPE(SessionManager, engine::Behaviour)

    static constexpr const char* kFirstLoginKey = "FirstLoginDate";
    static constexpr const char* kSessionKey = "Session";

    static inline bool SessionRecorded = false;
    // The clock, local time as seconds since the epoch; tests set a fixed one.
    static inline std::function<std::time_t()> Clock;

    void Awake() override;

    static void RecordFirstLogin();
    static void RecordNewSession();
    static int CurrentSession();
    static int SecsSinceLogin();
    // Whole seconds from the date-time in `text` to now; 0 (and nothing parsed) when the text
    // is no date-time this game ever stored.
    static int SecsSinceDateString(const std::string& text);
    // The text's moment, or nothing when it is not a date-time in a known form.
    static std::optional<std::time_t> ParseDateTime(std::string_view text);
    static std::string FormatDateTime(std::time_t t);

private:
    static std::time_t Now();
};
