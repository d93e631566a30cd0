// The command line: which names to convert, and every answer of the dialogue
// given as an option. Numbers are converted as the dialogue converts what is
// typed at its prompts, so an option and an answer of the same text give the
// same value to the bit.
#include "run/command_line.h"

#include <charconv>
#include <cstddef>
#include <optional>

#include "core/file_reading.h"
#include "platform/files.h"
#include "run/anode_wavelengths.h"
#include "platform/paths.h"
#include "records/numbers/number_conversion.h"
#include "records/numbers/number_token.h"

namespace {

// The options, each with its short and long name; all but the flags take a value.
enum class Option {
    kind, columns, add, weights, constant, factor, step, group, formats, wavelength, axis, jobs, output_dir, quiet,
    info, json, help, version
};

struct OptionName {
    Option option;
    char short_name;  // 0: none
    std::string_view long_name;
    bool takes_value;
};

constexpr OptionName option_names[] = {
    {Option::kind, 'k', "kind", true},         {Option::add, 'a', "add", true},
    {Option::weights, 'w', "weights", true},   {Option::constant, 'c', "constant", true},
    {Option::factor, 'f', "factor", true},     {Option::step, 's', "step", true},
    {Option::group, 'g', "group", true},       {Option::formats, 'F', "formats", true},
    {Option::jobs, 'j', "jobs", true},         {Option::output_dir, 'd', "output-dir", true},
    {Option::quiet, 'q', "quiet", false},      {Option::info, 'i', "info", false},
    {Option::json, 0, "json", false},          {Option::help, 'h', "help", false},
    {Option::version, 0, "version", false},    {Option::columns, 0, "columns", true},
    {Option::wavelength, 0, "wavelength", true}, {Option::axis, 0, "axis", true},
};

const OptionName* find_short(char name) {
    for (const OptionName& option : option_names)
        if (option.short_name == name) return &option;
    return nullptr;
}

const OptionName* find_long(std::string_view name) {
    for (const OptionName& option : option_names)
        if (option.long_name == name) return &option;
    return nullptr;
}

// A number as the dialogue reads it at a prompt: a number token that holds at
// least one digit (a sign or point alone would read as 0, which nobody means
// on a command line).
bool is_number_text(std::string_view text) {
    if (text.empty() || check_number_token(text) != 0) return false;
    for (char c : text)
        if (c >= '0' && c <= '9') return true;
    return false;
}

std::optional<float> real_value(std::string_view text) {
    float value = 0.0f;
    if (!is_number_text(text) || convert_real_token(text, value) != 0) return std::nullopt;
    return value;
}

// A whole number above 0 written in digits alone (a sign, a point or an
// exponent is not one), at most `largest`.
std::optional<std::int32_t> count_value(std::string_view text, std::int32_t largest) {
    std::int32_t value = 0;
    const char* const end = text.data() + text.size();
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    const std::from_chars_result read = std::from_chars(text.data(), end, value);
    if (read.ec != std::errc() || read.ptr != end || value < 1 || value > largest) return std::nullopt;
    return value;
}

// The kinds told from content, in the order detection tries them: "raw brml ...".
std::string scan_kind_words(std::string_view separator) {
    std::string words;
    for (const ScanKind& kind : scan_kinds()) {
        if (!words.empty()) words.append(separator);
        words.append(kind.word);
    }
    return words;
}

// The words as lines of at most 79 columns, the first starting with `lead`
// (and a blank, where it is not empty), the others with `indent`.
std::string wrapped(std::string_view lead, std::string_view indent, std::string_view words) {
    std::string text, line(lead);
    bool bare = lead.empty();  // no word on the line yet
    std::size_t at = 0;
    while (at < words.size()) {
        std::size_t end = words.find(' ', at);
        if (end == std::string_view::npos) end = words.size();
        const std::string_view word = words.substr(at, end - at);
        if (!bare && line.size() + 1 + word.size() > 79) {
            text += line + "\n";
            line = std::string(indent);
            bare = true;
        }
        if (!bare) line += ' ';
        line += word;
        bare = false;
        at = end + 1;
    }
    return text + line + "\n";
}

// "daresbury, siemens, xy, raw, ..., or 1, 2, 3"
std::string kind_words() { return "daresbury, siemens, xy, " + scan_kind_words(", ") + ", or 1, 2, 3"; }

std::optional<CombinationWeights> weights_value(std::string_view text) {
    std::optional<float> parts[3];
    for (int k = 0; k < 3; ++k) {
        const std::size_t comma = text.find(',');
        if ((k < 2) == (comma == std::string_view::npos)) return std::nullopt;
        parts[k] = real_value(text.substr(0, comma));
        if (!parts[k]) return std::nullopt;
        text = k < 2 ? text.substr(comma + 1) : std::string_view();
    }
    return CombinationWeights{*parts[0], *parts[1], *parts[2]};
}

// FILE or FILE,KIND: a comma followed by a kind at the end gives the kind;
// without one the file is of `default_kind` (none when --kind was not given).
PatternFile pattern_file(std::string_view text, const KindChoice& default_kind) {
    const std::size_t comma = text.rfind(',');
    if (comma != std::string_view::npos)
        if (std::optional<KindChoice> kind = kind_choice(text.substr(comma + 1)))
            return {std::string(text.substr(0, comma)), std::string(text), *kind};
    return {std::string(text), std::string(text), default_kind};
}

// Applies one option's value to the request; false, with `problem` set, when
// the value will not do.
bool apply_option(Option option, std::string_view value, ConversionRequest& request, std::string& problem,
                  KindChoice& kind, std::vector<std::string_view>& added) {
    auto refuse = [&](std::string_view what) {
        problem = std::string(what) + " '" + std::string(value) + "'";
        return false;
    };
    switch (option) {
        case Option::kind:
            if (std::optional<KindChoice> given = kind_choice(value)) kind = *given;
            else return refuse("unknown input kind (" + kind_words() + ")");
            return true;
        case Option::columns:
            if (!(request.columns = ColumnChoice::from_list(value)))
                return refuse("--columns takes X,Y or X,Y,E, each a column's number from 1 or its name, not");
            return true;
        case Option::add:
            if (value.empty()) return refuse("--add needs a file name, not");
            added.push_back(value);
            return true;
        case Option::weights:
            if (std::optional<CombinationWeights> weights = weights_value(value)) request.weights.push_back(*weights);
            else return refuse("--weights takes three numbers C1,C2,C3, not");
            return true;
        case Option::constant:
            if (!(request.steps.constant = real_value(value))) return refuse("--constant takes a number, not");
            return true;
        case Option::factor:
            if (!(request.steps.factor = real_value(value))) return refuse("--factor takes a number, not");
            return true;
        case Option::step:
            // The dialogue takes any step; a step of 0 or less makes no grid.
            request.steps.new_step = real_value(value);
            if (!request.steps.new_step || !(*request.steps.new_step > 0.0f))
                return refuse("--step takes a positive number, not");
            return true;
        case Option::group:
            if (std::optional<std::int32_t> size = count_value(value, INT32_MAX)) request.steps.group_size = *size;
            else return refuse("--group takes a whole number above 0, not");
            return true;
        case Option::formats:
            if (std::optional<FormatSet> formats = formats_from_list(value)) request.formats = *formats;
            else return refuse("--formats takes a list of " + format_words(", ") + ", not");
            return true;
        case Option::wavelength:
            if (!(request.wavelengths = wavelengths_from_option(value)))
                return refuse("--wavelength takes a number of angstrom above 0 or an anode (" + anode_symbols(", ") +
                              "), not");
            return true;
        case Option::axis: {
            // In any case: d, D, q, Q, 2theta, 2Theta ...
            std::string word(value);
            for (char& c : word)
                if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (word == "2theta") request.axis = Axis::two_theta;
            else if (word == "d") request.axis = Axis::d;
            else if (word == "q") request.axis = Axis::q;
            else return refuse("--axis takes d, q or 2theta (in any case), not");
            return true;
        }
        case Option::jobs:
            if (std::optional<std::int32_t> jobs = count_value(value, 1024)) request.jobs = *jobs;
            else return refuse("--jobs takes a whole number from 1 to 1024, not");
            return true;
        case Option::output_dir:
            if (value.empty()) return refuse("--output-dir needs a folder, not");
            request.output_dir = std::string(value);
            return true;
        case Option::quiet: request.quiet = true; return true;
        case Option::info: request.info = true; return true;
        case Option::json: request.json = true; return true;
        case Option::help:
        case Option::version: return true;
    }
    return true;
}

}  // namespace

