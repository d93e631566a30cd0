// The command-line mode, run through the real program: its files are those of
// the dialogue given the same answers, each NAME stands alone, and the
// command line itself is checked before anything is converted.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "input/scans/scan_fixtures.h"
#include "input/scans/scan_kinds.h"
#include "output/output_formats.h"
#include "support/dialogue_text.h"
#include "support/exit_status.h"
#include "support/program_directory.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using CommandLine = ProgramDirectory;

const std::string& line_end = text_line_end;

ProgramResult run_with(const std::string& dir, std::vector<std::string> arguments) {
    ProgramOptions options;
    options.arguments = std::move(arguments);
    return run_program(dir, "", options);
}

// The grid of a random pattern: a few hundred points, from a start and by a
// step of two decimals.
struct Grid {
    int n;
    double start, step;
};

Grid random_grid(std::mt19937& random) {
    return {std::uniform_int_distribution<int>(1, 400)(random),
            std::uniform_int_distribution<int>(500, 3000)(random) / 100.0,
            std::uniform_int_distribution<int>(1, 10)(random) / 100.0};
}

// A random pattern in one of the three input kinds: kind 1 Daresbury, 2
// Siemens, 3 XY; on the grid given, with values of a few decimals.
std::string random_pattern(std::mt19937& random, int kind, const Grid& grid) {
    const auto [n, start, step] = grid;
    std::uniform_real_distribution<double> intensity(-50.0, 20000.0);
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(2);
    text << "Pattern of kind " << kind << " with " << n << " points\r\n";
    if (kind == 1) text << "angle esd x counts\r\n";
    else text << n << "\r\n" << start << "\r\n" << step << "\r\n";
    for (int i = 0; i < n; ++i) {
        const double angle = start + i * step;
        if (kind == 1) text << angle << " 1.0 0 " << intensity(random) << "\r\n";
        else if (kind == 3) text << angle << " " << intensity(random) << "\r\n";
        else text << intensity(random) << ((i % 8 == 7 || i == n - 1) ? "\r\n" : " ");
    }
    return text.str();
}

std::string random_pattern(std::mt19937& random, int kind) { return random_pattern(random, kind, random_grid(random)); }

std::string number_text(std::mt19937& random, int low, int high, int decimals) {
    std::ostringstream text;
    text.setf(std::ios::fixed);
    text.precision(decimals);
    double scale = 1.0;
    for (int k = 0; k < decimals; ++k) scale *= 10.0;
    text << std::uniform_int_distribution<int>(low, high)(random) / scale;
    return text.str();
}

const char* const kind_words[] = {"", "daresbury", "siemens", "xy"};

