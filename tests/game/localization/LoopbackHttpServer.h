#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for the translation tool's tests: each request's target
// goes to a handler that answers with a status and a body, or leaves the request unanswered.
#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace localizationtest {

struct LoopbackReply {
    int status = 200;
    std::string body;
    bool neverAnswer = false;  // hold the connection open and say nothing
};

class LoopbackHttpServer {
public:
    using Handler = std::function<LoopbackReply(const std::string& target)>;
    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    // "127.0.0.1:<port>"; empty when the socket could not be opened.
    const std::string& host() const { return host_; }
    int requests() const { return requests_.load(); }

private:
    void Serve();
    void Answer(int fd);

    Handler handler_;
    int listenFd_ = -1;
    std::string host_;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::vector<int> held_;
    std::thread thread_;
};

}  // namespace localizationtest
