#include "input/scans/containers/zip_archive.h"

#include <gtest/gtest.h>

#include <string>

#include "input/scans/scan_fixtures.h"

namespace {

using scan_fixtures::build_zip;
using scan_fixtures::Bytes;

TEST(ZipArchive, StoredAndDeflatedMembersAfterAnArchiveComment) {
    const std::string text(5000, 'x');
    auto zip = build_zip({{"a.txt", text, false}, {"dir/b.xml", text + "<end/>", true}});
    Bytes commented(zip.bytes);
    commented.u16(zip.end_record + 20, 7);
    commented.append("comment");
    const ZipDirectory directory = read_zip_directory(commented.data);
    ASSERT_EQ(directory.problem, "");
    ASSERT_EQ(directory.members.size(), 2u);
    EXPECT_EQ(directory.members[0].name, "a.txt");
    EXPECT_EQ(directory.members[1].name, "dir/b.xml");
    EXPECT_LT(directory.members[1].compressed_size, 200u);
    std::string contents;
    std::string problem;
    ASSERT_TRUE(read_zip_member(commented.data, directory.members[0], contents, problem)) << problem;
    EXPECT_EQ(contents, text);
    ASSERT_TRUE(read_zip_member(commented.data, directory.members[1], contents, problem)) << problem;
    EXPECT_EQ(contents, text + "<end/>");
}

TEST(ZipArchive, MembersThatCannotBeTrustedAreRefused) {
    const auto zip = build_zip({{"m", std::string(300, 'y'), true}});
    const ZipMember good = read_zip_directory(zip.bytes).members.at(0);
    const auto spoilt = [&good](auto change) {
        ZipMember member = good;
        change(member);
        return member;
    };
    const struct {
        const char* what;
        ZipMember member;
        const char* problem;
    } cases[] = {
        {"encrypted", spoilt([](ZipMember& m) { m.flags = 1; }), "member m is encrypted"},
        {"another method", spoilt([](ZipMember& m) { m.method = 12; }),
         "member m is compressed by a method other than deflate"},
        {"over the cap", spoilt([](ZipMember& m) { m.size = zip_member_cap + 1; }), "member m is larger than 256 MiB"},
        {"stored with two sizes", spoilt([](ZipMember& m) { m.method = 0; }),
         "member m states a size that its compressed bytes cannot give"},
        {"smaller than it inflates to", spoilt([](ZipMember& m) { m.size = 299; }),
         "member m is damaged or not of the size it states"},
        {"larger than it inflates to", spoilt([](ZipMember& m) { m.size = 301; }),
         "member m is damaged or not of the size it states"},
        {"running past the archive", spoilt([](ZipMember& m) { m.compressed_size = 5000; }),
         "member m runs past the end of the archive"},
        {"a local header past the end", spoilt([](ZipMember& m) { m.local_header = 1u << 31; }),
         "member m has no local header where the directory says"},
    };
    for (const auto& c : cases) {
        std::string contents;
        std::string problem;
        EXPECT_FALSE(read_zip_member(zip.bytes, c.member, contents, problem)) << c.what;
        EXPECT_EQ(problem, c.problem) << c.what;
    }
}

TEST(ZipArchive, DirectoriesThatCannotBeReadAreRefused) {
    const auto zip = build_zip({{"m", "data", false}});
    Bytes zip64(zip.bytes);
    zip64.u32(zip.end_record + 16, 0xFFFFFFFF);
    Bytes split(zip.bytes);
    split.u16(zip.end_record + 4, 1);
    Bytes long_name(zip.bytes);
    long_name.u16(zip.central_entries[0] + 28, 400);
    const struct {
        const char* what;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"not a zip archive", "plain text", "no zip directory at the end of the archive"},
        {"zip64", zip64.data, "a zip64 archive, which is not read"},
        {"in parts", split.data, "an archive in several parts"},
        {"a name past the directory", long_name.data, "a zip directory entry runs past the directory"},
    };
    for (const auto& c : cases) {
        const ZipDirectory directory = read_zip_directory(c.bytes);
        EXPECT_EQ(directory.problem, c.problem) << c.what;
        EXPECT_TRUE(directory.members.empty()) << c.what;
    }
}

}  // namespace
