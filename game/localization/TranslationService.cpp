/*
 * Builds and sends a web translation request and turns the reply back into text. BuildUrl checks
 * the settings and makes the URL, Request passes that URL to the `get` function, and DecodeReply
 * and StripMarkup work on the body afterwards. Failures come back as values: BuildUrl fills an
 * error string, Request wraps it in a finished request, and DecodeReply returns nothing.
 */
#include "game/localization/TranslationService.h"

#include <nlohmann/json.hpp>

#include <cctype>
#include <regex>

namespace TamberTranslation {
namespace {

// Host names, IPv4 addresses and a port: nothing that could change the URL's meaning.
bool IsPlainHost(std::string_view host) {
    if (host.empty()) return false;
    // The unsigned char matters: isalnum is undefined for negative values, which bytes above 127
    // would give as plain char.
    for (unsigned char c : host)
        if (!std::isalnum(c) && c != '.' && c != '-' && c != ':') return false;
    return true;
}

bool IsPlainPath(std::string_view path) {
    if (path.empty() || path.front() != '/') return false;
    for (unsigned char c : path)
        if (!std::isalnum(c) && c != '/' && c != '_' && c != '-' && c != '.') return false;
    return true;
}

std::string HostWithoutPort(std::string_view host) {
    // Without a colon, find returns npos and substr keeps the whole string, so "localhost:8080"
    // and "localhost" both give "localhost".
    return std::string(host.substr(0, host.find(':')));
}

}  // namespace

TranslationService& TranslationService::Current() {
    static TranslationService service;
    return service;
}

std::optional<std::string> TranslationService::BuildUrl(std::string_view targetCode,
                                                        std::string_view text,
                                                        std::string& error) const {
    const TranslationServiceSettings& s = settings;
    if (s.host.empty()) {
        error = "no translation service host is set";
        return std::nullopt;
    }
    if (!IsPlainHost(s.host) || !IsPlainPath(s.path)) {
        error = "the translation service's host or path is not a plain name";
        return std::nullopt;
    }
    // The port is cut off first because the loopback check is about the host name alone.
    if (s.scheme != "https" &&
        !(s.scheme == "http" && engine::Http::IsLoopbackHost(HostWithoutPort(s.host)))) {
        error =
            "the translation service must be reached over https (plain http only on this "
            "machine)";
        return std::nullopt;
    }
    using engine::Http;
    // Scheme, host and path go in unescaped, having passed the checks above; each query value is
    // escaped so that an '&' or '=' in the text cannot start another parameter.
    return s.scheme + "://" + s.host + s.path + "?client=" + Http::EscapeURL(s.client) +
           "&sl=" + Http::EscapeURL(s.sourceLanguage) + "&tl=" + Http::EscapeURL(targetCode) +
           "&dt=" + Http::EscapeURL(s.dt) + "&q=" + Http::EscapeURL(text);
}

std::shared_ptr<engine::HttpRequest> TranslationService::Request(std::string_view targetCode,
                                                                 std::string_view text) const {
    std::string error;
    const std::optional<std::string> url = BuildUrl(targetCode, text, error);
    // A null `get` is reported in the same way as bad settings, so callers handle one kind of
    // result.
    if (!url || !get) {
        engine::HttpResponse refused;
        refused.error = url ? "no HTTP client" : error;
        return std::make_shared<engine::FinishedHttpRequest>(std::move(refused));
    }
    return get(*url, settings.timeoutSeconds);
}

std::optional<std::string> TranslationService::DecodeReply(const std::string& body) {
    // With exceptions turned off, malformed JSON yields a discarded value, which is not an array
    // and so fails the next check.
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    if (!reply.is_array() || reply.empty() || !reply[0].is_array() || reply[0].empty())
        return std::nullopt;
    std::string text;
    // Segments are joined in order with nothing between them; one malformed segment rejects the
    // whole reply rather than returning part of it.
    for (const nlohmann::json& segment : reply[0]) {
        if (!segment.is_array() || segment.empty()) return std::nullopt;
        if (segment[0].is_null()) continue;  // trailing transliteration entries
        if (!segment[0].is_string()) return std::nullopt;
        text += segment[0].get<std::string>();
    }
    return text;
}

std::string TranslationService::StripMarkup(std::string_view text) {
    // A letter must directly follow "<" or "</", so "<b>Hi</b>" becomes "Hi" while "a < b" stays
    // as it is.
    static const std::regex kTag(R"(</?[A-Za-z][^<>]*>)");
    return std::regex_replace(std::string(text), kTag, "");
}

}  // namespace TamberTranslation
