// The new output files of one NAME, written under temporary names in the
// folder of each and put in the place of the old ones only once every one of
// them is written: a NAME that fails leaves its old outputs as they were.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/paths.h"
#include "records/errors/failure.h"

class OutputSet {
public:
    /// `input` is the NAME the files are made for, as the user gave it.
    explicit OutputSet(std::string_view input);
    /// Removes whatever was written and not put in place.
    ~OutputSet();
    OutputSet(const OutputSet&) = delete;
    OutputSet& operator=(const OutputSet&) = delete;

    /// Checks what stands under an output's name: a folder there, or a file
    /// marked read-only, refuses the NAME before anything is written.
    std::optional<Failure> check_old_file(const platform::NameState& old, std::string_view name) const;
    /// Writes `bytes` as the new file for `name` (as the user named its
    /// folder and NAME), under a temporary name beside it.
    std::optional<Failure> add(std::string_view name, std::string_view bytes);
    /// Puts every file written in the place of its final name. Should the
    /// system refuse one, those before it stay in place, it and those after
    /// it are removed, and the failure names it.
    std::optional<Failure> put_in_place();

private:
    std::string input_;
    std::uint64_t set_;
    std::vector<std::string> names_;  // of each file, in the order added
};
