// Feeding text to a unit: the text goes into a temporary file that the unit
// is connected to, as the program connects NAME.dat.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

/// The unit the reading tests use.
inline constexpr int test_unit = 31;

/// Connects `unit` (first closing it, deleting its file) to a new temporary
/// file that holds exactly `text`.
void feed_unit(std::string_view text, int unit = test_unit);

/// A new file in the system's temporary directory holding exactly `text`; its path.
std::string write_temp_file(std::string_view text);

/// Makes the console input read `text`: standard input is replaced by a
/// temporary file holding it. Only for death tests, whose child may lose its input.
void feed_console(std::string_view text);

/// Closes the test unit after each test and deletes its file.
class UnitInput : public ::testing::Test {
protected:
    void TearDown() override;
};
