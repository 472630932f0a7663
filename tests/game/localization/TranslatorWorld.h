#pragma once
// The translation tools' test bench: a scene of labels, a GameTranslator, and the process-wide
// translation service pointed at a fake GET (or a local server) for the test's length.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/localization/GameTranslator.h"
#include "game/localization/TranslationService.h"
#include "tests/game/localization/LocalizationWorld.h"

namespace localizationtest {

// Percent-decoding of a query value, for fakes that read what was sent.
inline std::string UrlDecode(std::string_view s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size()) {
            out += static_cast<char>(std::stoi(std::string(s.substr(i + 1, 2)), nullptr, 16));
            i += 2;
        } else {
            out += s[i] == '+' ? ' ' : s[i];
        }
    }
    return out;
}
inline std::string QueryValue(const std::string& url, const std::string& key) {
    const std::size_t at = url.find("&" + key + "=");
    if (at == std::string::npos) return {};
    const std::size_t from = at + key.size() + 2;
    return UrlDecode(url.substr(from, url.find('&', from) - from));
}
// The reply layout the service uses: the translation in segments.
inline std::string ServiceReply(const std::string& translated, const std::string& original) {
    nlohmann::json reply = nlohmann::json::array(
        {nlohmann::json::array(
             {nlohmann::json::array({translated, original, nullptr, nullptr, 10})}),
         nullptr, "en"});
    return reply.dump();
}

struct TranslatorWorld : LocalizationWorld {
    TranslatorWorld() {
        saved = TamberTranslation::TranslationService::Current();
        auto& service = TamberTranslation::TranslationService::Current();
        service.settings.host = "translations.invalid";
        service.get = [](const std::string&, float) -> std::shared_ptr<engine::HttpRequest> {
            ADD_FAILURE() << "no HTTP GET expected";
            return std::make_shared<engine::FinishedHttpRequest>(engine::HttpResponse{});
        };
        translator = engine::GameObject::Create("Translator")
                         ->AddComponent<TamberTranslation::GameTranslator>();
    }
    ~TranslatorWorld() { TamberTranslation::TranslationService::Current() = saved; }

    std::vector<engine::GameObject*> Labels(const std::vector<std::string>& texts) {
        std::vector<engine::GameObject*> out;
        for (const std::string& t : texts) out.push_back(Label(t)->gameObject());
        return out;
    }
    // Runs frames until the routine ends (or 20 s of wall time pass).
    bool RunUntilDone(const engine::RoutineHandle& handle) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (handle.IsRunning() && std::chrono::steady_clock::now() < deadline) {
            rt.Frame(1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return !handle.IsRunning();
    }

    TamberTranslation::TranslationService saved;
    TamberTranslation::GameTranslator* translator = nullptr;
};

}  // namespace localizationtest
