// The output formats: the list --formats takes, the files each set of
// formats writes, the errors an .xye file shows after the steps, and the
// .xy and .xye files read back by the field's reference reader, xyconv.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "input/scans/cif_file.h"
#include "input/scans/gsas_file.h"
#include "output/output_formats.h"
#include "support/dialogue_text.h"
#include "support/program_directory.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using Formats = ProgramDirectory;

ProgramResult run_with(const std::string& dir, std::vector<std::string> arguments) {
    ProgramOptions options;
    options.arguments = std::move(arguments);
    return run_program(dir, "", options);
}

FormatSet set_of(std::initializer_list<const OutputFormatInfo*> formats) {
    FormatSet set;
    for (const OutputFormatInfo* format : formats) set.add(*format);
    return set;
}

}  // namespace

// The words of the set in its order, as a failed comparison shows it.
void PrintTo(const FormatSet& set, std::ostream* out) {
    std::string words;
    for (const OutputFormatInfo& format : set) words += (words.empty() ? "" : ",") + std::string(format.word);
    *out << "{" << words << "}";
}

namespace {

TEST(FormatList, NamesASetOrNothing) {
    struct Case { const char* list; std::optional<FormatSet> set; };
    const Case cases[] = {
        {"rit,uxd,rig,udf", default_output_formats()},
        {"xye", set_of({&xye_format})},
        {"XY,rit", set_of({&xy_format, &rit_format})},
        {"xy,xy,udf", set_of({&xy_format, &udf_format})},
        {"xye,xy,udf,rig,uxd,rit",
         set_of({&rit_format, &uxd_format, &rig_format, &udf_format, &xy_format, &xye_format})},
        {"cif,GSAS,fxye,instprm", set_of({&gsas_format, &fxye_format, &instprm_format, &cif_format})},
        {"gsa", std::nullopt},
        {"", std::nullopt},
        {"xy,", std::nullopt},
        {",xy", std::nullopt},
        {"xy,,rit", std::nullopt},
        {"xy rit", std::nullopt},
        {".xy", std::nullopt},
        {"dat", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(formats_from_list(c.list), c.set) << "'" << c.list << "'";
    EXPECT_FALSE(formats_need_errors(default_output_formats()));
    EXPECT_FALSE(formats_need_errors(set_of({&xy_format, &rit_format})));
    EXPECT_TRUE(formats_need_errors(set_of({&xye_format})));
    EXPECT_FALSE(formats_need_errors(set_of({&xy_format, &instprm_format})));
    for (const OutputFormatInfo* format : {&gsas_format, &fxye_format, &cif_format})
        EXPECT_TRUE(formats_need_errors(set_of({format})));
}

// A set goes through its formats in the list's order, whatever order they
// were added in, and finds the first of them with a flag.
TEST(FormatList, SetsKeepTheListOrder) {
    const FormatSet set = set_of({&svg_format, &instprm_format, &xy_format, &rit_format, &xy_format});
    std::vector<std::string_view> words;
    for (const OutputFormatInfo& format : set) words.push_back(format.word);
    EXPECT_EQ(words, (std::vector<std::string_view>{"rit", "xy", "instprm", "svg"}));
    EXPECT_TRUE(set.contains(instprm_format));
    EXPECT_FALSE(set.contains(xye_format));
    EXPECT_EQ(set.first_with(&OutputFormatInfo::plot), &svg_format);
    EXPECT_EQ(set.first_with(&OutputFormatInfo::names_parameter_file), &instprm_format);
    EXPECT_EQ(set.first_with(&OutputFormatInfo::needs_errors), &svg_format);
    EXPECT_EQ(set_of({&rit_format}).first_with(&OutputFormatInfo::plot), nullptr);
    EXPECT_TRUE(FormatSet().empty());
    EXPECT_FALSE(set_of({&svg_format}).empty());
    EXPECT_EQ(two_theta_only_words(set_of({&gsas_format, &xy_format, &rit_format}), ", "), "rit, gsas");
    EXPECT_EQ(formats_with(&OutputFormatInfo::dialogue_file), formats_from_list("rit,uxd,rig,udf"));
}

// A format that needs the wavelength, or writes against d or Q, is left out
// of a NAME whose file gives none, with its own status and a line saying
// how to give it; the others are written, and the .gsa names no parameter
// file. With --wavelength every one is written.
TEST_F(Formats, WithoutAWavelengthItsFormatsAreLeftOut) {
    write_file(path("a.dat"), small_pattern);
    const std::string missing = "no wavelength is known (the file gives none); --wavelength gives it, in angstrom or "
                                "as an anode such as Cu" + text_line_end;
    const ProgramResult r = run_with(dir, {"-k", "2", "-F", "xy,gsas,instprm,cif", "a"});
    EXPECT_EQ(r.exit_status, 122);
    EXPECT_EQ(r.out, "a.dat: siemens, 4 points, from 10.000 to 11.500 by 0.500: a.xy a.gsa" + text_line_end);
    EXPECT_EQ(r.err, "powconv: a.dat: not written as .instprm .cif: " + missing);
    EXPECT_FALSE(path_exists(path("a.instprm")));
    EXPECT_FALSE(path_exists(path("a.cif")));
    EXPECT_EQ(read_file(path("a.gsa")).substr(82, 5), "BANK ");

    const ProgramResult axis = run_with(dir, {"-k", "2", "--axis", "d", "-F", "xy,cif", "-d", "d", "a"});
    EXPECT_EQ(axis.exit_status, 122);
    EXPECT_EQ(axis.out, "");
    EXPECT_EQ(axis.err, "powconv: a.dat: not written as .xy .cif: " + missing);
    EXPECT_FALSE(path_exists(path("d/a.xy")));

    const ProgramResult given = run_with(dir, {"-k", "2", "-F", "xy,gsas,instprm,cif", "--wavelength", "1.5406", "a"});
    EXPECT_EQ(given.exit_status, 0) << given.err;
    EXPECT_EQ(given.out,
              "a.dat: siemens, 4 points, from 10.000 to 11.500 by 0.500: a.xy a.gsa a.instprm a.cif" + text_line_end);
    EXPECT_EQ(read_file(path("a.gsa")).substr(82, 35), "Instrument parameter file:a.instprm");
    EXPECT_NE(read_file(path("a.instprm")).find("\r\nLam:1.5406\r\n"), std::string::npos);
}

// The text of the line of `bytes` that begins with `head`, up to its CR LF.
std::string line_from(const std::string& bytes, const std::string& head) {
    const std::size_t at = bytes.find(head);
    if (at == std::string::npos) return "(no line " + head + ")";
    return bytes.substr(at + head.size(), bytes.find('\r', at) - at - head.size());
}

// A title is read once into UTF-8, in an instrument kind and in a kind of
// the dialogue alike (a byte of an 8-bit code page as its Latin-1
// character), and each format writes it in the encoding it states: UTF-8,
// cut between characters, in the fixed layouts, the plot and --info; ASCII
// with one '?' a character in the GSAS records, whose columns must not
// move; CIF 1.1's codes in the .cif. The dialogue, reading the same file,
// writes its bytes as they stand.
TEST_F(Formats, EachFormatWritesTheTitleInTheEncodingItStates) {
    struct Case {
        std::string title, utf8, udf, gsas, cif;
    };
    const Case cases[] = {
        // "Quarz 25°C" in Latin-1.
        {"Quarz 25\xB0" "C", "Quarz 25\xC2\xB0" "C", "Quarz 25", "Quarz 25?C", "'Quarz 25\\%C'"},
        // "α-Al2O3 θ–2θ" in UTF-8: Greek letters and an en dash.
        {"\xCE\xB1-Al2O3 \xCE\xB8\xE2\x80\x93" "2\xCE\xB8", "\xCE\xB1-Al2O3 \xCE\xB8\xE2\x80\x93" "2\xCE\xB8",
         "\xCE\xB1-Al2O3", "?-Al2O3 ??2?", "'\\a-Al2O3 \\q--2\\q'"},
        // "Café 日本" in UTF-8: an accent code (whose quote makes the text
        // double-quoted), and characters CIF has no code for.
        {"Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC", "Caf\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC", "Caf\xC3\xA9   ",
         "Caf? ??", "\"Caf\\'e ??\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        write_file(path("u.uxd"), "_SAMPLE='" + c.title + "'\n_START=10\n_STEPSIZE=0.5\n_COUNTS\n1\n2\n3\n");
        write_file(path("s.dat"), c.title + "\r\n3\r\n10.0\r\n0.5\r\n1 2 3\r\n");
        for (const std::string name : {"u.uxd", "s.dat"}) {
            SCOPED_TRACE(name);
            fs::remove_all(path("out"));
            const ProgramResult r = run_with(dir, {"-q", "-k", name == "s.dat" ? "siemens" : "uxd", "-F",
                                                   "rit,udf,gsas,fxye,cif,svg", "--wavelength", "Cu", "-d", "out", name});
            ASSERT_EQ(r.exit_status, 0) << r.err;
            const std::string base = path("out/" + name.substr(0, 1));
            const std::string padded = c.utf8 + std::string(56 - c.utf8.size(), ' ');
            EXPECT_EQ(read_file(base + ".rit").substr(25, padded.size() + 2), padded + "\r\n");
            EXPECT_EQ(line_from(read_file(base + ".udf"), "SampleIdent,"), c.udf + ",/");
            for (const char* gsas : {".gsa", ".fxye"})
                EXPECT_EQ(read_file(base + gsas).substr(0, 82), c.gsas + std::string(80 - c.gsas.size(), ' ') + "\r\n")
                    << gsas;
            EXPECT_EQ(line_from(read_file(base + ".cif"), "_pd_spec_description "), c.cif);
            EXPECT_NE(read_file(base + ".svg").find(">" + c.utf8 + "</text>"), std::string::npos);
            const ProgramResult info = run_with(dir, {"--info", "-k", name == "s.dat" ? "siemens" : "uxd", name});
            EXPECT_NE(info.out.find("  title: " + c.utf8 + text_line_end), std::string::npos) << info.out;
        }
    }
    // The dialogue's files keep the title's bytes.
    write_file(path("d.dat"), "Quarz 25\xB0" "C\r\n3\r\n10.0\r\n0.5\r\n1 2 3\r\n");
    ASSERT_EQ(run_program(dir, "d\n2\n0\n1\n1\n1\n0\n0\n").exit_status, 0);
    EXPECT_EQ(read_file(path("d.rit")).substr(25, 12), "Quarz 25\xB0" "C  ");
}

// --axis d and q write .xy, .xye and .cif against d or Q, from the file's
// K-alpha1 or the one given, after the steps, in 2-theta, have been made:
// 60 degrees lies at d = lambda and Q = 2 pi / lambda, 90 degrees at
// d = lambda / sqrt 2. The d columns run from the largest angle down.
TEST_F(Formats, AxisDAndQFromTheWavelength) {
    // 30, 60, 90 and 120 degrees, doubled by --factor.
    write_file(path("a.dat"), "A\n4\n30.0\n30.0\n1 2 3 4\n");
    struct Case { std::vector<std::string> options; std::string xy; };
    const Case cases[] = {
        {{"--axis", "d", "--wavelength", "1.5406"},
         "0.889465825 8\r\n1.08936871 6\r\n1.5406 4\r\n2.97621066 2\r\n"},
        {{"--axis", "q", "--wavelength", "1.5406"},
         "2.11113595 2\r\n4.07840147 4\r\n5.76773067 6\r\n7.06399856 8\r\n"},
        {{"--axis", "d", "--wavelength", "Mo"},
         "0.409525516 8\r\n0.501564275 6\r\n0.709319 4\r\n1.37029908 2\r\n"},
        {{"--axis", "2theta", "--wavelength", "Mo"}, "30.00 2\r\n60.00 4\r\n90.00 6\r\n120.00 8\r\n"},
        // The words in any case, as people write them.
        {{"--axis", "D", "--wavelength", "1.5406"},
         "0.889465825 8\r\n1.08936871 6\r\n1.5406 4\r\n2.97621066 2\r\n"},
        {{"--axis", "Q", "--wavelength", "1.5406"},
         "2.11113595 2\r\n4.07840147 4\r\n5.76773067 6\r\n7.06399856 8\r\n"},
        {{"--axis", "2Theta", "--wavelength", "Mo"}, "30.00 2\r\n60.00 4\r\n90.00 6\r\n120.00 8\r\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments{"-q", "-k", "2", "-f", "2", "-F", "xy,xye,cif"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("a");
        SCOPED_TRACE(c.options[1] + " " + c.options.back());
        const ProgramResult r = run_with(dir, arguments);
        ASSERT_EQ(r.exit_status, 0) << r.err;
        EXPECT_EQ(read_file(path("a.xy")), c.xy);
        // The .xye and the .cif hold the same first column.
        std::istringstream xy(c.xy), xye(read_file(path("a.xye")));
        const std::string cif = read_file(path("a.cif"));
        for (std::string row, row_e; std::getline(xy, row) && std::getline(xye, row_e);) {
            const std::string x = row.substr(0, row.find(' '));
            EXPECT_EQ(row_e.substr(0, x.size() + 1), x + " ");
            if (c.options[1] != "2theta" && c.options[1] != "2Theta") {
                EXPECT_NE(cif.find("\r\n" + x + " "), std::string::npos) << x;
            }
        }
        const bool d = c.options[1] == "d" || c.options[1] == "D", q = c.options[1] == "q" || c.options[1] == "Q";
        EXPECT_EQ(cif.find("_pd_proc_d_spacing") != std::string::npos, d);
        EXPECT_EQ(cif.find("_pd_proc_recip_len_Q") != std::string::npos, q);
        EXPECT_EQ(cif.find("_pd_meas_2theta_range_min") != std::string::npos, !d && !q);
    }
}

// Every set of formats, named in the table's order or the reverse one:
// exactly its files are written, the four of the dialogue byte for byte as
// without the option, and the line names the files written.
TEST_F(Formats, EachSetWritesExactlyItsFiles) {
    write_file(path("a.dat"), small_pattern);
    ASSERT_EQ(run_with(dir, {"-q", "-k", "siemens", "a"}).exit_status, 0);
    std::string expected[6];
    for (int k = 0; k < 4; ++k) expected[k] = read_file(path(std::string("a") + extensions[k]));
    expected[4] = "10.0000 1\r\n10.5000 2\r\n11.0000 3\r\n11.5000 4\r\n";
    expected[5] = "10.0000 1 1\r\n10.5000 2 1.4142135\r\n11.0000 3 1.7320508\r\n11.5000 4 2\r\n";

    for (unsigned set = 1; set < 64; ++set) {
        std::string list, named;
        for (const OutputFormatInfo* info : output_formats) {
            if (!(set & (1u << format_index(*info)))) continue;
            const std::string word(info->word);
            list = set % 2 ? (list.empty() ? word : list + "," + word) : (list.empty() ? word : word + "," + list);
            named += " a" + std::string(info->extension);
        }
        SCOPED_TRACE("--formats " + list);
        for (const OutputFormatInfo* info : output_formats) fs::remove(path("a" + std::string(info->extension)));
        const ProgramResult r = run_with(dir, {"-k", "siemens", "--formats", list, "a"});
        ASSERT_EQ(r.exit_status, 0) << r.err;
        EXPECT_EQ(r.out, "a.dat: siemens, 4 points, from 10.000 to 11.500 by 0.500:" + named + text_line_end);
        for (const OutputFormatInfo* info : output_formats) {
            const std::string file = path("a" + std::string(info->extension));
            const std::size_t k = format_index(*info);
            if (set & (1u << k)) EXPECT_EQ(read_file(file), expected[k]) << info->word;
            else EXPECT_FALSE(path_exists(file)) << info->word;
        }
    }
}

// The errors of a run with an added pattern, a factor and pairs summed, on
// the Windows build as on Linux: a = {9, 16, 1, 1}, b = {16, 9, 1, 1},
// counting errors {3, 4, 1, 1} and {4, 3, 1, 1}; a + b = {25, 25, 2, 2}
// with {5, 5, sqrt 2, sqrt 2}; times 2; in pairs {100, 8} with
// sqrt(100 + 100) and sqrt(8 + 8). The intensities are those of the .rit
// file of the same run without errors.
TEST_F(Formats, XyeShowsTheErrorsAfterTheSteps) {
    write_file(path("a.dat"), "A\n4\n10.0\n0.5\n9 16 1 1\n");
    write_file(path("b.dat"), "B\n4\n10.0\n0.5\n16 9 1 1\n");
    const ProgramResult r =
        run_with(dir, {"-k", "siemens", "-a", "a.dat", "-w", "1,1,1", "-f", "2", "-g", "2", "-F", "xy,xye,rit", "b"});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    EXPECT_EQ(r.out, "b.dat: siemens, 2 points, from 10.000 to 11.000 by 1.000: b.rit b.xy b.xye" + text_line_end);
    EXPECT_EQ(read_file(path("b.xy")), "10.000 100\r\n11.000 8\r\n");
    EXPECT_EQ(read_file(path("b.xye")), "10.000 100 14.142136\r\n11.000 8 4\r\n");
    const std::string rit = read_file(path("b.rit"));
    ASSERT_EQ(run_with(dir, {"-q", "-k", "siemens", "-a", "a.dat", "-w", "1,1,1", "-f", "2", "-g", "2", "b"}).exit_status,
              0);
    EXPECT_EQ(read_file(path("b.rit")), rit);
}

// The rows of an .xy or .xye file as this test reads them: angle, intensity
// as the float it reads back to, and error when there is one.
struct ColumnRow {
    double angle = 0.0;
    float intensity = 0.0f, error = 0.0f;
};
std::vector<ColumnRow> column_rows(const std::string& text) {
    std::vector<ColumnRow> rows;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string angle, intensity, error;
        fields >> angle >> intensity >> error;
        rows.push_back({std::strtod(angle.c_str(), nullptr), std::strtof(intensity.c_str(), nullptr),
                        error.empty() ? 0.0f : std::strtof(error.c_str(), nullptr)});
    }
    return rows;
}

// This program's own columns kind reads its .xy and .xye back to the same
// values: every intensity and error to the bit, every angle within a
// thousandth of the step; and an .xye converted again into an .xye gives the
// same errors, so nothing is lost on a round trip.
TEST_F(Formats, ColumnsKindReadsBackXyAndXye) {
    write_file(path("a.dat"), "A\n6\n10.0\n0.02\n9 16 1 1 1234567 0.3\n");
    write_file(path("b.dat"), "B\n6\n10.0\n0.02\n16 9 1 1 7 2.5\n");
    ASSERT_EQ(run_with(dir, {"-q", "-k", "siemens", "-a", "a.dat", "-w", "1,3,7", "-f", "1.5", "-s", "0.03", "-F",
                             "xy,xye", "b"})
                  .exit_status,
              0);
    fs::create_directory(path("out"));
    for (const char* extension : {".xy", ".xye"}) {
        SCOPED_TRACE(extension);
        const std::string name = std::string("b") + extension;
        const ProgramResult again = run_with(dir, {"-q", "-d", "out", "-F", "xye", name});
        ASSERT_EQ(again.exit_status, 0) << again.err;
        const std::vector<ColumnRow> first = column_rows(read_file(path("b.xye")));
        const std::vector<ColumnRow> second = column_rows(read_file(path("out/b.xye")));
        ASSERT_EQ(first.size(), second.size());
        ASSERT_GE(first.size(), 2u);
        const double step = first[1].angle - first[0].angle;
        for (std::size_t k = 0; k < first.size(); ++k) {
            EXPECT_NEAR(second[k].angle, first[k].angle, step / 1000) << k;
            EXPECT_EQ(second[k].intensity, first[k].intensity) << k;
            // An .xy file has no errors: they are those of counts again.
            if (std::string(extension) == ".xye") {
                EXPECT_EQ(second[k].error, first[k].error) << k;
            }
        }
    }
}

// A synchrotron-size scan, beyond the dialogue's 40000 points: 49497
// points from 0.5 degrees by 0.001, as text columns. Taken as it is, every
// format holds every point; through every step (a constant, a factor, a
// regrid to half the step, pairs summed) the result is worked out here:
// with Y' = (Y + 1) * 2, new point 2j of the regrid is Y'_j and new point
// 2j + 1 halfway to Y'_(j+1), so pair j sums to Y'_j + (Y'_j + Y'_(j+1)) / 2,
// labelled at old angle j; the errors, from sqrt(Y), follow as independent
// errors do. A new angle lies within the last bit of a single-precision
// angle of where it should, a few thousandths of a step: the interpolation
// weights, and so the values and errors, move by as much.
TEST_F(Formats, ASynchrotronSizeScanThroughEveryFormatAndStep) {
    constexpr int n = 49497;
    // Smooth, so that the last bit of a single-precision angle, which moves
    // a point by a millionth of a step, moves no value by more than that.
    auto y = [](int i) { return std::round(1000.0 + 300.0 * std::sin(i / 100.0)); };
    std::string text = "twotheta intensity\n";
    char line[64];
    for (int i = 0; i < n; ++i) {
        std::snprintf(line, sizeof line, "%.3f %.0f\n", 0.5 + i * 0.001, y(i));
        text += line;
    }
    write_file(path("long.xy"), text);
    fs::create_directory(path("plain"));
    fs::create_directory(path("steps"));
    const ProgramResult plain = run_with(dir, {"-d", "plain", "-F", "rit,uxd,rig,udf,xy,xye", "long.xy"});
    ASSERT_EQ(plain.exit_status, 0) << plain.err;
    // The end is 49496 single-precision steps of 0.001 from the start, as
    // the line shows it.
    EXPECT_EQ(plain.out.substr(0, 66), "long.xy: columns, 49497 points, from 0.500 to 49.996002 by 0.001: ");
    const std::vector<ColumnRow> rows = column_rows(read_file(path("plain/long.xye")));
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(n));
    EXPECT_NEAR(rows.back().angle, 49.996, 1e-5);
    EXPECT_EQ(rows.back().intensity, static_cast<float>(y(n - 1)));
    EXPECT_EQ(rows.back().error, std::sqrt(static_cast<float>(y(n - 1))));
    // Records of eight (.rit, .uxd, .udf) and four (.rig) points, after the header.
    auto lines_of = [&](const std::string& name) {
        const std::string bytes = read_file(path("plain/long" + name));
        return static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n'));
    };
    EXPECT_EQ(lines_of(".xy"), n);
    EXPECT_EQ(lines_of(".rit"), 1 + (n + 7) / 8);
    EXPECT_EQ(lines_of(".uxd"), 1 + (n + 7) / 8);
    EXPECT_EQ(lines_of(".rig"), 1 + (n + 3) / 4);
    EXPECT_EQ(lines_of(".udf"), 20 + (n + 7) / 8 + 1);
    const std::string uxd = read_file(path("plain/long.uxd"));
    EXPECT_EQ(uxd.substr(0, 25), "   0.500   0.001  49.996 ");

    const ProgramResult steps = run_with(
        dir, {"-d", "steps", "-c", "1", "-f", "2", "-s", "0.0005", "-g", "2", "-F", "xye,rit", "long.xy"});
    ASSERT_EQ(steps.exit_status, 0) << steps.err;
    const std::vector<ColumnRow> summed = column_rows(read_file(path("steps/long.xye")));
    // The regrid ends on the last angle: its point is a group of its own.
    ASSERT_EQ(summed.size(), static_cast<std::size_t>(n));
    for (int j : {0, 1, 2, 20000, 40000, 45000, n - 2}) {
        SCOPED_TRACE(j);
        const double a = (y(j) + 1) * 2, b = (y(j + 1) + 1) * 2;
        const double ea = 2 * std::sqrt(y(j)), eb = 2 * std::sqrt(y(j + 1));
        EXPECT_NEAR(summed[j].angle, 0.5 + j * 0.001, 1e-5);
        EXPECT_NEAR(summed[j].intensity, a + (a + b) / 2, 1e-3 * a);
        EXPECT_NEAR(summed[j].error, std::sqrt(ea * ea + 0.25 * ea * ea + 0.25 * eb * eb), 5e-3 * ea);
    }
    EXPECT_EQ(read_file(path("steps/long.rit")).substr(0, 25), "   0.500   0.001  49.996 ");
    EXPECT_NEAR(summed[n - 1].intensity, (y(n - 1) + 1) * 2, 1e-3 * y(n - 1));
}

// A columns file of uneven angles and its own errors, regridded with --step:
// each new point's error is that of an interpolation between its two true
// neighbours, from the file's errors, as the regridding step carries them.
TEST_F(Formats, UnevenAnglesCarryTheirErrorsOntoTheNewGrid) {
    write_file(path("uneven.csv"), "1.0,10,1\n1.1,20,2\n1.5,30,3\n2.0,40,4\n");
    const ProgramResult r = run_with(dir, {"-q", "-s", "0.25", "-F", "xye", "uneven.csv"});
    ASSERT_EQ(r.exit_status, 0) << r.err;
    const std::vector<ColumnRow> rows = column_rows(read_file(path("uneven.xye")));
    ASSERT_EQ(rows.size(), 5u);
    // 1.25 lies 0.375 of the way from 1.1 to 1.5: sqrt((0.625 * 2)^2 + (0.375 * 3)^2).
    const float expected[][2] = {{10, 1}, {23.75f, 1.681703f}, {30, 3}, {35, 2.5f}, {40, 4}};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        EXPECT_NEAR(rows[k].angle, 1.0 + 0.25 * static_cast<double>(k), 1e-9) << k;
        EXPECT_NEAR(rows[k].intensity, expected[k][0], 1e-4) << k;
        EXPECT_NEAR(rows[k].error, expected[k][1], 1e-5) << k;
    }
}

// The most decimals the eight columns of a .gsa field hold for a value: a
// value between -1 and 1 has no 0 before its point.
int held_decimals(double value) {
    int digits = std::fabs(value) + 0.5 >= 1.0 ? 1 : 0;
    for (double power = 10.0; std::fabs(value) + 0.5 >= power; power *= 10.0) ++digits;
    return std::clamp(8 - digits - (value < 0.0 ? 1 : 0) - 1, 0, 7);
}

// Random sets of steps (an added pattern, a constant, a factor, a regrid,
// sums): the .gsa, .fxye and .cif of each run, read back by this program's
// readers, give the points of its .xye: the grid and each angle, each value
// and error to what the format holds (.gsa: eight columns; .fxye: to the
// bit; .cif: values to the bit, errors to two digits at least).
TEST_F(Formats, RandomStepsReadBackThroughTheNewFormats) {
    std::ostringstream first, second;
    first << "First\n200\n5.0\n0.0137\n";
    second << "Second\n200\n5.0\n0.0137\n";
    for (int i = 0; i < 200; ++i) {
        first << (i * 7919 % 1000) << (i % 8 == 7 ? "\n" : " ");
        second << (i % 50) * 0.37 << (i % 8 == 7 ? "\n" : " ");
    }
    write_file(path("p.dat"), first.str());
    write_file(path("b.dat"), second.str());
    std::mt19937 random(31);
    const std::vector<std::vector<std::string>> choices = {
        {"-a", "b.dat", "-w", "1,1,1"}, {"-a", "b.dat", "-w", "0.5,1.5,1.1"}, {"-c", "3.5"}, {"-c", "-20"},
        {"-f", "1.37"}, {"-f", "0.5"}, {"-s", "0.0101"}, {"-s", "0.02"}, {"-g", "2"}, {"-g", "3"}};
    for (int round = 0; round < 16; ++round) {
        std::vector<std::string> arguments{"-q", "-k", "2", "--wavelength", "Cu", "-F", "xye,gsas,fxye,cif"};
        std::string shown;
        for (std::size_t k = 0; k < choices.size(); k += 2) {
            const std::size_t pick = k + random() % 3;  // either of the pair, or neither
            if (pick >= k + 2) continue;
            arguments.insert(arguments.end(), choices[pick].begin(), choices[pick].end());
            shown += " " + choices[pick].front() + " " + choices[pick].back();
        }
        arguments.push_back("p");
        SCOPED_TRACE("steps" + shown);
        const ProgramResult r = run_with(dir, arguments);
        ASSERT_EQ(r.exit_status, 0) << r.err;
        const std::vector<ColumnRow> rows = column_rows(read_file(path("p.xye")));
        const std::size_t n = rows.size();
        ASSERT_GE(n, 2u);
        const double step = rows[1].angle - rows[0].angle;
        const ScanFile gsas = read_gsas_file(read_file(path("p.gsa")));
        const ScanFile fxye = read_gsas_file(read_file(path("p.fxye")));
        const ScanFile cif = read_cif_file(read_file(path("p.cif")));
        for (const ScanFile* file : {&gsas, &fxye, &cif}) {
            ASSERT_EQ(file->problem, ScanFileProblem::none) << file->message;
            ASSERT_EQ(file->scans.at(0).intensity.size(), n);
        }
        const Scan &g = gsas.scans[0], &f = fxye.scans[0], &c = cif.scans[0];
        ASSERT_EQ(c.error.size(), n);
        for (std::size_t i = 0; i < n; ++i) {
            const ColumnRow& row = rows[i];
            const double tolerance = step * 1e-3;
            EXPECT_NEAR(g.start + static_cast<double>(i) * g.step, row.angle, tolerance) << "gsa angle " << i;
            EXPECT_NEAR(f.angles.at(i), row.angle, tolerance) << "fxye angle " << i;
            EXPECT_NEAR(c.start + static_cast<double>(i) * c.step, row.angle, tolerance) << "cif angle " << i;
            // Half a unit of the last decimal written, and the rounding of
            // the number read to single precision.
            const auto held = [](float x) {
                return 0.5 * std::pow(10.0, -held_decimals(x)) * 1.000001 + std::fabs(x) * 1.2e-7;
            };
            EXPECT_NEAR(g.intensity[i], row.intensity, held(row.intensity)) << "gsa intensity " << i;
            EXPECT_NEAR(g.error[i], row.error, held(row.error)) << "gsa error " << i;
            EXPECT_EQ(f.intensity[i], row.intensity) << "fxye intensity " << i;
            EXPECT_EQ(f.error[i], row.error) << "fxye error " << i;
            EXPECT_EQ(c.intensity[i], row.intensity) << "cif intensity " << i;
            EXPECT_NEAR(c.error[i], row.error, 0.05 * row.error * 1.000001) << "cif error " << i;
        }
    }
}

#ifndef _WIN32
// The rows of numbers xyconv gives for a file, its comment lines left out.
std::vector<std::vector<double>> rows_read_by_xyconv(const std::string& file, const std::string& out) {
    const std::string command = "xyconv -s '" + file + "' '" + out + "' >/dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::vector<std::vector<double>> rows;
    std::istringstream lines(read_file(out));
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::vector<double> row;
        for (std::string field; fields >> field;) row.push_back(std::strtod(field.c_str(), nullptr));
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::vector<double>> rows_of(const std::string& file) {
    std::vector<std::vector<double>> rows;
    std::istringstream lines(read_file(file));
    for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::vector<double> row;
        for (std::string field; fields >> field;) row.push_back(std::strtod(field.c_str(), nullptr));
        rows.push_back(row);
    }
    return rows;
}

// xyconv writes each value with six decimals: a value it read is the one
// written when the two agree to within that rounding, and a value that is
// not finite is the same word.
void expect_same_values(const std::vector<std::vector<double>>& read, const std::vector<std::vector<double>>& written) {
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        ASSERT_EQ(read[i].size(), written[i].size()) << "row " << i;
        for (std::size_t k = 0; k < read[i].size(); ++k) {
            const double a = read[i][k], b = written[i][k];
            if (std::isfinite(b)) EXPECT_NEAR(a, b, 5.0e-7 + 1e-15 * std::fabs(b)) << "row " << i << " column " << k;
            else if (std::isnan(b)) EXPECT_TRUE(std::isnan(a)) << "row " << i << " column " << k;
            else EXPECT_EQ(a, b) << "row " << i << " column " << k;
        }
    }
}
#endif

// A .cif of counts and one of processed values with their uncertainties,
// against 2-theta and against d, read by xyconv (Debian package libxy-bin,
// its pdcif reader) to the angles and values of the .xy of the same run.
TEST_F(Formats, XyconvReadsTheCif) {
#ifdef _WIN32
    GTEST_SKIP() << "xyconv is a Linux program; on Windows the bytes are compared with Linux's instead";
#else
    if (std::system("command -v xyconv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xyconv is not installed (Debian package libxy-bin)";
    std::ostringstream pattern;
    pattern << "Read back\n300\n5.0\n0.0137\n";
    for (int i = 0; i < 300; ++i) pattern << (i * 7919 % 1000) << (i % 8 == 7 ? "\n" : " ");
    write_file(path("p.dat"), pattern.str());
    const std::vector<std::vector<std::string>> runs = {
        {"-F", "xy,cif"}, {"-f", "1.37", "-F", "xy,xye,cif"}, {"--axis", "d", "-F", "xy,cif"}};
    for (const std::vector<std::string>& options : runs) {
        SCOPED_TRACE(options.front());
        std::vector<std::string> arguments{"-q", "-k", "2", "--wavelength", "Cu"};
        arguments.insert(arguments.end(), options.begin(), options.end());
        arguments.push_back("p");
        const ProgramResult r = run_with(dir, arguments);
        ASSERT_EQ(r.exit_status, 0) << r.err;
        const std::vector<std::vector<double>> read = rows_read_by_xyconv(path("p.cif"), path("read.txt"));
        const std::vector<std::vector<double>> written = rows_of(path("p.xy"));
        ASSERT_EQ(read.size(), written.size());
        for (std::size_t i = 0; i < read.size(); ++i) {
            ASSERT_GE(read[i].size(), 2u) << i;
            // xyconv shows six decimals.
            EXPECT_NEAR(read[i][0], written[i][0], 5.0e-7 + 1e-12) << "row " << i;
            // Every value with all its digits, counts and processed ones.
            EXPECT_NEAR(read[i][1], written[i][1], 5.0e-7 + 1e-12) << "row " << i;
        }
    }
#endif
}

// A pattern through every step, and a combination divided by 0 whose values
// are infinities and not-a-number, written as .xy and .xye and read back by
// xyconv (Debian package libxy-bin) to the same values.
TEST_F(Formats, XyconvReadsBackTheSameValues) {
#ifdef _WIN32
    GTEST_SKIP() << "xyconv is a Linux program; on Windows the bytes are compared with Linux's instead";
#else
    if (std::system("command -v xyconv >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xyconv is not installed (Debian package libxy-bin)";
    std::ostringstream pattern;
    pattern << "Read back\n300\n5.0\n0.0137\n";
    for (int i = 0; i < 300; ++i) pattern << (i * 7919 % 1000) * 0.37 - 20.0 << (i % 8 == 7 ? "\n" : " ");
    write_file(path("p.dat"), pattern.str());
    write_file(path("q.dat"), "Zero weight\n3\n1.0\n0.1\n5 0 -5\n");
    const ProgramResult steps = run_with(
        dir, {"-q", "-k", "2", "-a", "p.dat", "-w", "0.5,1.5,1.1", "-c", "3.5", "-f", "1.37", "-s", "0.0101", "-g", "3",
              "-F", "xy,xye", "p"});
    ASSERT_EQ(steps.exit_status, 0) << steps.err;
    const ProgramResult divided =
        run_with(dir, {"-q", "-k", "2", "-a", "q.dat", "-w", "1,1,0", "-F", "xy,xye", "q"});
    ASSERT_EQ(divided.exit_status, 0) << divided.err;
    EXPECT_EQ(read_file(path("q.xye")), "1.0000 inf inf\r\n1.1000 nan inf\r\n1.2000 -inf inf\r\n");
    for (const char* file : {"p.xy", "p.xye", "q.xy", "q.xye"}) {
        SCOPED_TRACE(file);
        expect_same_values(rows_read_by_xyconv(path(file), path("read.txt")), rows_of(path(file)));
    }
#endif
}

}  // namespace
