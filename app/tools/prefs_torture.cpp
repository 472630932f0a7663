// Drives the stored settings hard for the kill test (scripts/kill-test).
//
//   prefs_torture write DIR   rewrites 40 keys (ints, floats, strings) to round r = 1, 2, ...
//                             and saves after each round; prints "saving r" before a save and
//                             "saved r" after it, flushed, until killed.
//   prefs_torture check DIR   opens the store and prints the round every key holds, or
//                             "MIXED" and exits 1 when keys hold different rounds (a torn save),
//                             or "BAD" and exits 1 when a value does not belong to any round.
// A store that has never been saved prints round 0.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace {

constexpr int kKeysPerType = 13;

std::string Key(const char* kind, int i) {
    return std::string("torture_") + kind + std::to_string(i);
}

std::string Text(int round, int i) {
    // Long enough that a save spans several database pages.
    return "round " + std::to_string(round) + " key " + std::to_string(i) + " " +
           std::string(200 + i * 37, static_cast<char>('a' + round % 26));
}

int Write() {
    for (int round = 1;; ++round) {
        for (int i = 0; i < kKeysPerType; ++i) {
            engine::Prefs::SetInt(Key("int", i), round);
            engine::Prefs::SetFloat(Key("float", i), static_cast<float>(round) + 0.5f);
            engine::Prefs::SetString(Key("text", i), Text(round, i));
        }
        engine::Prefs::SetInt("torture_round", round);
        std::printf("saving %d\n", round);
        std::fflush(stdout);
        if (!engine::Prefs::Save()) return 1;
        std::printf("saved %d\n", round);
        std::fflush(stdout);
    }
}

int Check() {
    const int round = engine::Prefs::GetInt("torture_round", 0);
    bool mixed = false, bad = false;
    for (int i = 0; i < kKeysPerType; ++i) {
        const bool present = engine::Prefs::HasKey(Key("int", i));
        if (round == 0) {
            mixed |= present;
            continue;
        }
        mixed |= engine::Prefs::GetInt(Key("int", i), -1) != round;
        const float f = engine::Prefs::GetFloat(Key("float", i), NAN);
        mixed |= f != static_cast<float>(round) + 0.5f;
        const std::string text = engine::Prefs::GetString(Key("text", i), "");
        if (text.rfind("round ", 0) != 0) bad = true;
        mixed |= text != Text(round, i);
    }
    if (bad) {
        std::printf("BAD\n");
        return 1;
    }
    if (mixed) {
        std::printf("MIXED\n");
        return 1;
    }
    std::printf("%d\n", round);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "write") != 0 && std::strcmp(argv[1], "check") != 0)) {
        std::fprintf(stderr, "usage: prefs_torture write|check DIR\n");
        return 2;
    }
    engine::Log::SetEchoLevel(engine::LogLevel::Warning);
    engine::Prefs::Open(argv[2]);
    return std::strcmp(argv[1], "write") == 0 ? Write() : Check();
}
