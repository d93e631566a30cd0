// The messages a worker and the process that started it talk in, as each
// takes them from what it has read so far.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "records/units/console_text.h"

namespace {

TEST(WorkerMessages, TakenWholeOrNotAtAll) {
    struct Case {
        const char* what;
        std::string received;
        bool taken;
        std::uint32_t status;
        std::string text, left;
    };
    const std::string two = "0 5\nline\n3221225786 3\nr\r\n";
    const Case cases[] = {
        {"one message", "0 5\nline\n", true, 0, "line\n", ""},
        {"the first of two", two, true, 0, "line\n", "3221225786 3\nr\r\n"},
        {"an empty text", "115 0\n0 1\nx", true, 115, "", "0 1\nx"},
        {"text that holds what looks like a header", "0 6\n0 2\nab", true, 0, "0 2\nab", ""},
        {"a header cut short", "0 5", false, 0, "", "0 5"},
        {"the text cut short", "0 5\nlin", false, 0, "", "0 5\nlin"},
        {"no header: the raw end of a worker", "Segmentation fault\n", false, 0, "", "Segmentation fault\n"},
        {"a length that is no number", "0 x\nline\n", false, 0, "", "0 x\nline\n"},
        {"a status beyond 32 bits", "4294967296 1\nx", false, 0, "", "4294967296 1\nx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string received = c.received, text;
        std::uint32_t status = 0;
        EXPECT_EQ(take_message(received, status, text), c.taken);
        EXPECT_EQ(received, c.left);
        if (c.taken) {
            EXPECT_EQ(status, c.status);
            EXPECT_EQ(text, c.text);
        }
    }
}

// What one side appends, the other takes back whole and in order, whatever
// the text holds: a name may hold line feeds, blanks and digits.
TEST(WorkerMessages, AppendedMessagesAreTakenBackInOrder) {
    const std::string texts[] = {"scans/a.dat", "12 3\nodd name\n", "", std::string(70000, 'x')};
    std::string stream;
    for (std::uint32_t k = 0; k < 4; ++k) append_message(stream, k * 1000, texts[k]);
    for (std::uint32_t k = 0; k < 4; ++k) {
        std::uint32_t number = 0;
        std::string text;
        ASSERT_TRUE(take_message(stream, number, text));
        EXPECT_EQ(number, k * 1000);
        EXPECT_EQ(text, texts[k]);
    }
    EXPECT_EQ(stream, "");
}

}  // namespace
