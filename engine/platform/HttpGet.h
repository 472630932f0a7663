#pragma once
// HTTP GET: one request on a worker thread of its own, polled from the main thread (a routine
// waits until it is done). Only http and https URLs are fetched, redirects are not followed,
// and every request has a timeout. The game itself never sends anything; authoring tools do.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct HttpResponse {
    bool ok = false;    // a reply with a 2xx status arrived
    long status = 0;    // HTTP status, 0 when no reply arrived
    std::string body;   // the reply's body, also for an error status
    std::string error;  // what went wrong when !ok
};

// One request in flight. `done()` turns true once; `response()` is valid from then on.
class HttpRequest {
public:
    virtual ~HttpRequest() = default;
    virtual bool done() const = 0;
    virtual const HttpResponse& response() const = 0;
};

// A request already answered (fakes in tests, refusals before sending).
class FinishedHttpRequest final : public HttpRequest {
public:
    explicit FinishedHttpRequest(HttpResponse r) : response_(std::move(r)) {}
    bool done() const override { return true; }
    const HttpResponse& response() const override { return response_; }

private:
    HttpResponse response_;
};

// What sends a GET: the real one below, or a fake.
using HttpGetFunction =
    std::function<std::shared_ptr<HttpRequest>(const std::string& url, float timeoutSeconds)>;

class Http {
public:
    // Starts a GET of `url` that gives up after `timeoutSeconds` (connection and transfer).
    static std::shared_ptr<HttpRequest> Get(const std::string& url, float timeoutSeconds);
    // Percent-escapes everything but unreserved characters (RFC 3986), UTF-8 byte by byte.
    static std::string EscapeURL(std::string_view text);
    // Whether `host` names this machine (localhost, 127.x.x.x, ::1).
    static bool IsLoopbackHost(std::string_view host);
};

}  // namespace engine
