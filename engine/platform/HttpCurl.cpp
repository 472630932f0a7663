// The desktop HTTP client: one libcurl transfer per request on a worker thread.
#include "engine/platform/HttpGet.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <thread>

namespace engine {
namespace {

// libcurl's global setup has to finish before transfers use it. call_once makes a second thread
// that arrives during the setup wait for it.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl calls this once per received chunk, so the body grows by appending. Returning any count
// other than the one offered makes libcurl abort the transfer with a write error.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    static_cast<std::string*>(user)->append(data, size * count);
    return size * count;
}

class CurlRequest final : public HttpRequest {
public:
    CurlRequest(std::string url, float timeoutSeconds) {
        // The lambda owns its URL, so the caller's string may go away. Starting the thread in the
        // constructor body means response_ and done_ are already initialised when Run touches
        // them.
        worker_ = std::thread([this, url = std::move(url), timeoutSeconds] {
            Run(url, timeoutSeconds);
            // Stored after Run's last write to response_. The release pairs with the acquire in
            // done(), so a thread that reads true also sees the complete response.
            done_.store(true, std::memory_order_release);
        });
    }
    ~CurlRequest() override {
        // The worker uses this object, so it must end first. Dropping an unfinished request
        // therefore blocks until the transfer completes or times out.
        if (worker_.joinable()) worker_.join();
    }
    bool done() const override { return done_.load(std::memory_order_acquire); }
    const HttpResponse& response() const override { return response_; }

private:
    void Run(const std::string& url, float timeoutSeconds) {
        CURL* curl = curl_easy_init();
        if (!curl) {
            response_.error = "the HTTP client could not start";
            return;
        }
        // libcurl takes 0 as no time limit, so the value is kept at 1 ms or more: 2.5 s gives
        // 2500, while 0 or a negative timeout gives 1.
        const long timeoutMs =
            std::max(1L, static_cast<long>(std::lround(std::max(0.001f, timeoutSeconds) * 1000)));
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        // Keeps libcurl from using signals for timeouts, which do not suit a process with several
        // threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &response_.body);
        curl_easy_setopt(curl, CURLOPT_USERAGENT, "carsandbox-tools/1");
        const CURLcode code = curl_easy_perform(curl);
        if (code != CURLE_OK) {
            response_.error = curl_easy_strerror(code);
        } else {
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &response_.status);
            // Redirects are not followed, so a 302 ends here as an error with its status and body
            // kept.
            response_.ok = response_.status >= 200 && response_.status < 300;
            if (!response_.ok) response_.error = "HTTP status " + std::to_string(response_.status);
        }
        curl_easy_cleanup(curl);
    }

    HttpResponse response_;
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace

std::shared_ptr<HttpRequest> Http::Get(const std::string& url, float timeoutSeconds) {
    InitCurlOnce();
    return std::make_shared<CurlRequest>(url, timeoutSeconds);
}

}  // namespace engine