// For random sets of steps and patterns, the command line writes, byte for
// byte, the files the dialogue writes when it is typed the same answers. The
// dialogue writes into the files of the last name typed, which the command
// line reads last: NAME. The patterns combined lie on one grid, as the
// command line asks of them. The dialogue is not asked to regrid: the
// command line regrids by rules of its own (its grid ends at its last point
// within the old range and keeps every point; see step_and_group_test.cpp).
TEST_F(CommandLine, WritesTheFilesOfTheDialogueGivenTheSameAnswers) {
    std::mt19937 random(7);
    for (int round = 0; round < 40; ++round) {
        // Five patterns, p0 to p4, each of a random kind, on one grid.
        int kinds[5];
        const Grid grid = random_grid(random);
        for (int p = 0; p < 5; ++p) {
            kinds[p] = std::uniform_int_distribution<int>(1, 3)(random);
            write_file(path("p" + std::to_string(p) + ".dat"), random_pattern(random, kinds[p], grid));
        }
        const int added = std::uniform_int_distribution<int>(0, 2)(random);
        std::string answers;
        std::vector<std::string> arguments{"-k", kind_words[kinds[4]]};
        for (int p = 0; p < added; ++p) {
            const std::string weights[3] = {number_text(random, -300, 300, 1), number_text(random, -300, 300, 1),
                                            number_text(random, 1, 500, 1)};
            answers += "p" + std::to_string(p) + "\n" + std::to_string(kinds[p]) + "\n1\n" + weights[0] + " " +
                       weights[1] + " " + weights[2] + "\n";
            arguments.insert(arguments.end(), {"--add", "p" + std::to_string(p) + ".dat," + kind_words[kinds[p]],
                                               "-w", weights[0] + "," + weights[1] + "," + weights[2]});
        }
        answers += "p4\n" + std::to_string(kinds[4]) + "\n0\n";
        auto maybe = [&](const char* option, const std::string& value) {
            if (std::uniform_int_distribution<int>(0, 1)(random) == 0) {
                answers += "1\n";
                return;
            }
            answers += "0\n" + value + "\n";
            arguments.insert(arguments.end(), {option, value});
        };
        maybe("--constant", number_text(random, -5000, 5000, 2));
        maybe("-f", number_text(random, -300, 300, 2));
        answers += "1\n";  // no new step
        const int group = std::uniform_int_distribution<int>(0, 1)(random) ? 0
                                                                             : std::uniform_int_distribution<int>(1, 5)(random);
        answers += std::to_string(group) + "\n0\n";
        if (group != 0) arguments.insert(arguments.end(), {"-g", std::to_string(group)});
        arguments.push_back("p4");
        SCOPED_TRACE(testing::Message() << "round " << round << ", answers:\n" << answers);

        const ProgramResult dialogue = run_program(dir, answers);
        ASSERT_EQ(dialogue.exit_status, 0) << dialogue.err;
        std::string expected[4];
        for (int k = 0; k < 4; ++k) expected[k] = read_file(path(std::string("p4") + extensions[k]));
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() != ".dat") fs::remove(entry.path());

        // A layout whose fields cannot hold a value, where the dialogue
        // writes asterisks, is left out by the command line (121); every
        // file it writes is the dialogue's.
        const ProgramResult command_line = run_with(dir, arguments);
        // A group that leaves one point of several, which the dialogue
        // writes, is refused by the command line (123), which writes nothing.
        if (group != 0 && grid.n >= 2 && (grid.n + group - 1) / group < 2) {
            EXPECT_EQ(command_line.exit_status, 123) << command_line.err;
            for (int k = 0; k < 4; ++k) EXPECT_FALSE(path_exists(path(std::string("p4") + extensions[k])));
            for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
            continue;
        }
        ASSERT_TRUE(command_line.exit_status == 0 || command_line.exit_status == 121) << command_line.err;
        int left_out = 0;
        for (int k = 0; k < 4; ++k) {
            const std::string file = path(std::string("p4") + extensions[k]);
            if (path_exists(file)) {
                EXPECT_EQ(read_file(file), expected[k]) << extensions[k];
            } else {
                ++left_out;
                EXPECT_NE(expected[k].find('*'), std::string::npos) << extensions[k] << " left out, yet it fits";
            }
        }
        EXPECT_EQ(left_out > 0, command_line.exit_status == 121);
        // Nothing is written for the added patterns.
        for (int p = 0; p < added; ++p) EXPECT_FALSE(path_exists(path("p" + std::to_string(p) + ".rit")));
        for (const auto& entry : fs::directory_iterator(dir)) fs::remove(entry.path());
    }
}

// A folder of scans, one missing and one malformed: the good ones convert,
// both failures are reported in the order given, and the exit status is the
// first failure's (its whole status word where the system keeps it). The
// outcome does not depend on how many at once.
TEST_F(CommandLine, EachNameStandsAlone) {
    fs::create_directory(path("scans"));
    for (const char* name : {"a", "b", "d"}) write_file(path(std::string("scans/") + name + ".dat"), small_pattern);
    write_file(path("scans/c.dat"), "Malformed\n4\n10.0\n0.5\n1 2 x 4\n");
    const std::vector<std::string> names = {"scans/a.dat", "scans/missing", "scans/b", "scans/c.dat", "scans/d.dat"};

    std::string first_files;
    for (const char* jobs : {"1", "4"}) {
        SCOPED_TRACE(testing::Message() << "-j " << jobs);
        for (const auto& entry : fs::directory_iterator(path("scans")))
            if (entry.path().extension() != ".dat") fs::remove(entry.path());
        std::vector<std::string> arguments = {"-j", jobs, "--kind=siemens"};
        arguments.insert(arguments.end(), names.begin(), names.end());
        const ProgramResult r = run_with(dir, arguments);

        EXPECT_EQ(r.exit_status, severe_exit_status(29));
        const std::string written = ": siemens, 4 points, from 10.000 to 11.500 by 0.500:";
        EXPECT_EQ(r.out, "scans/a.dat" + written + " scans/a.rit scans/a.uxd scans/a.rig scans/a.udf" + line_end +
                             "scans/b.dat" + written + " scans/b.rit scans/b.uxd scans/b.rig scans/b.udf" + line_end +
                             "scans/d.dat" + written + " scans/d.rit scans/d.uxd scans/d.rig scans/d.udf" + line_end);
        // Each failure in one line that names the file as given, then the count.
        EXPECT_EQ(r.err, "powconv: scans/missing: no such file, nor scans/missing.dat" + line_end +
                             "powconv: scans/c.dat: siemens file, the intensities: something other than a number "
                             "where a number is due" + line_end +
                             "powconv: 5 names: 3 converted, 2 failed (the first with status 29)" + line_end);
        std::string files;
        for (const char* name : {"a", "b", "d"})
            for (const char* ext : extensions) files += read_file(path(std::string("scans/") + name + ext));
        EXPECT_EQ(read_file(path("scans/a.rit")), read_file(path("scans/d.rit")));
        if (first_files.empty()) first_files = files;
        else EXPECT_EQ(files, first_files);
        // The malformed pattern gets no files: only a complete set is put in place.
        for (const char* ext : extensions) EXPECT_FALSE(path_exists(path(std::string("scans/c") + ext))) << ext;
    }
}

