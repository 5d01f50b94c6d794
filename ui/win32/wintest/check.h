// The smallest check helper for the Windows test programs: a failed check
// prints where and what, and the program's exit code says whether any failed.
#pragma once

#include <cstdio>

namespace tw::wintest {

inline int& FailureCount() {
    static int count = 0;
    return count;
}

inline bool Check(bool ok, const char* what, const char* file, int line) {
    if (!ok) {
        ++FailureCount();
        std::printf("FAIL %s:%d: %s\n", file, line, what);
        std::fflush(stdout);
    }
    return ok;
}

inline bool CheckEqual(long long actual, long long expected, const char* what, const char* file, int line) {
    if (actual == expected) return true;
    ++FailureCount();
    std::printf("FAIL %s:%d: %s: got %lld (0x%llx), want %lld (0x%llx)\n", file, line, what, actual,
                static_cast<unsigned long long>(actual), expected, static_cast<unsigned long long>(expected));
    std::fflush(stdout);
    return false;
}

// Prints a summary line; returns the program's exit code.
inline int Finish(const char* program) {
    std::printf("%s: %s (%d failed checks)\n", program, FailureCount() == 0 ? "passed" : "FAILED", FailureCount());
    return FailureCount() == 0 ? 0 : 1;
}

}  // namespace tw::wintest

#define TW_CHECK(condition) ::tw::wintest::Check((condition), #condition, __FILE__, __LINE__)
#define TW_CHECK_EQ(actual, expected)                                                                      \
    ::tw::wintest::CheckEqual(static_cast<long long>(actual), static_cast<long long>(expected),            \
                              #actual " == " #expected, __FILE__, __LINE__)
