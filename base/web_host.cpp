#include "base/web_host.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace tw {
namespace {

constexpr std::size_t kMaxNameLength = 253;
constexpr std::size_t kMaxLabelLength = 63;
constexpr unsigned long kMaxPort = 65535;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int HexValue(char c) {
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) return false;
    }
    return true;
}

// Empty text counts as not numeric, which is how "host:" with nothing after the colon and an
// address like "1..2.3" get refused.
bool AllDigits(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text) {
        if (!IsDigit(c)) return false;
    }
    return true;
}

// Four decimal parts 0..255 without leading zeros: the only numeric form taken,
// because "0177.1" or "0x7f.1" mean 127.0.0.1 to some resolvers and something
// else to a reader.
bool ParseIpv4(std::string_view text, std::array<int, 4>& parts) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The fourth part takes everything that is left, so in "1.2.3.4.5" it is "4.5" and fails
        // the digit test.
        const std::size_t dot = i < 3 ? text.find('.', start) : text.size();
        if (dot == std::string_view::npos) return false;
        const std::string_view part = text.substr(start, dot - start);
        // AllDigits comes first because it rules out an empty part before part[0] is read. Three
        // digits at most keep the sum below 1000; "0" passes, "00" and "01" do not.
        if (!AllDigits(part) || part.size() > 3 || (part.size() > 1 && part[0] == '0')) return false;
        int value = 0;
        for (char c : part) value = value * 10 + (c - '0');
        if (value > 255) return false;
        parts[i] = value;
        start = dot + 1;
    }
    return true;  // the fourth part ran to the end
}

// Groups of one to four hex digits separated by ':', with at most one "::"
// standing for the missing zero groups. No embedded IPv4 part, no zone.
bool ParseIpv6(std::string_view text, std::array<uint16_t, 8>& groups) {
    auto parseList = [](std::string_view list, std::array<uint16_t, 8>& out, std::size_t& count) {
        count = 0;
        // An empty list is valid here because either side of "::" may be empty: "::1" has no head,
        // "1::" no tail and "::" neither.
        if (list.empty()) return true;
        std::size_t start = 0;
        for (;;) {
            const std::size_t colon = list.find(':', start);
            const std::string_view group = list.substr(start, colon == std::string_view::npos ? list.npos : colon - start);
            // The count test must precede the write below, or a ninth group would land past the
            // array. An empty group means a stray colon at either end, as in "1:".
            if (group.empty() || group.size() > 4 || count == out.size()) return false;
            unsigned value = 0;
            for (char c : group) {
                const int digit = HexValue(c);
                if (digit < 0) return false;
                value = value * 16 + static_cast<unsigned>(digit);
            }
            out[count++] = static_cast<uint16_t>(value);
            if (colon == std::string_view::npos) return true;
            start = colon + 1;
        }
    };
    groups.fill(0);
    const std::size_t gap = text.find("::");
    std::array<uint16_t, 8> head{};
    std::array<uint16_t, 8> tail{};
    std::size_t headCount = 0;
    std::size_t tailCount = 0;
    if (gap == std::string_view::npos) {
        if (!parseList(text, head, headCount) || headCount != 8) return false;
        groups = head;
        return true;
    }
    const std::string_view after = text.substr(gap + 2);
    // Three colons in a row pass this test but leave a leading ":" in the tail, which parseList
    // refuses as an empty group.
    if (after.find("::") != std::string_view::npos) return false;
    if (!parseList(text.substr(0, gap), head, headCount) || !parseList(after, tail, tailCount)) return false;
    // At most seven written groups, so "::" always stands for at least one zero group.
    if (headCount + tailCount > 7) return false;
    for (std::size_t i = 0; i < headCount; ++i) groups[i] = head[i];
    // The tail is aligned to the end: in "fe80::1:2" tailCount is 2, so 1 and 2 go to groups 6 and
    // 7 while groups 1 to 5 stay zero.
    for (std::size_t i = 0; i < tailCount; ++i) groups[8 - tailCount + i] = tail[i];
    return true;
}

// Labels of letters, digits and hyphens.
bool CheckName(std::string_view name, std::string& refusal) {
    if (name.size() > kMaxNameLength) {
        refusal = "the host name is longer than 253 characters";
        return false;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = name.find('.', start);
        const std::string_view label = name.substr(start, dot == std::string_view::npos ? name.npos : dot - start);
        // Also catches a leading dot and a trailing one: "example.org." ends in an empty label.
        if (label.empty()) {
            refusal = "the host name has an empty part between dots";
            return false;
        }
        if (label.size() > kMaxLabelLength) {
            refusal = "a part of the host name is longer than 63 characters";
            return false;
        }
        for (char c : label) {
            if (!IsLetter(c) && !IsDigit(c) && c != '-') {
                refusal = "a host name has only letters, digits, hyphens and dots";
                return false;
            }
        }
        if (label.front() == '-' || label.back() == '-') {
            refusal = "a part of the host name begins or ends with a hyphen";
            return false;
        }
        if (dot == std::string_view::npos) {
            // A numeric last part makes it an address, never a name.
            std::array<int, 4> parts{};
            // Only the last label decides: "3.example" is a name, while "1.2.3" ends in digits and
            // is refused for lacking a fourth part.
            if (AllDigits(label) && !ParseIpv4(name, parts)) {
                refusal = "not a valid IPv4 address (four numbers 0 to 255, no leading zeros)";
                return false;
            }
            return true;
        }
        start = dot + 1;
    }
}

