// The output formats a conversion can write, in the order their files are
// named, and sets of them. --help, the manual page and the messages take
// their list of formats from here.
#pragma once

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "output/cif_file.h"
#include "output/column_files.h"
#include "output/fxye_file.h"
#include "output/gsas_file.h"
#include "output/instprm_file.h"
#include "output/output_format.h"
#include "output/rig_file.h"
#include "output/rit_file.h"
#include "output/svg_file.h"
#include "output/udf_file.h"
#include "output/uxd_file.h"

/// Every output format, in the order their files are named.
inline constexpr const OutputFormatInfo* output_formats[] = {
    &rit_format,  &uxd_format,     &rig_format, &udf_format, &xy_format, &xye_format,
    &gsas_format, &fxye_format, &instprm_format, &cif_format, &svg_format,
};

/// The place in output_formats of one of its rows.
constexpr std::size_t format_index(const OutputFormatInfo& format) {
    std::size_t at = 0;
    while (output_formats[at] != &format) ++at;
    return at;
}

/// A set of output formats, of any number; iterated in the order of
/// output_formats.
class FormatSet {
public:
    FormatSet() : held_(std::size(output_formats), false) {}

    void add(const OutputFormatInfo& format) { held_[format_index(format)] = true; }
    bool contains(const OutputFormatInfo& format) const { return held_[format_index(format)]; }
    bool empty() const { return begin() == end(); }
    /// The first format of the set that has the flag, or null.
    const OutputFormatInfo* first_with(bool OutputFormatInfo::*flag) const {
        for (const OutputFormatInfo& format : *this)
            if (format.*flag) return &format;
        return nullptr;
    }

    class Iterator {
    public:
        using value_type = OutputFormatInfo;
        using difference_type = std::ptrdiff_t;
        Iterator() = default;
        Iterator(const FormatSet* set, std::size_t at) : set_(set), at_(set->next_held(at)) {}
        const OutputFormatInfo& operator*() const { return *output_formats[at_]; }
        const OutputFormatInfo* operator->() const { return output_formats[at_]; }
        Iterator& operator++() {
            at_ = set_->next_held(at_ + 1);
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        const FormatSet* set_ = nullptr;
        std::size_t at_ = 0;
    };
    Iterator begin() const { return {this, 0}; }
    Iterator end() const { return {this, held_.size()}; }

    bool operator==(const FormatSet& other) const = default;

private:
    std::size_t next_held(std::size_t at) const {
        while (at < held_.size() && !held_[at]) ++at;
        return at;
    }
    std::vector<bool> held_;  // by place in output_formats
};

/// The set of the formats with the flag.
FormatSet formats_with(bool OutputFormatInfo::*flag);

/// The files every run of the dialogue writes, and the command line when no
/// list is given.
inline FormatSet default_output_formats() { return formats_with(&OutputFormatInfo::dialogue_file); }

/// The set a list such as "rit,xye" names: words of the table (any case)
/// with a comma between them. Nothing for an empty list, an empty word or a
/// word that names no format.
std::optional<FormatSet> formats_from_list(std::string_view list);

/// True when a format of the set shows each point's error, so that the run
/// must carry the errors through its steps.
bool formats_need_errors(const FormatSet& formats);

/// The words of every format with a separator between them: "rit, uxd, ...".
std::string format_words(std::string_view separator);

/// The words of the formats of the set that hold 2-theta on its grid only
/// and so cannot be written against d or Q, with a separator between them;
/// empty when there are none.
std::string two_theta_only_words(const FormatSet& formats, std::string_view separator);

/// The words of the formats written against d or Q: "xy,xye,cif".
std::string axis_words(std::string_view separator);
