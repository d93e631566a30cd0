// File names in UTF-8 inside the program and in UTF-16 for the system: the
// conversion both ways, files whose names lie outside the ANSI code page
// made, found, read, replaced and deleted under exactly those names, and
// names that are not UTF-8 refused as bad names.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/paths.h"
#include "platform/whole_file.h"
#include "platform/windows/wide_text.h"
#include "records/units/units.h"
#include "support/exit_status.h"
#include "support/working_directory.h"

namespace {

namespace fs = std::filesystem;

// The source is UTF-8, so these hold the names' UTF-8 bytes.
const std::string size_name = "Größe_µθ.dat";
const std::string japanese_name = "日本_θ.dat";

fs::path utf8_path(const std::string& name) { return fs::path(std::u8string(name.begin(), name.end())); }

// The names in the current directory as the system holds them, in UTF-8 and
// sorted: a name stored in another encoding shows here as other characters.
std::vector<std::string> names_here() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
        const std::u8string name = entry.path().filename().u8string();
        names.emplace_back(name.begin(), name.end());
    }
    std::sort(names.begin(), names.end());
    return names;
}

TEST(WideText, UTF8NamesBecomeUTF16AndBadOnesAreRefused) {
    struct Case {
        const char* what;
        std::string name;
        std::uint32_t reason;
        std::wstring wide;
    };
    const Case cases[] = {
        {"Latin and Greek", "Probe_Größe_µθ.xy", 0, L"Probe_Gr\u00f6\u00dfe_\u00b5\u03b8.xy"},
        {"CJK", "日本.dat", 0, L"\u65e5\u672c.dat"},
        {"beyond the 16-bit range: a surrogate pair", "\xF0\x9D\x9C\x83.dat", 0, L"\xD835\xDF03.dat"},
        {"empty", "", 0, L""},
        {"as long as fits", std::string(platform::SystemName::capacity, 'a'),
         0, std::wstring(platform::SystemName::capacity, L'a')},
        {"one byte too long", std::string(platform::SystemName::capacity + 1, 'a'), ERROR_FILENAME_EXCED_RANGE, L""},
        {"a zero byte inside", std::string("a\0b.dat", 7), ERROR_INVALID_NAME, L""},
        {"Latin-1 bytes", "Gr\xF6\xDF" "e.dat", ERROR_NO_UNICODE_TRANSLATION, L""},
        {"a sequence cut short", "\xC3.dat", ERROR_NO_UNICODE_TRANSLATION, L""},
        {"an overlong slash", "a\xC0\xAF" "b.dat", ERROR_NO_UNICODE_TRANSLATION, L""},
        {"a surrogate written in UTF-8", "\xED\xA0\x80.dat", ERROR_NO_UNICODE_TRANSLATION, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::SystemName name;
        EXPECT_EQ(platform::make_system_name(c.name, name), c.reason);
        // Text with no bound on its length, a zero inside included, fails
        // only where it is not UTF-8.
        std::wstring wide = L"left over";
        EXPECT_EQ(platform::wide_text(c.name, wide), c.reason != ERROR_NO_UNICODE_TRANSLATION);
        if (c.reason == 0) {
            EXPECT_EQ(std::wstring(name.text), c.wide);
            EXPECT_EQ(wide, c.wide);
        }
    }
}

TEST(WideText, UTF16BecomesUTF8AndHalfASurrogatePairIsRefusedOrReplaced) {
    std::string text = "left over";
    EXPECT_TRUE(platform::utf8_text(L"Gr\u00f6\u00dfe_\u00b5\u03b8_\u65e5_\xD835\xDF03", text));
    EXPECT_EQ(text, "Größe_µθ_日_\xF0\x9D\x9C\x83");
    EXPECT_TRUE(platform::utf8_text(L"", text));
    EXPECT_EQ(text, "");

    const std::wstring half_pair = L"a\xD800" L"b";
    EXPECT_FALSE(platform::utf8_text(half_pair, text));
    EXPECT_TRUE(platform::utf8_text(half_pair, text, platform::InvalidWide::replace));
    EXPECT_EQ(text, "a\xEF\xBF\xBD" "b");

    // Into a buffer: whole, or nothing when it does not fit.
    char buffer[8];
    EXPECT_EQ(platform::utf8_text(L"\u00b5\u03b8", buffer, sizeof buffer, platform::InvalidWide::refuse), 4u);
    EXPECT_EQ(std::string(buffer, 4), "µθ");
    EXPECT_EQ(platform::utf8_text(L"\u65e5\u672c\u65e5", buffer, sizeof buffer, platform::InvalidWide::refuse), 0u);
    EXPECT_EQ(platform::utf8_text(half_pair, buffer, sizeof buffer, platform::InvalidWide::refuse), 0u);
}

using WindowsWideNames = WorkingDirectory;

// Each call that takes a name reaches the file of exactly that name: one
// written in another encoding would show as another name in the directory.
TEST_F(WindowsWideNames, AFileOutsideTheAnsiCodePageIsMadeReadReplacedAndDeleted) {
    platform::OpenResult made = platform::create_new_file(size_name);
    ASSERT_EQ(made.refusal, platform::Refusal::none);
    EXPECT_FALSE(made.read_only);
    EXPECT_TRUE(platform::write_record_bytes(made.handle, "10.00 100", true));
    EXPECT_TRUE(platform::close_file(made.handle));
    EXPECT_EQ(names_here(), std::vector<std::string>{size_name});
    EXPECT_EQ(platform::create_new_file(size_name).refusal, platform::Refusal::exists);

    const platform::OpenResult opened = platform::open_existing_file(size_name);
    ASSERT_EQ(opened.refusal, platform::Refusal::none);
    char bytes[64];
    const long got = platform::read_bytes(opened.handle, bytes, sizeof bytes);
    EXPECT_EQ(std::string(bytes, got > 0 ? static_cast<std::size_t>(got) : 0), "10.00 100\r\n");
    EXPECT_TRUE(platform::is_same_file(opened.handle, size_name));
    platform::close_file(opened.handle);
    std::string whole;
    EXPECT_EQ(platform::read_whole_file(size_name, 100, whole).outcome, platform::WholeFileOutcome::read);
    EXPECT_EQ(whole, "10.00 100\r\n");

    std::string full;
    ASSERT_TRUE(platform::full_path(size_name, full));
    EXPECT_EQ(full, cwd_ + "\\" + size_name);
    EXPECT_TRUE(platform::same_file(platform::name_state(size_name), platform::name_state(full)));
    EXPECT_EQ(platform::name_kind(size_name), platform::NameKind::file_or_directory);

    ASSERT_TRUE(platform::replace_file(size_name, japanese_name));
    EXPECT_EQ(names_here(), std::vector<std::string>{japanese_name});
    EXPECT_EQ(platform::name_kind(size_name), platform::NameKind::nothing);
    EXPECT_TRUE(platform::delete_file(japanese_name));
    EXPECT_EQ(names_here(), std::vector<std::string>{});

    const std::string folder = "Ordner_θ";
    fs::create_directory(utf8_path(folder));
    ASSERT_TRUE(platform::change_directory(folder));
    EXPECT_EQ(fs::current_path(), utf8_path(cwd_) / utf8_path(folder));
    ASSERT_TRUE(platform::change_directory(".."));
}

// The matches come as UTF-8 names, in the order of their bytes, with the
// folder as the pattern gave it; a pattern that matches nothing, or is no
// UTF-8 at all, stays as it is.
TEST_F(WindowsWideNames, WildcardsFindNamesOutsideTheAnsiCodePage) {
    fs::create_directory(utf8_path("Ordner_µ"));
    for (const char* name : {"b_θ.xy", "Ä_ö.xy", "a_Größe.xy", "c_日本.xy", "z.txt", "Ordner_µ/x_θ.xy"})
        std::ofstream(utf8_path(name)) << "1.0 10\n";
    fs::create_directory(utf8_path("d_µ.xy"));  // a folder is no file to convert
    struct Case {
        std::string pattern;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"*.xy", {"a_Größe.xy", "b_θ.xy", "c_日本.xy", "Ä_ö.xy"}},
        {"*θ*", {"b_θ.xy"}},
        {"Ordner_µ\\?_θ.xy", {"Ordner_µ\\x_θ.xy"}},
        {"*µ*.dat", {"*µ*.dat"}},
        {"\xFF*.xy", {"\xFF*.xy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(platform::expand_name_pattern(c.pattern), c.names);
    }
}

// Bytes that are not UTF-8 name no file: every call refuses them as a name
// the system cannot hold, and nothing is made under another name.
TEST_F(WindowsWideNames, NamesThatAreNotUTF8AreBadNames) {
    for (const std::string name : {"Gr\xF6\xDF" "e.dat", "\xC3.dat", "\xED\xA0\x80.dat"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(platform::create_new_file(name).refusal, platform::Refusal::bad_name);
        EXPECT_EQ(platform::open_existing_file(name).refusal, platform::Refusal::bad_name);
        std::string whole;
        EXPECT_EQ(platform::read_whole_file(name, 100, whole).refusal, platform::Refusal::bad_name);
        std::string full;
        EXPECT_FALSE(platform::full_path(name, full));
        EXPECT_FALSE(platform::delete_file(name));
        EXPECT_EQ(names_here(), std::vector<std::string>{});
    }
    EXPECT_EXIT(open_unit(21, "Gr\xF6\xDF" "e.dat", FileStatus::old_file), ended_with_error(43),
                starts_with("powconv: severe (43): file name specification error, unit 21, file Gr\xF6\xDF" "e.dat\r\n"));
}

}  // namespace