// Host and optional port, no scheme. Sets `loopback` on success.
bool CheckHostPort(std::string_view hostPort, bool& loopback, std::string& refusal) {
    std::string_view host = hostPort;
    std::string_view port;
    bool hasPort = false;
    if (!hostPort.empty() && hostPort.front() == '[') {
        const std::size_t close = hostPort.find(']');
        const std::string_view rest = close == std::string_view::npos ? std::string_view() : hostPort.substr(close + 1);
        if (close == std::string_view::npos || (!rest.empty() && rest.front() != ':')) {
            refusal = "not a valid IPv6 address in brackets";
            return false;
        }
        // The host keeps its brackets, which is how the code further down recognizes IPv6.
        // "[::1]:8443" gives host "[::1]" and port "8443".
        host = hostPort.substr(0, close + 1);
        hasPort = !rest.empty();
        port = hasPort ? rest.substr(1) : rest;
    } else {
        const std::size_t colon = hostPort.find(':');
        if (colon != std::string_view::npos) {
            if (hostPort.find(':', colon + 1) != std::string_view::npos) {
                refusal = "an IPv6 address must be written in brackets, e.g. [::1]";
                return false;
            }
            host = hostPort.substr(0, colon);
            port = hostPort.substr(colon + 1);
            hasPort = true;
        }
    }
    if (hasPort) {
        unsigned long value = 0;
        // The five-digit limit caps the value at 99999, so it cannot overflow even a 32-bit
        // unsigned long before the range test.
        const bool digits = AllDigits(port) && port.size() <= 5;
        if (digits) {
            for (char c : port) value = value * 10 + static_cast<unsigned long>(c - '0');
        }
        if (!digits || value == 0 || value > kMaxPort) {
            refusal = "the port must be a number from 1 to 65535";
            return false;
        }
    }
    if (host.empty()) {
        refusal = "there is no host name";
        return false;
    }
    if (host.front() == '[') {
        std::array<uint16_t, 8> groups{};
        if (!ParseIpv6(host.substr(1, host.size() - 2), groups)) {
            refusal = "not a valid IPv6 address in brackets";
            return false;
        }
        constexpr std::array<uint16_t, 8> kLoopback6 = {0, 0, 0, 0, 0, 0, 0, 1};
        // Compares the parsed groups, not the text, so "[0:0:0:0:0:0:0:1]" is loopback just like
        // "[::1]".
        loopback = groups == kLoopback6;
        return true;
    }
    if (!CheckName(host, refusal)) return false;
    std::array<int, 4> parts{};
    loopback = EqualsNoCase(host, "localhost") || (ParseIpv4(host, parts) && parts[0] == 127);
    return true;
}

}  // namespace

bool ParseWebHost(std::string_view value, WebHost& host, std::string& refusal) {
    if (value.empty()) {
        refusal = "the value is empty";
        return false;
    }
    for (char c : value) {
        // Where char is signed, a non-ASCII byte would be negative and get the message about
        // spaces instead of the one about punycode.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) {
            refusal = "it contains spaces or control characters";
            return false;
        }
        if (byte >= 0x80) {
            refusal = "a host name is ASCII only: write an international name in its punycode form (xn--...)";
            return false;
        }
    }
    std::string_view rest = value;
    bool plainHttp = false;
    if (const std::size_t scheme = value.find("://"); scheme != std::string_view::npos) {
        if (!EqualsNoCase(value.substr(0, scheme), "http")) {
            refusal = "write the host name alone, without \"" + std::string(value.substr(0, scheme + 3)) +
                      "\" (addresses are HTTPS)";
            return false;
        }
        plainHttp = true;
        rest = value.substr(scheme + 3);
    }
    // Tested before the port is split off; otherwise "user:1@host" would be refused with a
    // misleading complaint about the port.
    if (rest.find('@') != std::string_view::npos) {
        refusal = "a user name (\"...@\") is not allowed, only a host name";
        return false;
    }
    if (rest.find_first_of("/\\?#") != std::string_view::npos) {
        refusal = "a path (\"/...\", \"?\", \"#\") is not allowed, only a host name";
        return false;
    }
    bool loopback = false;
    if (!CheckHostPort(rest, loopback, refusal)) return false;
    if (plainHttp && !loopback) {
        refusal = "plain HTTP is allowed only for a loopback address (127.0.0.0/8, localhost, [::1])";
        return false;
    }
    // The output is written only after the last check, which keeps `host` untouched on refusal.
    // The host keeps its letter case and port as typed.
    host.scheme = plainHttp ? "http" : "https";
    host.hostPort = std::string(rest);
    return true;
}

bool IsLoopbackHost(std::string_view hostPort) {
    bool loopback = false;
    std::string refusal;
    return CheckHostPort(hostPort, loopback, refusal) && loopback;
}

}  // namespace tw
