// The dialogue and the output files of a pass, run through the real program.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <string>

#include "support/dialogue_text.h"
#include "support/exit_status.h"
#include "support/program_directory.h"
#include "support/program_run.h"

namespace {

using Dialogue = ProgramDirectory;

TEST_F(Dialogue, PlainRunWritesEveryPromptAndEndsWithStatusZero) {
    write_file(path("abc.dat"), small_pattern);
    const ProgramResult r = run_program(dir, "abc\n" + plain_answers);
    EXPECT_EQ(r.out, banner + name_prompt + kind_prompt + add_prompt + processing_prompts + closing);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.exit_status, 0);
    for (const char* ext : extensions) EXPECT_TRUE(path_exists(path(std::string("abc") + ext))) << ext;
}

// The answer -1 to the add question prints the weights prompt, reads the one line of weights "1 1
// 1" and prints the prompt a second time without a read. No name prompt follows, so no second file
// is asked for, and the next answers 1, 1, 1, 0 and 0 go to the processing questions as in a plain
// run.
TEST_F(Dialogue, AnOtherAnswerToAddAnotherRepeatsTheWeightsPromptWithoutReading) {
    write_file(path("abc.dat"), small_pattern);
    const ProgramResult r = run_program(dir, "abc\n2\n-1\n1 1 1\n1\n1\n1\n0\n0\n");
    EXPECT_EQ(r.out, banner + name_prompt + kind_prompt + add_prompt + weights_prompt + weights_prompt +
                         processing_prompts + closing);
    EXPECT_EQ(r.exit_status, 0);
}

TEST_F(Dialogue, OnlyTheExactNoValueSkipsAStep) {
    // Every step is taken: 5, 0 and 2 at the "(No=1, Yes=0)" questions and -3
    // as group size all mean yes.
    write_file(path("abc.dat"), small_pattern);
    // The answers after the kind: 0 to the add question, then 5 and 1 for the constant, 0 and 2
    // for A, 2 and 0.5 for the new step, and -3 as group size.
    const ProgramResult r = run_program(dir, "abc\n2\n0\n5\n1\n0\n2\n2\n0.5\n-3\n0\n");
    // The expected text holds no line break between a question and its value prompt, nor between
    // the steps.
    EXPECT_EQ(r.out, banner + name_prompt + kind_prompt + add_prompt +
                         "  Add a constant to the intensity (No=1, Yes=0)?  Value of this constant ?"
                         "  Y=Y*A (No=1, Yes=0)?  Value of A ?"
                         "  Change the step and interpolate (No=1, Yes=0) ?  New step ?"
                         "  Sum N points in one ? Yes=N, No=0" +
                         closing);
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // Regridding to the same step cuts point 4, whose angle is the last old
    // angle; summing three points with -3 makes no group (M = -1 / -3 = 0): the
    // pattern is empty, the step is multiplied by -3, the end angle stays.
    EXPECT_EQ(read_file(path("abc.rit")), "  10.000  -1.500  11.500 Small test pattern" + std::string(38, ' ') + "\r\n");
}

TEST_F(Dialogue, ASlashKeepsTheAnswerOfThePreviousPass) {
    // The kind typed in the first pass (Siemens) stays for the second; read as
    // the Daresbury kind the file would give one point, not four.
    write_file(path("abc.dat"), small_pattern);
    // The slash stands where the second pass asks for the kind, so the kind 2 of the first pass is
    // used again; the weights 1 1 1 sum the two reads of abc.dat.
    const ProgramResult r = run_program(dir, "abc\n2\n1\n1 1 1\nabc\n/\n0\n1\n1\n1\n0\n0\n");
    EXPECT_EQ(r.exit_status, 0) << r.err;
    // The header line is 81 characters and its CR LF 2 more, so substr(83) starts at the first
    // line of counts; the four points are followed by zeros up to eight counts on the line.
    EXPECT_EQ(read_file(path("abc.uxd")).substr(83),
              "        2         4         6         8         0         0         0         0\r\n");
}

