// The language screen drawn offscreen by the real game in English, Russian, Chinese, Hindi and
// Arabic: each run takes its language from --lang, and each picture has its own text where the
// labels are. An unknown code is a warning that names the known ones.
//
// CARSANDBOX_LOCALIZATION_IMAGES=<folder> keeps the screenshots.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <vector>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include "tests/game/flow/HeadlessRun.h"
#include "tests/support/GameCommand.h"

namespace localizationtest {
namespace {

// An exitCode of -1 means that the pipe couldn't be opened or that the command didn't exit
// normally.
struct Shell {
    int exitCode = -1;
    std::string output;
};

// Runs the game through a shell and waits for it. The output is read to its end before pclose,
// because a child that fills the pipe would otherwise block while the test waits for it.
Shell RunGame(const std::string& args) {
    Shell r;
    const std::string command = testsupport::GameCommand(flowtest::GameExecutable().string(), args);
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe))
        r.output.append(buffer.data(), n);
    const int status = pclose(pipe);
    // pclose returns a wait status, not the exit code: a command ending with 3 has to be unpacked
    // to give 3, and one ended by a signal has no code and gives -1.
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Makes a new empty directory, or returns an empty path on failure, which callers must check.
// Removing it is the caller's task.
std::filesystem::path FreshDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "carsandbox-lang-XXXXXX").string();
    // mkdtemp writes the final name over the X's in the string itself, so pattern has to be
    // writable and is turned into a path only after the call.
    return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

// Pixels are stored row by row from the top, four bytes each. In both counts the right and bottom
// edges of the rect are exclusive, and the rect must lie inside the picture, as nothing is
// clipped.
struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // Pixels in a rect (top-left origin) brighter than the dark background: text.
    int Ink(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                // In a picture 1280 wide, pixel (500, 15) starts at byte (15 * 1280 + 500) * 4 =
                // 78800.
                const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
                // The three channels must sum to more than 450 of 765: a grey of 200 gives 600 and
                // counts, a grey of 150 gives exactly 450 and doesn't.
                if (p[0] + p[1] + p[2] > 450) ++n;
            }
        return n;
    }
    // One index serves both pictures, so they must have the same width. Only red and green are
    // compared: changes of 40 and 30 add up to 70 and count, 30 and 30 don't.
    int Differences(const Picture& o, int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
                if (std::abs(rgba[i] - o.rgba[i]) + std::abs(rgba[i + 1] - o.rgba[i + 1]) > 60) ++n;
            }
        return n;
    }
};

TEST(LanguageScreen, EachLanguageDrawsItsOwnTextsOffscreen) {
    const std::filesystem::path dir = FreshDir();
    ASSERT_FALSE(dir.empty());
    const std::string scene = std::string(CARSANDBOX_CONTENT_DIR) + "/scenes/languages.json";
    std::map<std::string, Picture> shots;
    for (const char* code : {"ENG", "RU", "CN", "HI", "AR"}) {
        const auto png = dir / (std::string("languages_") + code + ".png");
        // Each language gets its own process and data directory, so a language stored by one run
        // can't reach the next. The screenshot time lies before the end of the run.
        const Shell r = RunGame("--offscreen --scene " + scene + " --lang " + code +
                                " --size 1280x720 --screenshot " + png.string() +
                                " --at 0.2 --seconds 0.3 --data-dir " + (dir / code).string());
        // A failure that mentions EGL is taken as a machine without offscreen drawing and skips
        // the test. Other failures reach the assertion below.
        if (r.exitCode != 0 && r.output.find("EGL") != std::string::npos)
            GTEST_SKIP() << "no offscreen GL here: " << r.output;
        ASSERT_EQ(r.exitCode, 0) << r.output;
        EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
        Picture& p = shots[code];
        int channels = 0;
        // The final 4 asks for RGBA whatever the file holds, which is why the copy below takes
        // width * height * 4 bytes; channels receives the file's own count and isn't used.
        stbi_uc* data = stbi_load(png.c_str(), &p.width, &p.height, &channels, 4);
        ASSERT_NE(data, nullptr) << png;
        p.rgba.assign(data, data + static_cast<std::size_t>(p.width) * p.height * 4);
        stbi_image_free(data);
        // The rects below are fixed pixel positions for this window size.
        ASSERT_EQ(p.width, 1280);
        if (const char* keep = std::getenv("CARSANDBOX_LOCALIZATION_IMAGES"))
            std::filesystem::copy_file(png, std::filesystem::path(keep) / png.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
    // The title, the first button and the HUD panel carry text in every language, and the text
    // differs between any two languages; the row of language names is the same in all.
    for (const auto& [code, p] : shots) {
        EXPECT_GT(p.Ink(500, 15, 780, 95), 300) << code << " title";
        EXPECT_GT(p.Ink(90, 510, 450, 565), 150) << code << " first button";
        EXPECT_GT(p.Ink(540, 130, 1180, 590), 2000) << code << " HUD panel";
        for (const auto& [other, q] : shots) {
            // Takes each pair once and skips a picture against itself: five languages give ten
            // pairs.
            if (other <= code) continue;
            EXPECT_GT(p.Differences(q, 500, 15, 780, 95), 100) << code << " vs " << other;
            EXPECT_GT(p.Differences(q, 540, 130, 1180, 590), 1000) << code << " vs " << other;
            // The bottom strip must stay nearly equal. Without this upper bound, pictures that
            // differed all over would pass the two checks above.
            EXPECT_LT(p.Differences(q, 0, 620, 1280, 720), 50) << code << " vs " << other;
        }
    }
    std::filesystem::remove_all(dir);
}

// A wrong code must not stop the game: it still runs its frame and exits with 0.
TEST(LanguageScreen, AnUnknownLanguageCodeIsAWarningThatNamesTheKnownOnes) {
    const std::filesystem::path dir = FreshDir();
    ASSERT_FALSE(dir.empty());
    const Shell r = RunGame("--headless --scene testdrive --frames 1 --lang xx --data-dir " +
                            (dir / "d").string());
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("--lang xx: unknown language code; known codes are RU, ENG, ES, DE, "
                            "CN, TR, JP, ID, FR, HI, AR"),
              std::string::npos)
        << r.output;
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace localizationtest
