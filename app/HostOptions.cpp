/*
 * Turns the command line into a HostOptions and holds the usage text. ParseHostOptions walks argv
 * once, left to right, and writes straight into the caller's struct, so a repeated option keeps
 * its last value and a failed parse leaves earlier values already stored. Limits on a single value
 * are checked as it is read; rules that tie two options together wait until the loop is done,
 * since options may come in any order.
 */
#include "app/HostOptions.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

namespace carsandbox {
namespace {
// Both ends are allowed, for width and for height. HostUsage spells the same numbers out by hand.
constexpr int kMinSize = 16;
constexpr int kMaxSize = 8192;

// True only when the whole text is one number. A false result can still have changed an integer
// `out`: "12x" stores 12 first.
template <class T>
bool ParseNumber(std::string_view s, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        try {
            size_t used = 0;
            // stod throws on text without a number or beyond a double's range, and the catch turns
            // that into false. It also reads "inf" and "nan", hence isfinite. "1.5s" stops at used
            // = 3 of 4 characters and is refused.
            double v = std::stod(std::string(s), &used);
            if (used != s.size() || !std::isfinite(v)) return false;
            out = static_cast<T>(v);
            return true;
        } catch (...) {
            return false;
        }
    } else {
        // from_chars takes no leading space or plus sign, and no minus for an unsigned type such
        // as the seed; a value too big for T sets ec.
        auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
        return ec == std::errc() && p == s.data() + s.size();
    }
}
}  // namespace

// Kept in step with the parser by hand. The defaults quoted here, such as 1/60 and 1280x720, are
// set by the initializers in HostOptions.
const char* HostUsage() {
    return "usage: carsandbox [--headless | --offscreen] [options]\n"
           "  --scene NAME|INDEX     scene to start (default: build index 0)\n"
           "  --seconds S | --frames N   run length of a headless run\n"
           "  --dt SECONDS           frame time of a headless run (default 1/60)\n"
           "  --input FILE           scripted input timeline (JSON)\n"
           "  --report FILE          write a JSON report at the end\n"
           "  --health FILE          headless: each game minute, a JSON line of memory use\n"
           "                         and of bodies or transforms that are not finite\n"
           "  --data-dir DIR         folder of the stored settings\n"
           "  --content DIR          content folder (default: the built-in one)\n"
           "  --seed N               seed of every random source\n"
           "  --platform desktop|mobile\n"
           "  --lang CODE            display language, kept for later runs: RU ENG ES DE CN TR JP\n"
           "                         ID FR HI AR\n"
           "  --autopilot            the level's race AI drives the player's car\n"
           "  --ads house|fill|nofill|slow   ad network: the game's own house ads, or a\n"
           "                         scripted one (default: house in a window, nofill headless)\n"
           "  --screenshot FILE --at S   (offscreen or window) write a PNG at time S\n"
           "  --size WxH             window or offscreen size, 16 to 8192 each (default 1280x720)\n"
           "  --audio-capture FILE   write the sound mix to a WAV file\n";
}

bool ParseHostOptions(int argc, const char* const* argv, HostOptions& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Takes the next argument whatever it looks like: "--scene --headless" asks for a scene
        // called --headless. Stepping i here keeps the loop from reading the value as an option.
        auto value = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string_view v;
        if (a == "--headless")
            o.mode = HostMode::Headless;
        else if (a == "--offscreen")
            o.mode = HostMode::Offscreen;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--autopilot")
            o.autopilot = true;
        else if (a == "--scene") {
            if (!value(v)) return false;
            o.scene = v;
        } else if (a == "--seconds") {
            double s;
            if (!value(v)) return false;
            // s is read only once ParseNumber has filled it, as || stops at the first true side.
            // The comma sets error and then returns false.
            if (!ParseNumber(v, s) || s < 0) return error = "--seconds needs a number >= 0", false;
            o.seconds = s;
        } else if (a == "--frames") {
            long n;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 0)
                return error = "--frames needs a whole number >= 0", false;
            // Wins over --seconds when both are given; 0 makes a run without a single frame.
            o.frames = n;
        } else if (a == "--dt") {
            double s;
            if (!value(v)) return false;
            // Zero must be refused because the headless host divides the run length by dt: 2
            // seconds at 0.5 give 4 frames.
            if (!ParseNumber(v, s) || s <= 0 || s > 1)
                return error = "--dt needs a number in (0, 1]", false;
            o.dt = s;
        } else if (a == "--input") {
            if (!value(v)) return false;
            o.inputFile = v;
        } else if (a == "--report") {
            if (!value(v)) return false;
            o.reportFile = v;
        } else if (a == "--health") {
            if (!value(v)) return false;
            o.healthFile = v;
        } else if (a == "--data-dir") {
            if (!value(v)) return false;
            o.dataDir = v;
        } else if (a == "--content") {
            if (!value(v)) return false;
            o.contentDir = v;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, o.seed)) return error = "--seed needs a whole number >= 0", false;
        } else if (a == "--platform") {
            if (!value(v)) return false;
            if (v != "desktop" && v != "mobile")
                return error = "--platform is desktop or mobile", false;
            o.platform = v;
        } else if (a == "--ads") {
            if (!value(v)) return false;
            if (v != "house" && v != "fill" && v != "nofill" && v != "slow")
                return error = "--ads is house, fill, nofill or slow", false;
            o.ads = v;
        } else if (a == "--lang") {
            if (!value(v)) return false;
            // Not checked here; PrepareRun passes it on to the language code.
            o.language = v;
        } else if (a == "--screenshot") {
            if (!value(v)) return false;
            o.screenshotFile = v;
        } else if (a == "--at") {
            if (!value(v)) return false;
            if (!ParseNumber(v, o.screenshotAt) || o.screenshotAt < 0)
                return error = "--at needs a number >= 0", false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // Splits at the first lowercase x: "800x600" has x = 3, giving 800 and 600. With
            // "800x600x2" the height text is "600x2", which ParseNumber refuses, as it does the
            // empty width of "x600".
            auto x = v.find('x');
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), o.width) ||
                !ParseNumber(v.substr(x + 1), o.height))
                return error = "--size needs WIDTHxHEIGHT, e.g. 1280x720", false;
            if (o.width < kMinSize || o.height < kMinSize || o.width > kMaxSize ||
                o.height > kMaxSize)
                return error = "--size " + std::string(v) +
                               " is out of range: width and height are " +
                               std::to_string(kMinSize) + " to " + std::to_string(kMaxSize) +
                               " pixels each",
                       false;
        } else if (a == "--audio-capture") {
            if (!value(v)) return false;
            o.audioCapture = v;
        } else {
            error = "unknown option " + std::string(a) + " (see --help)";
            return false;
        }
    }
    // mode holds the last of --headless and --offscreen by now, so only that one is judged.
    if (o.mode == HostMode::Offscreen && o.screenshotFile.empty())
        return error = "--offscreen needs --screenshot FILE", false;
    // A headless run draws nothing, so a screenshot there would silently never be written.
    if (o.mode == HostMode::Headless && !o.screenshotFile.empty())
        return error = "--screenshot needs --offscreen (or a window); --headless draws nothing",
               false;
    return true;
}

}  // namespace carsandbox