TEST_F(Dialogue, ValuesTheSecondFileLeavesOutKeepThoseOfTheFirst) {
    // The second pattern is read over the cells of the first: a null value
    // or a slash leaves a cell (the point count, the start angle, an
    // intensity, a Daresbury angle) as the first file filled it. The weights
    // 0 1 1 make the combined pattern the second one as read.
    struct Case {
        // The answer to the kind question for both files of the case.
        const char* kind;
        std::string first, second;
        std::string uxd;  // the header and the first line of counts
    };
    // In the first case the null count keeps N = 6 and the slash keeps the start 10.0, so 0.25
    // gives the end 10 + 5 * 0.25 = 11.25. Of the intensities "10,,30 /", the empty field keeps 2
    // and the slash keeps 4, 5 and 6. In the second case the null angle keeps 20.000, and the
    // slash line leaves the first file's second point and its intensity 2.
    const Case cases[] = {
        {"2", "first\n6\n10.0\n0.5\n1 2 3 4 5 6\n", "second\n,\n/\n0.25\n10,,30 /\n",
         "  10.000   0.250  11.250 second" + std::string(50, ' ') + "\r\n" +
             "       10         2        30         4         5         6         0         0\r\n"},
        {"1", "first\nskip\n20.0 0 0 1\n20.5 0 0 2\n21.0 0 0 3\n21.5 0 0 4\n",
         "second\nskip\n, 0 0 50\n/\n22.0 0 0 70\nend\n",
         "  20.000   0.500  22.000 second" + std::string(50, ' ') + "\r\n" +
             "       50         2        70         0         0         0         0         0\r\n"},
    };
    for (const Case& c : cases) {
        // The first file's text names the case, since the kinds alone may not tell a failure
        // apart.
        SCOPED_TRACE(c.first);
        write_file(path("one.dat"), c.first);
        write_file(path("two.dat"), c.second);
        const ProgramResult r =
            run_program(dir, std::string("one\n") + c.kind + "\n1\n0 1 1\ntwo\n/\n0\n1\n1\n1\n0\n0\n");
        EXPECT_EQ(r.exit_status, 0) << r.err;
        EXPECT_EQ(read_file(path("two.uxd")).substr(0, c.uxd.size()), c.uxd);
    }
}

TEST_F(Dialogue, MissingInputFileEndsTheRunBeforeAnyOutputFileIsMade) {
    const ProgramResult r = run_program(dir, "abc\n");
    // Unit 21 is the input NAME.dat; the report gives the full path of the file that was looked
    // for.
    EXPECT_EQ(r.exit_status, severe_exit_status(29));
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
              "powconv: severe (29): file not found, unit 21, file " + full_path("abc.dat") + "\r\n");
    // The report goes on past its first line with a call-stack listing, whose header holds
    // "Image".
    EXPECT_NE(r.err.find("Image"), std::string::npos);
    for (const char* ext : extensions) EXPECT_FALSE(path_exists(path(std::string("abc") + ext))) << ext;
}

TEST_F(Dialogue, OldOutputFileIsAnnouncedDeletedAndMadeAfresh) {
    write_file(path("test.dat"), small_pattern);
    write_file(path("test.rit"), "old contents\r\n");
    const ProgramResult r = run_program(dir, "test\n" + plain_answers);
    // The warning is 65 characters before its CR LF, and it comes right after the name prompt,
    // before the kind is asked.
    const std::string line = warning("test.rit");
    EXPECT_EQ(line.size(), 65u + 2u);
    EXPECT_EQ(r.out, banner + name_prompt + line + kind_prompt + add_prompt + processing_prompts + closing);
    EXPECT_EQ(read_file(path("test.rit")).find("old contents"), std::string::npos);
    EXPECT_EQ(r.exit_status, 0);
}

// All four files of the first name exist after the run but are empty; only the second name's files
// get the pattern, which is written once the passes end.
TEST_F(Dialogue, ASecondPassWithANewNameLeavesTheFirstFilesEmpty) {
    write_file(path("one.dat"), small_pattern);
    write_file(path("two.dat"), small_pattern);
    const ProgramResult r = run_program(dir, "one\n2\n1\n1 1 1\ntwo\n2\n0\n1\n1\n1\n0\n0\n");
    EXPECT_EQ(r.exit_status, 0) << r.err;
    for (const char* ext : extensions) {
        EXPECT_EQ(read_file(path(std::string("one") + ext)), "") << ext;
        EXPECT_NE(read_file(path(std::string("two") + ext)), "") << ext;
    }
}

TEST_F(Dialogue, ASecondPassWithTheSameNameWarnsFourTimes) {
    write_file(path("abc.dat"), small_pattern);
    // The answer 1 to the add question leads to the weights and then to a new name prompt; the
    // second pass takes the same base name abc.
    const ProgramResult r = run_program(dir, "abc\n2\n1\n1 1 1\nabc\n2\n0\n1\n1\n1\n0\n0\n");
    // Each of the four files made by the first pass is announced once when the second pass opens
    // them again, in the order rit, uxd, rig, udf.
    EXPECT_EQ(r.out, banner + name_prompt + kind_prompt + add_prompt + weights_prompt + name_prompt +
                         warning("abc.rit") + warning("abc.uxd") + warning("abc.rig") + warning("abc.udf") +
                         kind_prompt + add_prompt + processing_prompts + closing);
    EXPECT_EQ(r.exit_status, 0);
    // The two patterns are summed point by point: 2, 4, 6, 8.
    EXPECT_EQ(read_file(path("abc.uxd")).substr(83),
              "        2         4         6         8         0         0         0         0\r\n");
}

