// A fresh, empty current directory for each test, removed afterwards, and
// small helpers for the files in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "records/units/units.h"
#include "support/program_run.h"

/// A fresh, empty directory for a test, which a death test's child shares.
std::string make_test_directory();
/// Removes the test's directory with everything in it, when this process made it.
void remove_test_directory(const std::string& dir);

class WorkingDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        dir_ = make_test_directory();
        std::filesystem::current_path(dir_);
        cwd_ = std::filesystem::current_path().string();
    }
    void TearDown() override {
        for (int unit : {19, 20, 21, 22, 23}) close_unit(unit, Disposition::keep);
        std::filesystem::current_path(previous_);
        remove_test_directory(dir_);
    }

    /// The full path of a name in the test's directory, as the program reports it.
    std::string full(std::string_view name) const {
        return (std::filesystem::path(cwd_) / name).make_preferred().string();
    }

    static void put_file(const std::string& name, std::string_view bytes) {
        std::ofstream out(name, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string file_bytes(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    std::filesystem::path previous_;
    std::string dir_;
    std::string cwd_;
};