// Names converted one after another on one thread give what each gives
// converted alone: the same files byte for byte, the same lines and reports,
// the same status. Each starts from a clean state, whatever the name before
// it read, wrote, or how it ended: a failure, or a file some of whose scans
// were left out.
TEST_F(CommandLine, NamesConvertedOneAfterAnotherAsEachAlone) {
    std::mt19937 random(11);
    fs::create_directories(path("a"));
    fs::create_directories(path("b/c"));
    // The pattern added lies on the grid of big.dat: the others refuse it.
    const Grid big = random_grid(random);
    write_file(path("add.dat"), random_pattern(random, 2, big));
    write_file(path("a/big.dat"), random_pattern(random, 2, big));
    write_file(path("a/wide.dat"), random_pattern(random, 3));
    // No points: an end of file, as in the dialogue.
    write_file(path("b/none.dat"), "No points\n0\n10.0\n0.5\n");
    write_file(path("b/c/one.dat"), "One point\nangle esd x counts\n12.5 0 0 7\n");
    write_file(path("b/c/cols.xy"), "theta,intensity\n5.0000,2\n5.0400,3\n5.0800,4\n");
    write_file(path("b/v4.raw"), scan_fixtures::version_4({{"Locked Coupled", 4, {5, 6, 7, 8}},
                                                          {"Rocking Curve", 4, {1, 2}},
                                                          {"Detector Scan", 4, {9, 10}}}));
    const std::vector<std::string> names = {"a/big.dat,siemens", "b/none.dat,siemens", "missing.dat,xy",
                                            "b/c/one.dat,daresbury", "b/v4.raw", "b/c/cols.xy", "a/wide.dat,xy"};
    // Every output file of the folder, by name, removed once read.
    auto take_outputs = [&] {
        std::vector<std::pair<std::string, std::string>> files;
        for (const auto& entry : fs::recursive_directory_iterator(dir)) {
            const std::string extension = entry.path().extension().string();
            if (extension == ".rit" || extension == ".uxd" || extension == ".rig" || extension == ".udf")
                files.emplace_back(entry.path().string(), read_file(entry.path().string()));
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) fs::remove(file.first);
        return files;
    };
    for (const std::vector<std::string>& options :
         {std::vector<std::string>{}, std::vector<std::string>{"--add", "add.dat,siemens", "-w", "1,0.5,2"}}) {
        // Each alone: the line of a name that failed goes to the error
        // stream with its report, after what it wrote there before.
        std::string out, err;
        std::int64_t status = 0;
        for (const std::string& name : names) {
            std::vector<std::string> arguments = options;
            arguments.push_back(name);
            const ProgramResult alone = run_with(dir, arguments);
            out += alone.out;
            err += alone.err;
            if (status == 0) status = alone.exit_status;
        }
        ASSERT_NE(status, 0);
        const auto files_alone = take_outputs();
        ASSERT_GT(files_alone.size(), options.empty() ? 16u : 3u);
        for (const char* jobs : {"1", "2"}) {
            SCOPED_TRACE(testing::Message() << options.size() << " options, -j " << jobs);
            std::vector<std::string> arguments = options;
            arguments.insert(arguments.end(), {"-j", jobs});
            arguments.insert(arguments.end(), names.begin(), names.end());
            const ProgramResult together = run_with(dir, arguments);
            EXPECT_EQ(together.exit_status, status);
            EXPECT_EQ(together.out, out);
            // A batch ends with its count.
            const std::size_t count_start = together.err.rfind("powconv: 7 names: ");
            ASSERT_NE(count_start, std::string::npos) << together.err;
            EXPECT_EQ(together.err.substr(0, count_start), err);
            EXPECT_EQ(take_outputs(), files_alone);
        }
    }
}