TEST_F(Dialogue, BaseNamesAreTrimmedCutAndTakenAsTyped) {
    struct Case { std::string typed; std::string input_file; };
    // Blanks before and after the name are trimmed, an empty or blank name leaves just ".dat", a
    // name past 20 characters is cut to 20, and an extension typed with the name stays part of it.
    const Case cases[] = {
        {"abc   ", "abc.dat"},
        {"  abc", "abc.dat"},
        {"", ".dat"},
        {"     ", ".dat"},
        {"abcdefghijklmnopqrst", "abcdefghijklmnopqrst.dat"},
        {"abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrst.dat"},
        {"abc.dat", "abc.dat.dat"},
    };
    for (const Case& c : cases) {
        // A new directory for each case, so that no case finds the input or output files of
        // another and the same name can come twice.
        const std::string run_dir = make_temp_dir();
        write_file(run_dir + "/" + c.input_file, small_pattern);
        const ProgramResult r = run_program(run_dir, c.typed + "\n" + plain_answers);
        EXPECT_EQ(r.exit_status, 0) << '"' << c.typed << "\" " << r.err;
        // The stem drops the four characters ".dat" of the input file's name.
        const std::string stem = c.input_file.substr(0, c.input_file.size() - 4);
        for (const char* ext : extensions)
            EXPECT_TRUE(path_exists(run_dir + "/" + stem + ext)) << '"' << c.typed << "\" " << ext;
        std::filesystem::remove_all(run_dir);
    }
}

TEST_F(Dialogue, AnExistingRigFileIsRemovedWithoutDisturbingTheOthers) {
    write_file(path("abc.dat"), small_pattern);
    // Only the .rig file exists beforehand, so only its warning shows and the other three files
    // are made without one.
    write_file(path("abc.rig"), "old\r\n");
    const ProgramResult r = run_program(dir, "abc\n" + plain_answers);
    EXPECT_EQ(r.out, banner + name_prompt + warning("abc.rig") + kind_prompt + add_prompt + processing_prompts +
                         closing);
    EXPECT_NE(read_file(path("abc.uxd")), "");
    EXPECT_EQ(read_file(path("abc.rig")).find("old"), std::string::npos);
}

#ifndef _WIN32
// Marked read-only by its mode; on Windows by its attribute (platform/windows/).
TEST_F(Dialogue, AReadOnlyOldOutputFileIsKeptAndEndsTheRun) {
    write_file(path("abc.dat"), small_pattern);
    write_file(path("abc.rit"), "keep me\r\n");
    ::chmod(path("abc.rit").c_str(), 0444);
    const ProgramResult r = run_program(dir, "abc\n" + plain_answers);
    EXPECT_EQ(r.exit_status, severe_exit_status(46));
    EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
              "powconv: severe (46): inconsistent OPEN/CLOSE parameters, unit 20, file \"Unknown\"\r\n");
    EXPECT_EQ(read_file(path("abc.rit")), "keep me\r\n");
}
#endif

