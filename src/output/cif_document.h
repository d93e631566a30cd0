// A CIF data block as text values, and its writing through gemmi's CIF
// writer. This header is also read as C++17 (by the file that includes
// gemmi), so it uses nothing newer.
#pragma once

#include <string>
#include <utility>
#include <vector>

/// One loop: its tags, and its values row after row.
struct CifLoop {
    std::vector<std::string> tags;
    std::vector<std::string> values;
};

/// One data block: its name (without "data_"), its tag-value pairs in order,
/// then its loops in order. Values are given as text; those that need quotes
/// in CIF (a blank, a quote, a leading underscore ...) are quoted when written.
struct CifBlock {
    std::string name;
    std::vector<std::pair<std::string, std::string>> pairs;
    std::vector<CifLoop> loops;
};

/// Appends the block as a CIF document, gemmi's writer laying it out, each
/// line ending in CR LF. The block's values are moved into the document.
void append_cif_block(CifBlock& block, std::string& bytes);
