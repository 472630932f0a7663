// carsandbox-translate: fills the empty texts of the label table through a web translation
// service and writes the table back. An authoring tool: the game itself never translates.
//
//   carsandbox-translate --host HOST [--scheme https] [--timeout S] [--texts FILE] [--dry-run]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Assets.h"
#include "engine/core/Runtime.h"
#include "game/localization/LabelTextsTranslator.h"
#include "game/localization/TranslationService.h"

namespace {

const char* kUsage =
    "usage: carsandbox-translate --host HOST[:PORT] [options]\n"
    "  --texts FILE     label table to fill (default: the content's assets/LabelTexts.json)\n"
    "  --scheme S       https (default), or http for a host on this machine\n"
    "  --path P         request path (default /translate_a/single)\n"
    "  --timeout S      seconds before a request is given up (default 10)\n"
    "  --dry-run        translate and report, but do not write the file\n";

// Returns the exit code itself, so a caller can write `return Fail(...)`. Code 2 means the run
// could not be done (bad options, or a table that does not load or save); code 1 is kept for texts
// left without a translation.
int Fail(const std::string& message) {
    std::fprintf(stderr, "carsandbox-translate: %s\n%s", message.c_str(), kUsage);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    auto& service = TamberTranslation::TranslationService::Current();
    std::string textsFile = (engine::Assets::ContentRoot() / "assets" / "LabelTexts.json").string();
    bool dryRun = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the option's value and advances `i` past it, so the loop does
        // not read it as an option. With nothing left it returns false, and a trailing `--host`
        // falls through the chain to the "unknown or incomplete" branch.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--dry-run") {
            dryRun = true;
        } else if (a == "--host" && value(v)) {
            service.settings.host = v;
        } else if (a == "--scheme" && value(v)) {
            service.settings.scheme = v;
        } else if (a == "--path" && value(v)) {
            service.settings.path = v;
        } else if (a == "--texts" && value(v)) {
            textsFile = v;
        } else if (a == "--timeout" && value(v)) {
            char* end = nullptr;
            const float s = std::strtof(v.c_str(), &end);
            // `*end` rejects trailing characters, as in "10s". An empty value parses as 0 and
            // fails the range test, which is written negated so that NaN fails too.
            if (!end || *end || !(s > 0.0f)) return Fail("--timeout needs a number of seconds > 0");
            service.settings.timeoutSeconds = s;
        } else {
            return Fail("unknown or incomplete option " + a);
        }
    }
    std::string error;
    // A trial URL with an empty text, built only for its error: unusable settings end the run
    // before the table is read.
    if (!service.BuildUrl("en", "", error)) return Fail(error);

    TamberTranslation::LabelTextTable table;
    if (!TamberTranslation::LoadLabelTextsFile(textsFile, table)) return 2;  // logged

    engine::Runtime runtime;
    const TamberTranslation::LabelFillResult result =
        TamberTranslation::FillMissingTexts(table, runtime);
    std::printf("translated %d texts\n", result.translated);
    for (const std::string& id : result.manual) std::printf("translate by hand: %s\n", id.c_str());
    for (const std::string& t : result.failed) std::printf("no translation: %s\n", t.c_str());
    // Texts to translate by hand do not affect the exit code, but failed ones do, even in a dry
    // run. With 3 translated and 1 failed, a normal run still writes the file and then returns 1.
    if (dryRun || result.translated == 0) return result.failed.empty() ? 0 : 1;

    if (!TamberTranslation::SaveLabelTextsFile(textsFile, table)) return 2;
    std::printf("wrote %s\n", textsFile.c_str());
    return result.failed.empty() ? 0 : 1;
}
