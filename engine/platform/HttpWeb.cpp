// The web build sends no HTTP requests: the game itself never does, and the authoring tools that
// do are desktop programs. A request is answered at once with an error, so a caller that asks
// anyway sees a clear failure instead of a wait.
#include "engine/platform/HttpGet.h"

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, float /*timeoutSeconds*/) {
    Log::Warning("http: the web build sends no requests (asked for '{}')", url);
    HttpResponse response;
    response.error = "HTTP requests are not available in the web build";
    return std::make_shared<FinishedHttpRequest>(std::move(response));
}

}  // namespace engine
