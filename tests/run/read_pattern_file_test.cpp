#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "input/input_file.h"
#include "records/units/units.h"
#include "run/dialogue_steps.h"
#include "support/exit_status.h"
#include "support/program_run.h"

namespace {

std::string f8_3(float x) {
    char text[32];
    std::snprintf(text, sizeof text, "%8.3f", static_cast<double>(x));
    return text;
}

std::string title_of(const PatternRecord& record) { return std::string(record.title, 56); }

// Each test writes NAME.dat files into a directory of its own, connects one to
// unit 21 as the name prompt does and reads it into the dialogue's record,
// which keeps what a file leaves out from the read before.
class ReadPattern : public testing::Test {
protected:
    void SetUp() override {
        dir_ = make_temp_dir();
        for (char& c : pattern.title) c = '#';
        for (int i = 0; i < 8; ++i) {
            pattern.intensity[i] = -1.0f;
            daresbury_angles[i] = -1.0f;
        }
    }
    void TearDown() override {
        close_unit(input_unit, Disposition::keep);
        std::filesystem::remove_all(dir_);
    }

    std::string write(const std::string& name, const std::string& content) {
        const std::string path = dir_ + "/" + name;
        write_file(path, content);
        return path;
    }

    void read(std::int32_t kind, const std::string& content, const std::string& name = "name.dat") {
        const std::string path = write(name, content);
        open_unit(input_unit, path, FileStatus::old_file);
        read_pattern_file(*state_, kind);
        EXPECT_TRUE(path_exists(path));  // kept at the close
    }

    std::string dir_;
    const std::unique_ptr<DialogueState> state_ = std::make_unique<DialogueState>();
    PatternRecord& pattern = state_->record;
    float (&daresbury_angles)[point_limit] = state_->daresbury_angles;
};

using ReadPatternDeathTest = ReadPattern;

}  // namespace

TEST_F(ReadPattern, DaresburyRecordsOverLinesUntilAWord) {
    read(1,
         "A Daresbury title\r\n"
         "2-theta  x  y  counts\r\n"
         "10.00 0.1 0.2 100\r\n"
         "10.05 0.1\r\n"
         "0.2 200 and the rest of the line is dropped\r\n"
         "10.10, 0.1, 0.2, 300\r\n"
         "end of data\r\n"
         "10.15 0.1 0.2 400\r\n");
    EXPECT_EQ(title_of(pattern), "A Daresbury title" + std::string(39, ' '));
    ASSERT_EQ(pattern.n, 3);
    EXPECT_EQ(pattern.intensity[0], 100.0f);
    EXPECT_EQ(pattern.intensity[1], 200.0f);
    EXPECT_EQ(pattern.intensity[2], 300.0f);
    EXPECT_EQ(pattern.intensity[3], -1.0f);
    EXPECT_EQ(daresbury_angles[1], 10.05f);
    EXPECT_EQ(pattern.start_angle, 10.0f);
    EXPECT_EQ(pattern.end_angle, 10.10f);
    // The step is the difference of two single-precision angles: just above 0.05.
    EXPECT_GT(pattern.step, 0.05f);
    EXPECT_EQ(f8_3(pattern.step), "   0.050");
}

TEST_F(ReadPattern, DaresburyFilesWithFewRecords) {
    struct Case { const char* data; std::int32_t n; float start, step, end; };
    const Case cases[] = {
        {"", 0, 0.0f, 0.0f, 0.0f},
        {"no numbers here\n", 0, 0.0f, 0.0f, 0.0f},
        {"12.5 0 0 7\n", 1, 12.5f, 0.0f, 12.5f},
        {"12.5 0 0 7\n13.0 0\n", 1, 12.5f, 0.0f, 12.5f},        // the file ends in record 2
        {"12.5 0 0 7\n13.0 0 abc 9\n", 1, 12.5f, 0.0f, 12.5f},  // a word in record 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        pattern.start_angle = pattern.step = pattern.end_angle = 9.0f;
        pattern.n = 5;
        daresbury_angles[0] = daresbury_angles[1] = 30.0f;
        read(0, std::string("title\nskipped\n") + c.data);
        EXPECT_EQ(pattern.n, c.n);
        EXPECT_EQ(pattern.start_angle, c.start);
        EXPECT_EQ(pattern.step, c.step);
        EXPECT_EQ(pattern.end_angle, c.end);
    }
}

TEST_F(ReadPattern, EveryKindNumberChoosesALayout) {
    // The same file read in the three kinds.
    const std::string file = "T\n3\n10.0\n0.5\n1 2 3\n4 5 6\n7 8\n";
    struct Case { std::int32_t kind; std::int32_t n; float y1, y2; };
    const Case cases[] = {
        {2, 3, 1.0f, 2.0f}, {4, 3, 1.0f, 2.0f}, {99, 3, 1.0f, 2.0f},  // Siemens
        {3, 3, 2.0f, 5.0f},                                           // XY
        {1, 2, 2.0f, 7.0f}, {0, 2, 2.0f, 7.0f}, {-7, 2, 2.0f, 7.0f},  // Daresbury
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        read(c.kind, file);
        EXPECT_EQ(pattern.n, c.n);
        EXPECT_EQ(pattern.intensity[0], c.y1);
        EXPECT_EQ(pattern.intensity[1], c.y2);
    }
}

