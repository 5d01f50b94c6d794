// A web host named in the settings file, checked before anything is fetched
// from it or opened in the browser. The value may say *which* server answers
// and nothing else: no scheme, no path, no user name, so a line in the
// settings file can never turn into a file: address, a page of another site
// or a password sent along. Addresses are always HTTPS, except that a test can
// point the program at a plain-HTTP server on its own machine: "http://"
// followed by a loopback host.
//
// Accepted, as ASCII only (international names in their punycode form,
// "xn--..."):
//   host            letters, digits and hyphens in dot-separated labels of
//                   1..63 characters, no hyphen first or last, 253 at most;
//                   a name whose last label is all digits must be a dotted
//                   IPv4 address (four decimal parts 0..255, no leading zero)
//   [ipv6]          an IPv6 address in brackets (hex groups, one "::" at most)
//   either + ":port"  port 1..65535 in decimal
//   "http://" + one of the above, when it is a loopback address:
//                   127.0.0.0/8, "localhost", [::1]
// Pure string work, no name lookup: "localhost" is taken at its word.
#pragma once

#include <string>
#include <string_view>

namespace tw {

struct WebHost {
    // "https" or, for a loopback host only, "http".
    std::string scheme = "https";
    // The host with its port as written, e.g. "www.example.org",
    // "127.0.0.1:8080", "[::1]:8443".
    std::string hostPort;

    // "<scheme>://<hostPort>": the start of every address on this host.
    std::string Origin() const { return scheme + "://" + hostPort; }

    friend bool operator==(const WebHost&, const WebHost&) = default;
};

// Checks `value` by the rules above. On success fills `host` and returns true;
// otherwise leaves `host` alone and sets `refusal` to why, as a phrase that
// completes "refused: ..." (e.g. "plain HTTP is allowed only for a loopback
// address (127.0.0.0/8, localhost, [::1])").
bool ParseWebHost(std::string_view value, WebHost& host, std::string& refusal);

// Whether the host part of `hostPort` (no scheme) is a loopback address by the
// rules above. False for anything ParseWebHost would refuse.
bool IsLoopbackHost(std::string_view hostPort);

}  // namespace tw