CommandLineOutcome read_command_line(const std::vector<std::string_view>& arguments, ConversionRequest& request,
                                     std::string& problem) {
    bool help = false, version = false, options_end = false;
    KindChoice kind;
    std::vector<std::string_view> added, names;
    // Applies one option, its value taken from `attached` or else from the
    // next argument; false when the command line cannot be used.
    std::size_t i = 0;
    auto take = [&](const OptionName& option, std::string_view shown, std::optional<std::string_view> attached) {
        if (option.takes_value && !attached) {
            if (i + 1 == arguments.size()) {
                problem = "option '" + std::string(shown) + "' needs a value";
                return false;
            }
            attached = arguments[++i];
        } else if (!option.takes_value && attached) {
            problem = "option '" + std::string(shown) + "' takes no value";
            return false;
        }
        help = help || option.option == Option::help;
        version = version || option.option == Option::version;
        return apply_option(option.option, attached.value_or(""), request, problem, kind, added);
    };
    for (; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (options_end || argument.size() < 2 || argument[0] != '-') {
            names.push_back(argument);
            continue;
        }
        if (argument == "--") {
            options_end = true;
            continue;
        }
        // --name or --name=value; a value may also be the next argument.
        if (argument[1] == '-') {
            const std::size_t equals = argument.find('=');
            const OptionName* option =
                find_long(argument.substr(2, equals == std::string_view::npos ? equals : equals - 2));
            if (option == nullptr) {
                problem = "unknown option '" + std::string(argument) + "'";
                return CommandLineOutcome::usage_error;
            }
            std::optional<std::string_view> value;
            if (equals != std::string_view::npos) value = argument.substr(equals + 1);
            if (!take(*option, argument, value)) return CommandLineOutcome::usage_error;
            continue;
        }
        // Short options, several in one argument as getopt takes them (-qj2):
        // flags one after another, and an option that takes a value takes
        // the rest of the argument, or else the next argument.
        for (std::size_t k = 1; k < argument.size(); ++k) {
            const OptionName* option = find_short(argument[k]);
            const std::string shown = std::string("-") + argument[k];
            if (option == nullptr) {
                problem = "unknown option '" + shown + "'" +
                          (argument.size() > 2 ? " in '" + std::string(argument) + "'" : std::string());
                return CommandLineOutcome::usage_error;
            }
            std::optional<std::string_view> value;
            if (option->takes_value && k + 1 < argument.size()) value = argument.substr(k + 1);
            if (!take(*option, shown, value)) return CommandLineOutcome::usage_error;
            if (option->takes_value) break;
        }
    }
    if (help) return CommandLineOutcome::help;
    if (version) return CommandLineOutcome::version;
    // A file without a kind of its own is of --kind's kind, wherever --kind
    // stands; with neither, its content tells. A NAME holding wildcards is
    // the files it matches, where the shell leaves that to the program.
    for (std::string_view name : added) request.added.push_back(pattern_file(name, kind));
    for (std::string_view name : names) {
        const PatternFile file = pattern_file(name, kind);
        for (const std::string& match : platform::expand_name_pattern(file.name)) {
            PatternFile each = file;
            if (match != file.name) {
                each.argument = match + file.argument.substr(file.name.size());
                each.name = match;
            }
            request.names.push_back(std::move(each));
        }
    }
    if (request.weights.size() != request.added.size()) {
        problem = "each --add needs its --weights: " + std::to_string(request.added.size()) + " --add, " +
                  std::to_string(request.weights.size()) + " --weights";
        return CommandLineOutcome::usage_error;
    }
    if (request.json && !request.info) {
        problem = "--json goes with --info, whose text it gives as JSON";
        return CommandLineOutcome::usage_error;
    }
    if (request.names.empty()) {
        problem = request.info ? "no NAME to show" : "no NAME to convert";
        return CommandLineOutcome::usage_error;
    }
    // The layouts of 2-theta on an even grid cannot show d or Q; they are
    // refused rather than written in 2-theta while the others are not.
    if (const std::string fixed = two_theta_only_words(request.formats, ", ");
        request.axis != Axis::two_theta && !fixed.empty()) {
        problem = "--axis " + std::string(request.axis == Axis::d ? "d" : "q") + " cannot be written in " + fixed +
                  ", which hold 2-theta on an even grid; -F " + axis_words(",") + " writes them against it";
        return CommandLineOutcome::usage_error;
    }
    return CommandLineOutcome::convert;
}