TEST_F(ReadPattern, SiemensReadsNoFurtherThanTheNthValue) {
    read(2, "Siemens\n5\n10.0\n0.05\n1 2 3\n4 5 6 7\n8\n");
    ASSERT_EQ(pattern.n, 5);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(pattern.intensity[i], static_cast<float>(i + 1)) << i;
    EXPECT_EQ(pattern.intensity[5], -1.0f);
    EXPECT_EQ(pattern.start_angle, 10.0f);
    EXPECT_EQ(pattern.step, 0.05f);
    EXPECT_EQ(pattern.end_angle, static_cast<float>(10.0 + 4 * static_cast<double>(0.05f)));
    EXPECT_EQ(daresbury_angles[0], -1.0f);  // only the Daresbury kind fills the table
}

TEST_F(ReadPattern, XYHeaderAnglesWin) {
    read(3, "XY\n3\n10.0\n0.5\n99 1\n-5\n2\n0 3 4\n");
    ASSERT_EQ(pattern.n, 3);
    EXPECT_EQ(pattern.intensity[0], 1.0f);
    EXPECT_EQ(pattern.intensity[1], 2.0f);
    EXPECT_EQ(pattern.intensity[2], 3.0f);
    EXPECT_EQ(pattern.start_angle, 10.0f);
    EXPECT_EQ(pattern.step, 0.5f);
    EXPECT_EQ(pattern.end_angle, 11.0f);
}

TEST_F(ReadPattern, EndAngleSummedInDouble) {
    struct Case { std::int32_t kind; const char* file; const char* end; };
    const Case cases[] = {
        {2, "t\n40000\n5.0\n0.01\n40000*1\n", " 404.990"},  // a float sum would reach 405.074
        {2, "t\n1\n10.0\n0.05\n7\n", "  10.000"},
        {3, "t\n1\n10.0\n0.05\n0 7\n", "  10.000"},
        {2, "t\n0\n10.0\n0.05\nnot read\n", "   3.500"},   // N = 0 keeps the end angle
        {3, "t\n-2\n10.0\n0.05\n", "   3.500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        pattern.end_angle = 3.5f;
        read(c.kind, c.file);
        EXPECT_EQ(f8_3(pattern.end_angle), c.end);
    }
}

TEST_F(ReadPattern, TitleIsTheFirst56Characters) {
    const std::string sixty = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWX";
    read(2, sixty + "\n1\n0\n1\n5\n");
    EXPECT_EQ(title_of(pattern), sixty.substr(0, 56));
    read(2, "ten chars!\n1\n0\n1\n5\n");
    EXPECT_EQ(title_of(pattern), "ten chars!" + std::string(46, ' '));
}

TEST_F(ReadPattern, DaresburyFillsThePointLimitExactly) {
    std::string file = "full\n\n";
    for (int i = 0; i < point_limit; ++i) file += std::to_string(i) + " 0 0 " + std::to_string(i % 7) + "\n";
    file += "40000 0 0\n";  // an incomplete record after the last cell
    read(1, file);
    ASSERT_EQ(pattern.n, point_limit);
    EXPECT_EQ(pattern.intensity[point_limit - 1], static_cast<float>((point_limit - 1) % 7));
    EXPECT_EQ(pattern.end_angle, 39999.0f);
    EXPECT_EQ(pattern.step, 1.0f);
}

// A file that ends before its layout is complete (24), or holds more points
// than the arrays (100): the run ends naming unit 21 and the file.
TEST_F(ReadPatternDeathTest, FilesThatEndTheRun) {
    std::string daresbury = "big\n\n";
    for (int i = 0; i <= point_limit; ++i) daresbury += "1 2 3 4\n";
    struct Case { std::int32_t kind; const char* name; std::string file; int error_number; };
    const Case cases[] = {
        {2, "four_of_five.dat", "t\n5\n10.0\n0.05\n1 2\n3 4\n", 24},
        {2, "no_empty_line.dat", "t\n0\n10.0\n0.05\n", 24},  // N = 0 still takes a line
        {3, "xy_short.dat", "t\n2\n10.0\n0.05\n1 2\n3\n", 24},
        {2, "no_step.dat", "t\n2\n10.0\n", 24},
        {1, "one_line.dat", "only a title", 24},
        {2, "empty.dat", "", 24},
        {2, "siemens.dat", "big\n40001\n1\n1\n", 100},
        {3, "xy.dat", "big\n40001\n1\n1\n", 100},
        {1, "daresbury.dat", daresbury, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = write(c.name, c.file);
        EXPECT_EXIT(
            {
                open_unit(input_unit, path, FileStatus::old_file);
                read_pattern_file(*state_, c.kind);
            },
            ended_with_error(c.error_number),
            "\\(" + std::to_string(c.error_number) + "\\).*unit 21.*" + c.name);
    }
}

// The dialogue's record carries no errors; the command line reads the same
// kinds into a pattern value, and where the run carries errors each point
// read gets its counting error, sqrt(max(Y, 1)). Otherwise it has none.
TEST_F(ReadPattern, CountingErrorsOnlyWhenCarried) {
    const std::string path = write("a.dat", "XY\n3\n10.0\n0.5\n10.0 16\n10.5 0.5\n11.0 -3\n");
    for (const bool carried : {true, false}) {
        InputRequest request;
        request.name = request.shown = path;
        request.fallback_title = "a";
        request.kind.dialogue_kind = 3;
        request.with_errors = carried;
        InputFile file;
        const std::optional<Failure> failure = read_input_file(request, file);
        ASSERT_FALSE(failure) << failure->message;
        ASSERT_EQ(file.scans.size(), 1u);
        const Pattern& read = file.scans[0].pattern;
        EXPECT_EQ(read.intensity, (std::vector<float>{16.0f, 0.5f, -3.0f}));
        const std::vector<float> expected = carried ? std::vector<float>{4.0f, 1.0f, 1.0f} : std::vector<float>{};
        EXPECT_EQ(read.error, expected) << carried;
    }
}
