/*
 * Accepts connections on one background thread and answers them one after another, so a slow
 * request delays those behind it. The constructor opens the socket and starts the thread; Serve
 * waits for connections and passes each to Answer, which reads the request, asks the handler and
 * writes the reply. The handler therefore runs on that thread, not on the test's.
 */
#include "tests/game/localization/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace localizationtest {

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // any free port
    socklen_t len = sizeof addr;
    // The steps run in order and stop at the first failure. getsockname comes last because it
    // replaces port 0 in addr with the port the system picked.
    if (listenFd_ < 0 || ::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(listenFd_, 16) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        if (listenFd_ >= 0) ::close(listenFd_);
        listenFd_ = -1;
        return;
    }
    host_ = "127.0.0.1:" + std::to_string(ntohs(addr.sin_port));
    // Started last, when the socket and host_ are final.
    thread_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop_ = true;
    // Joined before the closing below, since the thread uses held_ and listenFd_.
    if (thread_.joinable()) thread_.join();
    for (int fd : held_) ::close(fd);
    if (listenFd_ >= 0) ::close(listenFd_);
}

void LoopbackHttpServer::Serve() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        // The 20 ms limit lets the loop notice stop_ when nobody connects.
        if (::poll(&p, 1, 20) <= 0) continue;
        const int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd >= 0) Answer(fd);
    }
}

void LoopbackHttpServer::Answer(int fd) {
    std::string request;
    char buffer[4096];
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 2000) <= 0) break;
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        request.append(buffer, static_cast<std::size_t>(n));
    }
    // Counted before the handler runs, so unanswered requests count too.
    ++requests_;
    // "GET <target> HTTP/1.1"
    const std::size_t from = request.find(' ') + 1;
    // For "GET /a HTTP/1.1" from is 4 and the target is "/a".
    const std::string target = request.substr(from, request.find(' ', from) - from);
    const LoopbackReply reply = handler_(target);
    if (reply.neverAnswer) {
        held_.push_back(fd);
        return;
    }
    const std::string response = "HTTP/1.1 " + std::to_string(reply.status) +
                                 " X\r\nContent-Type: application/json; charset=utf-8\r\n"
                                 "Content-Length: " +
                                 std::to_string(reply.body.size()) +
                                 "\r\nConnection: close\r\n\r\n" + reply.body;
    std::size_t sent = 0;
    // write may take only part of the response.
    while (sent < response.size()) {
        const ssize_t n = ::write(fd, response.data() + sent, response.size() - sent);
        if (n <= 0) break;
        sent += static_cast<std::size_t>(n);
    }
    ::close(fd);
}

}  // namespace localizationtest
