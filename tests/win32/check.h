// A minimal check helper for the Windows console test programs (no test
// framework there): CHECK_EQ reports a mismatch with its context and counts
// it; the program returns Failures() != 0.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

namespace tw::wintest {

inline int& FailureCount() {
    static int failures = 0;
    return failures;
}

template <typename T>
std::string Show(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}
inline std::string Show(const std::string& value) {
    std::string shown = "\"";
    for (char c : value) {
        if (c == '\r') shown += "\\r";
        else if (c == '\n') shown += "\\n";
        else shown += c;
    }
    if (shown.size() > 200) shown = shown.substr(0, 200) + "...(" + std::to_string(value.size()) + " chars)";
    return shown + "\"";
}

template <typename A, typename B>
bool CheckEqual(const A& actual, const B& expected, const char* what, const std::string& context,
                int line) {
    if (actual == expected) return true;
    ++FailureCount();
    std::printf("FAIL line %d: %s\n  context: %s\n  got:      %s\n  expected: %s\n", line, what,
                context.c_str(), Show(actual).c_str(), Show(expected).c_str());
    return false;
}

inline int Finish(const char* program) {
    std::printf("%s: %s (%d failures)\n", program, FailureCount() ? "FAILED" : "passed",
                FailureCount());
    return FailureCount() ? 1 : 0;
}

}  // namespace tw::wintest

#define CHECK_EQ(actual, expected, context) \
    ::tw::wintest::CheckEqual((actual), (expected), #actual " == " #expected, (context), __LINE__)
#define CHECK_TRUE(condition, context) CHECK_EQ(static_cast<bool>(condition), true, context)
