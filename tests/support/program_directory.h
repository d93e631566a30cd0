// A fresh directory for each run of the real program, removed afterwards.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/program_run.h"

struct ProgramDirectory : testing::Test {
    std::string dir = make_temp_dir();
    void TearDown() override {
        // Give back any write permission a test took away, so the folder can go.
        std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(dir);
    }
    std::string path(const std::string& name) const { return dir + "/" + name; }
    /// The full path of a name in the directory, as the program reports it.
    std::string full_path(const std::string& name) const {
        return (std::filesystem::canonical(dir) / name).make_preferred().string();
    }
};
