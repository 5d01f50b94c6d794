// A one-request HTTP server on 127.0.0.1 for download tests: it answers the
// first request with a fixed body and then closes.
#pragma once

#include <winsock2.h>

#include <string>
#include <thread>

namespace tw::wintest {

class LoopbackHttpServer {
public:
    explicit LoopbackHttpServer(std::string body);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    bool Listening() const { return port_ != 0; }
    // "http://127.0.0.1:<port><path>"
    std::string Url(const std::string& path) const;
    // Stops serving (an unanswered request is dropped) and returns the path
    // of the request that was served, empty when there was none.
    std::string Stop();

private:
    void ServeOne();

    std::string body_;
    SOCKET listener_ = INVALID_SOCKET;
    unsigned short port_ = 0;
    std::string requestedPath_;
    std::thread thread_;
    bool winsockStarted_ = false;
};

}  // namespace tw::wintest
