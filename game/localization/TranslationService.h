#pragma once
// The web translation request of the authoring tools: GET <scheme>://<host><path>?client=..&
// sl=..&tl=<target>&dt=..&q=<text>. Only the text and the target language are sent. HTTPS is
// required; plain HTTP is accepted for a loopback host only (local test servers). The host
// has no built-in value: the tool is told which service answers.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/HttpGet.h"

namespace TamberTranslation {

struct TranslationServiceSettings {
    std::string scheme = "https";
    std::string host;  // "name" or "name:port"
    std::string path = "/translate_a/single";
    std::string client = "gtx";
    std::string sourceLanguage = "auto";
    std::string dt = "t";
    float timeoutSeconds = 10.0f;
    std::size_t maxUrlLength = 4000;  // a batch never makes a longer request
};

class TranslationService {
public:
    // The service the tools use; tests and the tool's command line configure it.
    static TranslationService& Current();

    TranslationServiceSettings settings;
    engine::HttpGetFunction get = &engine::Http::Get;

    // The request URL for `text` into `targetCode`; nothing (with `error` set) when the
    // settings are unsafe or incomplete.
    std::optional<std::string> BuildUrl(std::string_view targetCode, std::string_view text,
                                        std::string& error) const;
    // Starts the request; a refused one is an already finished request carrying the error.
    std::shared_ptr<engine::HttpRequest> Request(std::string_view targetCode,
                                                 std::string_view text) const;

    // The translated text of a reply body: the JSON array whose first element lists the
    // translated segments. Nothing when the body has another shape (an error page, a cut
    // reply).
    static std::optional<std::string> DecodeReply(const std::string& body);
    // Removes rich-text tags (<b>, </color>, <size=20>, ...) so a reply cannot restyle a label.
    static std::string StripMarkup(std::string_view text);
};

}  // namespace TamberTranslation