// The same four points in the three input kinds, each kind given with its
// name, converted in one command; --kind covers the names without one.
TEST_F(CommandLine, EachNameMayCarryItsOwnKind) {
    write_file(path("s.dat"), small_pattern);
    write_file(path("x.dat"), "Small test pattern\n4\n10.0\n0.5\n10.0 1\n10.5 2\n11.0 3\n11.5 4\n");
    write_file(path("d.dat"), "Small test pattern\nangle esd x counts\n10.0 0 0 1\n10.5 0 0 2\n11.0 0 0 3\n11.5 0 0 4\n");
    const ProgramResult r = run_with(dir, {"-q", "-k", "siemens", "s", "x.dat,xy", "d,1"});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    for (const char* name : {"x", "d"})
        for (const char* ext : extensions)
            EXPECT_EQ(read_file(path(std::string(name) + ext)), read_file(path(std::string("s") + ext))) << name << ext;
}

// Names of any length the system takes: no cut at 20 characters, and a path
// far longer than the 256 characters a unit keeps of a name. Windows takes
// no path of more than 259 characters, whole or current directory: there the
// name stays within that.
TEST_F(CommandLine, LongNamesAndPathsAreTakenWhole) {
#ifdef _WIN32
    const std::string folder = std::string(60, 'f') + "/" + std::string(60, 'g');
#else
    const std::string folder = std::string(120, 'f') + "/" + std::string(120, 'g') + "/" + std::string(40, 'h');
#endif
    fs::create_directories(path(folder));
    const std::string name = folder + "/a_base_name_longer_than_twenty";
    write_file(path(name + ".dat"), small_pattern);
    write_file(path(folder + "/a_base_name_longer_.dat"), "A file of the cut name, never to be read\n");
    const ProgramResult r = run_with(dir, {"-q", "-k", "2", name});
    EXPECT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(read_file(path(name + ".rit")).substr(0, 43), "  10.000   0.500  11.500 Small test pattern");
}

