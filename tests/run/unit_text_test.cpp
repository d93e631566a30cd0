#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/formats/fixed_layout_write.h"
#include "records/units/units.h"
#include "run/unit_text.h"
#include "support/exit_status.h"
#include "support/working_directory.h"

namespace {

using UnitTexts = WorkingDirectory;

}  // namespace

// The bytes of a text reach the unit's file whole; an empty text leaves the
// unit alone (a unit never opened gets no default file).
TEST_F(UnitTexts, PutsTheBytesAndLeavesAnEmptyTextAlone) {
    open_unit(20, "out.rit", FileStatus::new_file);
    constexpr LayoutItem two_records[] = {I(3), end_record(), text("ab"), no_line_end()};
    RecordText out;
    write_fixed_layout(out, two_records, std::vector<OutItem>{int_item(7)});
    put_text(20, out);
    put_text(20, RecordText{});
    put_text(31, RecordText{});
    close_unit(20, Disposition::keep);
    EXPECT_EQ(file_bytes("out.rit"), "  7\r\nab");
    EXPECT_FALSE(file_exists("fort.31"));
}

// A faulty text ends the run with 59 on its unit, naming the unit's file,
// once the records finished before the fault are in the file.
TEST_F(UnitTexts, FaultyTextEndsTheRunWith59OnItsUnit) {
    const auto write_with_fault = [] {
        open_unit(22, "out.rig", FileStatus::new_file);
        constexpr LayoutItem layout[] = {I(3), end_record(), I(3)};
        write_layout_to_unit(22, layout, std::vector<OutItem>{int_item(1), real_item(2.0f)});
    };
    EXPECT_EXIT(write_with_fault(), ended_with_error(59),
        starts_with("powconv: severe (59): list-directed I/O syntax error, unit 22, file " + full("out.rig") +
                    "\r\n"));
    EXPECT_EQ(file_bytes("out.rig"), "  1\r\n");
    EXPECT_EXIT(write_free_format_to_unit(console_output_unit, std::vector<OutItem>{real_item(1.5f)}),
                ended_with_error(59), starts_with("powconv: severe (59): list-directed I/O syntax error, unit -1"));
}
