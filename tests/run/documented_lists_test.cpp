// The lists of kinds and formats that the README, the pages of docs/ and the
// manual page give, checked against the program's tables: a kind or a format
// added to a table and left out of a list, or a list that names one the
// tables do not hold, fails here. And the links between the pages lead to
// files and headings that exist.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "input/input_file.h"
#include "input/scans/scan_kinds.h"
#include "output/output_formats.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;
using Words = std::vector<std::string>;
using Lines = std::vector<std::string>;

// A file of the source tree, by its path from the top.
std::string source_text(const std::string& relative) {
    const std::string text = read_file(std::string(POWCONV_SOURCE_DIR) + "/" + relative);
    EXPECT_FALSE(text.empty()) << relative << " is missing or empty";
    return text;
}

Lines lines_of(const std::string& text) {
    Lines lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

bool starts_with(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// The lines of a section, its heading line left out: from the line that is
// `heading` to the next line that `ends` says begins a section of its rank
// or above.
Lines section(const Lines& lines, const std::string& heading,
              const std::function<bool(const std::string&)>& ends) {
    const auto first = std::find(lines.begin(), lines.end(), heading);
    if (first == lines.end()) {
        ADD_FAILURE() << "no section " << heading;
        return {};
    }
    const auto last = std::find_if(first + 1, lines.end(), ends);
    return Lines(first + 1, last);
}

// A section of a page of Markdown, up to the next heading of its level or a
// higher one (fenced code is not looked into, where `#` begins a comment).
Lines markdown_section(const Lines& lines, const std::string& heading) {
    const std::size_t level = heading.find(' ');
    bool in_code = false;
    return section(lines, heading, [&](const std::string& line) {
        if (starts_with(line, "```")) in_code = !in_code;
        if (in_code || line.empty() || line[0] != '#') return false;
        const std::size_t hashes = line.find_first_not_of('#');
        return hashes <= level && hashes < line.size() && line[hashes] == ' ';
    });
}

// A section of the manual page, up to the next .SH.
Lines manual_section(const Lines& lines, const std::string& heading) {
    return section(lines, heading, [](const std::string& line) { return starts_with(line, ".SH"); });
}

// The texts between backticks.
Words code_spans(const std::string& text) {
    Words spans;
    for (std::size_t open = text.find('`'); open != std::string::npos;) {
        const std::size_t close = text.find('`', open + 1);
        if (close == std::string::npos) break;
        spans.push_back(text.substr(open + 1, close - open - 1));
        open = text.find('`', close + 1);
    }
    return spans;
}

// The cells of each body row of each Markdown table in the lines, a table
// after a table.
std::vector<std::vector<Words>> markdown_tables(const Lines& lines) {
    std::vector<std::vector<Words>> tables;
    bool in_table = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        if (!starts_with(line, "|")) {
            in_table = false;
            continue;
        }
        if (!in_table) {
            in_table = true;
            tables.emplace_back();
            ++i;  // the header row is this one; the next is the rule under it
            continue;
        }
        Words cells;
        std::string cell;
        for (std::size_t k = 1; k < line.size(); ++k) {
            if (line[k] == '\\' && k + 1 < line.size() && line[k + 1] == '|') {
                cell += '|';
                ++k;
            } else if (line[k] == '|') {
                cells.push_back(cell);
                cell.clear();
            } else {
                cell += line[k];
            }
        }
        tables.back().push_back(cells);
    }
    return tables;
}

// The words in backticks of one column of the tables' rows, row after row.
Words column_words(const std::vector<std::vector<Words>>& tables, std::size_t column) {
    Words words;
    for (const auto& table : tables) {
        for (const Words& row : table) {
            if (column >= row.size()) continue;
            for (const std::string& word : code_spans(row[column])) words.push_back(word);
        }
    }
    return words;
}

// The words of a manual page's macro line, without the macro, the quoted
// texts set between them (", ") and marks of punctuation.
Words macro_words(const std::string& line) {
    Words words;
    std::string word;
    bool quoted = false;
    for (std::size_t k = line.find(' '); k != std::string::npos && k < line.size(); ++k) {
        const char c = line[k];
        if (c == '"') {
            quoted = !quoted;
        } else if (quoted) {
            continue;
        } else if (c == ' ') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    words.erase(std::remove_if(words.begin(), words.end(),
                               [](const std::string& w) { return w.find_first_not_of(",;.:()") == std::string::npos; }),
                words.end());
    return words;
}

// The first line of each .TP entry: the tags of a manual page's list.
Lines tags(const Lines& lines) {
    Lines found;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i] == ".TP") found.push_back(lines[i + 1]);
    }
    return found;
}