TEST_F(CommandLine, UsageErrorsConvertNothing) {
    write_file(path("a.dat"), small_pattern);
    struct Case {
        std::vector<std::string> arguments;
        std::string problem;
    };
    const Case cases[] = {
        {{"-k", "xy", "-z", "a"}, "unknown option '-z'"},
        {{"-k", "png", "a"}, "unknown input kind (daresbury, siemens, xy, raw, brml, rasx, xrdml, ras, asc, uxd, udf, gsas, cif, powconv, psi, ill, d1b, fullprof, columns, or 1, 2, 3) 'png'"},
        {{"a,xy", "-d", ""}, "--output-dir needs a folder, not ''"},
        {{"-k", "xy", "-c", "ten", "a"}, "--constant takes a number, not 'ten'"},
        {{"-k", "xy", "--step=0.0.4", "a"}, "--step takes a positive number, not '0.0.4'"},
        {{"-k", "xy", "-s", "0", "a"}, "--step takes a positive number, not '0'"},
        {{"-k", "xy", "-s-0.02", "a"}, "--step takes a positive number, not '-0.02'"},
        {{"-k", "xy", "-g", "-", "a"}, "--group takes a whole number above 0, not '-'"},
        {{"-k", "xy", "-g", "-2", "a"}, "--group takes a whole number above 0, not '-2'"},
        {{"-k", "xy", "-g", "0", "a"}, "--group takes a whole number above 0, not '0'"},
        {{"-k", "xy", "-g", "2.5", "a"}, "--group takes a whole number above 0, not '2.5'"},
        {{"-k", "xy", "-j", "2.5", "a"}, "--jobs takes a whole number from 1 to 1024, not '2.5'"},
        {{"-k", "xy", "-j", "1e1", "a"}, "--jobs takes a whole number from 1 to 1024, not '1e1'"},
        {{"-k", "xy", "-qz", "a"}, "unknown option '-z' in '-qz'"},
        {{"-k", "xy", "-w", "1,1", "-a", "b", "a"}, "--weights takes three numbers C1,C2,C3, not '1,1'"},
        {{"-k", "xy", "-a", "b", "a"}, "each --add needs its --weights: 1 --add, 0 --weights"},
        {{"-k", "xy", "-j", "0", "a"}, "--jobs takes a whole number from 1 to 1024, not '0'"},
        {{"-k", "xy", "-F", "xy,dat", "a"},
         "--formats takes a list of rit, uxd, rig, udf, xy, xye, gsas, fxye, instprm, cif, svg, not 'xy,dat'"},
        {{"-k", "xy", "--wavelength", "Cu1", "a"},
         "--wavelength takes a number of angstrom above 0 or an anode (Cr, Fe, Co, Cu, Mo, Ag), not 'Cu1'"},
        {{"-k", "xy", "--wavelength=0", "a"},
         "--wavelength takes a number of angstrom above 0 or an anode (Cr, Fe, Co, Cu, Mo, Ag), not '0'"},
        {{"-k", "xy", "--wavelength", "-1.5", "a"},
         "--wavelength takes a number of angstrom above 0 or an anode (Cr, Fe, Co, Cu, Mo, Ag), not '-1.5'"},
        {{"-k", "xy", "--wavelength", "inf", "a"},
         "--wavelength takes a number of angstrom above 0 or an anode (Cr, Fe, Co, Cu, Mo, Ag), not 'inf'"},
        {{"-k", "xy", "--wavelength", "1e999", "a"},
         "--wavelength takes a number of angstrom above 0 or an anode (Cr, Fe, Co, Cu, Mo, Ag), not '1e999'"},
        {{"-k", "xy", "--axis", "theta", "a"}, "--axis takes d, q or 2theta (in any case), not 'theta'"},
        // The layouts of 2-theta on an even grid, the four written by
        // default among them, cannot be written against d or Q.
        {{"-k", "xy", "--axis", "d", "a"},
         "--axis d cannot be written in rit, uxd, rig, udf, which hold 2-theta on an even grid; -F xy,xye,cif,svg "
         "writes them against it"},
        {{"-k", "xy", "--axis=q", "-F", "xy,gsas,cif,fxye", "a"},
         "--axis q cannot be written in gsas, fxye, which hold 2-theta on an even grid; -F xy,xye,cif,svg writes "
         "them against it"},
        {{"-k", "xy"}, "no NAME to convert"},
        {{"--info", "-k", "xy"}, "no NAME to show"},
        {{"--json", "a,xy"}, "--json goes with --info, whose text it gives as JSON"},
        {{"-k", "xy", "a", "-s"}, "option '-s' needs a value"},
        {{"--quiet=yes", "-k", "xy", "a"}, "option '--quiet=yes' takes no value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        const ProgramResult r = run_with(dir, c.arguments);
        EXPECT_EQ(r.exit_status, 3);
        EXPECT_EQ(r.err, "powconv: " + c.problem + "; 'powconv --help' shows the usage" + line_end);
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(path_exists(path("a.rit")));
    }
}

TEST_F(CommandLine, HelpAndVersion) {
    const ProgramResult help = run_with(dir, {"--help"});
    EXPECT_EQ(help.exit_status, 0);
    EXPECT_EQ(help.out.rfind("Usage: powconv ", 0), 0u);
    EXPECT_NE(help.out.find("Example:"), std::string::npos);
    // One screen of a terminal window: at most 30 lines of at most 80
    // columns, each with its line end (the manual page has the rest).
    std::istringstream lines(help.out);
    int count = 0;
    for (std::string line; std::getline(lines, line); ++count) {
        EXPECT_LE(line.size(), 79u + line_end.size()) << line;
        EXPECT_EQ(!line.empty() && line.back() == '\r', line_end == "\r\n") << line;
    }
    EXPECT_LE(count, 30);

    // Every kind and every format of the program's tables, in their order,
    // in the usage text and in the manual page's option list.
    const std::string manual = read_file(POWCONV_MANUAL_PAGE);
    std::string kind_list, format_list;
    for (const ScanKind& kind : scan_kinds()) {
        kind_list += (kind_list.empty() ? ".BR " : " \", \" ") + std::string(kind.word);
    }
    std::string formats;
    for (const OutputFormatInfo* format : output_formats) {
        formats += (formats.empty() ? "" : ",") + std::string(format->word);
        format_list += (format_list.empty() ? ".BR " : " \", \" ") + std::string(format->word);
    }
    // Each kind a word of the list, which may end a line.
    for (const ScanKind& kind : scan_kinds()) {
        const std::string word = " " + std::string(kind.word);
        const std::string after = &kind == &scan_kinds().back() ? ";" : " ";
        EXPECT_TRUE(help.out.find(word + after) != std::string::npos ||
                    help.out.find(word + line_end + "  ") != std::string::npos)
            << kind.word;
    }
    EXPECT_NE(help.out.find(" " + formats + line_end), std::string::npos) << formats;
    EXPECT_NE(manual.find("\n" + kind_list + " ;\n"), std::string::npos) << kind_list;
    EXPECT_NE(manual.find("\n" + format_list + " ,\n"), std::string::npos) << format_list;

    const ProgramResult version = run_with(dir, {"--version"});
    EXPECT_EQ(version.exit_status, 0);
    EXPECT_EQ(version.out, "powconv " POWCONV_VERSION + line_end);
}

// Command lines a new user tried, with the status, the lines and the files
// each gives.
TEST_F(CommandLine, CommandLinesAndWhatTheyGive) {
    write_file(path("a.dat"), small_pattern);
    write_file(path("b.dat"), small_pattern);
    write_file(path("one.dat"), "One point\n1\n10.0\n0.5\n7\n");
    fs::create_directory(path("t1"));
    const std::string long_name = "t1/" + std::string(300, 'x');
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::int64_t status;
        std::string out, err;
        std::vector<std::string> files;  // files that must exist afterwards
    };
    const std::string four_points = ": siemens, 4 points, from 10.000 to 11.500 by 0.500: ";
    const Case cases[] = {
        {"--add FILE without .dat reads FILE.dat",
         {"-k", "2", "--add", "a", "-w", "1,1,2", "b"},
         0,
         "b.dat" + four_points + "b.rit b.uxd b.rig b.udf" + line_end,
         "",
         {"b.rit", "b.udf"}},
        {"a pattern of one point",
         {"-k", "2", "one"},
         0,
         "one.dat: siemens, 1 point, from 10.000 to 10.000 by 0.500: one.rit one.uxd one.rig one.udf" + line_end,
         "",
         {"one.rit"}},
        {"short options combined as getopt takes them",
         {"-qj2", "-k2", "one"},
         0,
         "",
         "",
         {"one.rit"}},
        {"a NAME too long for the system, reported as given",
         {"-k", "2", long_name},
         severe_exit_status(43),
         "",
         "powconv: " + long_name + ".dat: a name the system cannot take (too long, or not a name)" + line_end,
         {}},
        {"an --add FILE too long for the system, reported as given",
         {"-k", "2", "--add", long_name, "-w", "1,1,1", "a"},
         severe_exit_status(43),
         "",
         "powconv: " + long_name + ".dat: a name the system cannot take (too long, or not a name)" + line_end,
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ProgramResult r = run_with(dir, c.arguments);
        EXPECT_EQ(r.exit_status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
        for (const std::string& file : c.files) EXPECT_TRUE(path_exists(path(file))) << file;
    }
}

// What a new user tried that went wrong: each NAME that cannot be converted
// gets its status and one line naming the file as given (no unit, no
// temporary name), and the old outputs stay byte for byte; the other names
// still convert.
TEST_F(CommandLine, FailuresOfANameTheUserCanActOn) {
    const std::string columns = "theta,intensity\n5.0000,2\n5.0400,3\n5.0800,4\n";
    for (const char* folder : {"A", "B", "out"}) fs::create_directories(path(folder));
    write_file(path("A/scan.xy"), columns);
    write_file(path("B/scan.xy"), "theta,intensity\n5.0000,7\n5.0400,8\n5.0800,9\n");
    write_file(path("s.xy"), columns);
    write_file(path("s.txt"), columns);
    write_file(path("background.xy"), "theta,intensity\n10.0000,1\n10.0400,1\n10.0800,1\n");
    write_file(path("empty.xy"), "");
    write_file(path("scanfile"), columns);
    const std::string brml = read_file(std::string(POWCONV_INSTRUMENTS_DIR) + "/TiOF.brml");
    write_file(path("cut.brml"), brml.substr(0, brml.size() / 2));
    struct Case {
        const char* what;
        std::vector<std::string> arguments;
        std::int64_t status;
        std::string err;           // the failure's line
        std::string out;           // the lines of the names converted
        std::string kept;          // an old output that must stay as it was
        bool batch = false;        // two names: the run ends with its count
    };
    const std::string three = ": columns, 3 points, from 5.000 to 5.080 by 0.040: ";
    const Case cases[] = {
        {"the same base name in two folders, with -d",
         {"-d", "out", "A/scan.xy", "B/scan.xy"},
         119,
         "powconv: B/scan.xy: its output out/scan.rit would be written by A/scan.xy too; nothing was written; a run "
         "with another -d DIR writes its outputs apart",
         "A/scan.xy" + three + "out/scan.rit out/scan.uxd out/scan.rig out/scan.udf" + line_end,
         "",
         true},
        {"two files of one base name in one folder",
         {"s.xy", "s.txt"},
         119,
         "powconv: s.txt: its output s.rit would be written by s.xy too; nothing was written; -d DIR writes its "
         "outputs elsewhere",
         "s.xy" + three + "s.rit s.uxd s.rig s.udf" + line_end,
         "",
         true},
        {"--add on another grid",
         {"-a", "background.xy", "-w", "-1,1,1", "s.xy"},
         120,
         "powconv: background.xy: lies on another grid than s.xy (3 points, from 10.000 to 10.080 by 0.040, against "
         "3 points, from 5.000 to 5.080 by 0.040); values measured at different angles cannot be summed point by point",
         "",
         "s.rit"},
        {"an empty file", {"empty.xy"}, 110, "powconv: empty.xy: the file is empty", "", "empty.rit"},
        {"a folder as NAME", {"A"}, severe_exit_status(9), "powconv: A: a folder, not a file", "", ""},
#ifndef _WIN32
        {"a device as NAME", {"/dev/null,columns"}, severe_exit_status(9),
         "powconv: /dev/null: not a file but a device, pipe or socket", "", ""},
#endif
        {"a cut archive", {"cut.brml"}, 113,
         "powconv: cut.brml: a damaged or cut zip archive (its directory at the end cannot be found); brml and rasx "
         "files are zip archives",
         "", "cut.rit"},
        {"a file named without an extension is read as named",
         {"scanfile"}, 0, "", "scanfile" + three + "scanfile.rit scanfile.uxd scanfile.rig scanfile.udf" + line_end, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.kept.empty()) write_file(path(c.kept), "an old output\n");
        const ProgramResult r = run_with(dir, c.arguments);
        EXPECT_EQ(r.exit_status, c.status);
        EXPECT_EQ(r.out, c.out);
        std::string err = c.err.empty() ? "" : c.err + line_end;
        if (c.batch) {
            err += "powconv: 2 names: 1 converted, 1 failed (the first with status " + std::to_string(c.status) + ")" +
                   line_end;
        }
        EXPECT_EQ(r.err, err);
        EXPECT_EQ(r.err.find("unit"), std::string::npos);
        EXPECT_EQ(r.err.find(".powconv-"), std::string::npos);
        if (!c.kept.empty()) {
            EXPECT_EQ(read_file(path(c.kept)), "an old output\n");
        }
    }
    // The first of two NAMEs of one base name is converted whole and kept.
    EXPECT_EQ(read_file(path("out/scan.rit")).substr(0, 24), "   5.000   0.040   5.080");
    EXPECT_EQ(read_file(path("out/scan.uxd")).substr(83, 9), "        2");
}

// -d makes its folder, as mkdir -p does; a file in its way stops the run
// before any NAME is converted.
TEST_F(CommandLine, TheOutputFolderIsMadeOrRefusedFirst) {
    write_file(path("s.xy"), "theta,intensity\n5.0000,2\n5.0400,3\n5.0800,4\n");
    const ProgramResult made = run_with(dir, {"-q", "-d", "new/deeper", "s.xy"});
    EXPECT_EQ(made.exit_status, 0) << made.err;
    EXPECT_TRUE(path_exists(path("new/deeper/s.rit")));

    write_file(path("taken"), "a file\n");
    const ProgramResult refused = run_with(dir, {"-d", "taken", "s.xy"});
    EXPECT_EQ(refused.exit_status, severe_exit_status(9));
    EXPECT_EQ(refused.err, "powconv: taken: cannot be the output folder: a file of that name is in the way; nothing "
                           "was converted" + line_end);
    EXPECT_EQ(refused.out, "");
}

}  // namespace
