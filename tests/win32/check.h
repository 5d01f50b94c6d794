// The check helper of the Windows console test programs (there is no test
// framework on that side): a failed check prints where and what and is
// counted; Finish() prints the summary and gives the program's exit code.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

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

inline bool Check(bool ok, const char* what, const char* file, int line, const std::string& detail = {}) {
    if (!ok) {
        ++FailureCount();
        std::printf("FAIL %s:%d: %s%s%s\n", file, line, what, detail.empty() ? "" : " -- ", detail.c_str());
        std::fflush(stdout);
    }
    return ok;
}

// Whole numbers, not truth values or characters.
template <typename T>
constexpr bool kIsNumber = std::is_integral_v<T> && !std::is_same_v<T, bool> && !std::is_same_v<T, char> &&
                           !std::is_same_v<T, wchar_t> && !std::is_same_v<T, char8_t> &&
                           !std::is_same_v<T, char16_t> && !std::is_same_v<T, char32_t>;

// Numbers compare by value whatever their types (an unsigned count equals
// the int 3); everything else with its own ==.
template <typename A, typename B>
bool SameValue(const A& a, const B& b) {
    if constexpr (kIsNumber<A> && kIsNumber<B>) {
        return std::cmp_equal(a, b);
    } else {
        return a == b;
    }
}

template <typename A, typename B>
bool CheckEqual(const A& actual, const B& expected, const char* what, const char* file, int line,
                const std::string& context = {}) {
    if (SameValue(actual, expected)) return true;
    std::string detail = "got " + Show(actual) + ", expected " + Show(expected);
    if (!context.empty()) detail += " (" + context + ")";
    return Check(false, what, file, line, detail);
}

inline int Finish(const char* program) {
    std::printf("%s: %s (%d failed checks)\n", program, FailureCount() == 0 ? "passed" : "FAILED",
                FailureCount());
    std::fflush(stdout);
    return FailureCount() == 0 ? 0 : 1;
}

}  // namespace tw::wintest

#define TW_CHECK(condition) ::tw::wintest::Check((condition), #condition, __FILE__, __LINE__)
#define TW_CHECK_MSG(condition, detail) ::tw::wintest::Check((condition), #condition, __FILE__, __LINE__, (detail))
#define TW_CHECK_EQ(actual, expected) \
    ::tw::wintest::CheckEqual((actual), (expected), #actual " == " #expected, __FILE__, __LINE__)
// With a context text that says which case of a table failed.
#define CHECK_EQ(actual, expected, context) \
    ::tw::wintest::CheckEqual((actual), (expected), #actual " == " #expected, __FILE__, __LINE__, (context))
#define CHECK_TRUE(condition, context) CHECK_EQ(static_cast<bool>(condition), true, context)