// The extensions of the files a line names as NAME.ext (".IR NAME .gsa,"
// on the manual page), without the punctuation after them.
Words named_extensions(const std::string& line) {
    Words extensions;
    Words words = macro_words(line);
    for (std::size_t k = 0; k + 1 < words.size(); ++k) {
        if (words[k] != "NAME" || words[k + 1][0] != '.') continue;
        std::string extension = words[k + 1];
        while (!extension.empty() && std::string(",;.").find(extension.back()) != std::string::npos) {
            extension.pop_back();
        }
        extensions.push_back(extension);
    }
    return extensions;
}

Words instrument_kind_words() {
    Words words;
    for (const ScanKind& kind : scan_kinds()) words.emplace_back(kind.word);
    return words;
}

Words dialogue_words() { return Words(std::begin(dialogue_kind_words), std::end(dialogue_kind_words)); }

Words format_words() {
    Words words;
    for (const OutputFormatInfo* format : output_formats) words.emplace_back(format->word);
    return words;
}

Words format_extensions() {
    Words extensions;
    for (const OutputFormatInfo* format : output_formats) extensions.emplace_back(format->extension);
    return extensions;
}

Words joined(Words first, const Words& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The words once each, in order: for a list compared as a set.
Words distinct(Words words) {
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

TEST(DocumentedLists, EveryKindAndFormatOfTheTablesAndNoOther) {
    const Lines readme = lines_of(source_text("README.md"));
    const Lines formats_page = lines_of(source_text("docs/formats.md"));
    const Lines command_line_page = lines_of(source_text("docs/command-line.md"));
    const Lines manual = lines_of(source_text("powconv.1"));

    const auto readme_tables = markdown_tables(markdown_section(readme, "## What it is"));
    const auto instrument_table = markdown_tables(markdown_section(formats_page, "## Instrument files"));
    const auto output_tables = markdown_tables(markdown_section(formats_page, "## Output files"));

    // The output files the README names in its table of formats.
    Words readme_files;
    if (readme_tables.size() == 2) {
        for (const std::string& file : column_words({readme_tables[1]}, 1)) {
            readme_files.push_back(starts_with(file, "NAME") ? file.substr(4) : file);
        }
    }
    Words output_files;
    for (const std::string& file : column_words(output_tables, 0)) {
        if (starts_with(file, "NAME")) output_files.push_back(file.substr(4));
    }
    // The -F option's row of the page's table of options.
    Words formats_option;
    const auto option_tables = markdown_tables(markdown_section(command_line_page, "## Command line"));
    for (const Words& row : option_tables.empty() ? std::vector<Words>{} : option_tables[0]) {
        if (row.size() >= 2 && row[0].find("`--formats LIST`") != std::string::npos) {
            for (const std::string& word : code_spans(row[1])) {
                if (word.find(',') == std::string::npos && word != "LIST") formats_option.push_back(word);
            }
        }
    }

    // The -k entry of the manual page: its words in bold up to the list's
    // end (";"), the dialogue's kinds first.
    Words manual_kind_option;
    const Lines options = manual_section(manual, ".SH \"COMMAND LINE\"");
    const auto kind_entry = std::find(options.begin(), options.end(), ".BR \\-k \", \" \\-\\-kind \" \\fIKIND\\fR\"");
    for (auto line = kind_entry; line != options.end() && kind_entry != options.end(); ++line) {
        if (line == kind_entry) continue;
        if (starts_with(*line, ".B ") || starts_with(*line, ".BR ")) {
            for (const std::string& word : macro_words(*line)) manual_kind_option.push_back(word);
        }
        if (line->size() >= 2 && line->substr(line->size() - 2) == " ;") break;
    }
    Words manual_kinds, manual_dialogue_kinds, manual_files, manual_description_files;
    for (const std::string& tag : tags(manual_section(manual, ".SH \"INSTRUMENT FILES\""))) {
        for (const std::string& word : macro_words(tag)) manual_kinds.push_back(word);
    }
    // ".B Siemens (answer 2)": the kind's word is the name, in lower case.
    for (const std::string& tag : tags(manual_section(manual, ".SH \"INPUT KINDS\""))) {
        std::string word = macro_words(tag).at(0);
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        manual_dialogue_kinds.push_back(word);
    }
    for (const std::string& tag : tags(manual_section(manual, ".SH \"OUTPUT FILES\""))) {
        for (const std::string& extension : named_extensions(tag)) manual_files.push_back(extension);
    }
    for (const std::string& line : manual_section(manual, ".SH DESCRIPTION")) {
        for (const std::string& extension : named_extensions(line)) {
            // NAME.dat is the file the dialogue reads.
            if (extension != ".dat") manual_description_files.push_back(extension);
        }
    }

    const Words all_kinds = joined(instrument_kind_words(), dialogue_words());
    struct Case {
        const char* list;
        Words listed, expected;
    };
    const Case cases[] = {
        {"README.md: the table of kinds (in the order detection tries them)",
         readme_tables.empty() ? Words{} : column_words({readme_tables[0]}, 0), all_kinds},
        {"README.md: the table of formats", readme_tables.size() < 2 ? Words{} : column_words({readme_tables[1]}, 0),
         format_words()},
        {"README.md: the files of the table of formats", readme_files, format_extensions()},
        {"docs/formats.md: the table of instrument files (in the order detection tries them)",
         column_words(instrument_table, 0), instrument_kind_words()},
        {"docs/formats.md: the tables of output files", output_files, format_extensions()},
        {"docs/command-line.md: the --formats option", formats_option, format_words()},
        {"powconv.1: the --kind option", manual_kind_option, joined(dialogue_words(), instrument_kind_words())},
        {"powconv.1: INSTRUMENT FILES (in the order detection tries them)", manual_kinds, instrument_kind_words()},
        {"powconv.1: INPUT KINDS", distinct(manual_dialogue_kinds), distinct(dialogue_words())},
        {"powconv.1: OUTPUT FILES", manual_files, format_extensions()},
        // The section names the four files of the dialogue again where it
        // describes it.
        {"powconv.1: DESCRIPTION, the files written", distinct(manual_description_files),
         distinct(format_extensions())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        EXPECT_EQ(c.listed, c.expected);
    }
}

// GitHub's anchor of a heading: lower case, blanks to hyphens, and marks of
// punctuation other than '-' and '_' left out (letters beyond ASCII kept).
std::string anchor_of(const std::string& heading) {
    std::string anchor;
    for (const char c : heading) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || std::isalnum(u) || c == '-' || c == '_') {
            anchor += static_cast<char>(std::tolower(u));
        } else if (c == ' ') {
            anchor += '-';
        }
    }
    return anchor;
}

// The anchors of a Markdown page's headings; a second heading of the same
// anchor gets "-1", as GitHub gives it.
std::set<std::string> anchors(const Lines& lines) {
    std::set<std::string> found;
    bool in_code = false;
    for (const std::string& line : lines) {
        if (starts_with(line, "```")) in_code = !in_code;
        if (in_code || !starts_with(line, "#")) continue;
        const std::size_t text = line.find_first_not_of('#');
        if (text == std::string::npos || line[text] != ' ') continue;
        std::string anchor = anchor_of(line.substr(text + 1));
        const std::string first = anchor;
        for (int k = 1; found.count(anchor) != 0; ++k) anchor = first + "-" + std::to_string(k);
        found.insert(anchor);
    }
    return found;
}

// The targets of the links and pictures of a Markdown page, outside code.
Words link_targets(const Lines& lines) {
    Words targets;
    bool in_code = false;
    for (const std::string& line : lines) {
        if (starts_with(line, "```")) in_code = !in_code;
        if (in_code) continue;
        for (std::size_t at = line.find("]("); at != std::string::npos; at = line.find("](", at + 2)) {
            const std::size_t end = line.find(')', at);
            if (end != std::string::npos) targets.push_back(line.substr(at + 2, end - at - 2));
        }
    }
    return targets;
}

TEST(DocumentedLists, LinksBetweenThePagesLeadSomewhere) {
    Words pages = {"README.md"};
    for (const auto& entry : fs::directory_iterator(fs::path(POWCONV_SOURCE_DIR) / "docs")) {
        if (entry.path().extension() == ".md") pages.push_back("docs/" + entry.path().filename().string());
    }
    std::sort(pages.begin() + 1, pages.end());
    ASSERT_GE(pages.size(), 2u);

    const Words readme_targets = link_targets(lines_of(source_text("README.md")));
    for (const std::string& page : pages) {
        SCOPED_TRACE(page);
        // Every page can be found from the README.
        if (page != "README.md") {
            EXPECT_TRUE(std::find(readme_targets.begin(), readme_targets.end(), page) != readme_targets.end())
                << "the README links to no " << page;
        }
        const std::string folder = page.find('/') == std::string::npos ? "" : page.substr(0, page.rfind('/') + 1);
        for (const std::string& target : link_targets(lines_of(source_text(page)))) {
            if (starts_with(target, "https://") || starts_with(target, "http://")) continue;
            const std::size_t hash = target.find('#');
            const std::string file = target.substr(0, hash);
            const std::string linked =
                file.empty() ? page : fs::path(folder + file).lexically_normal().generic_string();
            EXPECT_TRUE(fs::is_regular_file(fs::path(POWCONV_SOURCE_DIR) / linked)) << target << ": no file " << linked;
            if (hash == std::string::npos) continue;
            const std::set<std::string> headings =
                anchors(lines_of(read_file(std::string(POWCONV_SOURCE_DIR) + "/" + linked)));
            EXPECT_EQ(headings.count(target.substr(hash + 1)), 1u) << target << ": no such heading in " << linked;
        }
    }
}

}  // namespace
