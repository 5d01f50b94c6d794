/*
 * Answers a single HTTP request on the loopback interface from a background thread. The
 * constructor starts Winsock, binds and listens, and launches ServeOne only once the port is
 * known, so Url is useful only when Listening is true. The thread writes requestedPath_, and Stop
 * joins it before reading the path.
 */
#include "tests/win32/loopback_http.h"

#include <ws2tcpip.h>

namespace tw::wintest {

LoopbackHttpServer::LoopbackHttpServer(std::string body) : body_(std::move(body)) {
    WSADATA data{};
    winsockStarted_ = ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    if (!winsockStarted_) return;
    listener_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (listener_ == INVALID_SOCKET) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;  // any free port
    int length = sizeof(address);
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(listener_, 1) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        return;
    }
    // Any earlier failure leaves port_ at 0, which Listening reports as false.
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] { ServeOne(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    Stop();
    if (winsockStarted_) ::WSACleanup();
}

std::string LoopbackHttpServer::Stop() {
    // Closing the listener ends a pending accept.
    if (listener_ != INVALID_SOCKET) ::closesocket(listener_);
    // A second call, such as the destructor's, skips the close and the join and returns the same
    // path.
    listener_ = INVALID_SOCKET;
    if (thread_.joinable()) thread_.join();
    return requestedPath_;
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackHttpServer::ServeOne() {
    SOCKET client = ::accept(listener_, nullptr, nullptr);
    if (client == INVALID_SOCKET) return;
    std::string request;
    char buffer[1024];
    // The blank line can be split across reads, so all bytes so far are searched.
    while (request.find("\r\n\r\n") == std::string::npos) {
        const int got = ::recv(client, buffer, sizeof(buffer), 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<size_t>(got));
    }
    // "GET /path HTTP/1.1"
    const size_t start = request.find(' ');
    // For "GET /a.bin HTTP/1.1", start is 3 and end is 10, so the 6 characters "/a.bin" are kept.
    const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    if (end != std::string::npos) requestedPath_ = request.substr(start + 1, end - start - 1);
    const std::string response = "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\nContent-Length: " +
                                 std::to_string(body_.size()) + "\r\nConnection: close\r\n\r\n" + body_;
    ::send(client, response.data(), static_cast<int>(response.size()), 0);
    ::shutdown(client, SD_SEND);
    ::closesocket(client);
}

}  // namespace tw::wintest
