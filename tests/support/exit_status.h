// How the end of a run looks to the program that started it, and to a death
// test. The program ends with a 32-bit status word (0xC0000000 + the
// run-time error number for a severe failure): Windows keeps the whole word,
// a POSIX system only its low 8 bits, which hold the number.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>

/// The exit status a process shows when it ends with `status_word`.
constexpr std::int64_t exit_status_of(std::uint32_t status_word) {
#ifdef _WIN32
    return status_word;
#else
    return status_word & 0xFFu;
#endif
}

/// The exit status of a run that the severe run-time error `number` ends.
constexpr std::int64_t severe_exit_status(int number) {
    return exit_status_of(0xC0000000u + static_cast<std::uint32_t>(number));
}

/// A death test's child ended with `status_word`. (On Windows the test
/// compares the exit code as an int: 0xC000001D is a negative one.)
inline testing::ExitedWithCode ended_with_status_word(std::uint32_t status_word) {
    return testing::ExitedWithCode(static_cast<int>(static_cast<std::uint32_t>(exit_status_of(status_word))));
}

/// A death test's child ended as the severe run-time error `number` ends the program.
inline testing::ExitedWithCode ended_with_error(int number) {
    return ended_with_status_word(0xC0000000u + static_cast<std::uint32_t>(number));
}

/// Matches a text that begins with `start` and, after it, holds `later`
/// (when given). The same on every system: Windows' GoogleTest has only a
/// simple regular expression, whose '.' stops at the end of a line.
inline testing::Matcher<const std::string&> starts_with(std::string start, std::string later = {}) {
    class StartsWith : public testing::MatcherInterface<const std::string&> {
    public:
        StartsWith(std::string start, std::string later) : start_(std::move(start)), later_(std::move(later)) {}
        bool MatchAndExplain(const std::string& text, testing::MatchResultListener*) const override {
            return text.compare(0, start_.size(), start_) == 0 &&
                   (later_.empty() || text.find(later_, start_.size()) != std::string::npos);
        }
        void DescribeTo(std::ostream* os) const override {
            *os << "starts with " << testing::PrintToString(start_);
            if (!later_.empty()) *os << " and then holds " << testing::PrintToString(later_);
        }

    private:
        std::string start_, later_;
    };
    return testing::MakeMatcher(new StartsWith(std::move(start), std::move(later)));
}
