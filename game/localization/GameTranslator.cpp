/*
 * Collects untranslated labels, groups their texts into requests and stores the replies on each
 * label's TextLanguage. TranslationProcess runs the steps in order: Collect fills textTranaltions,
 * PlanBatches cuts it into index ranges, and BatchRequest sends one range and splits the reply
 * back by position. Those ranges are only valid while textTranaltions stays unchanged, so the list
 * must not be touched until the last batch is done.
 */
#include "game/localization/GameTranslator.h"

#include <cmath>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Reflect.h"
#include "engine/ui/widgets/Text.h"
#include "game/localization/DoNotTranslate.h"
#include "game/localization/TextLanguage.h"
#include "game/localization/TranslationService.h"

namespace TamberTranslation {
namespace {

// Strips line feeds first and then outer spaces; a text of nothing but spaces becomes empty.
std::string TrimForBatch(std::string_view text) {
    std::string t = TrimLineFeeds(text);
    const std::size_t first = t.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

// Keeps empty pieces, so n separators always give n + 1 pieces and an empty text gives one.
// BatchRequest relies on this when it compares the piece count with the number of texts sent.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> pieces(1);
    for (char c : text) {
        if (c == separator)
            pieces.emplace_back();
        else
            pieces.back() += c;
    }
    return pieces;
}

std::string ServiceCodeRU() {
    return InfoOf(Lang::RU).serviceCode;
}

}  // namespace

void GameTranslator::Reflect(engine::TypeBuilder<GameTranslator>& t) {
    t.Field("UIHolderObject", &GameTranslator::UIHolderObject)
        .Field("DeleteAllTextLanguages", &GameTranslator::DeleteAllTextLanguages)
        .Field("BatchAmount", &GameTranslator::BatchAmount)
        .Field("MaxTextLength", &GameTranslator::MaxTextLength);
}

engine::RoutineHandle GameTranslator::StartTranslationProcess(
    std::vector<engine::GameObject*> objects) {
    // The routine holds refs instead of raw pointers, so an object destroyed before its turn reads
    // null and is skipped.
    std::vector<engine::Ref<engine::GameObject>> refs(objects.begin(), objects.end());
    return StartCoroutine(TranslationProcess(std::move(refs)));
}

void GameTranslator::Collect(engine::GameObject* object) {
    if (!object->GetComponent<engine::Text>()) return;
    if (object->GetComponent<DoNotTranslate>()) return;
    TextLanguage* language = object->GetComponent<TextLanguage>();
    if (!language) {
        language = object->AddComponent<TextLanguage>();
        language->FirstSetup();
        // FirstSetup can leave the new component marked for destruction; such a label is not
        // queued.
        if (language->IsDestroying()) return;
    }
    if (language->IsTranslated()) return;
    const std::string text = language->GetDefaultText();
    // Looks for a real line feed and also for the two typed characters backslash and n.
    const bool multiLine =
        text.find('\n') != std::string::npos || text.find("\\n") != std::string::npos;
    // The limit itself is excluded: with MaxTextLength at 100, a text of length 99 is sent and one
    // of 100 goes to the manual list.
    if (Utf8Length(text) >= static_cast<std::size_t>(MaxTextLength) || multiLine) {
        _requireManualTranslation.emplace_back(language);
        return;
    }
    textTranaltions.push_back({language, text});
}

// Fills batches greedily in list order. With a base of 60, a limit of 100 and escaped texts of 20,
// 15 and 10, the length runs 80, then 98; the third would make 111, so [0, 2) is closed and the
// next batch starts at 60 + 10 = 70.
std::vector<std::pair<std::size_t, std::size_t>> GameTranslator::PlanBatches() const {
    std::vector<std::pair<std::size_t, std::size_t>> batches;
    const TranslationService& service = TranslationService::Current();
    std::string error;
    // Length of the request URL with no text in it, the part every batch pays for. It counts as 0
    // if the URL cannot be built.
    const std::size_t base = service.BuildUrl(ServiceCodeRU(), "", error).value_or("").size();
    const std::size_t maxUrl = service.settings.maxUrlLength;
    const std::size_t perBatch = static_cast<std::size_t>(std::max(1, BatchAmount));
    std::size_t first = 0, length = base;
    for (std::size_t i = 0; i < textTranaltions.size(); ++i) {
        const std::string text = TrimForBatch(textTranaltions[i].basicText);
        if (text.find(SPLITCHAR) != std::string::npos) {
            // A text holding the separator would shift every later piece: it goes alone.
            if (first < i) batches.emplace_back(first, i);
            // Texts a, it's, b therefore give [0, 1), [1, 2) and [2, 3).
            batches.emplace_back(i, i + 1);
            first = i + 1;
            length = base;
            continue;
        }
        const std::size_t escaped = engine::Http::EscapeURL(text).size();
        const std::size_t inBatch = i - first;
        std::size_t extra = escaped + (inBatch > 0 ? 3 : 0);  // "%27" before all but the first
        // The inBatch test prevents closing an empty range, so the first text of a batch is
        // accepted whatever its length.
        if (inBatch > 0 && (inBatch >= perBatch || length + extra > maxUrl)) {
            batches.emplace_back(first, i);
            first = i;
            length = base;
            extra = escaped;
        }
        length += extra;
    }
    if (first < textTranaltions.size()) batches.emplace_back(first, textTranaltions.size());
    return batches;
}

// Must trim exactly as PlanBatches does, or the lengths measured there would not match what is
// sent.
std::string GameTranslator::BatchSource(std::size_t first, std::size_t end) const {
    std::string source;
    for (std::size_t i = first; i < end; ++i) {
        if (i > first) source += SPLITCHAR;
        source += TrimForBatch(textTranaltions[i].basicText);
    }
    return source;
}

engine::Routine GameTranslator::TranslationProcess(
    std::vector<engine::Ref<engine::GameObject>> objects) {
    _requireManualTranslation.clear();
    textTranaltions.clear();
    const std::size_t count = objects.size();
    engine::Log::Info("Found {} game objects", count);
    LabelText = "Fetch: Start";
    for (std::size_t i = 0; i < count; ++i) {
        if (objects[i]) Collect(objects[i].Get());
        if (i % 1000 == 0) {
            // The cast to double avoids integer division, which would give 0 for every i below
            // count.
            const int p = static_cast<int>(static_cast<double>(i) / count * 100.0);
            LabelText = "Fetch:" + std::to_string(p) + "%";
            if (i > 0) engine::Log::Info("Translation {}/{} \t \t {}", i, count, p);
        }
    }
    LabelText = "Fetch: DONE";
    engine::Log::Info("Fetched {} game objects, TextLanugages:==> {}", count,
                      textTranaltions.size());
    co_await engine::NextFrame{};
    // Batches run one after another; each is awaited to its end before the next request goes out.
    for (const auto& [first, end] : PlanBatches()) co_await BatchRequest(first, end);
    co_await engine::NextFrame{};
}

engine::Routine GameTranslator::BatchRequest(std::size_t first, std::size_t end) {
    const std::string source = BatchSource(first, end);
    const std::shared_ptr<engine::HttpRequest> request =
        TranslationService::Current().Request(ServiceCodeRU(), source);
    // A named wait holding a plain pointer: the request lives in this frame until the end.
    const engine::WaitUntil replied{[r = request.get()] { return r->done(); }};
    co_await replied;
    const engine::HttpResponse& reply = request->response();
    if (!reply.ok) {
        engine::Log::Info("ERROR:" + reply.error);
        engine::Log::Error("ERROR:" + reply.error);
        // A failed request ends only this batch: its labels get nothing stored and the caller goes
        // on with the next range.
        co_return;
    }
    engine::Log::Info("Got ans");
    engine::Log::Info("Text was::::" + source + " \n Transalted::::" + reply.body);
    const std::optional<std::string> text = TranslationService::DecodeReply(reply.body);
    if (!text) {
        engine::Log::Error("ERROR: the translation reply has an unknown shape; nothing stored");
        co_return;
    }
    // One text: the whole reply is its translation, separators and all.
    const std::vector<std::string> pieces =
        end - first == 1 ? std::vector<std::string>{*text} : Split(*text, SPLITCHAR);
    // A reply may gain or lose separators, and then positions no longer tell which piece belongs
    // to which label. The retry cannot recurse further, because a range of one text always yields
    // exactly one piece.
    if (pieces.size() != end - first) {
        engine::Log::Warning(
            "The translation of {} texts came back in {} pieces; sending them one by one",
            end - first, pieces.size());
        for (std::size_t i = first; i < end; ++i) co_await BatchRequest(i, i + 1);
        co_return;
    }
    for (std::size_t j = 0; j < pieces.size(); ++j) {
        // The label may have been destroyed while the request was under way, in which case its
        // piece is dropped.
        TextLanguage* language = textTranaltions[first + j]._textLanguage.Get();
        if (language)
            language->SetTralsationRU(TranslationService::StripMarkup(TrimForBatch(pieces[j])));
    }
}

// Cuts the piece at each backslash-n marker, then cuts every part at its opening-bracket marker.
// Since kept is overwritten on each pass, the last part decides the result.
std::string GameTranslator::FixString(const std::string& piece) {
    std::vector<std::string> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = piece.find("\\n\",\"", from);
        parts.push_back(
            piece.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) break;
        from = at + 5;
    }
    std::string kept = piece;
    for (const std::string& part : parts) {
        std::vector<std::string> elements;
        for (std::size_t from = 0;;) {
            const std::size_t at = part.find(",[\"", from);
            elements.push_back(
                part.substr(from, at == std::string::npos ? std::string::npos : at - from));
            if (at == std::string::npos) break;
            from = at + 3;
        }
        // Picks the last element with an even index: one or two elements give index 0, three or
        // four give index 2.
        kept = elements[(elements.size() - 1) / 2 * 2];
    }
    return FixStringFinal(kept);
}

// Keeps what stands before the first quote-comma-quote, or the whole piece when there is none.
std::string GameTranslator::FixStringFinal(const std::string& piece) {
    const std::size_t at = piece.find("\",\"");
    return at == std::string::npos ? piece : piece.substr(0, at);
}

}  // namespace TamberTranslation

ENGINE_REGISTER(TamberTranslation::GameTranslator)
