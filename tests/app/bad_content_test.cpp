// Every content file of the game, each with one field corrupted in each of a table of ways,
// loads with a logged message and no crash. The loads run in this process on the same modules a
// headless run installs, against a private copy of the content folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Hosts.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Spawn.h"
#include "engine/core/TypeInfo.h"
#include "engine/render/data/MeshDescription.h"
#include "run_helpers.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

enum class Way { WrongKind, Missing, NonFinite, Huge, Negative, Dangling };
constexpr Way kWays[] = {Way::WrongKind, Way::Missing,  Way::NonFinite,
                         Way::Huge,      Way::Negative, Way::Dangling};
const char* Name(Way w) {
    switch (w) {
        case Way::WrongKind:
            return "wrong kind";
        case Way::Missing:
            return "missing";
        case Way::NonFinite:
            return "non-finite";
        case Way::Huge:
            return "huge";
        case Way::Negative:
            return "negative";
        case Way::Dangling:
            return "dangling reference";
    }
    return "?";
}

// JSON text cannot hold NaN; an overflowing literal is the closest a file gets to it.
constexpr const char* kNonFiniteMark = "__non_finite__";

// Every leaf (and every list or record field) of a file, as JSON pointers, in file order.
void CollectFields(const json& j, const json::json_pointer& at,
                   std::vector<json::json_pointer>& out) {
    if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            if (key == "_comment") continue;  // notes for people, not fields
            const auto child = at / key;
            out.push_back(child);
            if (value.is_structured()) CollectFields(value, child, out);
        }
    } else if (j.is_array()) {
        for (size_t i = 0; i < j.size(); ++i) {
            out.push_back(at / i);
            if (j[i].is_structured()) CollectFields(j[i], at / i, out);
        }
    }
}

// Applies one corruption; false when the way does not apply to this field.
bool Corrupt(json& doc, const json::json_pointer& field, Way way) {
    json& v = doc[field];
    switch (way) {
        case Way::WrongKind:
            if (v.is_string())
                v = 42;
            else if (v.is_number() || v.is_boolean())
                v = "not a number";
            else if (v.is_array())
                v = json::object({{"x", 1}});
            else if (v.is_object())
                v = json::array({1, 2});
            else
                v = json::array();
            return true;
        case Way::Missing: {
            json& parent = doc[field.parent_pointer()];
            if (parent.is_object()) {
                parent.erase(field.back());
            } else if (parent.is_array()) {
                parent.erase(parent.begin() + std::stol(field.back()));
            } else {
                return false;
            }
            return true;
        }
        case Way::NonFinite:
            if (!v.is_number()) return false;
            v = kNonFiniteMark;
            return true;
        case Way::Huge:
            if (v.is_number())
                v = 1e30;
            else if (v.is_string())
                v = std::string(100000, 'x');
            else if (v.is_array() && !v.empty())
                v = json(std::vector<json>(500, v[0]));
            else
                return false;
            return true;
        case Way::Negative:
            if (!v.is_number()) return false;
            v = v.is_number_float() ? json(-1e6) : json(-1000000);
            return true;
        case Way::Dangling:
            // A local id that no object has, or the name of an asset or template that is not there.
            if (v.is_number_integer())
                v = 987654321;
            else if (v.is_string())
                v = "no_such_asset_or_template";
            else
                return false;
            return true;
    }
    return false;
}

std::string Dump(const json& doc) {
    std::string text = doc.dump(1);
    const std::string mark = std::string("\"") + kNonFiniteMark + "\"";
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark))
        text.replace(at, mark.size(), "1e999");
    return text;
}

struct LogCount {
    int problems = 0;
    int id = engine::Log::AddSink([this](engine::LogLevel level, std::string_view) {
        if (level != engine::LogLevel::Info) ++problems;
    });
    ~LogCount() { engine::Log::RemoveSink(id); }
};

