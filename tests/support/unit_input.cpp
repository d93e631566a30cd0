/*
 * Writes given text to temporary files and connects units to them as old files. feed_unit first
 * closes the unit with Disposition::delete_file, so a unit fed twice reads only the newer text,
 * and UnitInput's TearDown closes the test unit the same way after each test.
 */
#include "support/unit_input.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>

#include "records/units/units.h"

std::string write_temp_file(std::string_view text) {
    // A name no other test process running at the same time makes.
    static const std::string process_tag = std::to_string(std::random_device()());
    static std::atomic<int> counter{0};
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
        ("powconv-unit-input-" + process_tag + "-" + std::to_string(++counter));
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!out) throw std::runtime_error("cannot write " + path.string());
    return path.string();
}

void feed_unit(std::string_view text, int unit) {
    close_unit(unit, Disposition::delete_file);
    open_unit(unit, write_temp_file(text), FileStatus::old_file);
}

void UnitInput::TearDown() { close_unit(test_unit, Disposition::delete_file); }
