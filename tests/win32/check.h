// A minimal check helper for the Windows console test programs: every failed
// check prints where and what, and the program's exit code tells whether any
// failed.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

namespace twtest {

inline int& FailureCount() {
    static int failures = 0;
    return failures;
}

inline bool Check(bool ok, const char* expression, const char* file, int line, const std::string& detail = {}) {
    if (!ok) {
        ++FailureCount();
        std::printf("FAILED %s:%d: %s%s%s\n", file, line, expression, detail.empty() ? "" : " -- ",
                    detail.c_str());
        std::fflush(stdout);
    }
    return ok;
}

template <typename A, typename B>
bool CheckEqual(const A& actual, const B& expected, const char* expression, const char* file, int line) {
    if (actual == expected) return true;
    std::ostringstream detail;
    detail << "got " << actual << ", expected " << expected;
    return Check(false, expression, file, line, detail.str());
}

// Exit code of a test program.
inline int Result(const char* name) {
    if (FailureCount() == 0) {
        std::printf("%s: all checks passed\n", name);
        return 0;
    }
    std::printf("%s: %d check(s) failed\n", name, FailureCount());
    return 1;
}

}  // namespace twtest

#define TW_CHECK(expression) ::twtest::Check((expression), #expression, __FILE__, __LINE__)
#define TW_CHECK_MSG(expression, detail) ::twtest::Check((expression), #expression, __FILE__, __LINE__, (detail))
#define TW_CHECK_EQ(actual, expected) \
    ::twtest::CheckEqual((actual), (expected), #actual " == " #expected, __FILE__, __LINE__)