std::string help_text() {
    return "Usage: powconv                     the question-and-answer dialogue\n"
           "       powconv [OPTIONS] NAME[,KIND]...   each NAME converted without a dialogue\n"
           "Reads NAME (NAME.dat if NAME is missing) and writes NAME.rit .uxd .rig .udf\n"
           "(NAME_1.* ... for several scans); old ones are replaced only by a full set.\n" +
           wrapped("KIND, else told from content, is one of", "  ", scan_kind_words(" ") + ";") +
           "read only when named: daresbury or 1, siemens or 2, xy or 3.\n"
           "  -k, --kind KIND         the kind of every NAME and FILE without ,KIND\n"
           "      --columns X,Y[,E]   text columns to read (numbers from 1, or names)\n"
           "  -a, --add FILE[,KIND]   read FILE before NAME, on its grid; repeat for more\n"
           "  -w, --weights C1,C2,C3  one for each --add, in order: the next pattern Y2\n"
           "                          joins what was read, Y1, as (Y1*C1 + Y2*C2) / C3\n"
           "  -c, --constant C, -f, --factor A   add C to, or multiply by A, each intensity\n"
           "  -s, --step STEP         regrid to STEP (above 0) by linear interpolation\n"
           "  -g, --group N           sum every N neighbouring points into one (N above 0)\n"
           "  -F, --formats LIST      the files to write, by default the first four of\n"
           "      " + format_words(",") + "\n"
           "      --wavelength L      L in angstrom, or an anode: " + anode_symbols(" ") + "\n"
           "      --axis d|q          write " + axis_words(",") + " against d or Q, not 2-theta\n"
           "  -d, --output-dir DIR    write the files in the folder DIR (made if missing)\n"
           "  -j, --jobs N            convert N names at once (default: one per processor)\n"
           "  -q, --quiet             no line for each name converted, no closing count\n"
           "  -i, --info [--json]     show what each NAME holds, as read; writes no file\n"
           "  -h, --help              this text;  --version  the program's version\n"
           "Example: each scan of a folder less a background on its grid, regridded:\n"
           "  powconv -a background.xy -w -1,1,1 -s 0.04 -d out scans/*.xy\n"
           "and as GSAS, GSAS-II and powder CIF files, with the wavelengths of copper:\n"
           "  powconv -F gsas,instprm,cif --wavelength Cu -d out scans/*.raw\n"
           "Exit status: 0 when every NAME converted, else the status of the first that\n"
           "failed (see the manual page); 3 for a command line that cannot be used.\n";
}

std::string text_lines(std::string_view lines) {
    std::string text;
    for (char c : lines) {
        if (c == '\n') text.append(platform::text_line_end());
        else text.push_back(c);
    }
    return text;
}
