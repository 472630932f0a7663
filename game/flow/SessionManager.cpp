/*
 * Keeps the first login date and a session counter in Prefs and measures the time since that
 * login, which LevelForAd uses for its time locks. Dates are written in one form by FormatDateTime
 * but read in several: ParseDateTime tries ISO first, then the culture forms, and both end in
 * ToTime, which checks the fields and converts them as local time. The methods are static, so they
 * also work before a SessionManager has awoken.
 */
#include "game/flow/SessionManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Reflect.h"
#include "engine/platform/Application.h"

namespace {

// Reads "Y-M-D?h:m:s" style fields with the given separators; true when all six are numbers
// in range and nothing follows but an optional fraction or zone we ignore.
bool ToTime(int y, int mo, int d, int h, int mi, int s, std::time_t& out) {
    if (y < 1970 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 ||
        mi > 59 || s < 0 || s > 60)
        return false;
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so March 2026 becomes 126 and 2.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // A negative value lets mktime work out whether daylight saving applied on that date.
    tm.tm_isdst = -1;
    // mktime also normalises tm in place: 31 February 2026 comes back as 3 March, which is how the
    // day check below can notice it.
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) return false;
    if (tm.tm_mday != d) return false;  // 31 February rolled over
    out = t;
    return true;
}

std::optional<std::time_t> ParseIso(const std::string& s) {
    int y, mo, d, h, mi, sec, used = 0;
    // The %n stores the number of characters read and is not counted in the result, so six means
    // all date fields were found.
    if (std::sscanf(s.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%n", &y, &mo, &d, &h, &mi, &sec, &used) != 6)
        return std::nullopt;
    // The whole text must be used up. "2026-03-05T14:07:09" has 19 characters and passes; one more
    // character at the end is refused.
    if (s.size() != static_cast<size_t>(used)) return std::nullopt;
    std::time_t t;
    if (!ToTime(y, mo, d, h, mi, sec, t)) return std::nullopt;
    return t;
}

// The culture's general date-time forms: month first with a 12-hour clock (English), day
// first with dots (Russian, German, Turkish) or slashes (French, Spanish, ...).
std::optional<std::time_t> ParseCulture(const std::string& s) {
    int a, b, y, h, mi, sec, used = 0;
    char sep1, sep2;
    char ampm[3] = {};
    if (std::sscanf(s.c_str(), "%d%c%d%c%d %d:%d:%d%n", &a, &sep1, &b, &sep2, &y, &h, &mi, &sec,
                    &used) != 8 ||
        sep1 != sep2 || (sep1 != '/' && sep1 != '.' && sep1 != '-'))
        return std::nullopt;
    std::string rest = s.substr(static_cast<size_t>(used));
    bool pm = false, twelve = false;
    if (!rest.empty()) {
        if (std::sscanf(rest.c_str(), " %2[APMapm]", ampm) != 1) return std::nullopt;
        const std::string marker = {static_cast<char>(std::toupper(ampm[0])),
                                    static_cast<char>(std::toupper(ampm[1]))};
        if (marker != "AM" && marker != "PM") return std::nullopt;
        if (rest.find_first_not_of(" AaPpMm") != std::string::npos) return std::nullopt;
        twelve = true;
        pm = marker == "PM";
    }
    if (twelve) {
        if (h < 1 || h > 12) return std::nullopt;
        // 12 AM becomes 0, 12 PM stays 12 and 2 PM becomes 14.
        h = h % 12 + (pm ? 12 : 0);
    }
    // Slashes alone are ambiguous. An AM/PM marker settles for month first; without one the system
    // language decides, so "05/03/2026 14:07:09" is 3 May in English and 5 March otherwise.
    const bool monthFirst =
        sep1 == '/' && (twelve || engine::Application::systemLanguageCode() == "en");
    const int month = monthFirst ? a : b;
    const int day = monthFirst ? b : a;
    std::time_t t;
    if (!ToTime(y, month, day, h, mi, sec, t)) return std::nullopt;
    return t;
}

}  // namespace

void SessionManager::Reflect(engine::TypeBuilder<SessionManager>&) {}

std::time_t SessionManager::Now() {
    return Clock ? Clock() : std::time(nullptr);
}

void SessionManager::Awake() {
    if (!engine::Prefs::HasKey(kFirstLoginKey)) RecordFirstLogin();
    RecordNewSession();
}

std::string SessionManager::FormatDateTime(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &local);
    return buf;
}

void SessionManager::RecordFirstLogin() {
    engine::Prefs::SetString(kFirstLoginKey, FormatDateTime(Now()));
}

void SessionManager::RecordNewSession() {
    // The flag is static, so a SessionManager in a later scene of the same run does not count
    // another session.
    if (SessionRecorded) return;
    SessionRecorded = true;
    engine::Prefs::SetInt(kSessionKey, CurrentSession() + 1);
}

int SessionManager::CurrentSession() {
    return engine::Prefs::GetInt(kSessionKey, 0);
}

std::optional<std::time_t> SessionManager::ParseDateTime(std::string_view text) {
    const std::string s(text);
    if (auto t = ParseIso(s)) return t;
    return ParseCulture(s);
}

int SessionManager::SecsSinceDateString(const std::string& text) {
    const auto then = ParseDateTime(text);
    if (!then) return 0;
    const long long secs = static_cast<long long>(Now()) - static_cast<long long>(*then);
    // The result is negative when the clock now stands before the stored date; a time lock then
    // lasts longer by that amount.
    return static_cast<int>(std::clamp<long long>(secs, INT_MIN, INT_MAX));
}

int SessionManager::SecsSinceLogin() {
    if (!engine::Prefs::HasKey(kFirstLoginKey)) RecordFirstLogin();
    const std::string stored = engine::Prefs::GetString(kFirstLoginKey);
    // An unreadable date is replaced rather than just reported. SecsSinceDateString would return 0
    // for it each time, and a lock counted from it would not run out.
    if (!ParseDateTime(stored)) {
        engine::Log::Warning("FirstLoginDate '{}' cannot be read; the first start is now", stored);
        RecordFirstLogin();
        return 0;
    }
    return SecsSinceDateString(stored);
}

ENGINE_REGISTER(SessionManager)