class BadContent : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = apptest::FreshDir("bad-content");
        content_ = dir_ / "content";
        fs::copy(CARSANDBOX_CONTENT_DIR, content_, fs::copy_options::recursive);
        options_.mode = carsandbox::HostMode::Headless;
        options_.contentDir = content_.string();
        options_.dataDir = (dir_ / "data").string();
        engine::Log::SetEcho(false);
        ASSERT_TRUE(carsandbox::PrepareRun(options_));
        ASSERT_TRUE(carsandbox::InstallModules(runtime_, options_));
    }
    void TearDown() override {
        engine::Log::SetEcho(true);
        engine::Assets::UnloadAll();
        engine::Assets::SetContentRoot(CARSANDBOX_CONTENT_DIR);
        fs::remove_all(dir_);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime_.Frame(1.0f / 60.0f);
    }
    void ClearScene() { runtime_.ResetActiveScene("empty", -1); }

    // Loads the file the way the game does: a scene whole, a template as a spawned copy, a
    // data asset by its name and type. A few frames run so creation and update steps see it.
    void Load(const fs::path& file, const std::string& kind, const std::string& assetType) {
        engine::Assets::UnloadAll();
        const std::string name = file.stem().string();
        if (kind == "scenes") {
            engine::SceneManager::LoadSceneNow(file.string());
            Frames(3);
        } else if (kind == "templates") {
            if (const engine::Template* t = engine::Assets::LoadTemplate(name)) {
                engine::Instantiate(t);
                Frames(3);
            }
        } else if (const engine::TypeInfo* type = engine::TypeRegistry::Find(assetType)) {
            engine::Object* asset = engine::Assets::Load(name, *type);
            // Meshes are built on first use: use it, as a renderer would.
            if (auto* mesh = dynamic_cast<engine::MeshDescription*>(asset)) mesh->sharedMesh();
        }
        ClearScene();
    }

    fs::path dir_, content_;
    carsandbox::HostOptions options_;
    engine::Runtime runtime_;
};

TEST_F(BadContent, EveryFileWithOneFieldCorruptedLoadsWithAMessageAndNoCrash) {
    // Fields per file, spread over the file. A scene or a template loads whole for each case
    // (a car, a level), so they get fewer cases than the small data assets.
    auto fieldsPerFile = [](const std::string& kind) -> size_t {
        return kind == "assets" ? 6 : 4;
    };
    int cases = 0;
    std::vector<std::string> silent;
    for (const char* kind : {"assets", "templates", "scenes"}) {
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(content_ / kind))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file);
            std::stringstream text;
            text << in.rdbuf();
            const std::string original = text.str();
            const json doc = json::parse(original, nullptr, false);
            ASSERT_FALSE(doc.is_discarded()) << file;
            const std::string assetType = doc.is_object() ? doc.value("type", "") : "";
            std::vector<json::json_pointer> fields;
            CollectFields(doc, json::json_pointer(), fields);
            const size_t step = std::max<size_t>(1, fields.size() / fieldsPerFile(kind));
            for (size_t f = 0; f < fields.size(); f += step) {
                for (Way way : kWays) {
                    json bad = doc;
                    if (!Corrupt(bad, fields[f], way)) continue;
                    apptest::WriteFile(file, Dump(bad));
                    LogCount log;
                    Load(file, kind, assetType);
                    ++cases;
                    // A missing field may take its default and a big or negative number may be
                    // a fine value; a value of the wrong kind or a non-finite one never is.
                    if ((way == Way::WrongKind || way == Way::NonFinite) && log.problems == 0)
                        silent.push_back(fs::relative(file, content_).string() + " " +
                                         fields[f].to_string() + ": " + Name(way));
                }
            }
            apptest::WriteFile(file, original);
        }
    }
    EXPECT_GT(cases, 500);
    std::string list;
    for (const auto& s : silent) list += "\n  " + s;
    EXPECT_TRUE(silent.empty()) << silent.size()
                                << " corruptions were taken without a word:" << list;
}

}  // namespace