TEST_F(Dialogue, ADirectoryInPlaceOfAnOutputFileIsRefused) {
    write_file(path("abc.dat"), small_pattern);
    // A directory of the output file's name: unit 19 is the .uxd file, and the directory is left
    // in place.
    std::filesystem::create_directory(path("abc.uxd"));
    const ProgramResult r = run_program(dir, "abc\n" + plain_answers);
    EXPECT_EQ(r.exit_status, severe_exit_status(9));
    EXPECT_NE(r.err.find("severe (9): permission to access file denied, unit 19, file " + full_path("abc.uxd")),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(std::filesystem::is_directory(path("abc.uxd")));
}

TEST_F(Dialogue, ConsoleFailuresNameTheConsoleInput) {
    struct Case { std::string answers; int status; std::string report; };
    const Case cases[] = {
        {"abc\nyes\n", 59, "powconv: severe (59): list-directed I/O syntax error, unit -4, file CONIN$\r\n"},
        {"abc\n2\n0\n1\n1\n1\n0\nnone\n", 59,
         "powconv: severe (59): list-directed I/O syntax error, unit -4, file CONIN$\r\n"},
        {"abc\n2\n", 24, "powconv: severe (24): end-of-file during read, unit -4, file CONIN$\r\n"},
        {"", 24, "powconv: severe (24): end-of-file during read, unit -4, file CONIN$\r\n"},
        {"abc\n99999999999\n", 64, "powconv: severe (64): input conversion error, unit -4, file CONIN$\r\n"},
    };
    for (const Case& c : cases) {
        write_file(path("abc.dat"), small_pattern);
        const ProgramResult r = run_program(dir, c.answers);
        EXPECT_EQ(r.exit_status, severe_exit_status(c.status)) << c.answers;
        // Each report names the console input as unit -4 and the file CONIN$, whichever question
        // read the bad answer.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), c.report) << c.answers;
        EXPECT_NE(r.err.find("Image"), std::string::npos) << "call-stack listing header";
    }
}

#ifndef _WIN32
// Resource limits are set by the starting program only on a POSIX system.
TEST_F(Dialogue, AWriteThatFailsEndsTheRunWithTheFileNamed) {
    // 400 points: the .rig file grows past the limit long before the console
    // output, which the limit also covers, reaches it.
    std::string pattern = "Long pattern\n400\n10.0\n0.1\n";
    // One intensity per line, 0 to 399, so each output file gets 400 counts to write.
    for (int i = 0; i < 400; ++i) pattern += std::to_string(i) + "\n";
    write_file(path("abc.dat"), pattern);
    ProgramOptions limited;
    // 2000 bytes: unit 22, the .rig file, is the first write to fail.
    limited.file_size_limit = 2000;
    const ProgramResult r = run_program(dir, "abc\n" + plain_answers, limited);
    EXPECT_EQ(r.exit_status, severe_exit_status(38));
    EXPECT_NE(r.err.find("severe (38): error during write, unit 22, file " + full_path("abc.rig")),
              std::string::npos)
        << r.err;
}

TEST_F(Dialogue, TooManyOpenFilesIsAnOpenFailure) {
    write_file(path("abc.dat"), small_pattern);
    ProgramOptions limited;
    // With five files open no more can be opened, so some output file's open fails; the unit is
    // not checked.
    limited.open_files_limit = 5;  // standard streams, NAME.dat and one output file
    const ProgramResult r = run_program(dir, "abc\n" + plain_answers, limited);
    EXPECT_EQ(r.exit_status, severe_exit_status(30));
    EXPECT_NE(r.err.find("severe (30): open failure, unit "), std::string::npos) << r.err;
}
#endif

TEST_F(Dialogue, AZeroByteInTheBaseNameIsAFileNameError) {
    write_file(path("ab.dat"), small_pattern);
    // The length 5 keeps the zero byte inside the string. ab.dat exists, so a name cut at the zero
    // byte would find its file and the run would not fail.
    const ProgramResult r = run_program(dir, std::string("ab\0c\n", 5) + plain_answers);
    EXPECT_EQ(r.exit_status, severe_exit_status(43));
    EXPECT_NE(r.err.find("severe (43): file name specification error, unit 21, file "), std::string::npos)
        << r.err;
}

#ifndef _WIN32
// Signals stand for the console events here; on Windows control-C is sent to
// the program under wine from Linux (tests/windows/check-powconv-control-c).
TEST_F(Dialogue, ConsoleControlEventsEndTheRunAndKeepTheFiles) {
    struct Case { int signal; int status; std::string event; };
    const Case cases[] = {
        {SIGINT, 130, "control-C"}, {SIGQUIT, 1, "control-BREAK"}, {SIGHUP, 2, "window-CLOSE"}};
    for (const Case& c : cases) {
        write_file(path("abc.dat"), small_pattern);
        ProgramOptions options;
        // The signal is sent once the kind prompt shows, after the name is read and the four
        // output files are made.
        options.wait_for_output = kind_prompt;
        options.signal_to_send = c.signal;
        const ProgramResult r = run_program(dir, "abc\n", options);
        // No signal ends the process: it exits by itself, with 130 for SIGINT, 1 for SIGQUIT and 2
        // for SIGHUP.
        EXPECT_EQ(r.signal, 0) << c.event;
        EXPECT_EQ(r.exit_status, c.status) << c.event;
        EXPECT_EQ(r.err, "powconv: error (200): program aborting due to " + c.event + " event\r\n");
        for (const char* ext : extensions) EXPECT_EQ(read_file(path(std::string("abc") + ext)), "") << ext;
        // The empty files are removed, so every case starts from the same directory.
        for (const char* ext : extensions) std::filesystem::remove(path(std::string("abc") + ext));
    }
}
#endif

}  // namespace
